#ifndef EXTENSIONS_EDITOR_GUI_UIDRAGPANEL_H
#define EXTENSIONS_EDITOR_GUI_UIDRAGPANEL_H

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIScrollInterface.h"

NS_CC_EXT_BEGIN

enum DRAGPANEL_DIR
{
    DRAGPANEL_DIR_BOTH = 0,
    DRAGPANEL_DIR_VERTICAL = 1,
    DRAGPANEL_DIR_HORIZONTAL = 2
};

// The edge or corner the content last touched (berth) or springs back to (bounce).
enum DRAGPANEL_BERTH_DIR
{
    DRAGPANEL_BERTH_DIR_NONE = 0,
    DRAGPANEL_BERTH_DIR_LEFTBOTTOM = 1,
    DRAGPANEL_BERTH_DIR_LEFTTOP = 2,
    DRAGPANEL_BERTH_DIR_RIGHTBOTTOM = 3,
    DRAGPANEL_BERTH_DIR_RIGHTTOP = 4,
    DRAGPANEL_BERTH_DIR_LEFT = 5,
    DRAGPANEL_BERTH_DIR_TOP = 6,
    DRAGPANEL_BERTH_DIR_RIGHT = 7,
    DRAGPANEL_BERTH_DIR_BOTTOM = 8
};

// What the panel's own move animation is doing.
enum DRAGPANEL_MOVE_TYPE
{
    DRAGPANEL_MOVE_TYPE_NONE = 0,
    DRAGPANEL_MOVE_TYPE_AUTOMOVE = 1,
    DRAGPANEL_MOVE_TYPE_BOUNCE = 2
};

// Berth events are the berth direction - 1 (0 to 7), bounce-over events that + 8 (8 to 15).
enum DragPanelEventType
{
    DRAGPANEL_EVENT_BERTH_LEFTBOTTOM = 0,
    DRAGPANEL_EVENT_BERTH_LEFTTOP,
    DRAGPANEL_EVENT_BERTH_RIGHTBOTTOM,
    DRAGPANEL_EVENT_BERTH_RIGHTTOP,
    DRAGPANEL_EVENT_BERTH_LEFT,
    DRAGPANEL_EVENT_BERTH_TOP,
    DRAGPANEL_EVENT_BERTH_RIGHT,
    DRAGPANEL_EVENT_BERTH_BOTTOM,
    DRAGPANEL_EVENT_BOUNCE_LEFTBOTTOM,
    DRAGPANEL_EVENT_BOUNCE_LEFTTOP,
    DRAGPANEL_EVENT_BOUNCE_RIGHTBOTTOM,
    DRAGPANEL_EVENT_BOUNCE_RIGHTTOP,
    DRAGPANEL_EVENT_BOUNCE_LEFT,
    DRAGPANEL_EVENT_BOUNCE_TOP,
    DRAGPANEL_EVENT_BOUNCE_RIGHT,
    DRAGPANEL_EVENT_BOUNCE_BOTTOM
};

typedef void (CCObject::*SEL_DragPanelEvent)(CCObject* sender, DragPanelEventType type);
#define dragpaneleventselector(_SELECTOR) static_cast<::engine2d::extension::SEL_DragPanelEvent>(&_SELECTOR)

// A clipped container whose content is dragged freely (or along one axis), glides on
// after a quick flick, stops at the edges, and with bounce on springs back to the nearest
// edge or corner. It animates the content itself, from its per-frame update, with an
// eased move.
class UIDragPanel : public Layout, public UIScrollInterface
{
public:
    UIDragPanel();
    virtual ~UIDragPanel();

    static UIDragPanel* create();
    bool init() override;

    void setInnerContainerSize(const CCSize& size);
    const CCSize& getInnerContainerSize() const;
    Layout* getInnerContainer() const { return m_pInnerContainer; }
    const CCPoint& getInnerContainerPosition() const;
    void setInnerContainerPosition(const CCPoint& point, bool animated);
    void setInnerContainerOffset(const CCPoint& offset, bool animated);
    // Lifts the bottom and top edges by this much in the bounce decisions.
    void setOffsetYInnerContainer(int offsetY);

