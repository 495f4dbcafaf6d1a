#ifndef GAME_SCENE_SC_SHEZHI_H
#define GAME_SCENE_SC_SHEZHI_H

#include <string>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class LayerBase;
namespace engine2d {
class CCObject;
namespace extension {
class UITextField;
class UIWidget;
} // namespace extension
} // namespace engine2d
namespace game {
class Gift;
} // namespace game
namespace google {
namespace protobuf {
template <typename Element>
class RepeatedPtrField;
} // namespace protobuf
} // namespace google

// The settings page: the music, sound and chat-tip switches, the player's account and invite
// code, and rows that open the gift-code and invite-code board, the announcements, the help
// pages and the store platform's user centre. Codes the server takes list what they grant;
// a log-off in the user centre returns to the login.
class SC_SheZhi : public SceneBase
{
public:
    static constexpr int kGiftCodeBoard = 0;
    static constexpr int kInviteBoard = 1;
    static constexpr float kRowStep = 90.0f;
    static constexpr float kGiftRowStep = 130.0f;
    static constexpr float kGiftListStep = 135.0f;
    static constexpr float kGiftListWidth = 570.0f;

    static LayoutDeclaration pageDeclaration();
    static LayoutDeclaration boardDeclaration();
    static LayoutDeclaration listDeclaration();
    static void Register();

    SC_SheZhi();
    ~SC_SheZhi() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;

    void SetBoardTouch();
    void InitFrame();
    void changePosition();
    void MessageBoard(int type, bool show);

    void OnTouchBoard(engine2d::CCObject* sender);
    void OnTouchButton(engine2d::CCObject* sender);
    void OnTouchClose(engine2d::CCObject* sender);

    void onRecDuiHuan(void* msg);
    void onRecYaoQing(void* msg);
    void onRecvUserLogoff(void* msg);

    LayerBase* getLayer() const { return m_layer; }
    engine2d::extension::UIWidget* getBoard() const { return m_board; }
    engine2d::extension::UITextField* getField() const { return m_field; }
    LayerBase* getItemList() const { return m_itemList; }
    int getBoardType() const { return m_boardType; }

private:
    void addDecorations();
    void buildPage();
    void titleSwitches();
    void flipSwitch(const char* name, bool wasOn);
    void submitCode();
    void shiftRows(const char* const* names, int count, float by);
    void dropFreedStep();
    void showGifts(const google::protobuf::RepeatedPtrField<game::Gift>& gifts);
    void addGiftRow(const game::Gift& gift, int index, float innerHeight);

    LayerBase* m_layer;
    engine2d::extension::UIWidget* m_board;
    int m_boardType;
    engine2d::extension::UITextField* m_field;
    LayerBase* m_itemList;
    // The invite code sent last; kept as the player's only once the server takes it.
    std::string m_sentInvite;
};

#endif
