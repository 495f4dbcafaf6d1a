#ifndef GAME_GAME_SLAYER_LUACHOSELAYER_H
#define GAME_GAME_SLAYER_LUACHOSELAYER_H

#include <string>
#include <vector>

#include "Common/LayerBase.h"
#include "Common/LayoutDeclaration.h"

class Hero;

namespace engine2d {
namespace extension {
class UIButton;
class UIDragPanel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The scripted recruit feature's hero choice: every hero of the player whose design row
// links to another hero, line-up heroes first, one row each with a select button; the claim
// button closes the layer and hands the selected hero to the recruit script. Opened by the
// scripts, owned by the running scene, autoreleased when made.
//
// Rows remember heroes by unique id and look them up when used: a reply may change the
// player's heroes while the layer is open.
class LuaChoseLayer : public LayerBase
{
public:
    // What the recruit script is given for the chosen hero.
    struct Choice
    {
        std::string uniqueId;
        std::string image;
        int linkedId;
        std::string linkedImage;
    };
    // Runs the recruit script with the choice; installed by the layer that owns the scripts.
    typedef void (*RecruitScript)(const Choice& choice);

    static constexpr int kTag = 150;
    static constexpr int kPanelTouchPriority = -129;
    static constexpr float kRowHeight = 130.0f;
    static constexpr float kListMargin = 70.0f;

    static LayoutDeclaration layoutDeclaration();
    // Null leaves confirmations without a script.
    static void setRecruitScript(RecruitScript script);

    LuaChoseLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void MapTouchKey();

    void onSelect(engine2d::CCObject* sender);
    void onConfirm(engine2d::CCObject* sender);

    // -1 when no row is selected.
    int selectedIndex() const { return m_selected; }
    engine2d::extension::UIDragPanel* dragPanel() const { return m_dragPanel; }
    const std::vector<engine2d::extension::UIButton*>& buttons() const { return m_buttons; }
    LayerBase* panel() const { return m_panel; }

private:
    void buildPanel();
    void fillList();
    void dressTabs();
    std::vector<Hero*> candidates(unsigned int& lineupCount) const;
    void addRow(Hero* hero, int index, bool inLineup);
    engine2d::extension::UIWidget* rowBackground(int index);
    void addRowLabel(engine2d::extension::UIWidget* row, const char* text, const engine2d::CCPoint& position);
    void recruit(const std::string& uniqueId);

    static RecruitScript s_recruitScript;

    LayerBase* m_panel;
    engine2d::extension::UIDragPanel* m_dragPanel;
    std::vector<engine2d::extension::UIButton*> m_buttons;
    std::vector<std::string> m_heroIds;
    int m_selected;
};

#endif
