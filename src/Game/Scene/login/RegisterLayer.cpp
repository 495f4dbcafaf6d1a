/*
 * Runs the login scene as one layer holding five screens built from JSON layouts, of which
 * showScreen leaves one visible. onEnter builds the screens, binds their buttons, subscribes to
 * server replies and puts off the heavy animation and music to later frames. A tap on the main
 * screen logs in with a saved e-mail account or through the store platform, as an environment
 * setting decides. The login reply goes to startSession, which asks for the player's lists, and
 * the replies count m_pendingReplies down until enterNextScene leaves the login. The selected
 * server is kept both in m_selectedServer and in Client, so the two must be changed together.
 */
#include "Game/Scene/login/RegisterLayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/Recharge.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/handbook_record.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/shared/MessageBoxLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/role/RoleCreationHooks.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCActionInterval.h"
#include "actions/CCAnimate.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCFadeTo.h"
#include "actions/CCRotateBy.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "login.pb.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MD5.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "network/RequestData.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/user_default/CCUserDefault.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

// Goes in the password argument of request_login on the store route, where the platform's token
// stands in place of the account name.
const char RegisterLayer::kStorePassword[] = "580";
// Name of the environment variable read by usesEmailAccounts. The e-mail route needs the exact
// value in kEmailAccountPath; an unset variable or another value means the store route.
const char RegisterLayer::kAccountPathSetting[] = "GAME_ACCOUNT_LOGIN";
const char RegisterLayer::kEmailAccountPath[] = "email";
const char RegisterLayer::kMainLayout[] = "LoginMain.json";
const char RegisterLayer::kServerLayout[] = "LoginChooseSever.json";
const char RegisterLayer::kAccountLoginLayout[] = "LoginAccount.json";
const char RegisterLayer::kAccountCreationLayout[] = "LoginCreateNewAccount.json";
const char RegisterLayer::kPasswordChangeLayout[] = "LoginModifyPassword.json";

namespace {

const char kHeadingFont[] = "DFPKanTingLiuW9";
const char kNumberFont[] = "Microsoft YaHei";
const char kBoxFont[] = "迷你简粗圆";
// Bare file names like this one go through ResManager::GetImagePath before use, while names that
// already start with res/ are handed to the engine as they stand.
const char kBoxImage[] = "DL19.png";
const char kServerButtonImage[] = "res/DL20.png";
const char kStarImage[] = "res/xing.png";
const char kVersionText[] = "1.0.0";
const unsigned int kMenuMusic = 0;
const int kLoadingType = 1;
// Second argument of LoadingLayer::show while a login is under way. The e-mail route uses it too,
// in logInWithSavedAccount.
const int kStoreLoginSeconds = 999;
// Shared by the title loop and the start-button loop, so that both are drawn above the main
// screen's other children.
const int kTitleZOrder = 1000;
const int kBoxFontSize = 25;
// A field's caption keeps this far from the field's left border; the typed text starts past it.
const float kCaptionInset = 12.0f;
const int kHeadingFontSize = 24;
const int kServerFontSize = 30;
const int kVersionFontSize = 30;
// The version sits this far in from the lower left corner: at the corner itself its outline
// is cut and its letters meet the window's frame.
const float kVersionInset = 12.0f;
const int kAccountTitleSize = 24;
const int kRegisteredFontSize = 35;
// Lower priorities are offered a touch first, so the boxes come before handlers registered at 0.
const int kBoxTouchPriority = -1;

// Values of newbie_step in the login reply. Both lead to the role creation scene; they differ in
// the layer type that startSession sets for it.
const int kNewPlayerStep = 0;
const int kStoryStep = 1;
const int kMovieLayerType = 2;
const int kStoryLayerType = 3;

// The server screen's drag panel.
const float kPanelWidth = 467.0f;
// Positions in the panel count upwards from its bottom edge, so the headings and rows below run
// from high y to low y.
const float kPanelHeight = 400.0f;
const float kLeftColumn = 12.0f;
const float kRightColumn = 272.0f;
const float kRecentRow = 330.0f;
const float kAllHeadingY = 250.0f;
const float kFirstRow = 200.0f;
// Subtracted for each further row: the server buttons stand at y 200, then 120, then 40.
const float kRowStep = 80.0f;

// This table and the three after it are read with the same star index, so a star is added or moved
// in all four at once.
const CCPoint kStarPositions[RegisterLayer::kStarCount] = {{157, 687}, {179, 650}, {166, 414}, {193, 780},
                                                            {537, 730}, {556, 663}, {617, 277}, {422, 806}};
// The scale at which a star rests, and to which animateStars brings it back after the peak.
const float startSale[RegisterLayer::kStarCount] = {0.4f, 0.3f, 0.4f, 0.2f, 0.4f, 0.3f, 0.4f, 0.2f};
// Seconds for one whole twinkle. Keep each below the 5.15 second cycle of addAnimation, or a
// star's next run starts while the last one is still going.
const float startTime[RegisterLayer::kStarCount] = {2, 2, 4, 2, 2, 2, 2, 2};
// Degrees turned in one twinkle. 360 brings a star back to its starting angle; the third star
// turns 680, which is 40 short of two full turns, so each of its runs starts from a different
// angle.
const int startA[RegisterLayer::kStarCount] = {360, 360, 680, 360, 360, 360, 360, 360};
const float kStarPeakScale = 0.6f;
const GLubyte kStarPeakOpacity = 255;
const float kFirstStarDelay = 2.8f;
const float kSecondStarDelay = 2.35f;

// The title and start-button animations: sheet, its picture, frame name pattern, count, delay.
struct FrameLoop
{
    const char* sheet;
    // Read by decodePicturesAhead alone; loopingSprite names only the sheet when it loads the
    // frames.
    const char* picture;
    // A printf pattern that must take exactly one int, the frame number. "100%02d.png" with frame
    // 1 gives "10001.png"; the result has to fit the 32-byte buffer in loopingSprite.
    const char* pattern;
    int frames;
    float delay;
};
const FrameLoop kStartButtonLoop = {"res/anim/DengLu.plist", "res/anim/DengLu.png", "100%02d.png", 20, 0.1f};
const FrameLoop kTitleLoop = {"res/anim/login0.plist", "res/anim/login0.png", "UI200%02d.png", 18, 0.081f};
const char kBackdropPicture[] = "DL16.png";
const char kGroundPicture[] = "DL16_1.png";
const char kTitlePicture[] = "DL26.png";
const CCPoint kStartButtonAnimation(320, 164);

// Looks up a string-table key such as "A848". The callers use the returned pointer at once and do
// not keep it.
const char* text(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

// Called after a title's text and font are set. Each place in this class that changes a title ends
// with this call, and new code should keep that order.
void outlineTitle(UIButton* button)
{
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

void outlineButton(UIButton* button)
{
    button->setTitleFontName(kHeadingFont);
    outlineTitle(button);
}

// A button of the account screen with its outlined title, answering a tap.
void bindTitledButton(UIButton* button, const char* titleKey, SEL_CallFuncO handler, CCObject* target)
{
    button->setTitleText(text(titleKey));
    button->setTitleFontSize(kAccountTitleSize);
    button->setTouchEnabled(true);
    outlineButton(button);
    button->setReleaseListener(target, handler);
}

// Builds a sprite that plays the sheet's numbered frames for ever. The result can be null, so
// callers test it, and it is autoreleased, so it must get a parent before the frame ends.
CCSprite* loopingSprite(const FrameLoop& loop)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(loop.sheet);
    CCArray* frames = CCArray::create();
    char name[32];
    // The sheets number their frames from 1, hence the inclusive upper bound.
    for (int i = 1; i <= loop.frames; ++i)
    {
        std::snprintf(name, sizeof(name), loop.pattern, i);
        // A frame that the sheet lacks is left out, which shortens the loop instead of putting a
        // null into the array.
        if (CCSpriteFrame* frame = cache->spriteFrameByName(name))
        {
            frames->addObject(frame);
        }
    }
    // The loop leaves the last frame's name in the buffer, so the first one is written again: the
    // sprite has to start on frame 1.
    std::snprintf(name, sizeof(name), loop.pattern, 1);
    CCSprite* sprite = CCSprite::createWithSpriteFrameName(name);
    // Without any frames the sprite, if there is one, stays still, since an animation of no frames
    // has nothing to show.
    if (sprite && frames->count() > 0)
    {
        CCAnimation* animation = CCAnimation::createWithSpriteFrames(frames, loop.delay);
        sprite->runAction(CCRepeatForever::create(CCAnimate::create(animation)));
    }
    return sprite;
}

} // namespace

// Pairs each layout with the names and classes of the widgets this class fetches from it. Names
// such as "bnt_quxiao" or "email_backgound" are lookup keys and must be spelled as in the layouts.
// The one widget fetched without a declaration is "scroll_view", which is optional.
std::vector<LayoutDeclaration> RegisterLayer::layoutDeclarations()
{
    const char* name = "RegisterLayer";
    return {
        {name,
         kMainLayout,
         {{"btn_registerAccount", "UIButton"},
          {"btn_enterGame", "UIButton"},
          {"bnt_SelectZone", "UIButton"},
          {"btn_change", "UIButton"}}},
        {name, kServerLayout, {{"btn_denglu", "UIButton"}, {"btn_quxiao", "UIButton"}, {"dragView", "UIDragPanel"}}},
        {name,
         kAccountLoginLayout,
         {{"board", "UIImageView"},
          {"bnt_createAccount", "UIButton"},
          {"bnt_denglu", "UIButton"},
          {"ModifyPW", "UIButton"},
          {"bnt_quxiao", "UIButton"},
          {"bnt_wang", "UIButton"},
          {"email_backgound", "UIImageView"},
          {"password_backgound", "UIImageView"}}},
        {name,
         kAccountCreationLayout,
         {{"btn_background", "UIImageView"},
          {"btn_account", "UIImageView"},
          {"InputPassWord", "UIImageView"},
          {"ConfirmPassWord", "UIImageView"},
          {"btn_register", "UIButton"},
          {"btn_quxiao", "UIButton"}}},
        {name,
         kPasswordChangeLayout,
         {{"board_image", "UIImageView"},
          {"email_btn", "UIImageView"},
          {"oldPW_btn", "UIImageView"},
          {"newPWUIButton_btn", "UIImageView"},
          {"confirm_newPWUIButton_btn", "UIImageView"},
          {"commit_textbtn", "UIButton"},
          {"btn_quxiao", "UIButton"},
          {"Label_xiugai", "UILabel"}}},
    };
}

// The layer has no layout of its own, hence the null passed to LayerBase. The screens are built in
// onEnter, so the screen and box arrays hold nulls until then.
RegisterLayer::RegisterLayer()
    : LayerBase(nullptr, false)
    , m_screens()
    , m_title(nullptr)
    , m_stars()
    , m_accountButton(nullptr)
    , m_editBoxes()
    , m_masked()
    , m_selectedServer(nullptr)
    , m_pendingReplies(0)
{
    decodePicturesAhead();
}

// The layer is made a frame before it enters: its largest pictures are decoded meanwhile.
void RegisterLayer::decodePicturesAhead()
{
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    for (const char* picture : {kBackdropPicture, kGroundPicture, kTitlePicture})
    {
        // The path is formed exactly as onEnter forms it, so that the picture decoded early is the
        // one the sprite asks for.
        textures->decodeAhead(ResManager::GetSingletonPtr()->GetImagePath(picture));
    }
    for (const FrameLoop* loop : {&kTitleLoop, &kStartButtonLoop})
    {
        textures->decodeAhead(loop->picture);
    }
}

RegisterLayer::~RegisterLayer() = default;

LayerBase* RegisterLayer::buildScreen(const char* layout)
{
    return new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(layout), false);
}

