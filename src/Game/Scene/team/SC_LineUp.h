#ifndef GAME_SCENE_SC_LINEUP_H
#define GAME_SCENE_SC_LINEUP_H

#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "actions/CCCallFunc.h"

class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The formation: the team's heroes on up to eight boards in line-up order. The player
// selects one board and swaps it with another; the new order goes to the server, and its
// reply renumbers the team, tells the rest of the client and leads back to the parent
// scene, or to the slot picker when the player asked to change a hero.
class SC_LineUp : public SceneBase
{
public:
    static constexpr int kBoards = 8;
    static constexpr float kNormalScale = 1.0f;
    static constexpr float kHighlightScale = 1.04f;
    static constexpr int kNormalZOrder = 1;
    static constexpr int kHighlightZOrder = 256;

    static void Register();
    static LayoutDeclaration layoutDeclaration();

    SC_LineUp();

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;

    void InitButtonEvent();
    void UpdateHeroData();
    void OnTouchSelect(engine2d::CCObject* sender);
    void OnTouchSwap(engine2d::CCObject* sender);
    void OnTouchChange(engine2d::CCObject* sender);
    void OnTouchSure(engine2d::CCObject* sender);
    void OnTouchClose(engine2d::CCObject* sender);
    // The reply of the order request; nothing of it is read.
    void onRecvUpdata(void* unused);

    const std::vector<int>& orders() const { return m_orders; }
    int selectedBoard() const { return m_selected; }
    int highlightedBoard() const { return m_highlighted; }
    int pendingChange() const { return m_pendingChange; }

private:
    struct Board
    {
        engine2d::extension::UIImageView* board = nullptr;
        engine2d::extension::UIButton* change = nullptr;
        engine2d::extension::UIImageView* head = nullptr;
        engine2d::extension::UIImageView* frame = nullptr;
        engine2d::extension::UIImageView* star = nullptr;
        engine2d::extension::UILabel* name = nullptr;
        engine2d::extension::UILabel* level = nullptr;
    };

    void buildLayout();
    void readOrders();
    void bindBoard(int p);
    void bindDialogButton(const char* name, engine2d::SEL_CallFuncO handler);
    void showHero(int p);
    void showChangeButton(int p, bool shown);
    void setBoardLook(int p, float scale, int zOrder);
    void toggleHighlight(int t);
    void select(int t);
    void sendOrders();
    void renumber();
    static int tagOf(engine2d::CCObject* sender);
    // The widget of the board p (from 0) whose name the format numbers from 1.
    template <class Widget>
    Widget* widget(const char* format, int p);

    LayerBase* m_layout;
    Board m_boards[kBoards];
    std::vector<int> m_orders;
    int m_selected;
    int m_highlighted;
    int m_pendingChange;
};

#endif
