#ifndef GAME_GAME_SLAYER_HELPLAYER_H
#define GAME_GAME_SLAYER_HELPLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

namespace engine2d {
namespace extension {
class UIScrollView;
}
} // namespace engine2d

// The help dialog: 26 fixed entries whose titles and texts come from the string table.
class HelpLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kZOrder = 100;
    static constexpr int kEntries = 26;
    static constexpr float kEntryStep = 172;
    static constexpr float kFirstEntryY = 4300;
    static constexpr float kListWidth = 610;

    static LayoutDeclaration layoutDeclaration();
    // Made, initialised and autoreleased; null when it cannot be initialised.
    static HelpLayer* create();

    HelpLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* pTouch, engine2d::CCEvent* pEvent) override;

    void show();
    void onBtnCloseClick(engine2d::CCObject* sender);
    void initItem();

    // Null when the layout could not be loaded.
    engine2d::extension::UIScrollView* getList() const { return m_list; }

private:
    engine2d::extension::UIScrollView* m_list;
};

#endif