void RegisterLayer::onEnter()
{
    // The five m_screens entries must be filled before the addChild loop, MapTouchKey and
    // showScreen below, which use them without a null check.
    m_screens[kServerScreen] = buildScreen(kServerLayout);
    // A tap on a server in the list selects it at once through onBtnServerClick, so this button is
    // not shown.
    widgetOf<UIWidget>(m_screens[kServerScreen], "btn_denglu")->setVisible(false);
    Create_MainLoginLayer();
    Create_CreateNewAccountLayer();
    Create_LoginLayer();
    Create_ModifyPasswordLayer();

    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    ResManager* res = ResManager::GetSingletonPtr();
    if (CCSprite* background = CCSprite::create(res->GetImagePath(kBackdropPicture)))
    {
        background->setPosition(CCPoint(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    if (CCSprite* ground = CCSprite::create(res->GetImagePath(kGroundPicture)))
    {
        ground->setPosition(CCPoint(visible.width / 2, visible.height * 0.4f));
        addChild(ground);
    }
    // Kept in a member because addAnimation, a frame later, places the moving title at this
    // picture's position.
    m_title = CCSprite::create(res->GetImagePath(kTitlePicture));
    if (m_title)
    {
        // The sprite is anchored at its centre, so half its height is taken off to make its top
        // edge meet the top of the view.
        m_title->setPosition(CCPoint(visible.width / 2, visible.height - m_title->getContentSize().height / 2));
        addChild(m_title);
    }

    // The stars twinkle on the backdrop: every screen, a dialog above all, is drawn over them.
    addStars();
    // Children of equal z-order are drawn in the order they were added, so this order puts the
    // main screen on top.
    for (Screen screen : {kPasswordChangeScreen, kAccountCreationScreen, kServerScreen, kAccountLoginScreen, kMainScreen})
    {
        addChild(m_screens[screen]);
    }
    // showScreen walks this list, so it does nothing until the list is filled; the first
    // showScreen call must come after this line.
    m_screenList.assign(m_screens, m_screens + kScreenCount);
    showScreen(kMainScreen);

    MapTouchKey();
    LayerBase::onEnter();
    logAccountPath();
    // Needs to come before selectRememberedServer: subscribe clears the client's selection, and
    // would wipe out a remembered server chosen earlier.
    subscribe();
    // Needs the account button and the login screen's e-mail box, both made by the Create_ methods
    // above.
    showRememberedAccount();
    // Covers the wait for the server list; onRecvServers closes it.
    LoadingLayer::show(kLoadingType, 0);
    selectRememberedServer();
    addVersionLabel();
    // The title's frames and the menu music (which opens the sound device) are the heaviest
    // part of the login: they follow in frames of their own, so that the change of scene
    // takes no single long frame.
    schedule(schedule_selector(RegisterLayer::addAnimationLater), 0, 0, 0);
}

void RegisterLayer::addAnimationLater(float)
{
    addAnimation();
    // An interval of 0 with 0 repeats runs the callback once, on a following tick. The music thus
    // starts in a later frame than the title's frames are loaded in.
    schedule(schedule_selector(RegisterLayer::playMenuMusic), 0, 0, 0);
}

void RegisterLayer::playMenuMusic(float)
{
    PlayMusicMgr::GetSingletonPtr()->PlayMusicByType(kMenuMusic);
}

// Reads the environment at each call, so the log and both main-screen buttons go by the same
// setting. The comparison is case-sensitive.
bool RegisterLayer::usesEmailAccounts()
{
    const char* path = std::getenv(kAccountPathSetting);
    return path && std::strcmp(path, kEmailAccountPath) == 0;
}

void RegisterLayer::logAccountPath() const
{
    if (usesEmailAccounts())
    {
        CCLog("RegisterLayer: accounts are the game's e-mail accounts (%s=%s)", kAccountPathSetting, kEmailAccountPath);
    }
    else
    {
        CCLog("RegisterLayer: accounts are the store platform's (%s is not %s)", kAccountPathSetting, kEmailAccountPath);
    }
}

void RegisterLayer::subscribe()
{
    MessageCenter* center = MessageCenter::getInstance();
    // Registered before request_server_list below, so that the reply finds its observer in place.
    center->addObserver(this, ReplyEvent::kServers, message_selector(RegisterLayer::onRecvServers));
    // Each entry asks for the list again: the earlier copy goes first, and with it any
    // selection pointing into it.
    Client* client = Client::getInstance();
    std::vector<game::m_server*>* servers = client->getServers();
    // The client's list holds owning raw pointers, so each server is deleted before clear() drops
    // the pointers. m_selectedServer may still point at one of them on a second entry;
    // selectRememberedServer overwrites it before onEnter ends.
    for (game::m_server* server : *servers)
    {
        delete server;
    }
    servers->clear();
    client->setSelectedServer(nullptr);
    client->request_server_list();
    // Links each reply or event to its handler. Seven of the list handlers (cards, ghosts, skills,
    // equips, fragments, packages, stores) call enterNextScene; the props handler is empty and
    // does not count.
    const std::pair<int, SEL_MessageHandler> observations[] = {
        {ReplyEvent::kAccounts, message_selector(RegisterLayer::onRecvRegisterAccount)},
        {ReplyEvent::kSessionsCreate, message_selector(RegisterLayer::onRecvLogin)},
        {ReplyEvent::kTrailsCreate, message_selector(RegisterLayer::onRecvTrials)},
        {ReplyEvent::kAccountVerify, message_selector(RegisterLayer::onRecvVerify)},
        {ReplyEvent::kCardsIndex, message_selector(RegisterLayer::onRecvCards)},
        {ReplyEvent::kCardGhostsIndex, message_selector(RegisterLayer::onRecvGhosts)},
        {ReplyEvent::kSkillsIndex, message_selector(RegisterLayer::onRecvSkills)},
        {ReplyEvent::kEquipsIndex, message_selector(RegisterLayer::onRecvEquips)},
        {ReplyEvent::kChangePassword, message_selector(RegisterLayer::onRecvChangePwd)},
        {ReplyEvent::kPropsIndex, message_selector(RegisterLayer::onRecvProps)},
        {ReplyEvent::kFragmentsIndex, message_selector(RegisterLayer::on_recv_get_pskill_list)},
        {ReplyEvent::kPackagesIndex, message_selector(RegisterLayer::on_recv_get_gift_package_list)},
        {ReplyEvent::kStoresIndex, message_selector(RegisterLayer::on_recv_get_item_to_buy_list)},
        {GameEvent::kStorePlatformPageClosed, message_selector(RegisterLayer::onRecvPPLoginCancel)},
        {GameEvent::kStorePlatformLogin, message_selector(RegisterLayer::onRecvPPLoginOK)},
    };
    for (const auto& observation : observations)
    {
        center->addObserver(this, observation.first, observation.second);
    }
}

void RegisterLayer::showRememberedAccount()
{
    const std::vector<std::string> account = Client::getInstance()->loadAccountData();
    // The first entry is the account name and the second the password digest. With no saved name
    // the button keeps the caption set in Create_MainLoginLayer.
    if (account.empty() || account[0].empty())
    {
        return;
    }
    showAccountOnButton(account[0]);
    // Null when placeBox could not create the box, so it is tested before use.
    if (m_editBoxes[kLoginEmail])
    {
        m_editBoxes[kLoginEmail]->setText(account[0].c_str());
    }
}

void RegisterLayer::selectRememberedServer()
{
    // Index 0 is the first of the recent servers. With none remembered the pointer is null, and
    // onRecvServers picks a server once the list arrives.
    m_selectedServer = Client::getInstance()->getRecentLoginServer(0);
    if (m_selectedServer)
    {
        showServerName(m_selectedServer);
        Client::getInstance()->setSelectedServer(m_selectedServer);
    }
}

void RegisterLayer::showServerName(game::m_server* server)
{
    if (!server)
    {
        return;
    }
    UIButton* zone = widgetOf<UIButton>(m_screens[kMainScreen], "bnt_SelectZone");
    zone->setTitleFontName(kHeadingFont);
    zone->setTitleText(server->name().c_str());
    outlineTitle(zone);
}

// Shortens a long account name for the button. The limit is in bytes, not characters, and the
// three dots come on top of it.
std::string RegisterLayer::shownAccountName(const std::string& account)
{
    if (account.size() <= kAccountShownBytes)
    {
        return account;
    }
    // The name is longer than the limit at this point, so account[cut] is a valid index.
    size_t cut = kAccountShownBytes;
    // Back off continuation bytes so a character is never split.
    while (cut > 0 && (static_cast<unsigned char>(account[cut]) & 0xC0) == 0x80)
    {
        // With a limit of 10 and a three-byte character in bytes 8 to 10, cut goes from 10 to 9 to
        // 8, and the whole character is dropped.
        --cut;
    }
    return account.substr(0, cut) + "...";
}

void RegisterLayer::showAccountOnButton(const std::string& account)
{
    if (m_accountButton)
    {
        m_accountButton->setTitleText(shownAccountName(account).c_str());
        outlineTitle(m_accountButton);
    }
}

void RegisterLayer::addStars()
{
    for (int i = 0; i < kStarCount; ++i)
    {
        m_stars[i] = CCSprite::create(kStarImage);
        // A star whose picture fails to load stays null in the array, and animateStars passes over
        // it.
        if (m_stars[i])
        {
            m_stars[i]->setPosition(kStarPositions[i]);
            m_stars[i]->setScale(startSale[i]);
            // The stars start invisible and show up only when animateStars fades them in.
            m_stars[i]->setOpacity(0);
            addChild(m_stars[i]);
        }
    }
}

void RegisterLayer::addVersionLabel()
{
    CCLabelTTF* version = CCLabelTTF::create(kVersionText, kNumberFont, kVersionFontSize);
    const CCSize size = version->getContentSize();
    // The label is anchored at its centre, so half its size is added to the inset to keep its left
    // and lower edges clear of the window.
    version->setPosition(CCPoint(kVersionInset + size.width / 2, kVersionInset + size.height / 2));
    addChild(version);
    ViewHelper::addTextBorder(version);
}

void RegisterLayer::Create_MainLoginLayer()
{
    LayerBase* main = buildScreen(kMainLayout);
    m_screens[kMainScreen] = main;
    // Kept in a member because showAccountOnButton replaces the caption once an account is known.
    m_accountButton = widgetOf<UIButton>(main, "btn_registerAccount");
    m_accountButton->setTitleFontName(kHeadingFont);
    m_accountButton->setTitleText(text("A848"));
    outlineTitle(m_accountButton);
    m_accountButton->setReleaseListener(this, callfuncO_selector(RegisterLayer::onBtnRegisterAcctountClick));
    widgetOf<UIButton>(main, "btn_enterGame")->setPressedActionEnabled(true);
    // This loop is made together with the screen, unlike the title's, which addAnimation adds a
    // frame later. The sprite is null if its first frame is missing.
    if (CCSprite* sparkle = loopingSprite(kStartButtonLoop))
    {
        sparkle->setPosition(kStartButtonAnimation);
        main->addChild(sparkle, kTitleZOrder);
    }
}

void RegisterLayer::addAnimation()
{
    if (CCSprite* title = loopingSprite(kTitleLoop))
    {
        if (m_title)
        {
            title->setPosition(m_title->getPosition());
        }
        // The moving title belongs to the main screen and is hidden with it, while the still
        // picture m_title is a child of the layer and stays behind every screen.
        m_screens[kMainScreen]->addChild(title, kTitleZOrder);
    }
    // One cycle lasts 2.8 + 2.35 = 5.15 seconds: the first four stars start at 2.8, the other four
    // at 5.15, and the first four again at 7.95. The longest twinkle takes 4 seconds, so it ends
    // at 6.8, before its star is started again.
    runAction(CCRepeatForever::create(CCSequence::create(
        CCDelayTime::create(kFirstStarDelay), CCCallFunc::create(this, callfunc_selector(RegisterLayer::addStartAnimation)),
        CCDelayTime::create(kSecondStarDelay),
        CCCallFunc::create(this, callfunc_selector(RegisterLayer::addStartAnimation2)), nullptr)));
}

// Starts one twinkle for the stars from first to last, both included.
void RegisterLayer::animateStars(int first, int last)
{
    for (int i = first; i <= last; ++i)
    {
        if (!m_stars[i])
        {
            continue;
        }
        const float half = startTime[i] / 2;
        // The three parts run side by side and last equally long. The third star turns for 4
        // seconds while it grows from 0.4 to 0.6 and fades in over the first 2, then shrinks and
        // fades out over the last 2.
        m_stars[i]->runAction(CCSpawn::create(
            CCRotateBy::create(startTime[i], static_cast<float>(startA[i])),
            CCSequence::create(CCScaleTo::create(half, kStarPeakScale), CCScaleTo::create(half, startSale[i]), nullptr),
            CCSequence::create(CCFadeTo::create(half, kStarPeakOpacity), CCFadeTo::create(half, 0), nullptr), nullptr));
    }
}

void RegisterLayer::addStartAnimation()
{
    // This range and the one in addStartAnimation2 together cover the eight stars, so both need a
    // look when kStarCount changes.
    animateStars(0, 3);
}

void RegisterLayer::addStartAnimation2()
{
    animateStars(4, 7);
}

// Shows one screen and hides the others in the same pass, so two screens are never left visible
// together.
void RegisterLayer::showScreen(Screen screen)
{
    for (size_t i = 0; i < m_screenList.size(); ++i)
    {
        m_screenList[i]->SetVisible(m_screenList[i] == m_screens[screen]);
    }
}

void RegisterLayer::MapTouchKey()
{
    struct Binding
    {
        Screen screen;
        const char* widget;
        SEL_CallFuncO handler;
    };
    // Cancelling goes back one step: from the server list or the account login to the main screen,
    // and from account creation or password change to the account login. The zone button and
    // btn_change share one handler.
    const Binding bindings[] = {
        {kMainScreen, "btn_registerAccount", callfuncO_selector(RegisterLayer::OnTouch_LoginMain_EnterLogin)},
        {kMainScreen, "btn_enterGame", callfuncO_selector(RegisterLayer::OnTouch_LoginMain_EnterGame)},
        {kMainScreen, "bnt_SelectZone", callfuncO_selector(RegisterLayer::OnTouch_LoginMain_SelectZone)},
        {kMainScreen, "btn_change", callfuncO_selector(RegisterLayer::OnTouch_LoginMain_SelectZone)},
        {kAccountCreationScreen, "btn_register", callfuncO_selector(RegisterLayer::OnTouch_CreateNewAccount_Register)},
        {kAccountLoginScreen, "ModifyPW", callfuncO_selector(RegisterLayer::OnTouch_LoginAccount_ModifyPW)},
        {kAccountLoginScreen, "bnt_quxiao", callfuncO_selector(RegisterLayer::OnTouch_LoginAccount_QuXiao)},
        {kAccountLoginScreen, "bnt_wang", callfuncO_selector(RegisterLayer::OnTouch_LoginAccount_Wang)},
        {kPasswordChangeScreen, "commit_textbtn", callfuncO_selector(RegisterLayer::OnTouch_ModifyPWCommit)},
        {kPasswordChangeScreen, "btn_quxiao", callfuncO_selector(RegisterLayer::OnTouch_ModifyPWCommit_QuXiao)},
        {kAccountCreationScreen, "btn_quxiao", callfuncO_selector(RegisterLayer::OnTouch_ModifyPWCommit_QuXiao)},
        {kServerScreen, "btn_quxiao", callfuncO_selector(RegisterLayer::OnTouch_LoginAccount_QuXiao)},
    };
    for (const Binding& binding : bindings)
    {
        // The widget is looked up by name on its screen, so the screens must exist before this
        // runs.
        m_screens[binding.screen]->MapRelease(binding.widget, binding.handler, this);
    }
}

void RegisterLayer::onExit()
{
    // popup hands this layer to the message box, so a box still open is hidden before the layer
    // leaves the stage.
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->HideMessageBox();
    }
    LayerBase::onExit();
}

// Gives the text of a box for the log. For a masked box it gives only the length, so that a typed
// password does not reach the log: six plain letters give "(6 bytes)".
std::string RegisterLayer::logText(CCEditBox* editBox) const
{
    const char* typed = editBox->getText();
    const std::string value = typed ? typed : "";
    for (int i = 0; i < kBoxCount; ++i)
    {
        // The box is recognised by its pointer, so a password box has to be entered in both
        // m_editBoxes and m_masked, as placeBox does.
        if (m_editBoxes[i] == editBox && m_masked[i])
        {
            return "(" + std::to_string(value.size()) + " bytes)";
        }
    }
    return value;
}

void RegisterLayer::editBoxEditingDidBegin(CCEditBox* editBox)
{
    CCLog("editBoxDidBegin %s", logText(editBox).c_str());
}

void RegisterLayer::editBoxEditingDidEnd(CCEditBox* editBox)
{
    CCLog("editBoxEditingDidEnd %s", logText(editBox).c_str());
}

void RegisterLayer::editBoxTextChanged(CCEditBox* editBox, const std::string&)
{
    CCLog("editBoxTextChanged %s", logText(editBox).c_str());
}

void RegisterLayer::editBoxReturn(CCEditBox* editBox)
{
    CCLog("editBoxReturn %s", logText(editBox).c_str());
}

// popup raises its boxes with MB_Confirm only, so a yes or no answer has nothing to do in this
// layer.
void RegisterLayer::HandlerTouchYes() {}

void RegisterLayer::HandlerTouchNo() {}

void RegisterLayer::HandlerTouchConfirm()
{
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->HideMessageBox();
    }
}

// --- main and server screens ---

void RegisterLayer::OnTouch_LoginMain_EnterLogin(CCObject*)
{
    PlayMusicMgr::playClick();
    if (usesEmailAccounts())
    {
        showScreen(kAccountLoginScreen);
        return;
    }
    showPPUserCenter();
}

void RegisterLayer::OnTouch_LoginMain_EnterGame(CCObject*)
{
    PlayMusicMgr::playClick();
    if (usesEmailAccounts())
    {
        logInWithSavedAccount();
        return;
    }
    // Put up before the store page opens. onRecvPPLoginCancel takes it down if the page is closed,
    // and enterNextScene does so once the player's lists have arrived.
    LoadingLayer::show(kLoadingType, kStoreLoginSeconds);
    showPPLogin();
}

// Logs in without asking when an account and a server are both known. A missing account opens the
// account screen first, and a missing server then opens the server list; the player taps to enter
// the game again afterwards.
void RegisterLayer::logInWithSavedAccount()
{
    Client* client = Client::getInstance();
    const std::vector<std::string> account = client->loadAccountData();
    // The size is tested first, since both entries are indexed right after it.
    if (account.size() < 2 || account[0].empty() || account[1].empty())
    {
        showScreen(kAccountLoginScreen);
        return;
    }
    if (!m_selectedServer)
    {
        // The handler ignores its sender, so null will do.
        OnTouch_LoginMain_SelectZone(nullptr);
        return;
    }
    LoadingLayer::show(kLoadingType, kStoreLoginSeconds);
    // Set before the login request, so that the request goes to the chosen server.
    client->setServerURL(m_selectedServer->url());
    // Only the digest of the password is kept; the session is asked for with it.
    client->request_login(account[0].c_str(), account[1].c_str());
}

// Adds one heading to the server panel. With belowTop, y is taken as an upper edge and the heading
// is moved down under it.
void RegisterLayer::addServerHeading(UIDragPanel* panel, const char* key, float y, bool belowTop)
{
    UILabel* heading = UILabel::create();
    heading->setText(text(key));
    heading->setAnchorPoint(CCPoint(0, 0.5f));
    heading->setFontName(kHeadingFont);
    heading->setFontSize(kHeadingFontSize);
    // Computed after the text and font are set, since the label's height depends on them. A label
    // 30 high with y at 400 is centred at 370 and covers 355 to 385, inside the panel.
    heading->setPosition(CCPoint(kLeftColumn, belowTop ? y - heading->getContentSize().height : y));
    panel->addChild(heading);
    ViewHelper::addTextBorder(heading);
}

void RegisterLayer::addServerButton(UIDragPanel* panel, const game::m_server& server, float x, float y, int tag)
{
    UIButton* button = UIButton::create();
    button->loadTextures(kServerButtonImage, kServerButtonImage, "");
    button->setTitleText(server.name().c_str());
    button->setTitleFontName(kHeadingFont);
    button->setTitleFontSize(kServerFontSize);
    button->setAnchorPoint(CCPoint(0, 0.5f));
    button->setPosition(CCPoint(x, y));
    // The tag is all that onBtnServerClick has to find the server: 0 and above is an index into
    // the client's list, a negative tag counts through the recent servers.
    button->setTag(tag);
    button->setTouchEnabled(true);
    button->setReleaseListener(this, callfuncO_selector(RegisterLayer::onBtnServerClick));
    outlineTitle(button);
    panel->addChild(button);
}

void RegisterLayer::OnTouch_LoginMain_SelectZone(CCObject*)
{
    PlayMusicMgr::playClick();
    Client* client = Client::getInstance();
    const std::vector<game::m_server> recent = client->getRecentLoginServer();
    // Copies the pointers only; the servers themselves still belong to the client.
    const std::vector<game::m_server*> servers = *client->getServers();
    showScreen(kServerScreen);
    LayerBase* screen = m_screens[kServerScreen];
    outlineButton(widgetOf<UIButton>(screen, "btn_quxiao"));
    UIDragPanel* panel = widgetOf<UIDragPanel>(screen, "dragView");
    // Every opening lists the servers afresh.
    panel->removeAllChildren();
    panel->setInnerContainerSize(CCSize(kPanelWidth, kPanelHeight));
    addServerHeading(panel, "A353", kPanelHeight, true);
    const float recentColumns[] = {kLeftColumn, kRightColumn};
    // There are two columns for recent servers, so at most two of them are listed.
    for (size_t i = 0; i < recent.size() && i < 2; ++i)
    {
        // Recent server 0 gets tag -1 and recent server 1 gets tag -2. The extra 1 keeps the first
        // from sharing tag 0 with the full list.
        addServerButton(panel, recent[i], recentColumns[i], kRecentRow, -static_cast<int>(i) - 1);
    }
    addServerHeading(panel, "A380", kAllHeadingY, false);
    float y = kFirstRow;
    // Lists the servers from the last to the first, two to a row. With five, row 200 holds 4 and
    // 3, row 120 holds 2 and 1, and row 40 holds 0. The index must be signed, because it drops
    // below zero to end the loop.
    for (int index = static_cast<int>(servers.size()) - 1; index >= 0; index -= 2, y -= kRowStep)
    {
        addServerButton(panel, *servers[index], kLeftColumn, y, index);
        // With an odd number of servers the last row has no right-hand button.
        if (index - 1 >= 0)
        {
            addServerButton(panel, *servers[index - 1], kRightColumn, y, index - 1);
        }
    }
}

void RegisterLayer::onBtnServerClick(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIButton* button = dynamic_cast<UIButton*>(sender);
    if (!button)
    {
        return;
    }
    Client* client = Client::getInstance();
    const int tag = button->getTag();
    game::m_server* server = nullptr;
    // Reverses the numbering used when the buttons were made: tag -2 gives -(-2) - 1 = 1, the
    // second recent server.
    if (tag < 0)
    {
        server = client->getRecentLoginServer(-tag - 1);
    }
    else if (static_cast<size_t>(tag) < client->getServers()->size())
    {
        server = (*client->getServers())[tag];
    }
    // A tag that no longer leads to a server leaves the selection and the screen as they were.
    if (!server)
    {
        return;
    }
    m_selectedServer = server;
    client->setSelectedServer(server);
    showScreen(kMainScreen);
    showServerName(server);
    // Only some server layouts carry a scroll view; the list lives in the drag panel.
    if (UIScrollView* scroll = dynamic_cast<UIScrollView*>(m_screens[kServerScreen]->getWidgetByName("scroll_view")))
    {
        scroll->removeFromParent();
    }
}

void RegisterLayer::OnTouch_LoginAccount_QuXiao(CCObject*)
{
    PlayMusicMgr::playClick();
    // Also the cancel handler of the server screen; the earlier selection stays in force.
    showScreen(kMainScreen);
}

void RegisterLayer::onRecvServers(void*)
{
    Client* client = Client::getInstance();
    std::vector<game::m_server*>* servers = client->getServers();
    // With a server already selected, its entry in the new list is looked up by id. With none, the
    // last entry is taken, which is also the one OnTouch_LoginMain_SelectZone lists first.
    game::m_server* chosen = m_selectedServer ? listedServer(m_selectedServer->id())
                                              : (servers->empty() ? nullptr : servers->back());
    // Null means that the list is empty or lacks the selected server. In that case the selection
    // stays as it was.
    if (chosen)
    {
        m_selectedServer = chosen;
        showServerName(m_selectedServer);
        client->setSelectedServer(m_selectedServer);
    }
    LoadingLayer::close();
}

// A remembered server is reached at the address the list gives it now, since its address
// may have changed since it was stored.
game::m_server* RegisterLayer::listedServer(const std::string& id)
{
    // Returns the client's own pointer, which is valid only until the list is cleared, as
    // subscribe does.
    for (game::m_server* server : *Client::getInstance()->getServers())
    {
        if (server->id() == id)
        {
            return server;
        }
    }
    return nullptr;
}

void RegisterLayer::onRecvPPLoginOK(void*)
{
    Client* client = Client::getInstance();
    if (!m_selectedServer)
    {
        // No address to log in to yet: ask for the list again and let the player choose.
        CCLog("RegisterLayer: store login without a server; the server list is asked for again");
        LoadingLayer::close();
        client->request_server_list();
        OnTouch_LoginMain_SelectZone(nullptr);
        return;
    }
    client->setServerURL(m_selectedServer->url());
    // State 1 is the one in which a token is used to log in; with any other state the store's
    // login page is opened again.
    if (getPPLoginState() == 1)
    {
        client->request_login(getPPToken(), kStorePassword);
    }
    else
    {
        showPPLogin();
    }
}

void RegisterLayer::onRecvPPLoginCancel(void*)
{
    LoadingLayer::close();
}

// --- session and hand-over ---

void RegisterLayer::startSession(int newbieStep)
{
    // The server is remembered only once a login has succeeded, not when it is picked from the
    // list.
    Client::getInstance()->setRecentLoginServer(m_selectedServer);
    if (newbieStep == kStoryStep || newbieStep == kNewPlayerStep)
    {
        // Set before the change of scene, so that the value is in place when the role creation
        // scene starts.
        RoleCreationHooks::setLayerType(newbieStep == kStoryStep ? kStoryLayerType : kMovieLayerType);
        SceneMgr::getInstance()->changeSceneTo(SS_CreateRole, false);
    }
    // Runs for every step: the lists are asked for whether or not role creation was started above.
    request_server_data();
}

void RegisterLayer::onRecvLogin(void* msg)
{
    const game::m_sessions_create* reply = replyOf<game::m_sessions_create>(msg);
    // A message that does not hold the expected reply is dropped, and no session is started.
    if (!reply)
    {
        return;
    }
    startSession(reply->newbie_step());
    PlayerRecord::GetSingletonPtr()->setSessionData(*reply);
    Client::getInstance()->m_isLogin = true;
    // The campaign's own "synchronised after the foreground" flag is not this one: set
    // here, it made the first campaign index after a login skip building the list.
    Helper::need_to_sync_data = true;
    handbook_record::create();
    Client::getInstance()->request_wesocket();
}

void RegisterLayer::onRecvTrials(void* msg)
{
    const game::m_trails_create* reply = replyOf<game::m_trails_create>(msg);
    if (!reply)
    {
        return;
    }
    // Uses the same hand-over as onRecvLogin, but hides this layer at once and leaves m_isLogin,
    // the sync flag and the handbook record as they were.
    startSession(reply->newbie_step());
    setVisible(false);
    PlayerRecord::GetSingletonPtr()->setSessionData(*reply);
    Client::getInstance()->request_wesocket();
}

// Asks for the player's lists with one GET request for each path, then arms the countdown that
// enterNextScene works on.
void RegisterLayer::request_server_data()
{
    static const char* const kLists[] = {"/cards",     "/card_ghosts", "/equips", "/skills", "/props",
                                         "/fragments", "/packages",    "/stores", "/renowns"};
    Client* client = Client::getInstance();
    for (const char* path : kLists)
    {
        client->send(path, CCHttpRequest::kHttpGet, nullptr);
    }
    // Must equal the number of replies whose handlers call enterNextScene: a higher value keeps
    // the player in the login, a lower one leaves before the lists are in. It is set after the
    // sends, which relies on replies arriving later and not from within send().
    m_pendingReplies = kAwaitedListReplies;
}

// Like the other list handlers, this only counts the arrival; the message itself is not read here.
// The replies may come in any order.
void RegisterLayer::onRecvCards(void*)
{
    enterNextScene();
}

void RegisterLayer::onRecvGhosts(void*)
{
    enterNextScene();
}

void RegisterLayer::onRecvSkills(void*)
{
    enterNextScene();
}

void RegisterLayer::onRecvEquips(void*)
{
    enterNextScene();
}

// Deliberately outside the countdown: the change of scene does not wait for the props.
void RegisterLayer::onRecvProps(void*) {}

void RegisterLayer::on_recv_get_pskill_list(void*)
{
    enterNextScene();
}

void RegisterLayer::on_recv_get_gift_package_list(void*)
{
    enterNextScene();
}

void RegisterLayer::on_recv_get_item_to_buy_list(void*)
{
    enterNextScene();
}

// Called once for each counted reply. With three outstanding, the first two calls return early and
// the third carries on to the next scene.
void RegisterLayer::enterNextScene()
{
    // The test keeps the count from going below zero.
    if (m_pendingReplies > 0)
    {
        --m_pendingReplies;
    }
    CCLog("RegisterLayer::enterNextScene() ...");
    if (m_pendingReplies > 0)
    {
        return;
    }
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->setHeroInfo();
    }
    setVisible(false);
    LoadingLayer::close();
    // An award value of 1 or more sends the player to the daily reward scene before the main one.
    const bool awardPending = PlayerRecord::GetSingletonPtr()->getAward() >= 1;
    SceneMgr::getInstance()->changeSceneTo(awardPending ? SS_DailyReward : SS_Main, false);
}

