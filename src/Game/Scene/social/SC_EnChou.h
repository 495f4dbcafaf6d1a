#ifndef GAME_SCENE_SC_ENCHOU_H
#define GAME_SCENE_SC_ENCHOU_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/LazyRows.h"
#include "Game/Scene/ShortenedNote.h"
#include "actions/CCCallFunc.h"

class LayerBase;
namespace engine2d {
class CCObject;
namespace extension {
class CCEditBox;
class UIButton;
class UIDragPanel;
class UIImageView;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The friends screen: the player's friends, each with a write and a drop button, and a
// search mode that finds players by a typed key and invites them as friends. It reuses the
// mail screen's layout, whose first tab becomes the page title.
class SC_EnChou : public SceneBase
{
public:
    static constexpr size_t kMostFriends = 50;
    static constexpr int kSearchKeyLength = 7;
    static constexpr float kRowStep = 130.0f;
    static constexpr float kFirstRowBelowTop = 70.0f;

    enum class Mode
    {
        kFriends,
        kSearch,
    };

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    SC_EnChou();
    ~SC_EnChou() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;

    // The page without the relations request; built once, on the first entry.
    void buildPage();
    void InitFrame();
    void showFried();
    void onRecvRelations(void* msg);
    void onRecvSearch(void* msg);

    void OnTouchAdd(engine2d::CCObject* sender);
    void OnTouchBack(engine2d::CCObject* sender);
    void OnTouchFind(engine2d::CCObject* sender);
    void onTouchLiuYan(engine2d::CCObject* sender);
    void onTouchAbandon(engine2d::CCObject* sender);
    void OnTouchYaoQing(engine2d::CCObject* sender);

    LayerBase* getLayer() const { return m_layer; }
    engine2d::extension::UIDragPanel* getListPanel() const { return m_listPanel; }
    engine2d::extension::CCEditBox* getSearchBox() const { return m_searchBox; }
    engine2d::extension::UIButton* getAddButton() const { return m_addButton; }
    engine2d::extension::UIButton* getFindButton() const { return m_findButton; }
    Mode getMode() const { return m_mode; }
    const LazyRows& getRows() const { return m_rows; }
    const ShortenedNote& getNote() const { return m_note; }

private:
    // What a row shows, kept while the list is: the row itself may be let go and built again.
    struct Row
    {
        std::string name;
        int level;
        // A found player already invited: the row's invite button stays hidden.
        bool invited;
    };

    // Lists the rows, sizes the panel for them and builds those in view.
    void showRows(std::vector<Row> rows, size_t received, Mode mode);
    engine2d::extension::UIWidget* buildRow(size_t index);
    engine2d::extension::UIImageView* addItemDital(const std::string& name, int level, int index, Mode mode,
                                                   float innerHeight);
    void styleTitle(engine2d::extension::UIButton* button, const char* key);
    void makeSearchBox();
    engine2d::extension::UIButton* makeBarButton(const char* key, const engine2d::CCPoint& at, float height,
                                                  engine2d::SEL_CallFuncO handler);
    void showSearchControls(bool shown);

    LayerBase* m_layer;
    engine2d::extension::UIDragPanel* m_listPanel;
    engine2d::extension::CCEditBox* m_searchBox;
    engine2d::extension::UIButton* m_titleButton;
    engine2d::extension::UIButton* m_hiddenTabs[2];
    engine2d::extension::UIButton* m_addButton;
    engine2d::extension::UIButton* m_findButton;
    Mode m_mode;
    // The mode the listed rows were built for: a reply may list rows of the other mode.
    Mode m_rowsMode;
    std::vector<Row> m_rowRecords;
    LazyRows m_rows;
    ShortenedNote m_note;
};

#endif
