/*
 * Runs the settings page: switches for music, sound effects and chat tips, rows that open further
 * panels, and the entry of gift and invite codes. Entering the scene builds the page from its
 * layout, tags rows and buttons, closes the gaps of hidden rows and registers for server replies.
 * Taps return to two handlers that choose by tag, one for rows and one for buttons. Both code rows
 * share one pop-up board, whose stored type decides which request is sent; the reply credits the
 * gifts and lists them in a second pop-up. m_layer must exist before any page widget is looked up,
 * while m_board and m_itemList are null when their pop-up is closed.
 */
#include "Game/Scene/social/SC_SheZhi.h"

#include <algorithm>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/Recharge.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Editor/GUI/UITextField.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GongGaoLayer.h"
#include "Game/SLayer/HelpLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kPageLayout[] = "SheZhi.json";
const char kBoardLayout[] = "duihuanma.json";
const char kListLayout[] = "ItemList.json";
const char kDragPanel[] = "SheZhi_Drag";
const char kTitle[] = "SheZhi_Title";

// The switch buttons, by tag.
const char kWeiboButton[] = "btn_Weibo";
const char kMusicButton[] = "btn_YinYue";
const char kSoundButton[] = "btn_YinXiao";
const char kChatTipButton[] = "btn_TiShi";
const char* const kButtonStr[] = {kWeiboButton, kMusicButton, kSoundButton, kChatTipButton};
// These tags are shared by the page's switches and the pop-up board's two buttons, because both
// report to OnTouchButton. A new button there needs a value of its own.
constexpr int kWeiboTag = 0;
constexpr int kMusicTag = 1;
constexpr int kSoundTag = 2;
constexpr int kChatTipTag = 3;
constexpr int kExitTag = 4;
constexpr int kSureTag = 5;

// The rows that open something, by tag.
const char* const kBoardStr[] = {"DuiHuanMa", "YaoQingMa", "HuoDong", "BangZhu", "YongHu"};
// Each value is the row's index in kBoardStr, since SetBoardTouch tags rows by their place in that
// array. Reordering the names without these numbers would make rows open the wrong thing.
constexpr int kGiftCodeRow = 0;
constexpr int kInviteRow = 1;
constexpr int kNoticesRow = 2;
constexpr int kHelpRow = 3;
constexpr int kUserCentreRow = 4;
const char kInviteRowName[] = "YaoQingMa";
const char kWeiboRowName[] = "WeiBo";

// The rows in board order; the Weibo row comes first.
const char* const kPositionB[] = {"WeiBo", "YinYue", "YinXiao", "TiShi", "HuoDong", "BangZhu", "Xinxi", "SelfMa", "YongHu"};
// Kept by hand to match kPositionB, because shiftRows receives a bare pointer and cannot measure
// the array. Too large a count reads past its end; too small a one leaves the last rows unmoved.
constexpr int kRowCount = 9;
// Every row of the list, from the top.
const char* const kAllRows[] = {"DuiHuanMa", "YaoQingMa", "WeiBo",  "YinYue", "YinXiao", "TiShi",
                                "HuoDong",   "BangZhu",   "Xinxi", "SelfMa", "YongHu"};
// The two rows above the Weibo row plus the nine of kPositionB. It must grow with kAllRows, or the
// rows left out drift when the list gets shorter.
constexpr int kAllRowCount = 11;

struct RowLabel
{
    const char* name;
    // Null for a label whose text is put together at run time; InitFrame then sets only its font
    // and size in the loop and fills the text afterwards.
    const char* key;
};
const RowLabel kRowLabels[] = {{"text_weibo", "A301"},   {"text_yinyue", "A303"},  {"text_yinxiao", "A306"},
                               {"text_tishi", "A307"},   {"text_huodong", "A308"}, {"text_bangzhu", "A309"},
                               {"text_xinxi", nullptr},  {"text_self_ma", nullptr}, {"text_yonghu", "A848"}};
const char kAccountLabel[] = "text_xinxi";
const char kInviteLabel[] = "text_self_ma";
const char* const kPlainLabels[] = {"text_yaoqing", "text_duihuanma"};

const char kBoardPanel[] = "MessageBoard";
const char kExitButton[] = "btn_Exit";
const char kSureButton[] = "btn_Sure";
const char kField[] = "FieldLable";
const char kBoardText[] = "duihuan_text";