// --- e-mail account screens ---

std::string RegisterLayer::md5Hex(const std::string& text)
{
    // A fresh digest object for each call, so nothing of an earlier text gets in. The parameter
    // hides the text() helper inside this body.
    MD5 digest;
    digest.update(text);
    return digest.toString();
}

// Makes an input field with its caption inside the frame. The caption is a label of its own, not a
// placeholder, so it stays visible while the player types. Returns null when the engine cannot
// create the box.
CCEditBox* RegisterLayer::CreateEditBox(const CCSize& size, const char* image, const char* caption)
{
    CCEditBox* box = CCEditBox::create(size, CCScale9Sprite::create(image));
    if (!box)
    {
        return nullptr;
    }
    box->setFont(kBoxFont, kBoxFontSize);
    box->setContentSize(size);
    box->setMaxLength(kBoxMaxLength);
    box->setReturnType(kKeyboardReturnTypeDone);
    box->setTouchPriority(kBoxTouchPriority);
    CCLabelTTF* label = CCLabelTTF::create(text(caption), kHeadingFont, kBoxFontSize);
    label->setAnchorPoint(CCPoint(0, 0.5f));
    // Anchored at the middle of its left edge, which centres the caption vertically and lets it
    // grow to the right.
    label->setPosition(CCPoint(kCaptionInset, size.height / 2));
    box->addChild(label);
    return box;
}

