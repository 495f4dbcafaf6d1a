/*
 * Declares a text input widget that forwards its settings to an inner text node and reports
 * keyboard activity through a single listener. The node is made during init, so the setters may be
 * used only after create or a successful init.
 */
#ifndef EXTENSIONS_EDITOR_GUI_UITEXTFIELD_H
#define EXTENSIONS_EDITOR_GUI_UITEXTFIELD_H

#include "Editor/GUI/UIWidget.h"

NS_CC_EXT_BEGIN

class UICCTextField;

enum TextFiledEventType
{
    TEXTFIELD_EVENT_ATTACH_WITH_IME = 0,
    TEXTFIELD_EVENT_DETACH_WITH_IME = 1,
    TEXTFIELD_EVENT_INSERT_TEXT = 2,
    TEXTFIELD_EVENT_DELETE_BACKWARD = 3
};

// The sender is the field itself, so one handler can serve several fields and tell the events
// apart by type.
typedef void (CCObject::*SEL_TextFieldEvent)(CCObject* sender, TextFiledEventType type);
// The cast stores a derived class's method as a CCObject method; the target must really be of that
// class.
#define textfieldeventselector(_SELECTOR) static_cast<::engine2d::extension::SEL_TextFieldEvent>(&_SELECTOR)

// A one-line text input: a touch opens the keyboard; what the keyboard does reaches the
// listener as events on the frame after it happened.
class UITextField : public UIWidget
{
public:
    UITextField();
    virtual ~UITextField();

    static UITextField* create();
    // Also switches on per-frame updates, which an overriding class must keep by calling this
    // version.
    bool init() override;

    void setText(const char* text);
    const char* getStringValue();
    void setPlaceHolder(const char* value);
    void setFontSize(int size);
    void setFontName(const char* name);
    void setMaxLengthEnabled(bool enable);
    bool isMaxLengthEnabled();
    void setMaxLength(int length);
    int getMaxLength();
    void setPasswordEnabled(bool enable);
    bool isPasswordEnabled();
    void setPasswordStyleText(const char* styleText);
    // Kept for the layout reader; the hit test does not use it.
    void setTouchSize(const CCSize& size);
    const CCSize& getTouchSize() const { return m_touchSize; }
    bool isTouchSizeSet() const { return m_bUseTouchArea; }
    void addEventListener(CCObject* target, SEL_TextFieldEvent selector);
    UICCTextField* getTextFieldRenderer() const { return m_pTextFieldRenderer; }

    // Closes the keyboard; the matching event follows from a later update.
    virtual void didNotSelectSelf();

    void update(float dt) override;
    void setAnchorPoint(const CCPoint& anchor) override;
    void setColor(const ccColor3B& color) override;
    void setOpacity(int opacity) override;
    bool onTouchBegan(const CCPoint& touchPoint) override;
    CCNode* getVirtualRenderer() override;
    const CCSize& getContentSize() const override;
    std::string getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;

private:
    void rescale();
    void raise(TextFiledEventType type);

    // Added as a child of the widget's renderer and not retained here; null until initRenderer has
    // run.
    UICCTextField* m_pTextFieldRenderer;
    CCSize m_touchSize;
    // Turns true with the first setTouchSize, which tells a size that was set apart from the
    // default one.
    bool m_bUseTouchArea;
    CCObject* m_pEventListener;
    SEL_TextFieldEvent m_pfnEventSelector;
};

NS_CC_EXT_END

#endif
