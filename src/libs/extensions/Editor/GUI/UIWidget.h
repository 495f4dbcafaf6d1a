#ifndef EXTENSIONS_EDITOR_GUI_UIWIDGET_H
#define EXTENSIONS_EDITOR_GUI_UIWIDGET_H

#include <string>

#include "ExtensionMacros.h"
#include "actions/CCCallFunc.h"
#include "ccTypes.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

namespace engine2d {
class CCAction;
class CCActionManager;
class CCArray;
class CCNode;
class CCScheduler;
}

NS_CC_EXT_BEGIN

class LayoutParameter;

// The phase a touch event listener is told.
enum TouchEventType
{
    TOUCH_EVENT_BEGAN = 0,
    TOUCH_EVENT_MOVED = 1,
    TOUCH_EVENT_ENDED = 2,
    TOUCH_EVENT_CANCELED = 3
};

// Where a widget image comes from: a file through the texture cache, or a frame of a
// sheet already in the sprite-frame cache. Other values load nothing.
enum TextureResType
{
    UI_TEX_TYPE_LOCAL = 0,
    UI_TEX_TYPE_PLIST = 1
};

enum BrightStyle
{
    BRIGHT_NONE = -1,
    BRIGHT_NORMAL = 0,
    BRIGHT_HIGHLIGHT = 1
};

enum WidgetType
{
    WidgetTypeWidget = 0,
    WidgetTypeContainer = 1
};

enum SizeType
{
    SIZE_ABSOLUTE = 0,
    SIZE_PERCENT = 1
};

enum PositionType
{
    POSITION_ABSOLUTE = 0,
    POSITION_PERCENT = 1
};

typedef void (CCObject::*SEL_TouchEvent)(CCObject* sender, TouchEventType type);
#define toucheventselector(_SELECTOR) static_cast<::engine2d::extension::SEL_TouchEvent>(&_SELECTOR)

// The base of every element of an editor-made screen. A widget is not a node: it owns one
// renderer node that carries it in the scene graph, and the widget tree mirrors the node
// tree below that renderer. The widget adds what a node lacks: lookup by name and tag,
// sizes relative to the parent, press states and the listeners of its touches.
class UIWidget : public CCObject
{
public:
    UIWidget();
    virtual ~UIWidget();

    static UIWidget* create();
    virtual bool init();

    // --- state ---
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    void setVisible(bool visible);
    bool isVisible() const { return m_bVisible; }
    void setBright(bool bright);
    bool isBright() const { return m_bBright; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_bTouchEnabled; }
    void setFocused(bool focused);
    bool isFocused() const { return m_bFocus; }
    int getBrightStyle() const { return m_eBrightStyle; }
    void setUpdateEnabled(bool enabled);
    bool isUpdateEnabled() const { return m_bUpdateEnabled; }
    // Stops the per-frame update of this widget and of its whole subtree.
    void disableUpdate();
    bool isRunning() const { return m_bIsRunning; }

    void setTag(int tag) { m_nWidgetTag = tag; }
    int getTag() const { return m_nWidgetTag; }
    void setName(const char* name);
    const char* getName() const { return m_strName.c_str(); }
    void setActionTag(int tag) { m_nActionTag = tag; }
    int getActionTag() const { return m_nActionTag; }
    int getWidgetType() const { return m_WidgetType; }

    // --- tree ---
    virtual bool addChild(UIWidget* child);
    virtual bool removeChild(UIWidget* child);
    virtual void removeFromParent();
    virtual void removeAllChildren();
    virtual void reorderChild(UIWidget* child);
    virtual CCArray* getChildren();
    UIWidget* getParent() const { return m_pWidgetParent; }
    // Depth first, the widget itself tested first.
    UIWidget* getChildByName(const char* name);
    UIWidget* getChildByTag(int tag);
    void setZOrder(int z);
    int getZOrder() const { return m_nWidgetZOrder; }

    // --- renderer ---
    CCNode* getRenderer() const { return m_pRenderer; }
    virtual CCNode* getVirtualRenderer();
    void addRenderer(CCNode* renderer, int zOrder);