// Puts an edit box where the layout has a placeholder image, taking its size and position from
// there, and files it under place.box for boxText and logText.
void RegisterLayer::placeBox(LayerBase* screen, const char* board, const BoxPlace& place)
{
    UIWidget* holder = widgetOf<UIImageView>(screen, place.placeholder);
    UIWidget* boardWidget = widgetOf<UIImageView>(screen, board);
    CCEditBox* box = CreateEditBox(holder->getSize(), ResManager::GetSingletonPtr()->GetImagePath(kBoxImage), place.caption);
    if (!box)
    {
        return;
    }
    // The placeholder's position is relative to its board, while the box becomes a child of the
    // screen, so the two are added: (10, 50) on a board at (320, 480) gives (330, 530).
    box->setPosition(holder->getPosition() + boardWidget->getPosition());
    box->setDelegate(this);
    // Moves the typed text to the right, past the caption that CreateEditBox put at the left edge.
    box->SetLabelOffSet(place.offset, 0);
    if (place.masked)
    {
        box->setInputFlag(kEditBoxInputFlagPassword);
    }
    screen->addChild(box);
    // Reached only when the box exists. After a failure the entry stays null, and boxText then
    // reads it as empty.
    m_editBoxes[place.box] = box;
    m_masked[place.box] = place.masked;
}