const char kListPanel[] = "DragItems";
const char kListClose[] = "btClose";
const char kListSure[] = "bt_sure";
const char* const kFrameTbl[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
// The rating that gets the first frame of kFrameTbl. Five frames therefore cover ratings 2 to 6,
// and addGiftRow clamps whatever lies outside.
constexpr int kLowestRating = 2;
constexpr int kFrameCount = 5;

const char kBackground[] = "BG2.png";
const char kHeader[] = "Gy120.png";
const CCPoint kOrigin(0.0f, 0.0f);
const CCPoint kHeaderAnchor(0.0f, 0.5f);
const CCPoint kHeaderPosition(0.0f, 808.0f);
// The list's content size before any row is hidden; dropFreedStep takes the height down from here.
const CCSize kInnerSize(586.0f, 1043.0f);
const CCPoint kTitleShift(-30.0f, -15.0f);
constexpr float kTitleSize = 30.0f;
constexpr float kBoardTitleSize = 25.0f;
constexpr int kLabelSize = 25;
constexpr int kGiftLabelSize = 28;
constexpr float kFrameX = 60.0f;
constexpr float kFrameBelowTop = 61.0f;
constexpr float kNameX = 150.0f;
constexpr float kNameBelowTop = 25.0f;
constexpr float kCountCaptionDrop = 1.8f;
constexpr float kCountX = 100.0f;
constexpr float kPictureScale = 0.9f;

const char kOnKey[] = "A304";
const char kOffKey[] = "A305";
const char kWeiboOnKey[] = "A298";
const char kWeiboOffKey[] = "A302";
const char kTitleKey[] = "A299";
const char kAccountKey[] = "A310";
const char kInviteKey[] = "A52";
const char kOwnInviteKey[] = "A61";
const char kEmptyCodeKey[] = "AA_9240";
const char kExitKey[] = "A563";
const char kSureKey[] = "A732";
const char kInviteHintKey[] = "A620";
const char kGiftHintKey[] = "A300";
const char kCountKey[] = "A117";
constexpr int kWeiboPlatform = 0;
constexpr int kAllEffects = 0;

const char* switchTitle(bool on)
{
    return Helper::textOf(on ? kOnKey : kOffKey);
}

// Gives a board button its look, its tag and its handler. The board is created afresh at each
// opening, so this has to run each time as well.
void styleBoardButton(UIButton* button, const char* key, int tag, CCObject* target)
{
    button->setTitleFontName(GameFont::kHeading);
    button->setTitleText(Helper::textOf(key));
    button->setTitleFontSize(kBoardTitleSize);
    button->setTag(tag);
    button->setReleaseListener(target, callfuncO_selector(SC_SheZhi::OnTouchButton));
}

// Anchored at the middle of its left edge, so the given x is where the text begins and texts of
// different lengths line up. The caller adds the label to a parent.
UILabel* giftLabel(const std::string& text, const CCPoint& at)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(kGiftLabelSize);
    label->setAnchorPoint(CCPoint(0.0f, 0.5f));
    label->setText(text.c_str());
    label->setPosition(at);
    ViewHelper::addTextBorder(label);
    return label;
}

} // namespace

// Declares the widgets from the same name tables the page code uses for its lookups, so a name
// added to a table is declared too. HuoDong, BangZhu and YongHu stand in both row tables and are
// therefore listed twice.
LayoutDeclaration SC_SheZhi::pageDeclaration()
{
    LayoutDeclaration page{"SC_SheZhi", kPageLayout, {{kDragPanel, "UIDragPanel"}, {kTitle, "UIButton"}}};
    for (const char* button : kButtonStr)
    {
        page.widgets.push_back({button, "UIButton"});
    }
    for (const char* row : kBoardStr)
    {
        page.widgets.push_back({row, "UIImageView"});
    }
    for (const char* row : kPositionB)
    {
        page.widgets.push_back({row, "UIImageView"});
    }
    for (const RowLabel& label : kRowLabels)
    {
        page.widgets.push_back({label.name, "UILabel"});
    }
    for (const char* label : kPlainLabels)
    {
        page.widgets.push_back({label, "UILabel"});
    }
    return page;
}

