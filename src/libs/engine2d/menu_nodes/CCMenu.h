#ifndef ENGINE2D_MENU_NODES_CCMENU_H
#define ENGINE2D_MENU_NODES_CCMENU_H

#include <cstdarg>
#include <cstdint>
#include <vector>

#include "layers_scenes_transitions_nodes/CCLayerRGBA.h"
#include "menu_nodes/CCMenuItem.h"

NS_CC_BEGIN

typedef enum {
    kCCMenuStateWaiting,
    kCCMenuStateTrackingTouch,
} tCCMenuState;

enum {
    // Ahead of ordinary layers, so a touch on an item is claimed before they see it.
    kCCMenuHandlerPriority = -128,
};

// Reads each element of the array as a CCInteger.
std::vector<uint32_t> ccarray_to_std_vector(CCArray* pArray);

// A layer of menu items: one touch at a time selects the item under it, and the item
// under the finger when it lifts is activated.
class CCMenu : public CCLayerRGBA
{
public:
    CCMenu();
    virtual ~CCMenu();

    static CCMenu* create();
    static CCMenu* create(CCMenuItem* item, ...);
    static CCMenu* createWithItems(CCMenuItem* firstItem, va_list args);
    static CCMenu* createWithItem(CCMenuItem* item);
    static CCMenu* createWithArray(CCArray* pArrayOfItems);

    bool init() override;
    bool initWithArray(CCArray* pArrayOfItems);

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsInColumnsWithArray(CCArray* rows);
    void alignItemsInRowsWithArray(CCArray* columns);

    // Moves the registered menu in the touch dispatcher, leaving the layer's priority.
    void setHandlerPriority(int newPriority);

    using CCLayerRGBA::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCLayerRGBA::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void onExit() override;

    void setOpacityModifyRGB(bool bValue) override;
    bool isOpacityModifyRGB() override;

    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool value) { m_bEnabled = value; }

    tCCMenuState getState() const { return m_eState; }

protected:
    CCMenuItem* itemForTouch(CCTouch* touch);

    bool m_bEnabled;
    tCCMenuState m_eState;
    CCMenuItem* m_pSelectedItem;

private:
    bool ancestorsVisible();
};

NS_CC_END

#endif