void RegisterLayer::Create_CreateNewAccountLayer()
{
    LayerBase* screen = buildScreen(kAccountCreationLayout);
    m_screens[kAccountCreationScreen] = screen;
    // Each row gives the box, its placeholder in the layout, the caption key, the text offset and
    // whether the input is masked.
    const BoxPlace places[] = {{kCreateEmail, "btn_account", "A355", 125, false},
                               {kCreatePassword, "InputPassWord", "A411", 125, true},
                               {kCreateConfirmation, "ConfirmPassWord", "A346", 125, true}};
    for (const BoxPlace& place : places)
    {
        placeBox(screen, "btn_background", place);
    }
    outlineButton(widgetOf<UIButton>(screen, "btn_quxiao"));
}

void RegisterLayer::Create_LoginLayer()
{
    LayerBase* screen = buildScreen(kAccountLoginLayout);
    m_screens[kAccountLoginScreen] = screen;
    bindTitledButton(widgetOf<UIButton>(screen, "bnt_createAccount"), "A352",
                     callfuncO_selector(RegisterLayer::onLoginAccountLayerBtnRegisterClick), this);
    UIButton* login = widgetOf<UIButton>(screen, "bnt_denglu");
    login->setTouchEnabled(true);
    // This button and bnt_createAccount get their handlers here and have no entry in MapTouchKey.
    login->setReleaseListener(this, callfuncO_selector(RegisterLayer::onLoginAccountLayerBtnLoginClick));
    bindTitledButton(widgetOf<UIButton>(screen, "ModifyPW"), "A358",
                     callfuncO_selector(RegisterLayer::onLoginAccountLayerBtnChangePasswordClick), this);
    const BoxPlace places[] = {{kLoginEmail, "email_backgound", "A354", 75, false},
                               {kLoginPassword, "password_backgound", "A335", 75, true}};
    for (const BoxPlace& place : places)
    {
        placeBox(screen, "board", place);
    }
    outlineButton(widgetOf<UIButton>(screen, "bnt_quxiao"));
    outlineButton(widgetOf<UIButton>(screen, "bnt_wang"));
}