LayoutDeclaration SC_SheZhi::boardDeclaration()
{
    return LayoutDeclaration{"SC_SheZhi",
                             kBoardLayout,
                             {{kBoardPanel, "UIImageView"},
                              {kExitButton, "UIButton"},
                              {kSureButton, "UIButton"},
                              {kField, "UITextField"},
                              {kBoardText, "UILabel"}}};
}

LayoutDeclaration SC_SheZhi::listDeclaration()
{
    return LayoutDeclaration{
        "SC_SheZhi", kListLayout, {{kListPanel, "UIScrollView"}, {kListClose, "UIButton"}, {kListSure, "UIButton"}}};
}

void SC_SheZhi::Register()
{
    SceneMgr::setSceneMaker(SS_SheZhi, &SceneMgr::newScene<SC_SheZhi>);
}

SC_SheZhi::SC_SheZhi() : m_layer(nullptr), m_board(nullptr), m_boardType(kGiftCodeBoard), m_field(nullptr), m_itemList(nullptr)
{
}

SC_SheZhi::~SC_SheZhi() = default;

bool SC_SheZhi::init()
{
    return true;
}

sceneState_t SC_SheZhi::GetSceneState()
{
    return SS_SheZhi;
}

void SC_SheZhi::UpdateScene(float)
{
}

// Looks the switch buttons up in m_layer, so buildPage must have run first. The handler tells them
// apart by the tags that titleSwitches sets.
void SC_SheZhi::MapTouchKey()
{
    for (const char* button : kButtonStr)
    {
        m_layer->MapRelease(button, callfuncO_selector(SC_SheZhi::OnTouchButton), this);
    }
}

void SC_SheZhi::onEnter()
{
    addDecorations();
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    if (manager)
    {
        manager->AddLayer(this, SL_MainLabel, kOrigin, 0);
        manager->AddLayer(this, SL_PlayerInfo, kOrigin, 0);
    }
    // The order matters: buildPage creates m_layer and gives the list its final height,
    // SetBoardTouch then hides rows and shortens the content against that height, and InitFrame
    // fills in the labels. Each later step looks its widgets up in the layer made by the first.
    buildPage();
    SetBoardTouch();
    InitFrame();
    if (manager)
    {
        ViewHelper::attachTo(manager->GetLayer(SL_PlayerInfo), ViewHelper::kAttachTop);
    }
    titleSwitches();
    SceneBase::onEnter();
    MessageCenter* bus = MessageCenter::getInstance();
    // The first two events answer the two requests submitCode can send; the third arrives when the
    // store platform logs the user off.
    bus->addObserver(this, ReplyEvent::kCodesDestroy, message_selector(SC_SheZhi::onRecDuiHuan));
    bus->addObserver(this, ReplyEvent::kUsersInvite, message_selector(SC_SheZhi::onRecYaoQing));
    bus->addObserver(this, GameEvent::kStorePlatformLogOff, message_selector(SC_SheZhi::onRecvUserLogoff));
}

void SC_SheZhi::addDecorations()
{
    CCSprite* background = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kBackground));
    // A picture that cannot be loaded yields null, and the page is then shown without it.
    if (background)
    {
        background->setAnchorPoint(kOrigin);
        addChild(background);
    }
    CCSprite* header = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kHeader));
    if (header)
    {
        header->setAnchorPoint(kHeaderAnchor);
        header->setPosition(kHeaderPosition);
        ViewHelper::attachTo(header, ViewHelper::kAttachTop);
        addChild(header);
    }
}

void SC_SheZhi::buildPage()
{
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kPageLayout));
    addChild(m_layer);
    UIDragPanel* drag = widgetOf<UIDragPanel>(m_layer, kDragPanel);
    drag->setDirection(DRAGPANEL_DIR_VERTICAL);
    const CCSize size = drag->getSize();
    // The panel takes up the extra height of taller screens. This has to come before
    // changePosition, because dropFreedStep uses the panel's height as the lower limit for the
    // content.
    drag->setSize(CCSize(size.width, size.height + ViewHelper::extraHeight()));
    drag->setInnerContainerSize(kInnerSize);
}

