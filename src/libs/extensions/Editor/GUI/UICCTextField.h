#ifndef EXTENSIONS_EDITOR_GUI_UICCTEXTFIELD_H
#define EXTENSIONS_EDITOR_GUI_UICCTEXTFIELD_H

#include <string>

#include "ExtensionMacros.h"
#include "text_input_node/CCTextFieldDelegate.h"
#include "text_input_node/CCTextFieldTTF.h"

NS_CC_EXT_BEGIN

// The text node inside a text-field widget. It is its own delegate: the keyboard's steps
// only raise flags here, which the widget turns into events on its next frame, so no
// listener ever runs inside a keyboard callback.
class UICCTextField : public CCTextFieldTTF, public CCTextFieldDelegate
{
public:
    UICCTextField();

    static UICCTextField* create(const char* placeholder, const char* fontName, float fontSize);

    void onEnter() override;

    bool onTextFieldAttachWithIME(CCTextFieldTTF* pSender) override;
    bool onTextFieldDetachWithIME(CCTextFieldTTF* pSender) override;
    bool onTextFieldInsertText(CCTextFieldTTF* pSender, const char* text, int nLen) override;
    bool onTextFieldDeleteBackward(CCTextFieldTTF* pSender, const char* delText, int nLen) override;

    void insertText(const char* text, int len) override;
    void deleteBackward() override;

    void setMaxLengthEnabled(bool enable) { m_bMaxLengthEnabled = enable; }
    bool isMaxLengthEnabled() const { return m_bMaxLengthEnabled; }
    void setMaxLength(int length) { m_nMaxLength = length; }
    int getMaxLength() const { return m_nMaxLength; }
    void setPasswordEnabled(bool enable) { m_bPasswordEnabled = enable; }
    bool isPasswordEnabled() const { return m_bPasswordEnabled; }
    // Accepts one printable ASCII character as the mask; anything else is ignored.
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const { return m_strPasswordStyleText.c_str(); }
    // Shows the mask once per byte of the text; the input itself is unchanged.
    void setPasswordText(const char* text);

    bool getAttachWithIME() const { return m_bAttachWithIME; }
    void setAttachWithIME(bool attach) { m_bAttachWithIME = attach; }
    bool getDetachWithIME() const { return m_bDetachWithIME; }
    void setDetachWithIME(bool detach) { m_bDetachWithIME = detach; }
    bool getInsertText() const { return m_bInsertText; }
    void setInsertText(bool insert) { m_bInsertText = insert; }
    bool getDeleteBackward() const { return m_bDeleteBackward; }
    void setDeleteBackward(bool deleteBackward) { m_bDeleteBackward = deleteBackward; }

private:
    bool m_bMaxLengthEnabled;
    int m_nMaxLength;
    bool m_bPasswordEnabled;
    std::string m_strPasswordStyleText;
    bool m_bAttachWithIME;
    bool m_bDetachWithIME;
    bool m_bInsertText;
    bool m_bDeleteBackward;
};

NS_CC_EXT_END

#endif
