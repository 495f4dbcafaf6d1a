/*
 * Declares the Linux implementation behind an edit box, which is driven from two sides. The edit
 * box calls the CCEditBoxImpl overrides to configure it and to open or close the keyboard, while
 * the input dispatcher calls the CCIMEDelegate overrides to deliver focus and keystrokes. Both
 * sides meet in m_text and m_bEditing, which decide what the two labels show.
 */
#ifndef EXTENSIONS_GUI_CCEDITBOX_CCEDITBOXIMPLLINUX_H
#define EXTENSIONS_GUI_CCEDITBOX_CCEDITBOXIMPLLINUX_H

#include <string>

#include "GUI/CCEditBox/CCEditBoxImpl.h"
#include "text_input_node/CCIMEDelegate.h"

NS_CC_EXT_BEGIN

// The edit box's field on this platform: drawn by engine labels and fed by the platform
// layer's text input, which it takes hold of while the user edits.
class CCEditBoxImplLinux : public CCEditBoxImpl, public CCIMEDelegate
{
public:
    explicit CCEditBoxImplLinux(CCEditBox* editBox);
    ~CCEditBoxImplLinux() override;

    bool initWithSize(const CCSize& size) override;
    void setFont(const char* fontName, int fontSize) override;
    void setFontColor(const ccColor3B& color) override;
    void setPlaceholderFont(const char* fontName, int fontSize) override;
    void setPlaceholderFontColor(const ccColor3B& color) override;
    void setInputMode(EditBoxInputMode inputMode) override;
    void setInputFlag(EditBoxInputFlag inputFlag) override;
    void setMaxLength(int maxLength) override;
    int getMaxLength() override;
    void setReturnType(KeyboardReturnType returnType) override;
    bool isEditing() override;
    void setText(const char* text) override;
    const char* getText() override;
    void setPlaceHolder(const char* text) override;
    void doAnimationWhenKeyboardMove(float duration, float distance) override;
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const CCPoint& pos) override;
    void setVisible(bool visible) override;
    void setContentSize(const CCSize& size) override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    void SetLabelOffSet(float x, float y) override;
    void SetHidePlaceHolder(bool hide) override;
    CCLabelTTF* getRender() override;
    void visit() override;
    void onEnter() override;
    void onEndEditing() override;

    // Neither request is refused, so the input can pass from one box to another.
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    const char* getContentText() override { return m_text.c_str(); }
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;

    // The mode and the return type are only stored and reported here; the flag also changes how
    // the text is drawn.
    EditBoxInputMode getInputMode() const { return m_inputMode; }
    EditBoxInputFlag getInputFlag() const { return m_inputFlag; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    CCLabelTTF* getPlaceholderLabel() const { return m_pLabelPlaceHolder; }

    // How far the view is lifted out of the keyboard's way, in scene points.
    static float viewShift();

private:
    void setInactiveText(const char* text);
    void showInactiveLabels();
    void textChanged();
    void raiseScriptEvent(const char* eventName);

    // Both labels are null until initWithSize, and the edit box keeps them alive as its children.
    CCLabelTTF* m_pLabel = nullptr;
    CCLabelTTF* m_pLabelPlaceHolder = nullptr;
    CCSize m_tContentSize;
    CCPoint m_obPosition;
    CCPoint m_obAnchorPoint;
    // Counted in UTF-16 units; a negative value means no limit.
    int m_nMaxTextLength = -1;
    // Remembered so that setContentSize can apply the offset again after placing the labels
    // afresh.
    float m_fLabelOffSetX = 0;
    float m_fLabelOffSetY = 0;
    bool m_bHidePlaceHolder = true;
    // True from didAttachWithIME until didDetachWithIME or the destructor.
    bool m_bEditing = false;
    // The real text in UTF-8, in password mode too; the bullets exist only in the label.
    std::string m_text;
    EditBoxInputMode m_inputMode = kEditBoxInputModeSingleLine;
    EditBoxInputFlag m_inputFlag = kEditBoxInputFlagInitialCapsAllCharacters;
    KeyboardReturnType m_returnType = kKeyboardReturnTypeDefault;
};

NS_CC_EXT_END

#endif
