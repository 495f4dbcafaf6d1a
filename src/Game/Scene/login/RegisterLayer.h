#ifndef GAME_GAME_SCENE_REGISTERLAYER_H
#define GAME_GAME_SCENE_REGISTERLAYER_H

#include <string>
#include <vector>

#include "Common/LayerBase.h"
#include "Common/LayoutDeclaration.h"
#include "GUI/CCEditBox/CCEditBoxDelegate.h"
#include "Game/SLayer/shared/MessageBoxObserver.h"

namespace engine2d {
class CCSprite;
namespace extension {
class CCEditBox;
class UIButton;
class UIDragPanel;
} // namespace extension
} // namespace engine2d
namespace game {
class m_server;
}

// The one layer of the login scene: the main screen with the store-platform login, the
// server screen and the three e-mail account screens, one shown at a time. After the game
// server accepts the session it loads the player's lists and hands over to the next scene.
class RegisterLayer : public LayerBase,
                      public engine2d::extension::CCEditBoxDelegate,
                      public MessageBoxObserver
{
public:
    // The screens, in the order of the screen list.
    enum Screen
    {
        kMainScreen = 0,
        kServerScreen,
        kAccountLoginScreen,
        kAccountCreationScreen,
        kPasswordChangeScreen,
        kScreenCount
    };
    // The edit boxes, by screen.
    enum Box
    {
        kCreateEmail = 0,
        kCreatePassword,
        kCreateConfirmation,
        kLoginEmail,
        kLoginPassword,
        kChangeEmail,
        kChangeOldPassword,
        kChangeNewPassword,
        kChangeConfirmation,
        kBoxCount
    };
    static constexpr int kStarCount = 8;
    static constexpr int kAwaitedListReplies = 7;
    // An account name longer than this many bytes is cut and followed by "...".
    static constexpr size_t kAccountShownBytes = 12;
    static constexpr size_t kMaxEmailBytes = 32;
    static constexpr size_t kMinPasswordBytes = 6;
    static constexpr size_t kMaxPasswordBytes = 16;
    static constexpr int kBoxMaxLength = 24;
    // The store platform's accounts log in with their session token and this password.
    static const char kStorePassword[];
    // Which accounts the main screen serves: the store platform's unless this setting is
    // kEmailAccountPath, when the account button opens the e-mail account screens and the
    // start button logs in with the account verified or registered there.
    static const char kAccountPathSetting[];
    static const char kEmailAccountPath[];
    static bool usesEmailAccounts();

    static const char kMainLayout[];
    static const char kServerLayout[];
    static const char kAccountLoginLayout[];
    static const char kAccountCreationLayout[];
    static const char kPasswordChangeLayout[];
    static std::vector<LayoutDeclaration> layoutDeclarations();

    RegisterLayer();
    ~RegisterLayer() override;

    void onEnter() override;
    void onExit() override;
    void MapTouchKey();

    void editBoxEditingDidBegin(engine2d::extension::CCEditBox* editBox) override;
    void editBoxEditingDidEnd(engine2d::extension::CCEditBox* editBox) override;
    void editBoxTextChanged(engine2d::extension::CCEditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine2d::extension::CCEditBox* editBox) override;

    void HandlerTouchYes() override;
    void HandlerTouchNo() override;
    void HandlerTouchConfirm() override;

    void Create_MainLoginLayer();
    void Create_CreateNewAccountLayer();
    void Create_LoginLayer();
    void Create_ModifyPasswordLayer();
    engine2d::extension::CCEditBox* CreateEditBox(const engine2d::CCSize& size, const char* image, const char* caption);
    void addAnimation();
    static void decodePicturesAhead();
    void addAnimationLater(float);
    void playMenuMusic(float);
    void addStartAnimation();
    void addStartAnimation2();

    // Shows one screen and hides the others.
    void showScreen(Screen screen);
    LayerBase* getScreen(Screen screen) const { return m_screens[screen]; }
    engine2d::extension::CCEditBox* getEditBox(Box box) const { return m_editBoxes[box]; }
    game::m_server* getSelectedServer() const { return m_selectedServer; }
    int getPendingReplies() const { return m_pendingReplies; }

    // Main and server screens.
    void OnTouch_LoginMain_EnterLogin(engine2d::CCObject* sender);
    void OnTouch_LoginMain_EnterGame(engine2d::CCObject* sender);
    void OnTouch_LoginMain_SelectZone(engine2d::CCObject* sender);
    void onBtnServerClick(engine2d::CCObject* sender);
    void OnTouch_LoginAccount_QuXiao(engine2d::CCObject* sender);
    // Account screens.
    void onLoginAccountLayerBtnLoginClick(engine2d::CCObject* sender);
    void onLoginAccountLayerBtnRegisterClick(engine2d::CCObject* sender);
    void onLoginAccountLayerBtnChangePasswordClick(engine2d::CCObject* sender);
    void onBtnRegisterAcctountClick(engine2d::CCObject* sender);
    void OnTouch_LoginAccount_ModifyPW(engine2d::CCObject* sender);
    void OnTouch_LoginAccount_Wang(engine2d::CCObject* sender);
    void OnTouch_CreateNewAccount_Register(engine2d::CCObject* sender);
    void OnTouch_ModifyPWCommit(engine2d::CCObject* sender);
    void OnTouch_ModifyPWCommit_QuXiao(engine2d::CCObject* sender);

    // Replies and store-platform events.
    void onRecvServers(void* msg);
    void onRecvVerify(void* msg);
    void onRecvRegisterAccount(void* msg);
    void OnRegister();
    void onRecvChangePwd(void* msg);
    void onRecvPPLoginOK(void* msg);
    void onRecvPPLoginCancel(void* msg);
    void onRecvLogin(void* msg);
    void onRecvTrials(void* msg);
    void request_server_data();
    void onRecvCards(void* msg);
    void onRecvGhosts(void* msg);
    void onRecvSkills(void* msg);
    void onRecvEquips(void* msg);
    void onRecvProps(void* msg);
    void on_recv_get_pskill_list(void* msg);
    void on_recv_get_gift_package_list(void* msg);
    void on_recv_get_item_to_buy_list(void* msg);
    void enterNextScene();

    // The name shown on the account button: whole up to the byte limit, else cut at a
    // character boundary within it and followed by "...".
    static std::string shownAccountName(const std::string& account);
    // The message key of the first failing check of the creation and change screens, or
    // null when every check passes.
    static const char* creationCheckFailure(const std::string& email, const std::string& password,
                                            const std::string& confirmation);
    static const char* changeCheckFailure(const std::string& email, const std::string& oldPassword,
                                          const std::string& newPassword, const std::string& confirmation);
    static std::string md5Hex(const std::string& text);

private:
    struct BoxPlace
    {
        Box box;
        const char* placeholder;
        const char* caption;
        float offset;
        bool masked;
    };

    LayerBase* buildScreen(const char* layout);
    static game::m_server* listedServer(const std::string& id);
    void placeBox(LayerBase* screen, const char* board, const BoxPlace& place);
    void subscribe();
    void showRememberedAccount();
    void selectRememberedServer();
    void showAccountOnButton(const std::string& account);
    void showServerName(game::m_server* server);
    void addStars();
    void addVersionLabel();
    void animateStars(int first, int last);
    void addServerHeading(engine2d::extension::UIDragPanel* panel, const char* key, float y, bool belowTop);
    void addServerButton(engine2d::extension::UIDragPanel* panel, const game::m_server& server, float x, float y,
                         int tag);
    void popup(const char* key);
    std::string boxText(Box box) const;
    std::string logText(engine2d::extension::CCEditBox* editBox) const;
    // Shared by the session and trial replies: remembers the server, routes a new player,
    // and asks for the lists.
    void startSession(int newbieStep);
    void logAccountPath() const;
    // The start button on the e-mail path: the saved account logs in at the selected
    // server, or the screen that still lacks (account or server) opens.
    void logInWithSavedAccount();

    LayerBase* m_screens[kScreenCount];
    std::vector<LayerBase*> m_screenList;
    engine2d::CCSprite* m_title;
    engine2d::CCSprite* m_stars[kStarCount];
    engine2d::extension::UIButton* m_accountButton;
    engine2d::extension::CCEditBox* m_editBoxes[kBoxCount];
    bool m_masked[kBoxCount];
    game::m_server* m_selectedServer;
    int m_pendingReplies;
    // What a password change sent, for its reply.
    std::string m_changedEmail;
    std::string m_changedPassword;
};

#endif