void SC_SheZhi::titleSwitches()
{
    DataContainer* settings = DataContainer::getInstance();
    // Pairs each stored setting with its button and tag, so that the title shows the saved state
    // on entry. Weibo is handled apart, as its state comes from the platform and its titles
    // differ.
    const struct
    {
        const char* name;
        int tag;
        bool on;
    } switches[] = {{kMusicButton, kMusicTag, settings->getIsMusicBg()},
                    {kSoundButton, kSoundTag, settings->getIsEffect()},
                    {kChatTipButton, kChatTipTag, settings->getisMessEffect()}};
    UIButton* weibo = widgetOf<UIButton>(m_layer, kWeiboButton);
    weibo->setTitleFontName(GameFont::kHeading);
    weibo->setTag(kWeiboTag);
    for (const auto& each : switches)
    {
        UIButton* button = widgetOf<UIButton>(m_layer, each.name);
        button->setTitleText(switchTitle(each.on));
        button->setTitleFontName(GameFont::kHeading);
        button->setTag(each.tag);
    }
    // Any result other than 1 counts as not authorised.
    const bool authorised = Helper::isAuthToWeiBo(kWeiboPlatform) == 1;
    weibo->setTitleText(Helper::textOf(authorised ? kWeiboOnKey : kWeiboOffKey));
}

void SC_SheZhi::SetBoardTouch()
{
    // The index doubles as the tag: HuoDong is at index 2 and so reaches OnTouchBoard as
    // kNoticesRow.
    for (int tag = 0; tag < static_cast<int>(sizeof(kBoardStr) / sizeof(kBoardStr[0])); ++tag)
    {
        UIWidget* row = widgetOf<UIImageView>(m_layer, kBoardStr[tag]);
        row->setTouchEnabled(true);
        row->setTag(tag);
        row->setReleaseListener(this, callfuncO_selector(SC_SheZhi::OnTouchBoard));
    }
    changePosition();
}

void SC_SheZhi::InitFrame()
{
    UIButton* title = widgetOf<UIButton>(m_layer, kTitle);
    title->setTitleFontName(GameFont::kHeading);
    title->setTitleText(Helper::textOf(kTitleKey));
    title->setTitleFontSize(kTitleSize);
    const CCPoint at = title->getPosition();
    // The shift is relative to the position in the layout, so a second run on the same page would
    // move the title by another 30 left and 15 down.
    title->setPosition(CCPoint(at.x + kTitleShift.x, at.y + kTitleShift.y));
    ViewHelper::attachTo(title, ViewHelper::kAttachTop);
    PlayerRecord* record = PlayerRecord::m_ptr;
    const std::string account = CCUserDefault::sharedUserDefault()->getStringForKey(Client::kAccountKey);
    // Without a player record the code is empty, and the label still shows its caption.
    const std::string invite = record ? record->getInvite_code() : std::string();
    for (const RowLabel& each : kRowLabels)
    {
        UILabel* label = widgetOf<UILabel>(m_layer, each.name);
        label->setFontName(GameFont::kBody);
        label->setFontSize(kLabelSize);
        if (each.key)
        {
            label->setText(Helper::textOf(each.key));
        }
    }
    // The two labels with a null key get their text here: a translated caption followed by the
    // stored account name, and below it the player's own invite code.
    widgetOf<UILabel>(m_layer, kAccountLabel)
        ->setText(CheckedFormat::Text("%s %s", {Helper::textOf(kAccountKey), account}).c_str());
    widgetOf<UILabel>(m_layer, kInviteLabel)
        ->setText(CheckedFormat::Text("%s: %s", {Helper::textOf(kInviteKey), invite}).c_str());
    for (const char* name : kPlainLabels)
    {
        widgetOf<UILabel>(m_layer, name)->setFontName(GameFont::kBody);
    }
}

// Moves the named rows by the same amount; a positive value moves them up, a negative one down.
// Hidden rows can be in the list and move like the others.
void SC_SheZhi::shiftRows(const char* const* names, int count, float by)
{
    for (int i = 0; i < count; ++i)
    {
        UIWidget* row = widgetOf<UIImageView>(m_layer, names[i]);
        const CCPoint at = row->getPosition();
        row->setPosition(CCPoint(at.x, at.y + by));
    }
}

