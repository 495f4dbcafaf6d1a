/*
 * Defines the contract between an edit box and the native input field of each platform. The box
 * creates its field through the factory at the end, calls initWithSize, and then forwards
 * settings, geometry and scene events. The base class stores only the links back to the box and to
 * the delegate; all other behaviour is left to the platform subclass.
 */
#ifndef EXTENSIONS_GUI_CCEDITBOX_CCEDITBOXIMPL_H
#define EXTENSIONS_GUI_CCEDITBOX_CCEDITBOXIMPL_H

#include <string>

#include "ExtensionMacros.h"
#include "GUI/CCEditBox/CCEditBoxTypes.h"
#include "cocoa/CCGeometry.h"
#include "ccTypes.h"

namespace engine2d {
class CCLabelTTF;
}

NS_CC_EXT_BEGIN

class CCEditBox;
class CCEditBoxDelegate;

// The platform's text field behind an edit box.
class CCEditBoxImpl
{
public:
    explicit CCEditBoxImpl(CCEditBox* editBox) : m_pEditBox(editBox) {}
    // Virtual because the box deletes its field through a pointer to this base class.
    virtual ~CCEditBoxImpl() {}

    virtual bool initWithSize(const CCSize& size) = 0;
    virtual void setFont(const char* fontName, int fontSize) = 0;
    virtual void setFontColor(const ccColor3B& color) = 0;
    virtual void setPlaceholderFont(const char* fontName, int fontSize) = 0;
    virtual void setPlaceholderFontColor(const ccColor3B& color) = 0;
    virtual void setInputMode(EditBoxInputMode inputMode) = 0;
    virtual void setInputFlag(EditBoxInputFlag inputFlag) = 0;
    virtual void setMaxLength(int maxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(KeyboardReturnType returnType) = 0;
    virtual bool isEditing() = 0;
    virtual void setText(const char* text) = 0;
    // May return null; the edit box turns that into an empty string.
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* text) = 0;
    // A positive distance comes with the keyboard appearing and the negated one with it hiding, so
    // the move has to be relative.
    virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
    virtual void openKeyboard() = 0;
    // Called whenever the box leaves the scene, whether or not the keyboard is open, so an
    // implementation must accept both cases.
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const CCPoint& pos) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const CCSize& size) = 0;
    virtual void setAnchorPoint(const CCPoint& anchorPoint) = 0;
    virtual void SetLabelOffSet(float x, float y) = 0;
    virtual void SetHidePlaceHolder(bool hide) = 0;
    virtual CCLabelTTF* getRender() = 0;
    virtual void visit() = 0;
    virtual void onEnter() = 0;
    virtual void onEndEditing() = 0;

    void setDelegate(CCEditBoxDelegate* delegate) { m_pDelegate = delegate; }
    CCEditBoxDelegate* getDelegate() const { return m_pDelegate; }
    CCEditBox* getCCEditBox() const { return m_pEditBox; }

protected:
    CCEditBoxDelegate* m_pDelegate = nullptr;
    // Has no default, so the constructor must bind the box; the pointer is not owned, since the
    // box owns this object.
    CCEditBox* m_pEditBox;
};

// A new platform field bound to the edit box; the caller owns it.
CCEditBoxImpl* __createSystemEditBox(CCEditBox* editBox);

NS_CC_EXT_END

#endif
