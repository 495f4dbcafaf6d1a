#ifndef GAME_SCENE_SC_EXPERIENCE_H
#define GAME_SCENE_SC_EXPERIENCE_H

#include <memory>
#include <vector>

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Editor/GUI/UIPageView.h"

class LayerBase;
class fight_pskill_data;
class part_skill_item_layer;
class pskill_data;
class pskill_vitem;
class sc_Loading;
namespace game {
class m_fragments_create;
}
namespace engine2d {
namespace extension {
class Layout;
class UIDragPanel;
class UIImageView;
} // namespace extension
} // namespace engine2d

// The fragment book: the passive skills whose fragments the player collects, eight to a
// page, with an icon a page in the bar above. A complete set is compounded into its skill;
// an incomplete one leads to the opponents for its missing fragments. After a fragment
// fight the book shows the outcome over a touch blocker. From level 12 the last page holds
// the crusade page. One instance at a time.
class sc_experience : public SceneBase
{
public:
    static constexpr int kItemsPerPage = 8;
    static constexpr int kFirstIconTag = 9;
    static constexpr int kCrusadeLevel = 12;
    static constexpr int kPanelTouchPriority = -131;
    static constexpr int kFightResultZOrder = 200;
    static constexpr int kRewardZOrder = 19;
    static constexpr int kPresentZOrder = 18;

    static LayoutDeclaration layoutDeclaration();
    static sc_experience* getInstance();
    // Null while none exists.
    static sc_experience* existing() { return m_instance; }
    static void Register();

    ~sc_experience() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;

    void on_touch_up_icon(engine2d::CCObject* icon);
    void page_view_event(engine2d::CCObject* sender, engine2d::extension::PageViewEventType type);
    void on_touch_pskill_action(engine2d::CCObject* button);
    void on_touch_close(engine2d::CCObject* sender);
    void on_touch_re_fight(engine2d::CCObject* sender);

    void on_recv_to_list(void* msg);
    void on_recv_get_pskill_figher_list(void* msg);
    void on_recv_pskill_compound(void* msg);
    void on_recv_to_fight(void* msg);
    void onRecvNeedGold(void* msg);

    void set_state_by_fight_back(const game::m_fragments_create& reply, int slot);

    engine2d::extension::UIPageView* pageView() const { return m_pages; }
    engine2d::extension::UIDragPanel* iconBar() const { return m_iconBar; }
    int highlightedTag() const { return m_highlighted; }
    LayerBase* winPanel() const { return m_winPanel; }
    LayerBase* failurePanel() const { return m_failurePanel; }
    sc_Loading* blocker() const { return m_blocker; }
    const std::vector<part_skill_item_layer*>& items() const { return m_items; }

private:
    friend sc_experience* createNode<sc_experience>();

    sc_experience();

    void buildScreen();
    void bindWinPanel();
    void bindFailurePanel();
    void addSkill_Item();
    void clearBook();
    int addPageIcon(const char* picture, int tag, int index);
    engine2d::extension::Layout* makePage();
    void addItems(engine2d::extension::Layout* page, unsigned int first, float y1, float y2);
    void addCrusadePage(int pages);
    // A book without a fragment or the crusade shows its title and says it has nothing yet.
    void addEmptyBookPage();
    void observeFights();
    void stopObservingFights();
    void redrawResultGuide();
    void playFight(const game::m_fragments_create& reply);
    void showFailure(const game::m_fragments_create& reply, bool won);
    void showWin(const game::m_fragments_create& reply, int slot);
    void showPanel(LayerBase* panel);
    void hidePanel(LayerBase* panel);
    void removeBlocker();
    void setPanelText(LayerBase* panel, const char* name, const std::string& text);

    static sc_experience* m_instance;

    LayerBase* m_layer;
    engine2d::extension::UIDragPanel* m_iconBar;
    int m_highlighted;
    engine2d::extension::UIPageView* m_pages;
    std::vector<part_skill_item_layer*> m_items;
    engine2d::extension::Layout* m_crusadePage;
    pskill_vitem* m_group;
    int m_itemIndex;
    std::vector<int> m_missing;
    std::unique_ptr<fight_pskill_data> m_opponents;
    int m_lastSlot;
    LayerBase* m_winPanel;
    LayerBase* m_failurePanel;
    sc_Loading* m_blocker;
};

#endif