    // --- geometry ---
    virtual void setSize(const CCSize& size);
    const CCSize& getSize() const { return m_size; }
    const CCSize& getCustomSize() const { return m_customSize; }
    virtual void setSizePercent(const CCPoint& percent);
    const CCPoint& getSizePercent() const { return m_sizePercent; }
    // Which of size and size percent the widget keeps when it enters.
    void setSizeType(SizeType type) { m_eSizeType = type; }
    SizeType getSizeType() const { return m_eSizeType; }
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_bIgnoreSize; }
    virtual const CCSize& getContentSize() const;
    virtual void onSizeChanged();
    void updateSizeAndPosition();

    void setPosition(const CCPoint& position);
    const CCPoint& getPosition() const;
    // Which of position and position percent the widget keeps when it enters.
    void setPositionType(PositionType type) { m_ePositionType = type; }
    PositionType getPositionType() const { return m_ePositionType; }
    void setPositionPercent(const CCPoint& percent) { m_positionPercent = percent; }
    const CCPoint& getPositionPercent() const { return m_positionPercent; }
    virtual void setAnchorPoint(const CCPoint& anchor);
    const CCPoint& getAnchorPoint() const { return m_anchorPoint; }
    void updateAnchorPoint();
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const;
    float getScaleX() const;
    float getScaleY() const;
    void setRotation(float rotation);
    float getRotation() const;
    virtual void setFlipX(bool flipX);
    virtual bool isFlipX();
    virtual void setFlipY(bool flipY);
    virtual bool isFlipY();

    float getLeftInParent();
    float getBottomInParent();
    float getRightInParent();
    float getTopInParent();

    // The placement rule a linear or relative layout applies to this widget; retained.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return m_pLayoutParameter; }

    // --- touch (world points) ---
    virtual bool hitTest(const CCPoint& point);
    bool clippingParentAreaContainPoint(const CCPoint& point);
    virtual bool onTouchBegan(const CCPoint& touchPoint);
    virtual void onTouchMoved(const CCPoint& touchPoint);
    virtual void onTouchEnded(const CCPoint& touchPoint);
    virtual void onTouchCancelled(const CCPoint& touchPoint);
    virtual void onTouchLongClicked(const CCPoint& touchPoint);
    // Passes a child's touch phase (0 began, 1 moved, 2 ended) up to the nearest ancestor
    // that wants to know, such as a scrolling container.
    virtual void checkChildInfo(int handleState, UIWidget* sender, const CCPoint& touchPoint);
    const CCPoint& getTouchStartPos() const { return m_touchStartPos; }
    const CCPoint& getTouchMovePos() const { return m_touchMovePos; }
    const CCPoint& getTouchEndPos() const { return m_touchEndPos; }

    void addTouchEventListener(CCObject* target, SEL_TouchEvent selector);
    void setPushDownListener(CCObject* target, SEL_CallFuncO selector);
    void setMoveListener(CCObject* target, SEL_CallFuncO selector);
    void setReleaseListener(CCObject* target, SEL_CallFuncO selector);
    void setCancelListener(CCObject* target, SEL_CallFuncO selector);

    // --- colour and actions, on the renderer ---
    virtual void setColor(const ccColor3B& color);
    virtual const ccColor3B& getColor();
    virtual void setOpacity(int opacity);
    virtual int getOpacity();
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isCascadeColorEnabled();
    virtual void setCascadeColorEnabled(bool enabled);
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager();

    virtual std::string getDescription() const;

    virtual void onEnter();
    virtual void onExit();

protected:
    virtual void initRenderer();
    virtual void onPressStateChangedToNormal();
    virtual void onPressStateChangedToPressed();
    virtual void onPressStateChangedToDisabled();
    virtual void releaseResoures();

    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();

    void setParent(UIWidget* parent) { m_pWidgetParent = parent; }

    bool m_bEnabled;
    bool m_bVisible;
    bool m_bBright;
    bool m_bTouchEnabled;
    bool m_bTouchPassedEnabled;
    bool m_bFocus;
    int m_nWidgetZOrder;
    CCPoint m_anchorPoint;
    UIWidget* m_pWidgetParent;
    int m_eBrightStyle;
    bool m_bUpdateEnabled;
    CCNode* m_pRenderer;
    CCPoint m_touchStartPos;
    CCPoint m_touchMovePos;
    CCPoint m_touchEndPos;
    CCObject* m_pTouchEventListener;
    SEL_TouchEvent m_pfnTouchEventSelector;
    int m_nWidgetTag;
    std::string m_strName;
    int m_WidgetType;
    int m_nActionTag;
    CCSize m_size;
    CCSize m_customSize;
    LayoutParameter* m_pLayoutParameter;
    bool m_bIgnoreSize;
    CCArray* m_children;
    CCScheduler* m_pScheduler;
    SizeType m_eSizeType;
    CCPoint m_sizePercent;
    PositionType m_ePositionType;
    CCPoint m_positionPercent;
    bool m_bIsRunning;

private:
    struct Listener
    {
        CCObject* target = nullptr;
        SEL_CallFuncO selector = nullptr;

        void call(UIWidget* sender) const;
    };

    void insertByZOrder(UIWidget* child);
    void touchEvent(TouchEventType type);
    void clearListeners();
    CCSize parentSize() const;
    void setRendererEnabled(bool enabled);

    Listener m_pushListener;
    Listener m_moveListener;
    Listener m_releaseListener;
    Listener m_cancelListener;
};

NS_CC_EXT_END

#endif