void RegisterLayer::Create_ModifyPasswordLayer()
{
    LayerBase* screen = buildScreen(kPasswordChangeLayout);
    m_screens[kPasswordChangeScreen] = screen;
    // The text starts at 150 here, against 75 on the login screen, which leaves more room for the
    // captions.
    const BoxPlace places[] = {{kChangeEmail, "email_btn", "A354", 150, false},
                               {kChangeOldPassword, "oldPW_btn", "A384", 150, true},
                               {kChangeNewPassword, "newPWUIButton_btn", "A385", 150, true},
                               {kChangeConfirmation, "confirm_newPWUIButton_btn", "A386", 150, true}};
    for (const BoxPlace& place : places)
    {
        placeBox(screen, "board_image", place);
    }
    outlineButton(widgetOf<UIButton>(screen, "btn_quxiao"));
    outlineButton(widgetOf<UIButton>(screen, "commit_textbtn"));
    UILabel* label = widgetOf<UILabel>(screen, "Label_xiugai");
    label->setFontName(kHeadingFont);
    ViewHelper::addTextBorder(label);
}

// A box that was not created reads as empty, so the checks below turn it down like an empty field.
std::string RegisterLayer::boxText(Box box) const
{
    const char* typed = m_editBoxes[box] ? m_editBoxes[box]->getText() : nullptr;
    return typed ? typed : "";
}

