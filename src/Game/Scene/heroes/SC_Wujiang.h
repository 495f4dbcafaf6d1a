#ifndef GAME_SCENE_SC_WUJIANG_H
#define GAME_SCENE_SC_WUJIANG_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class Ghost;
class Hero;
class LayerBase;

namespace engine2d {
class CCSprite;
namespace extension {
class UIButton;
class UIDragPanel;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The hero scene: three tabs over one list, inherit (each hero opens the experience
// transfer), refine (each hero opens the refinement) and soul (each soul stack recruits or
// awakens). Tabs only collect and sort what the record holds; the rows are built one a
// frame. It also takes the recruit reply, which makes a hero from the chosen souls.
class SC_Wujiang : public SceneBase
{
public:
    enum TabIndex
    {
        kTabJicheng = 1,
        kTabDianhua = 2,
        kTabYuanshen = 3,
    };

    static const char* const kLayout;
    static constexpr int kRowHeight = 126;
    static constexpr float kListWidth = 618.0f;

    static LayoutDeclaration layoutDeclaration();
    // Makes the hero scene the scene of its state.
    static void Register();

    SC_Wujiang();
    ~SC_Wujiang() override;

    bool init() override;
    void onEnter() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    void setTabIndex(TabIndex tab);
    void onBtnJichengClick(engine2d::CCObject* sender);
    void onBtnDianhuaClick(engine2d::CCObject* sender);
    void onBtnYuanshenClick(engine2d::CCObject* sender);
    void onRecvYuanshenZhaomu(void* reply);

    TabIndex tab() const { return m_tab; }
    int nextItem() const { return m_nextItem; }
    const std::vector<std::string>& heroIds() const { return m_heroIds; }
    const std::vector<std::string>& ghostIds() const { return m_ghostIds; }
    engine2d::extension::UIDragPanel* list() const { return m_list; }
    LayerBase* layer() const { return m_layer; }

private:
    void styleTabs();
    void sizeInner(int rows);
    void collectHeroes();
    void collectGhosts();
    void showTip(const char* key);
    void addItem(engine2d::extension::UIWidget* item, float innerHeight);
    // Makes the recruited hero from the soul, books it into the pack and spends the souls.
    void recruit(Ghost* soul, const std::string& cardId);
    // The recruit announcement over the running scene, when one runs.
    void showRecruited(int heroType);

    LayerBase* m_layer;
    engine2d::extension::UIDragPanel* m_list;
    engine2d::extension::UIButton* m_jicheng;
    engine2d::extension::UIButton* m_dianhua;
    engine2d::extension::UIButton* m_yuanshen;
    engine2d::extension::UILabel* m_tip;
    TabIndex m_tab;
    engine2d::CCSprite* m_background;
    // The rows still to build name their hero or souls by unique id: a reply that replaces
    // the record's heroes or souls meanwhile leaves nothing dangling here.
    std::vector<std::string> m_heroIds;
    std::vector<std::string> m_ghostIds;
    int m_nextItem;
};

#endif
