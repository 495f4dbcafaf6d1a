/*
 * Declares the input control as both a button, which supplies touch handling and backgrounds, and
 * an input-method delegate, which receives the keyboard notifications. Everything specific to the
 * platform sits behind one implementation pointer, so this header needs only a forward declaration
 * of that class. The overridden position, anchor, size and visibility setters exist so that the
 * field follows the button, and callers should use them instead of addressing the field directly.
 * Events can go to a native delegate, a script handler id, or both, each stored separately.
 */
#ifndef EXTENSIONS_GUI_CCEDITBOX_CCEDITBOX_H
#define EXTENSIONS_GUI_CCEDITBOX_CCEDITBOX_H

#include <string>

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCEditBox/CCEditBoxDelegate.h"
#include "GUI/CCEditBox/CCEditBoxTypes.h"
#include "text_input_node/CCIMEDelegate.h"

namespace engine2d {
class CCLabelTTF;
}

NS_CC_EXT_BEGIN

class CCEditBoxImpl;

// A one-line text input in the scene graph: a button over a nine-slice background that
// opens the platform's text field when tapped and moves the view out of the keyboard.
class CCEditBox : public CCControlButton, public CCIMEDelegate
{
public:
    CCEditBox();
    virtual ~CCEditBox();

    // The pressed and disabled backgrounds are optional; a null one is skipped and that state gets
    // no sprite of its own.
    static CCEditBox* create(const CCSize& size, CCScale9Sprite* normalBackground,
                             CCScale9Sprite* pressedBackground = nullptr, CCScale9Sprite* disabledBackground = nullptr);
    bool initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* normalBackground);

    void setDelegate(CCEditBoxDelegate* delegate);
    CCEditBoxDelegate* getDelegate() const { return m_pDelegate; }
    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();
    int getScriptEditBoxHandler() const { return m_nScriptEditBoxHandler; }

    void setText(const char* text);
    const char* getText();
    void setFont(const char* fontName, int fontSize);
    void setFontName(const char* fontName);
    void setFontSize(int fontSize);
    void setFontColor(const ccColor3B& color);
    void setPlaceholderFont(const char* fontName, int fontSize);
    void setPlaceholderFontName(const char* fontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const ccColor3B& color);
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder();
    void setInputMode(EditBoxInputMode inputMode);
    void setMaxLength(int maxLength);
    int getMaxLength();
    void setInputFlag(EditBoxInputFlag inputFlag);
    void setReturnType(KeyboardReturnType returnType);
    void SetLabelOffSet(float x, float y);
    void SetHidePlaceHolder(bool hide);

    void setPosition(const CCPoint& pos) override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    void setContentSize(const CCSize& size) override;
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;

    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) override;
    virtual CCLabelTTF* getRender();

    void touchDownAction(CCObject* sender, CCControlEvent controlEvent);

    // The platform field, for the platform layer and tests.
    CCEditBoxImpl* getImpl() const { return m_pEditBoxImpl; }
    float getAdjustHeight() const { return m_fAdjustHeight; }

private:
    // Owned by the box: created during initialization and deleted in the destructor. It is null
    // before that, so new forwarding methods need the same null test as the existing ones.
    CCEditBoxImpl* m_pEditBoxImpl = nullptr;
    // Not deleted by the box; whoever sets the delegate remains responsible for its lifetime.
    CCEditBoxDelegate* m_pDelegate = nullptr;
    EditBoxInputMode m_eEditBoxInputMode = kEditBoxInputModeSingleLine;
    EditBoxInputFlag m_eEditBoxInputFlag = kEditBoxInputFlagInitialCapsAllCharacters;
    // The last text set from code, not what the user has typed.
    std::string m_strText;
    std::string m_strPlaceHolder;
    std::string m_strFontName;
    std::string m_strPlaceholderFontName;
    // -1 marks a size that has not been set; setFontName holds back from the field until it
    // changes.
    int m_nFontSize = -1;
    int m_nPlaceholderFontSize = -1;
    ccColor3B m_colText;
    ccColor3B m_colPlaceHolder;
    int m_nMaxLength = 0;
    // The upward distance computed when the keyboard last overlapped the box, kept so that hiding
    // can reverse it.
    float m_fAdjustHeight = 0;
    int m_nScriptEditBoxHandler = 0;
};

NS_CC_EXT_END

#endif