// Hides the rows that do not apply and closes their gaps. The invite row goes once the player has
// entered someone's code, the Weibo row on the first call whatever the record says. On entry with
// a code already stored, both go in one call and the content is shortened twice. It runs again
// after an accepted invite, where the visibility checks keep the Weibo gap from being closed a
// second time.
void SC_SheZhi::changePosition()
{
    PlayerRecord* record = PlayerRecord::m_ptr;
    UIWidget* inviteRow = widgetOf<UIImageView>(m_layer, kInviteRowName);
    // Only a shown invite row leaves a gap to close: a second call moves nothing.
    if (record && !record->getBe_invited_code().empty() && inviteRow->isVisible())
    {
        inviteRow->setTouchEnabled(false);
        inviteRow->setVisible(false);
        // All nine rows of kPositionB stand below the invite row, so all move up one step. The
        // gift code row stands above it and is not in that table.
        shiftRows(kPositionB, kRowCount, kRowStep);
        dropFreedStep();
    }
    UIWidget* weiboRow = widgetOf<UIImageView>(m_layer, kWeiboRowName);
    if (weiboRow->isVisible())
    {
        widgetOf<UIButton>(m_layer, kWeiboButton)->setTouchEnabled(false);
        weiboRow->setTouchEnabled(false);
        weiboRow->setVisible(false);
        // Starts one entry further on to leave out the hidden Weibo row itself, which moves the
        // eight rows below it.
        shiftRows(kPositionB + 1, kRowCount - 1, kRowStep);
        dropFreedStep();
    }
}

// The rows below a hidden one close its gap by moving up, which frees a step at the list's
// foot: the list ends there, after its last shown row, not a blank step further down.
void SC_SheZhi::dropFreedStep()
{
    UIDragPanel* drag = widgetOf<UIDragPanel>(m_layer, kDragPanel);
    const CCSize inner = drag->getInnerContainerSize();
    // The content never becomes shorter than the panel. With a panel 1000 high and content of
    // 1043, a step larger than 43 is cut, and the content ends at 1000.
    const float shorter = std::max(drag->getSize().height, inner.height - kRowStep);
    // Positions count upwards from the content's foot, so a lower height alone would push the top
    // rows out of it. In the case of 1043 going to 1000, every row moves by -43 and keeps its
    // distance from the top. When nothing is cut, the rows below the gap end at their old y, since
    // the step up and this step down cancel out.
    shiftRows(kAllRows, kAllRowCount, shorter - inner.height);
    drag->setInnerContainerSize(CCSize(inner.width, shorter));
}

void SC_SheZhi::OnTouchBoard(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* row = dynamic_cast<UIWidget*>(sender);
    // A sender that is no widget gives -1, which matches no row and falls through to the default.
    switch (row ? row->getTag() : -1)
    {
    case kGiftCodeRow:
        MessageBoard(kGiftCodeBoard, true);
        break;
    case kInviteRow:
        MessageBoard(kInviteBoard, true);
        break;
    case kNoticesRow:
        if (GongGaoLayer* notices = GongGaoLayer::create())
        {
            notices->show();
        }
        break;
    case kHelpRow:
        if (HelpLayer* help = HelpLayer::create())
        {
            help->show();
        }
        break;
    case kUserCentreRow:
        showPPUserCenter();
        break;
    default:
        break;
    }
}

// Takes the state before the tap and shows the opposite one; storing the new state is left to the
// caller.
void SC_SheZhi::flipSwitch(const char* name, bool wasOn)
{
    widgetOf<UIButton>(m_layer, name)->setTitleText(switchTitle(!wasOn));
}

void SC_SheZhi::OnTouchButton(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* button = dynamic_cast<UIWidget*>(sender);
    DataContainer* settings = DataContainer::getInstance();
    PlayMusicMgr* audio = PlayMusicMgr::GetSingletonPtr();
    switch (button ? button->getTag() : -1)
    {
    case kWeiboTag:
        if (Helper::isAuthToWeiBo(kWeiboPlatform) == 1)
        {
            Helper::delAuthToWeiBo(kWeiboPlatform);
        }
        else
        {
            Helper::authToWeiBo(kWeiboPlatform);
        }
        break;
    case kMusicTag:
    {
        // The old state is read once, and title, playback and stored flag all follow from it. If
        // music was on, the title turns to off, the music pauses and false is stored.
        const bool wasOn = settings->getIsMusicBg();
        flipSwitch(kMusicButton, wasOn);
        if (wasOn)
        {
            audio->PauseMusic();
        }
        else
        {
            audio->RePlayMusic();
        }
        settings->setIsMusicBg(!wasOn);
        break;
    }
    case kSoundTag:
    {
        const bool wasOn = settings->getIsEffect();
        flipSwitch(kSoundButton, wasOn);
        if (wasOn)
        {
            audio->StopEffect(kAllEffects);
        }
        else
        {
            audio->ReplayEffect(kAllEffects);
        }
        settings->setIsEffect(!wasOn);
        break;
    }
    case kChatTipTag:
    {
        const bool wasOn = settings->getisMessEffect();
        flipSwitch(kChatTipButton, wasOn);
        settings->SetisMessEffect(!wasOn);
        break;
    }
    case kExitTag:
        // With a board open, MessageBoard closes it and ignores both arguments, so these are mere
        // placeholders.
        MessageBoard(-1, false);
        break;
    case kSureTag:
        // Must come before the board closes, because closing clears m_field, from which the typed
        // text is read. The board also closes when the code was refused with a message.
        submitCode();
        MessageBoard(-1, false);
        break;
    default:
        break;
    }
}