// Shows the string for a key in the shared message box, with this layer as the one it answers to.
// Without a ShareLayerManager nothing is shown.
void RegisterLayer::popup(const char* key)
{
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->PopupMessage(this, text(key), this, MB_Confirm);
    }
}

void RegisterLayer::onLoginAccountLayerBtnRegisterClick(CCObject*)
{
    PlayMusicMgr::playClick();
    CCLog("on register button clicked.");
    showScreen(kAccountCreationScreen);
}

void RegisterLayer::onLoginAccountLayerBtnChangePasswordClick(CCObject*)
{
    PlayMusicMgr::playClick();
    CCLog("on change password button clicked.");
    showScreen(kPasswordChangeScreen);
}

void RegisterLayer::onBtnRegisterAcctountClick(CCObject*)
{
    PlayMusicMgr::playClick();
    showScreen(kAccountCreationScreen);
}

void RegisterLayer::OnTouch_LoginAccount_ModifyPW(CCObject*)
{
    PlayMusicMgr::playClick();
    showScreen(kPasswordChangeScreen);
}

void RegisterLayer::OnTouch_LoginAccount_Wang(CCObject*)
{
    PlayMusicMgr::playClick();
    open_forget_pass_url();
}

void RegisterLayer::OnTouch_ModifyPWCommit_QuXiao(CCObject*)
{
    PlayMusicMgr::playClick();
    // Serves both the creation and the password change screen, which are one step away from the
    // account login.
    showScreen(kAccountLoginScreen);
}

