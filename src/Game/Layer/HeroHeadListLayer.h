#ifndef GAME_LAYER_HEROHEADLISTLAYER_H
#define GAME_LAYER_HEROHEADLISTLAYER_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class Hero;

namespace engine2d {
namespace extension {
class UIDragPanel;
class UIImageView;
class UIWidget;
} // namespace extension
} // namespace engine2d

// What the owner of a head list is told: the index of the tapped entry.
typedef void (engine2d::CCObject::*SEL_HeroHeadTouched)(int index);
#define heroheadtouched_selector(_SELECTOR) (SEL_HeroHeadTouched)(&_SELECTOR)

// A horizontally dragged strip of up to eight hero heads and, after them, the renown
// entry, whose index is the number of heroes. A tap reports the entry's index to the
// owner and moves the selection marker to it. The list keeps no hero.
class HeroHeadListLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kHeadSlots = 8;
    static constexpr int kTouchPriority = -170;

    static LayoutDeclaration layoutDeclaration();
    static HeroHeadListLayer* create(std::vector<Hero*>& heroes);

    HeroHeadListLayer();

    bool initWithHerosVerctor(std::vector<Hero*>& heroes);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void _OnTouchReleaseOnHero0(engine2d::CCObject* sender);

    // Set by the owner right after creation.
    engine2d::CCObject* m_pOwnerTarget;
    SEL_HeroHeadTouched m_pOwnerCallback;

    engine2d::extension::UIDragPanel* getDragPanel() const { return m_dragPanel; }
    engine2d::extension::UIWidget* getRenownEntry() const { return m_renownEntry; }
    const std::vector<engine2d::extension::UIWidget*>& getMarkers() const { return m_markers; }

private:
    void bindHeadSlots(const std::string& layout);
    void showHead(engine2d::extension::UIImageView* slot, const Hero& hero);
    void addRenownEntry(int heroCount);

    std::vector<engine2d::extension::UIImageView*> m_heads;
    std::vector<engine2d::extension::UIWidget*> m_markers;
    engine2d::extension::UIDragPanel* m_dragPanel;
    engine2d::extension::UIWidget* m_renownEntry;
};

#endif