// Sends the typed text as an invite code or a gift code, depending on the board that was opened
// last. Two cases end in a message instead of a request: the player's own code on the invite board
// and an empty text on the gift board.
void SC_SheZhi::submitCode()
{
    const std::string text = m_field && m_field->getStringValue() ? m_field->getStringValue() : "";
    PlayerRecord* record = PlayerRecord::m_ptr;
    if (m_boardType == kInviteBoard)
    {
        if (record && text == record->getInvite_code())
        {
            MessageLayer::show(Helper::textOf(kOwnInviteKey), MessageLayer::kTypeClose);
            return;
        }
        // Kept until the reply arrives, because onRecYaoQing stores this text as the accepted
        // code, and by then the board and its field are gone.
        m_sentInvite = text;
        Client::getInstance()->request_message_YaoQin(text.c_str());
        return;
    }
    if (text.empty())
    {
        MessageLayer::show(Helper::textOf(kEmptyCodeKey), MessageLayer::kTypeClose);
        return;
    }
    Client::getInstance()->request_message_duihuan(text.c_str());
}

// Works as a toggle: with a board open, any call closes it; otherwise one is built for the given
// type. The type is remembered for submitCode, and it also picks the hint: the invite text for the
// invite board, the gift text for anything else.
void SC_SheZhi::MessageBoard(int type, bool show)
{
    if (m_board)
    {
        // The board's own buttons close it: it lives to the end of the frame that handles them.
        m_board->retain();
        m_layer->removeWidget(m_board);
        m_board->autorelease();
        m_board = nullptr;
        m_field = nullptr;
        return;
    }
    const std::string path = ResManager::GetSingletonPtr()->GetJsonPath(kBoardLayout);
    m_board = UIHelper::instance()->createWidgetFromJsonFile(path.c_str());
    MissingResource::require(m_board != nullptr, path, "the layout could not be read");
    m_layer->addWidget(m_board);
    UIWidget* panel = MissingResource::widget<UIWidget>(m_board, path, kBoardPanel);
    panel->setVisible(show);
    panel->setTouchEnabled(show);
    styleBoardButton(MissingResource::widget<UIButton>(m_board, path, kExitButton), kExitKey, kExitTag, this);
    styleBoardButton(MissingResource::widget<UIButton>(m_board, path, kSureButton), kSureKey, kSureTag, this);
    m_field = MissingResource::widget<UITextField>(m_board, path, kField);
    m_field->setTouchEnabled(true);
    m_boardType = type;
    const char* hint = Helper::textOf(type == kInviteBoard ? kInviteHintKey : kGiftHintKey);
    MissingResource::widget<UILabel>(m_board, path, kBoardText)->setText(hint);
    m_field->setPlaceHolder(hint);
}

void SC_SheZhi::OnTouchClose(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_itemList)
    {
        // Closed by its own buttons: it lives to the end of the frame that handles them.
        m_itemList->retain();
        m_itemList->removeFromParent();
        m_itemList->autorelease();
        m_itemList = nullptr;
    }
}

