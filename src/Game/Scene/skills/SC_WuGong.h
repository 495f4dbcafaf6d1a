#ifndef GAME_GAME_SCENE_SC_WUGONG_H
#define GAME_GAME_SCENE_SC_WUGONG_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/skills/SkillFeedBoard.h"
#include "cocoa/CCGeometry.h"

class LayerBase;
class Skill;

namespace engine2d {
class CCSprite;
namespace extension {
class UIDragPanel;
class UILabel;
class UILoadingBar;
} // namespace extension
} // namespace engine2d

// Martial arts: the list of every skill the player owns, one row added a frame, and the
// upgrade view of a chosen skill, which feeds it other skills as the skill upgrade screen
// does. Back from the upgrade view the list scrolls to the skill last opened. The guide's
// steps 43 to 46 lead through choosing, feeding from the right panel, OK and the reply.
class SC_WuGong : public SceneBase
{
public:
    static constexpr int kRowHeight = 130;
    static constexpr int kListMargin = 120;
    static constexpr int kChipColumn = 170;
    static constexpr int kListView = 0;
    static constexpr int kUpgradeView = 1;
    static const SkillChipStyle kChipStyle;

    static LayoutDeclaration listDeclaration();
    static LayoutDeclaration upgradeDeclaration();
    // Makes martial arts the scene of its state.
    static void Register();
    // Where the list's inner container goes so that row `row` of `rows` shows on return.
    static float scrollFor(int row, int rows);

    SC_WuGong();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    void OnTouchSelect(engine2d::CCObject* sender);
    void OnTouchOk(engine2d::CCObject* sender);
    void OnTouchExit(engine2d::CCObject* sender);
    void HintSure(engine2d::CCObject* sender);
    void HintExit(engine2d::CCObject* sender);
    void OnTouchDragLeft(engine2d::CCObject* sender);
    void OnTouchDragRight(engine2d::CCObject* sender);
    void onRecvSkillUpdate(void* msg);

    int getView() const { return m_view; }
    int getSelected() const { return m_selected; }
    int getRowCount() const { return m_rows; }
    int getCursor() const { return m_cursor; }
    bool isAsking() const { return m_asking; }
    bool needsConfirmation() const { return m_confirm; }
    const SkillFeedBoard& board() const { return m_board; }
    float runningTotal() const { return m_board.total(); }
    LayerBase* getListLayer() const { return m_listLayer; }
    LayerBase* getUpgradeLayer() const { return m_upgradeLayer; }
    engine2d::extension::UIDragPanel* getListPanel() const { return m_listPanel; }
    // The skill of the upgrade view as it stands in the record; null when it is gone.
    Skill* target() const;

private:
    void buildLayers();
    void setUpUpgradeLayer();
    void InitFrame();
    void SelectLayer(bool show);
    void UpdateLayer(bool show);
    void Hint(bool show);
    void ChangeFont();
    void LoadSkill();
    void SkillClassify(Skill* skill);
    void updateUI();
    void _upgradeWugong();
    void buildRow(int index);
    void scrollToRemembered();
    void feed(engine2d::CCObject* sender, bool left);
    void sizeList();
    void showHeadings(int kind);
    void showLevels(const Skill& skill, int nextLevel, int kind);
    void styleTitle(const char* title, const engine2d::CCPoint& position, const engine2d::CCSize& size);
    engine2d::extension::UILabel* upgradeLabel(const char* name);

    int m_selected;
    int m_rows;
    engine2d::CCPoint m_home;
    LayerBase* m_listLayer;
    LayerBase* m_upgradeLayer;
    engine2d::extension::UIDragPanel* m_listPanel;
    int m_view;
    SkillFeedBoard m_board;
    engine2d::extension::UILoadingBar* m_bar;
    engine2d::extension::UILabel* m_levelLabel;
    engine2d::extension::UILabel* m_expLabel;
    // The player's skills by unique id, in record order, as the list shows them.
    std::vector<std::string> m_source;
    std::string m_targetId;
    engine2d::CCSprite* m_success;
    bool m_confirm;
    bool m_asking;
    int m_cursor;
    std::string m_remembered;
};

#endif
