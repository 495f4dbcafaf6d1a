#ifndef EXTENSIONS_EDITOR_GUI_UIPAGEVIEW_H
#define EXTENSIONS_EDITOR_GUI_UIPAGEVIEW_H

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIScrollInterface.h"

NS_CC_EXT_BEGIN

enum PageViewEventType
{
    PAGEVIEW_EVENT_TURNING = 0
};

typedef void (CCObject::*SEL_PageViewEvent)(CCObject* sender, PageViewEventType type);
#define pagevieweventselector(_SELECTOR) static_cast<::engine2d::extension::SEL_PageViewEvent>(&_SELECTOR)

// A horizontal pager: full-size pages side by side, dragged by the finger and snapped to
// a page when it lifts; every snap ends with a page-turning event.
class UIPageView : public Layout, public UIScrollInterface
{
public:
    UIPageView();
    virtual ~UIPageView();

    static UIPageView* create();
    bool init() override;

    // Pages are containers; one of another size is brought to the view's size.
    void addPage(Layout* page);
    void scrollToPage(int idx);
    int getCurPageIndex() const { return m_nCurPageIdx; }
    CCArray* getPages() const { return m_pages; }
    bool isAutoScrolling() const { return m_bAutoScroll; }

    void addEventListener(CCObject* target, SEL_PageViewEvent selector);
    void addPageTurningListener(CCObject* target, SEL_CallFuncO selector);

    void update(float dt) override;

    // Only pages are removed; the first and last page are found again afterwards.
    bool removeChild(UIWidget* widget) override;
    void removeAllChildren() override;
    void checkChildInfo(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;

    // Touches on the view itself drag the pages; a cancelled one is left to the base widget.
    bool onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    std::string getDescription() const override;
    // The view places its pages itself.
    void doLayout() override;

    void handlePressLogic(const CCPoint& touchPoint) override;
    void handleMoveLogic(const CCPoint& touchPoint) override;
    void handleReleaseLogic(const CCPoint& touchPoint) override;
    // Moves every page by the offset along x, stopping the first and last page at the
    // view's edges; answers whether they moved freely.
    virtual bool scrollPages(float offset);

protected:
    float childTouchTravel(const CCPoint& start, const CCPoint& touchPoint) const override;
    float childFocusCancelOffset() const override;
    void onSizeChanged() override;

private:
    void updateBoundaryPages();
    void updatePages();
    void movePages(float offset);
    void pageTurningEvent();
    float touchX(const CCPoint& touchPoint) const;

    int m_nCurPageIdx;
    CCArray* m_pages;
    // 0 the finger last went left, 1 right.
    int m_nTouchMoveDir;
    float m_fTouchStartLocation;
    float m_fTouchMoveStartLocation;
    UIWidget* m_pLeftChild;
    UIWidget* m_pRightChild;
    float m_fLeftBoundary;
    float m_fRightBoundary;
    bool m_bAutoScroll;
    float m_fAutoScrollDistance;
    float m_fAutoScrollSpeed;
    // 1 the pages move right, 0 left.
    int m_nAutoScrollDir;
    float m_fChildFocusCancelOffset;
    CCObject* m_pEventListener;
    SEL_PageViewEvent m_pfnEventSelector;
    CCObject* m_pPageTurningListener;
    SEL_CallFuncO m_pfnPageTurningSelector;
};

NS_CC_EXT_END

#endif