    void setBounceEnabled(bool bounce) { m_bBounceEnable = bounce; }
    bool isBounceEnabled() const { return m_bBounceEnable; }
    void setAutoMoveDuration(float duration) { m_fAutoMoveDuration = duration; }
    float getAutoMoveDuration() const { return m_fAutoMoveDuration; }
    void setAutoMoveEaseRate(float rate) { m_fAutoMoveEaseRate = rate; }
    float getAutoMoveEaseRate() const { return m_fAutoMoveEaseRate; }
    void setBounceDuration(float duration) { m_fBounceDuration = duration; }
    float getBounceDuration() const { return m_fBounceDuration; }
    void setBounceEaseRate(float rate) { m_fBounceEaseRate = rate; }
    float getBounceEaseRate() const { return m_fBounceEaseRate; }
    virtual DRAGPANEL_DIR getDirection() { return m_eDirection; }
    virtual void setDirection(DRAGPANEL_DIR direction) { m_eDirection = direction; }
    int getMoveType() const { return m_eMoveType; }
    int getBerthDirection() const { return m_eBerthDirection; }
    bool isMoving() const { return m_bRunningAction; }

    void addEventListener(CCObject* target, SEL_DragPanelEvent selector);
    // One listener for each edge or corner (DRAGPANEL_BERTH_DIR_LEFTBOTTOM and on).
    void addBerthListener(DRAGPANEL_BERTH_DIR direction, CCObject* target, SEL_CallFuncO selector);
    void addBounceOverListener(DRAGPANEL_BERTH_DIR direction, CCObject* target, SEL_CallFuncO selector);

    void update(float dt) override;

    bool addChild(UIWidget* child) override;
    bool removeChild(UIWidget* child) override;
    void removeAllChildren() override;
    CCArray* getChildren() override;
    void checkChildInfo(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;

    // Touches on the panel itself drag it; a cancelled one is left to the base widget.
    bool onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    std::string getDescription() const override;

    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    void doLayout() override;

    void handlePressLogic(const CCPoint& touchPoint) override;
    void handleMoveLogic(const CCPoint& touchPoint) override;
    void handleReleaseLogic(const CCPoint& touchPoint) override;

protected:
    float childTouchTravel(const CCPoint& start, const CCPoint& touchPoint) const override;
    float childFocusCancelOffset() const override;
    void onSizeChanged() override;
    void initRenderer() override;

private:
    static const int kEdgeCount = 8;

    struct Listener
    {
        CCObject* target = nullptr;
        SEL_CallFuncO selector = nullptr;
    };

    // The inner container's edges in the panel's space.
    struct Edges
    {
        float left;
        float right;
        float top;
        float bottom;
    };

    Edges edges(bool withOffsetY);
    bool checkToBoundaryWithDeltaPosition(const CCPoint& delta);
    CCPoint calculateToBoundaryDeltaPosition(const CCPoint& delta);
    bool checkNeedBounce();
    bool checkBerth();
    void berthEvent();
    void bounceToCorner();
    void bounceOver();
    void startAutoMove();
    void startBounce();
    void moveInner(const CCPoint& delta);
    CCPoint keepToDirection(const CCPoint& delta) const;
    void raise(const Listener& listener, int eventType);

    void startMoveBy(float duration, const CCPoint& delta);
    void stopMoveBy();
    void stepMoveBy(float dt);
    void moveByUpdate(float t);

    DRAGPANEL_DIR m_eDirection;
    Layout* m_pInnerContainer;
    int m_nOffsetY;
    bool m_bOffsetYEnabled;
    bool m_bTouchPressed;
    bool m_bBounceLocked;
    CCPoint m_lastTouchLocation;
    CCPoint m_touchPressPoint;
    CCPoint m_touchReleasePoint;
    float m_fSlidTime;
    int m_eMoveType;
    float m_fAutoMoveDuration;
    float m_fAutoMoveEaseRate;
    int m_eBerthDirection;
    bool m_bBounceEnable;
    int m_eBounceDirection;
    float m_fBounceDuration;
    float m_fBounceEaseRate;
    CCObject* m_pEventListener;
    SEL_DragPanelEvent m_pfnEventSelector;

    bool m_bRunningAction;
    float m_fActionDuration;
    float m_fActionElapsed;
    bool m_bFirstTick;
    CCPoint m_moveDelta;
    CCPoint m_moveStart;
    CCPoint m_movePrevious;

    Listener m_berthListeners[kEdgeCount];
    Listener m_bounceOverListeners[kEdgeCount];
};

NS_CC_EXT_END

#endif