// Draws one gift as a framed picture with its name, a caption and the amount. Rows are counted
// down from the top of the content, so row 0 has its frame 61 below the top and each further row
// lies kGiftRowStep lower.
void SC_SheZhi::addGiftRow(const game::Gift& gift, int index, float innerHeight)
{
    CDataManager* tables = CDataManager::Instance();
    // Turns the rating into a frame index and keeps it within the table. Rating 4 gives index 2,
    // S_wk9.png; rating 1 would give -1 and is raised to 0; rating 9 would give 7 and is lowered
    // to 4, the last frame.
    const int frame = std::min(std::max(tables->GetStartById(gift.gift_type()) - kLowestRating, 0), kFrameCount - 1);
    UIScrollView* list = widgetOf<UIScrollView>(m_itemList, kListPanel);
    UIImageView* border = UIImageView::create();
    border->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kFrameTbl[frame]));
    border->setPosition(CCPoint(kFrameX, innerHeight - kFrameBelowTop - kGiftRowStep * index));
    list->addChild(border);
    UIImageView* picture = UIImageView::create();
    picture->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(tables->GetImageSById(gift.gift_type())));
    picture->setScale(kPictureScale);
    picture->setPosition(kOrigin);
    border->addChild(picture);
    const float nameY = innerHeight - kNameBelowTop - kGiftRowStep * index;
    list->addChild(giftLabel(tables->GetNameByID(gift.gift_type()), CCPoint(kNameX, nameY)));
    UILabel* caption = giftLabel(Helper::textOf(kCountKey), CCPoint(kNameX, nameY));
    // The caption is placed a second time because its drop depends on its own height, known only
    // once the text is set. A caption 30 high ends up 54 below the name.
    caption->setPosition(CCPoint(kNameX, nameY - kCountCaptionDrop * caption->getContentSize().height));
    list->addChild(caption);
    list->addChild(giftLabel(std::to_string(gift.num()),
                             CCPoint(caption->getPosition().x + kCountX, caption->getPosition().y)));
}

// Replaces a gift list that is still open, adds each gift to the player record and draws its row.
// Without a record the gifts are listed but not credited.
void SC_SheZhi::showGifts(const google::protobuf::RepeatedPtrField<game::Gift>& gifts)
{
    if (m_itemList)
    {
        m_itemList->removeFromParent();
    }
    m_itemList = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kListLayout));
    addChild(m_itemList);
    UIScrollView* list = widgetOf<UIScrollView>(m_itemList, kListPanel);
    list->setInnerContainerSize(CCSize(kGiftListWidth, kGiftListStep * gifts.size()));
    m_itemList->MapRelease(kListClose, callfuncO_selector(SC_SheZhi::OnTouchClose), this);
    m_itemList->MapRelease(kListSure, callfuncO_selector(SC_SheZhi::OnTouchClose), this);
    UIButton* sure = widgetOf<UIButton>(m_itemList, kListSure);
    sure->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(sure->getTitleRenderer());
    // Read back from the view instead of reusing the requested height, so that the rows hang from
    // the top of the content as the view actually holds it.
    const float innerHeight = list->getInnerContainerSize().height;
    PlayerRecord* record = PlayerRecord::m_ptr;
    for (int i = 0; i < gifts.size(); ++i)
    {
        if (record)
        {
            record->addToRecord(gifts.Get(i));
        }
        addGiftRow(gifts.Get(i), i, innerHeight);
    }
    // Sent once after the loop, so listeners find all the gifts already counted.
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
}

void SC_SheZhi::onRecDuiHuan(void* msg)
{
    if (const game::m_codes_destroy* reply = replyOf<game::m_codes_destroy>(msg))
    {
        showGifts(reply->gifts());
    }
}

void SC_SheZhi::onRecYaoQing(void* msg)
{
    const game::m_users_invite* reply = replyOf<game::m_users_invite>(msg);
    if (!reply)
    {
        return;
    }
    // The code is the player's only now that the server has taken it.
    if (PlayerRecord* record = PlayerRecord::m_ptr)
    {
        record->setBe_invited_code(m_sentInvite);
    }
    showGifts(reply->gifts());
    // Has to follow the storing of the code: the invite row is hidden only when the record holds
    // one.
    changePosition();
}

void SC_SheZhi::onRecvUserLogoff(void*)
{
    // The change to the login scene is requested before the record of the logged-off player is
    // deleted. Deleting a null pointer does nothing, so a log-off without a record passes here as
    // well.
    SceneMgr::getInstance()->changeSceneTo(SS_Login, false);
    delete PlayerRecord::m_ptr;
}
