#ifndef ENGINE2D_TEXT_INPUT_NODE_CCTEXTFIELDTTF_H
#define ENGINE2D_TEXT_INPUT_NODE_CCTEXTFIELDTTF_H

#include <string>

#include "label_nodes/CCLabelTTF.h"
#include "text_input_node/CCIMEDelegate.h"

NS_CC_BEGIN

class CCTextFieldDelegate;

// An editable label: keeps what was typed apart from what it shows, which is the input
// (masked in secure mode) or, while the input is empty, the placeholder in its own colour.
class CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate
{
public:
    CCTextFieldTTF();

    static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                    CCTextAlignment alignment, const char* fontName,
                                                    float fontSize);
    static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    // A non-empty placeholder given here becomes the input text as well: the label's
    // initialisation applies its text through this class's setString.
    bool initWithPlaceHolder(const char* placeholder, const CCSize& dimensions, CCTextAlignment alignment,
                             const char* fontName, float fontSize);

    // Attaching also opens the view's keyboard, detaching closes it.
    bool attachWithIME() override;
    bool detachWithIME() override;

    virtual CCTextFieldDelegate* getDelegate() { return m_pDelegate; }
    virtual void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }
    // UTF-8 characters of the input.
    virtual int getCharCount() { return m_nCharCount; }
    virtual const ccColor3B& getColorSpaceHolder() { return m_ColorSpaceHolder; }
    virtual void setColorSpaceHolder(const ccColor3B& color) { m_ColorSpaceHolder = color; }
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder() { return m_placeHolder.c_str(); }
    virtual void setSecureTextEntry(bool value);
    virtual bool isSecureTextEntry() { return m_bSecureTextEntry; }

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // Text up to a newline is appended; a newline ends the editing.
    void insertText(const char* text, int len) override;
    // Removes the last UTF-8 character.
    void deleteBackward() override;
    const char* getContentText() override { return m_inputText.c_str(); }

    void draw() override;
    // The input text; null counts as empty.
    void setString(const char* text) override;
    const char* getString() override { return m_inputText.c_str(); }

protected:
    CCTextFieldDelegate* m_pDelegate;
    int m_nCharCount;
    std::string m_inputText;
    std::string m_placeHolder;
    ccColor3B m_ColorSpaceHolder;
    bool m_bSecureTextEntry;

private:
    CCTextFieldTTF(const CCTextFieldTTF&) = delete;
    CCTextFieldTTF& operator=(const CCTextFieldTTF&) = delete;

    void showPlaceHolder();
};

NS_CC_END

#endif
