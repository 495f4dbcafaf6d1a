#ifndef GAME_GAME_SCENE_SC_KOUJUE_H
#define GAME_GAME_SCENE_SC_KOUJUE_H

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/Scene/altar/KouJuePieceBoard.h"

class LayerBase;
class KouJueShine;
struct KouJueBeast;

namespace engine2d {
class CCLayer;
class CCSprite;
namespace extension {
class UIButton;
class UILabel;
class UILoadingBar;
} // namespace extension
} // namespace engine2d

// Set while a sacrifice of star 4 or more waits to be sent: OK asks before sending it.
extern bool S__choose_star4;

// The altar: four beasts (life, defence, qi, attack) whose levels raise an attribute of every
// hero, each fed with heroes outside the team and with hero souls. The overview shows every
// beast's level, bonus and experience; the upgrade view of one beast offers the sacrifices,
// counts what they would reach and sends them. A sacrifice may not lift the altar above the
// player's level. The guide's steps 51 to 54 lead through life, a soul, OK and the reply.
class SC_KouJue : public SceneBase
{
public:
    enum KouJue_Type
    {
        kLife = 0,
        kDefence = 1,
        kQi = 2,
        kAttack = 3,
    };
    static constexpr int kOverview = 1;
    static constexpr int kUpgradeView = 2;

    static LayoutDeclaration layoutDeclaration();
    // Makes the altar the scene of its state.
    static void Register();
    // The level an altar total shows: a negative total is level 0.
    static int levelOf(int total);

    SC_KouJue();
    ~SC_KouJue() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    void OnTouchMing(engine2d::CCObject* sender);
    void OnTouchFang(engine2d::CCObject* sender);
    void OnTouchQi(engine2d::CCObject* sender);
    void OnTouchGong(engine2d::CCObject* sender);
    void OnTouchSure(engine2d::CCObject* sender);
    void OnTouchExit(engine2d::CCObject* sender);
    void HintSure(engine2d::CCObject* sender);
    void HintExit(engine2d::CCObject* sender);
    void _onTouchFourBeast(engine2d::CCObject* sender, engine2d::extension::TouchEventType type);
    void OnTouchDragLeft(engine2d::CCObject* sender);
    void OnTouchDragRight(engine2d::CCObject* sender);
    void OnTouchAlertOk();
    void OnTouchAlertCancel();
    void onRecvJitanUpdate(void* msg);

    int getView() const { return m_view; }
    int getBeast() const { return m_beast; }
    int getSelected() const { return m_selected; }
    int getLevel() const { return m_level; }
    int runningTotal() const { return m_total; }
    const KouJuePieceBoard& board() const { return m_board; }
    LayerBase* layer() const { return m_layer; }
    KouJueShine* shine() const { return m_shine; }

private:
    void buildLayer();
    void keepWidgets();
    void styleButtons();
    void ChangeFont();
    void openBeast(int beast);
    void ChangeLayer(int beast);
    void _updateSelectState();
    void _updateShowLabel(int beast);
    void UpdateLayer(bool show);
    void placeCaption();
    void _initLevelAndExp();
    void _updateLabel();
    void updateUI();
    void ResetPiece();
    // Adds the gain to the running total unless the altar would pass the player's level.
    bool fits(int gain) const;
    void _OntouchDragRight(S_Piece_Info& piece, int gain);
    void _updateRecordCache();
    void showSuccess();
    void Hint(bool show);
    void askToSend();
    engine2d::extension::UILabel* label(const char* name);
    engine2d::extension::UILabel* valueLabel(const engine2d::CCPoint& position);
    const KouJueBeast* beast() const;

    int m_view;
    int m_beast;
    LayerBase* m_layer;
    KouJuePieceBoard m_board;
    engine2d::extension::UILoadingBar* m_bar;
    engine2d::CCSprite* m_success;
    KouJueShine* m_shine;
    engine2d::extension::UILabel* m_name;
    engine2d::extension::UILabel* m_levelCaption;
    engine2d::extension::UILabel* m_caption;
    engine2d::extension::UILabel* m_values[3];
    engine2d::extension::UILabel* m_levelLabel;
    engine2d::extension::UILabel* m_expLabel;
    engine2d::extension::UIWidget* m_select;
    engine2d::CCLayer* m_alertLayer;
    int m_selected;
    int m_level;
    int m_total;
};

#endif