void RegisterLayer::onLoginAccountLayerBtnLoginClick(CCObject*)
{
    PlayMusicMgr::playClick();
    CCLog("on login button clicked.");
    const std::string email = boxText(kLoginEmail);
    const std::string password = boxText(kLoginPassword);
    // The fields are checked in turn and only the first problem is reported; nothing is stored or
    // sent before both are filled.
    if (email.empty())
    {
        popup("A410");
        return;
    }
    if (password.empty())
    {
        popup("A399");
        return;
    }
    CCUserDefault::sharedUserDefault()->setStringForKey("bin", email);
    handbook_record::create();
    RequestData data;
    data.addField("email", email.c_str());
    // The digest is sent, in the same form that onRecvVerify saves.
    data.addField("password", md5Hex(password).c_str());
    Client::getInstance()->sendLogin("/accounts/verify", CCHttpRequest::kHttpPost, &data);
}

void RegisterLayer::onRecvVerify(void* msg)
{
    const game::m_account_verify* reply = replyOf<game::m_account_verify>(msg);
    // A reply that cannot be read is treated like a refusal: the message appears and the account
    // screen stays open.
    if (!reply || reply->ok() != 1)
    {
        popup("A381");
        return;
    }
    const std::string email = boxText(kLoginEmail);
    showAccountOnButton(email);
    // The stored value is the digest, which logInWithSavedAccount passes on as it is. Hashing it
    // again there would give a different value.
    Client::getInstance()->saveAccountData(email, md5Hex(boxText(kLoginPassword)));
    showScreen(kMainScreen);
}

// Returns the string key of the first rule that fails, or null when the input passes. Empty fields
// come first and the comparison comes before the length rules, so "ab" confirmed as "abc" gives
// A405, whatever the minimum length.
const char* RegisterLayer::creationCheckFailure(const std::string& email, const std::string& password,
                                                const std::string& confirmation)
{
    if (email.empty())
    {
        return "A398";
    }
    if (password.empty())
    {
        return "A399";
    }
    if (confirmation.empty())
    {
        return "A400";
    }
    // The limits here and below are in bytes, so a three-byte UTF-8 character counts as three. A
    // length equal to a limit is accepted.
    if (email.size() > kMaxEmailBytes)
    {
        return "A403";
    }
    if (password != confirmation)
    {
        return "A405";
    }
    if (password.size() < kMinPasswordBytes)
    {
        return "A406";
    }
    if (password.size() > kMaxPasswordBytes)
    {
        return "A407";
    }
    return nullptr;
}

void RegisterLayer::OnTouch_CreateNewAccount_Register(CCObject*)
{
    PlayMusicMgr::playClick();
    const std::string email = boxText(kCreateEmail);
    const std::string password = boxText(kCreatePassword);
    // A non-null result is itself the key of the message to show, so it goes straight to popup.
    if (const char* failure = creationCheckFailure(email, password, boxText(kCreateConfirmation)))
    {
        popup(failure);
        return;
    }
    CCUserDefault::sharedUserDefault()->setStringForKey("bin", email);
    handbook_record::create();
    Client::getInstance()->request_register(email.c_str(), password.c_str());
}

void RegisterLayer::onRecvRegisterAccount(void*)
{
    OnRegister();
}

void RegisterLayer::OnRegister()
{
    // Must come first: the font size below is set on the message box that this call brings up.
    popup("A409");
    if (ShareLayerManager::m_ptr)
    {
        // The cast gives null when no message box layer is there, and the size is then left alone.
        if (MessageBoxLayer* box = dynamic_cast<MessageBoxLayer*>(ShareLayerManager::m_ptr->GetLayer(SL_MessageBox)))
        {
            box->setFontSize(kRegisteredFontSize);
        }
    }
    const std::string email = boxText(kCreateEmail);
    Client::getInstance()->saveAccountData(email, md5Hex(boxText(kCreatePassword)));
    showAccountOnButton(email);
    if (m_editBoxes[kLoginEmail])
    {
        // Carries the new address over to the login screen; the password box there is not filled
        // in.
        m_editBoxes[kLoginEmail]->setText(email.c_str());
    }
    showScreen(kMainScreen);
}

// Works like creationCheckFailure, with its own message keys. The old password is only tested for
// being empty, so the length limits apply to the new one alone.
const char* RegisterLayer::changeCheckFailure(const std::string& email, const std::string& oldPassword,
                                              const std::string& newPassword, const std::string& confirmation)
{
    if (email.empty())
    {
        return "A398";
    }
    if (oldPassword.empty())
    {
        return "A415";
    }
    if (newPassword.empty())
    {
        return "A416";
    }
    if (confirmation.empty())
    {
        return "A417";
    }
    if (newPassword != confirmation)
    {
        return "A421";
    }
    if (newPassword.size() < kMinPasswordBytes)
    {
        return "A422";
    }
    if (newPassword.size() > kMaxPasswordBytes)
    {
        return "A423";
    }
    return nullptr;
}

void RegisterLayer::OnTouch_ModifyPWCommit(CCObject*)
{
    PlayMusicMgr::playClick();
    const std::string email = boxText(kChangeEmail);
    const std::string oldPassword = boxText(kChangeOldPassword);
    const std::string newPassword = boxText(kChangeNewPassword);
    if (const char* failure = changeCheckFailure(email, oldPassword, newPassword, boxText(kChangeConfirmation)))
    {
        popup(failure);
        return;
    }
    Client::getInstance()->request_change_password(email.c_str(), md5Hex(oldPassword).c_str(), newPassword.c_str());
    // Kept for onRecvChangePwd, because the boxes are emptied just below and can no longer supply
    // them when the reply comes.
    m_changedEmail = email;
    m_changedPassword = newPassword;
    for (Box box : {kChangeEmail, kChangeConfirmation, kChangeOldPassword, kChangeNewPassword})
    {
        if (m_editBoxes[box])
        {
            m_editBoxes[box]->setText("");
        }
    }
}

void RegisterLayer::onRecvChangePwd(void*)
{
    // Replaces the saved digest, so that the next login from the main screen uses the new
    // password.
    Client::getInstance()->saveAccountData(m_changedEmail, md5Hex(m_changedPassword));
    // The typed password is needed only until its digest is saved, so it is not held any longer.
    m_changedPassword.clear();
    popup("A425");
    showScreen(kAccountLoginScreen);
}
