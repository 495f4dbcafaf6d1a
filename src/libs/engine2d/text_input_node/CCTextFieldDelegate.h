#ifndef ENGINE2D_TEXT_INPUT_NODE_CCTEXTFIELDDELEGATE_H
#define ENGINE2D_TEXT_INPUT_NODE_CCTEXTFIELDDELEGATE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCTextFieldTTF;

// Lets its owner veto a text field's steps: each answer true means "do not".
class CCTextFieldDelegate
{
public:
    virtual ~CCTextFieldDelegate() {}

    virtual bool onTextFieldAttachWithIME(CCTextFieldTTF* sender)
    {
        CC_UNUSED_PARAM(sender);
        return false;
    }
    virtual bool onTextFieldDetachWithIME(CCTextFieldTTF* sender)
    {
        CC_UNUSED_PARAM(sender);
        return false;
    }
    // A newline arrives on its own, as "\n" with len 1.
    virtual bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int len)
    {
        CC_UNUSED_PARAM(sender);
        CC_UNUSED_PARAM(text);
        CC_UNUSED_PARAM(len);
        return false;
    }
    // delText points into the field's text at the bytes of its last character.
    virtual bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* delText, int len)
    {
        CC_UNUSED_PARAM(sender);
        CC_UNUSED_PARAM(delText);
        CC_UNUSED_PARAM(len);
        return false;
    }
    // True when the delegate has drawn the field itself.
    virtual bool onDraw(CCTextFieldTTF* sender)
    {
        CC_UNUSED_PARAM(sender);
        return false;
    }
};

NS_CC_END

#endif
