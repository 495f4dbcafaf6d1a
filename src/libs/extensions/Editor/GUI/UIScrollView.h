#ifndef EXTENSIONS_EDITOR_GUI_UISCROLLVIEW_H
#define EXTENSIONS_EDITOR_GUI_UISCROLLVIEW_H

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIScrollInterface.h"

NS_CC_EXT_BEGIN

enum SCROLLVIEW_DIR
{
    SCROLLVIEW_DIR_NONE = 0,
    SCROLLVIEW_DIR_VERTICAL = 1,
    SCROLLVIEW_DIR_HORIZONTAL = 2
};

// Which way the finger last went.
enum SCROLLVIEW_MOVE_DIR
{
    SCROLLVIEW_MOVE_DIR_NONE = 0,
    SCROLLVIEW_MOVE_DIR_UP = 1,
    SCROLLVIEW_MOVE_DIR_DOWN = 2,
    SCROLLVIEW_MOVE_DIR_LEFT = 3,
    SCROLLVIEW_MOVE_DIR_RIGHT = 4
};

enum ScrollviewEventType
{
    SCROLLVIEW_EVENT_SCROLL_TO_TOP = 0,
    SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM = 1,
    SCROLLVIEW_EVENT_SCROLL_TO_LEFT = 2,
    SCROLLVIEW_EVENT_SCROLL_TO_RIGHT = 3
};

typedef void (CCObject::*SEL_ScrollViewEvent)(CCObject* sender, ScrollviewEventType type);
#define scrollvieweventselector(_SELECTOR) static_cast<::engine2d::extension::SEL_ScrollViewEvent>(&_SELECTOR)

// A clipped container that scrolls its content along one axis by finger and glides on
// after the finger lifts, slowing at a constant rate. The content lives in an inner
// container at least as large as the view; the view's own child calls reach that inner
// container.
class UIScrollView : public Layout, public UIScrollInterface
{
public:
    UIScrollView();
    virtual ~UIScrollView();

    static UIScrollView* create();
    bool init() override;

    void setInnerContainerSize(const CCSize& size);
    const CCSize& getInnerContainerSize() const;
    Layout* getInnerContainer() const { return m_pInnerContainer; }
    void setDirection(SCROLLVIEW_DIR direction) { m_eDirection = direction; }
    SCROLLVIEW_DIR getDirection() const { return m_eDirection; }
    int getMoveDirection() const { return m_eMoveDirection; }
    bool isTopEnd() const { return m_bTopEnd; }
    bool isBottomEnd() const { return m_bBottomEnd; }
    bool isLeftEnd() const { return m_bLeftEnd; }
    bool isRightEnd() const { return m_bRightEnd; }
    bool isAutoScrolling() const { return m_bAutoScroll; }
    float getAutoScrollSpeed() const { return m_fAutoScrollSpeed; }

    void addEventListener(CCObject* target, SEL_ScrollViewEvent selector);
    void addScrollToTopListener(CCObject* target, SEL_CallFuncO selector);
    void addScrollToBottomListener(CCObject* target, SEL_CallFuncO selector);
    void addScrollToLeftListener(CCObject* target, SEL_CallFuncO selector);
    void addScrollToRightListener(CCObject* target, SEL_CallFuncO selector);

    void update(float dt) override;

    bool addChild(UIWidget* child) override;
    bool removeChild(UIWidget* child) override;
    void removeAllChildren() override;
    CCArray* getChildren() override;
    void checkChildInfo(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;

    // Touches on the view itself scroll it; a cancelled one is left to the base widget
    // and starts no glide.
    bool onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    std::string getDescription() const override;

    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    void doLayout() override;

    // Moves the content by the offset along the axis, stopping at its edges; answers
    // whether it moved freely.
    virtual bool scrollChildren(float offset);
    virtual void endRecordSlidAction();

    void handlePressLogic(const CCPoint& touchPoint) override;
    void handleMoveLogic(const CCPoint& touchPoint) override;
    void handleReleaseLogic(const CCPoint& touchPoint) override;

protected:
    float childTouchTravel(const CCPoint& start, const CCPoint& touchPoint) const override;
    float childFocusCancelOffset() const override;
    void onSizeChanged() override;
    void initRenderer() override;

private:
    struct Listener
    {
        CCObject* target = nullptr;
        SEL_CallFuncO selector = nullptr;
    };

    void placeInnerAtTop();
    void moveChildren(float offset);
    void autoScrollChildren(float dt);
    float axisCoordinate(const CCPoint& touchPoint) const;
    void stopAutoScroll();
    void reachEnd(bool& endFlag, const Listener& listener, ScrollviewEventType type);

    Layout* m_pInnerContainer;
    SCROLLVIEW_DIR m_eDirection;
    int m_eMoveDirection;
    float m_fTouchStartLocation;
    float m_fTouchEndLocation;
    float m_fTouchMoveStartLocation;
    float m_fTopBoundary;
    float m_fBottomBoundary;
    float m_fLeftBoundary;
    float m_fRightBoundary;
    bool m_bTopEnd;
    bool m_bBottomEnd;
    bool m_bLeftEnd;
    bool m_bRightEnd;
    bool m_bAutoScroll;
    float m_fAutoScrollSpeed;
    float m_fAutoScrollAcceleration;
    bool m_bBePressed;
    float m_fSlidTime;
    float m_fChildFocusCancelOffset;
    CCObject* m_pEventListener;
    SEL_ScrollViewEvent m_pfnEventSelector;
    Listener m_scrollToTopListener;
    Listener m_scrollToBottomListener;
    Listener m_scrollToLeftListener;
    Listener m_scrollToRightListener;
};

NS_CC_EXT_END

#endif
