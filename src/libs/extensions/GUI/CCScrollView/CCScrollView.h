/*
 * Declares a scrolling and zooming view, the interface that hears about its movement, and the
 * enums for direction and script events. Subclasses share its protected state directly:
 * CCTableView reads the view size, the direction and the list of touches, and overrides the touch
 * methods while still calling the ones declared here. Positions are expressed as a content offset,
 * the place of the container relative to the view, so showing later content means a more negative
 * offset.
 */
#ifndef EXTENSIONS_GUI_CCSCROLLVIEW_CCSCROLLVIEW_H
#define EXTENSIONS_GUI_CCSCROLLVIEW_CCSCROLLVIEW_H

#include <map>

#include "ExtensionMacros.h"
#include "actions/CCActionTween.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_EXT_BEGIN

typedef enum {
    // Stands apart from the real directions. CCTableView stores it as its previous direction to
    // force the next layout back to the first cell.
    kCCScrollViewDirectionNone = -1,
    kCCScrollViewDirectionHorizontal = 0,
    kCCScrollViewDirectionVertical,
    kCCScrollViewDirectionBoth
} CCScrollViewDirection;

// Event types of the script handlers, shared with the table view.
enum ScrollViewScriptEventType {
    // The values run without gaps. CCTableView::unregisterAllScriptHandler counts from this one to
    // kNumberOfCellsInTableView, so a new type belongs between the two.
    kScrollViewScroll = 0,
    kScrollViewZoom,
    kTableCellTouched,
    kTableCellHighLight,
    kTableCellUnhighLight,
    kTableCellWillRecycle,
    kTableCellSizeForIndex,
    kTableCellSizeAtIndex,
    kNumberOfCellsInTableView,
};

class CCScrollView;

// Both notifications are pure virtual, so an implementer has to define each, even with an empty
// body as CCTableView does for zooming.
class CCScrollViewDelegate
{
public:
    virtual ~CCScrollViewDelegate() {}
    virtual void scrollViewDidScroll(CCScrollView* view) = 0;
    virtual void scrollViewDidZoom(CCScrollView* view) = 0;
};

// A window (the view) onto a larger container node: one finger drags the container with
// inertia and a rubber-band bounce at the edges, two fingers zoom it. Drawing is clipped
// to the view with the GL scissor.
class CCScrollView : public CCLayer, public CCActionTweenDelegate
{
public:
    CCScrollView();
    virtual ~CCScrollView();

    static CCScrollView* create(CCSize size, CCNode* container = nullptr);
    static CCScrollView* create();

    bool init() override;
    // Not virtual: CCTableView hides it with a method of the same name and calls this one
    // explicitly.
    bool initWithViewSize(CCSize size, CCNode* container = nullptr);

    void setContentOffset(CCPoint offset, bool animated = false);
    // Negated, the offset gives the container point at the view's lower left corner: an offset of
    // (0, -200) means that the view starts 200 above the bottom of the content.
    CCPoint getContentOffset();
    void setContentOffsetInDuration(CCPoint offset, float dt);

    void setZoomScale(float s);
    void setZoomScale(float s, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float s, float dt);
    // The range a zoom is held to; both 1 until set, which leaves zooming off.
    void setMinScale(float s) { m_fMinScale = s; }
    // Both setters only store their bound; they neither compare the two nor change a zoom already
    // applied.
    void setMaxScale(float s) { m_fMaxScale = s; }

    // CCTableView uses the y of this offset to show the top of a vertical list.
    CCPoint minContainerOffset();
    CCPoint maxContainerOffset();

    bool isNodeVisible(CCNode* node);
    void pause(CCObject* sender);
    void resume(CCObject* sender);

    bool isDragging() { return m_bDragging; }
    bool isTouchMoved() { return m_bTouchMoved; }
    bool isBounceable() { return m_bBounceable; }
    void setBounceable(bool bBounceable) { m_bBounceable = bBounceable; }

    CCSize getViewSize() { return m_tViewSize; }
    void setViewSize(CCSize size);

    CCNode* getContainer();
    void setContainer(CCNode* pContainer);

    CCScrollViewDirection getDirection() { return m_eDirection; }
    // Only stores the value. A table that is already laid out needs reloadData afterwards, since
    // its cell positions were summed along the old direction.
    virtual void setDirection(CCScrollViewDirection eDirection) { m_eDirection = eDirection; }

    CCScrollViewDelegate* getDelegate() { return m_pDelegate; }
    // Keeps a bare pointer and takes no ownership, so it has to be cleared before the delegate is
    // deleted.
    void setDelegate(CCScrollViewDelegate* pDelegate) { m_pDelegate = pDelegate; }

    bool isClippingToBounds() { return m_bClippingToBounds; }
    void setClippingToBounds(bool bClippingToBounds) { m_bClippingToBounds = bClippingToBounds; }

    // Read when the view next registers with the touch dispatcher.
    void setSwallowsTouches(bool bSwallowsTouches) { m_bSwallowsTouches = bSwallowsTouches; }

    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;

    // CCTableView passes the total extent of its cells here and reads the height back from the
    // container when it places cells from the top.
    void setContentSize(const CCSize& size) override;
    const CCSize& getContentSize() const override;

    void updateInset();

    void visit() override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child) override;

    void setTouchEnabled(bool e) override;
    void registerWithTouchDispatcher() override;

    void registerScriptHandler(int nFunID, int nScriptEventType);
    void unregisterScriptHandler(int nScriptEventType);
    int getScriptHandler(int nScriptEventType);

    // The view's rectangle in world space.
    CCRect getViewRect();

    // The animated zoom arrives here as "zoomScale" values.
    void updateTweenAction(float value, const char* key) override;

protected:
    void relocateContainer(bool animated);
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(CCNode* node);
    void beforeDraw();
    void afterDraw();
    void visitChildren();

    CCScrollViewDelegate* m_pDelegate;
    CCScrollViewDirection m_eDirection;
    bool m_bDragging;
    CCNode* m_pContainer;
    bool m_bTouchMoved;
    CCPoint m_tScrollDistance;
    CCPoint m_tTouchPoint;
    bool m_bBounceable;
    bool m_bClippingToBounds;
    CCPoint m_fMaxInset;
    CCPoint m_fMinInset;
    float m_fTouchLength;
    // The number of fingers held decides the gesture. CCTableView picks a cell only while there is
    // exactly one.
    CCArray* m_pTouches;
    CCSize m_tViewSize;
    float m_fMinScale;
    float m_fMaxScale;
    CCRect m_tParentScissorRect;
    bool m_bScissorRestored;
    bool m_bSwallowsTouches;
    std::map<int, int> m_mapScriptHandler;

private:
    CCPoint touchInView(CCTouch* pTouch);
    CCPoint touchInContainer(CCTouch* pTouch);
    float pinchLength();
    float distanceInInches(float points);
};

NS_CC_EXT_END

#endif
