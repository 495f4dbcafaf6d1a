/*
 * Runs the message page, a scene with three tabs over one message list kept in DataContainer.
 * Entering the scene requests the list, builds the page and subscribes to the replies. Once the
 * list arrives, the system tab opens and its messages are picked out as indices into the shared
 * list. Rows are built on demand from those indices, and each row button carries its message's
 * index as its tag, so a press can find the message again. Presses send requests and mark messages
 * locally, and the replies open reward panels or start a fight. The page must be built before tabs
 * are mapped or shown, because they use its layer.
 */
#include "Game/Scene/social/SC_XiaoXi.h"

#include "Common/GameFont.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/Sendchat.h"
#include "Game/Scene/social/XiaoXiFanJiResultLayer.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "XiaoXi.json";
const char kListPanel[] = "XiaoXi_Drag";
// The three arrays are parallel and are indexed by the tab constants below. A new tab needs an
// entry in each, a larger kTabCount and a slot in m_tabs.
const char* const kTabNames[] = {"btn_XiTong", "btn_LingJiang", "btn_LiuYan"};
const char* const kTabTitles[] = {"A265", "B34", "B35"};
const XiaoXiMessageRule::Tab kTabKinds[] = {XiaoXiMessageRule::Tab::kSystem, XiaoXiMessageRule::Tab::kReward,
                                            XiaoXiMessageRule::Tab::kGuestbook};
constexpr int kSystemTab = 0;
constexpr int kRewardTab = 1;
constexpr int kGuestbookTab = 2;
constexpr int kTabCount = 3;

const char kBackground[] = "BG2.png";
const char kHeader[] = "Gy120.png";
const CCPoint kOrigin(0.0f, 0.0f);
const CCPoint kHeaderAnchor(0.0f, 0.5f);
const CCPoint kHeaderPosition(0.0f, 776.0f);
constexpr int kPageZOrder = 0;
// Higher than the page's 0, so the main bar is drawn over the list and stays reachable where they
// overlap.
constexpr int kTabBarZOrder = 2;
constexpr int kPlayerBoardZOrder = 0;

const char kTabChosen[] = "Gy125.png";
const char kTabPlain[] = "Gy124.png";
constexpr float kTabTitleSize = 25.0f;
constexpr float kTabShiftX = -30.0f;
// Added once per tab index on top of kTabShiftX, so the tabs also move closer together: the shifts
// are -30, -58 and -86.
constexpr float kTabStepX = -28.0f;
constexpr float kTabShiftY = 20.0f;
const CCSize kTabSize(120.0f, 55.0f);

const char kRowImage[] = "Gy8.png";
constexpr float kRowX = 310.0f;
const CCSize kRowTextArea(500.0f, 120.0f);
const ccColor3B kRowTextColour = {0, 0, 0};
constexpr int kRowFontSize = 20;

const char kButtonPressed[] = "Gy125.png";
const CCSize kButtonSize(116.0f, 50.0f);
const CCPoint kButtonPosition(220.0f, -40.0f);
constexpr float kButtonTitleSize = 25.0f;

const char kTakeKey[] = "A40";
const char kArenaKey[] = "A182";
const char kCounterKey[] = "A533";
const char kAcceptKey[] = "A573";
const char kRefuseKey[] = "A574";
// The two answer buttons of a row find each other by these names.
const char kAcceptName[] = "accept";
// Names a test finds the rows and their buttons by.
const char kRowName[] = "list_row";
// Shared by the row buttons. The accept and refuse buttons are renamed afterwards, because
// answerRequest has to tell them apart.
const char kRowButtonName[] = "btn_row";
const char kRefuseName[] = "refuse";
const char kAnswerKey[] = "A624";
// A tab without mail says so, as the other empty lists of the game do.
const char kNoMailKey[] = "XX_NONE";
const char kNoMailName[] = "txt_none";
constexpr float kNoMailFontSize = 28.0f;

// These values go to the server unchanged as the answer. Accepting is 0, so the answer must not be
// treated as a yes/no flag.
constexpr int kAcceptAnswer = 0;
constexpr int kRefuseAnswer = 1;
constexpr int kLoadingWithCover = 1;
constexpr int kLoadingDefaultSeconds = 0;
constexpr int kTaken = 1;

const char* textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

// Returns null and adds nothing when the image cannot be loaded, so callers must check the result
// before using it. The sprite stays at the parent's origin unless the caller moves it, and the
// anchor decides which of its points lies there.
CCSprite* addSprite(CCNode* parent, const char* image, const CCPoint& anchor)
{
    CCSprite* sprite = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(image));
    if (sprite)
    {
        sprite->setAnchorPoint(anchor);
        parent->addChild(sprite, kPageZOrder);
    }
    return sprite;
}

// Accepts null because answerRequest passes the result of a lookup and cast that may find no
// button. Touch is switched off along with visibility, so a second press on the same button cannot
// send another answer.
void hide(UIButton* button)
{
    if (button)
    {
        button->setTouchEnabled(false);
        button->setVisible(false);
    }
}

} // namespace

// Lists the widgets that buildPage and styleTab look up in the layout, with the types they cast
// them to. Keep it in step with those lookups when a widget is renamed or added.
LayoutDeclaration SC_XiaoXi::layoutDeclaration()
{
    return LayoutDeclaration{"SC_XiaoXi",
                             kLayout,
                             {{kListPanel, "UIDragPanel"},
                              {kTabNames[kSystemTab], "UIButton"},
                              {kTabNames[kRewardTab], "UIButton"},
                              {kTabNames[kGuestbookTab], "UIButton"}}};
}

void SC_XiaoXi::Register()
{
    SceneMgr::setSceneMaker(SS_XiaoXi, &SceneMgr::newScene<SC_XiaoXi>);
}

// The null pointers matter: the first buildPage starts with removePage, which skips nodes that are
// null. m_listed stays false until the first reply, which keeps the list empty and the "no mail"
// note hidden.
SC_XiaoXi::SC_XiaoXi()
    : m_layer(nullptr)
    , m_background(nullptr)
    , m_header(nullptr)
    , m_listPanel(nullptr)
    , m_noMailNote(nullptr)
    , m_listed(false)
    , m_tabs{nullptr, nullptr, nullptr}
    , m_tab(kSystemTab)
{
}

SC_XiaoXi::~SC_XiaoXi() = default;

bool SC_XiaoXi::init()
{
    return true;
}

sceneState_t SC_XiaoXi::GetSceneState()
{
    return SS_XiaoXi;
}

// Rows are created through buildRow as they are needed, so the row helper has to be refreshed
// regularly while the player scrolls.
void SC_XiaoXi::UpdateScene(float)
{
    m_rows.refresh();
}

// Needs m_layer, so it may run only after buildPage has loaded the layout.
void SC_XiaoXi::MapTouchKey()
{
    m_layer->MapRelease(kTabNames[kSystemTab], callfuncO_selector(SC_XiaoXi::OnTouchXiTong), this);
    m_layer->MapRelease(kTabNames[kRewardTab], callfuncO_selector(SC_XiaoXi::OnTouchLingJiang), this);
    m_layer->MapRelease(kTabNames[kGuestbookTab], callfuncO_selector(SC_XiaoXi::OnTouchLiuYan), this);
}

void SC_XiaoXi::onEnter()
{
    Client::getInstance()->request_messages();
    // The screen comes back after every counter-attack fight: one page, never a stack.
    buildPage();
    // The shared bars are optional here: without a manager the page still opens, just without the
    // main bar and the player board.
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    if (manager)
    {
        manager->AddLayer(this, SL_MainLabel, kOrigin, kTabBarZOrder);
    }
    SceneBase::onEnter();
    if (manager)
    {
        // The player board is added inside buildPage, so it can be fetched and attached to the top
        // only after that call.
        ViewHelper::attachTo(manager->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kMessagesIndex, message_selector(SC_XiaoXi::onRecvMessages));
    bus->addObserver(this, ReplyEvent::kRelationsAccept, message_selector(SC_XiaoXi::onRecvAccept));
    bus->addObserver(this, ReplyEvent::kMessagesUpdate, message_selector(SC_XiaoXi::onRecvGetGift));
    // This event and kFragmentsCreate both carry an m_fragments_create message, but go to
    // different handlers: this one shows the gift, the other shows the result and starts the
    // fight.
    bus->addObserver(this, ReplyEvent::kFragmentGiftWon, message_selector(SC_XiaoXi::onRecvFanJiGift));
    bus->addObserver(this, ReplyEvent::kFragmentsCreate, message_selector(SC_XiaoXi::on_recv_to_fight));
}

// Takes the old page off the scene and forgets it. The list panel and the note sit inside m_layer
// and leave with it, so they only need their pointers cleared. Panels added directly to the scene,
// such as the counter-attack result, are left alone.
void SC_XiaoXi::removePage()
{
    for (CCNode* node : {static_cast<CCNode*>(m_background), static_cast<CCNode*>(m_header),
                         static_cast<CCNode*>(m_layer)})
    {
        if (node)
        {
            node->removeFromParent();
        }
    }
    m_background = nullptr;
    m_header = nullptr;
    m_layer = nullptr;
    m_listPanel = nullptr;
    m_noMailNote = nullptr;
}

void SC_XiaoXi::buildPage()
{
    removePage();
    // Background, header and list layer share z-order 0, so the order in which they are added is
    // the order in which they are drawn. The background has to come first or it would cover the
    // others.
    m_background = addSprite(this, kBackground, kOrigin);
    m_header = addSprite(this, kHeader, kHeaderAnchor);
    if (m_header)
    {
        m_header->setPosition(kHeaderPosition);
        ViewHelper::attachTo(m_header, ViewHelper::kAttachTop);
    }
    if (ShareLayerManager* manager = ShareLayerManager::m_ptr)
    {
        manager->AddLayer(this, SL_SelfInfoBoard, kOrigin, kPlayerBoardZOrder);
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_listPanel = widgetOf<UIDragPanel>(m_layer, kListPanel);
    m_listPanel->setDirection(DRAGPANEL_DIR_VERTICAL);
    const CCSize size = m_listPanel->getSize();
    // The list takes up the extra height, while the header and the tabs are attached to the top
    // edge.
    m_listPanel->setSize(CCSize(size.width, size.height + ViewHelper::extraHeight()));
    // The callback receives a position in m_rowMessages, not an index into the shared list;
    // buildRow translates it.
    m_rows.attach(m_listPanel, [this](size_t row) { return buildRow(row); });
    m_note.attach(m_listPanel);
    addNoMailNote();
    addChild(m_layer, kPageZOrder);
    for (int i = 0; i < kTabCount; ++i)
    {
        styleTab(i, kTabNames[i], kTabTitles[i]);
    }
}

// The note starts hidden, and showTab decides on each change of tab whether it is shown. As a
// child of the list panel it disappears with the page and is created anew by the next buildPage.
void SC_XiaoXi::addNoMailNote()
{
    m_noMailNote = UILabel::create();
    m_noMailNote->setName(kNoMailName);
    m_noMailNote->setText(textOf(kNoMailKey));
    m_noMailNote->setFontName(GameFont::kBody);
    m_noMailNote->setFontSize(kNoMailFontSize);
    ViewHelper::addTextBorder(m_noMailNote);
    m_noMailNote->setVisible(false);
    m_listPanel->addChild(m_noMailNote);
}

// Shifts the tab relative to where the layout put it, so it must run once per loaded layout; a
// second run on the same widget would shift it again. For index 1 the x shift is -30 + -28 * 1 =
// -58, and y rises by 20.
void SC_XiaoXi::styleTab(int index, const char* name, const char* titleKey)
{
    UIButton* tab = widgetOf<UIButton>(m_layer, name);
    tab->setTitleFontName(GameFont::kHeading);
    tab->setTitleText(textOf(titleKey));
    tab->setTitleFontSize(kTabTitleSize);
    ViewHelper::addTextBorder(tab->getTitleRenderer());
    const CCPoint at = tab->getPosition();
    tab->setPosition(CCPoint(at.x + kTabShiftX + kTabStepX * index, at.y + kTabShiftY));
    ViewHelper::attachTo(tab, ViewHelper::kAttachTop);
    // Nine-part scaling lets the image fill kTabSize without stretching its corners.
    tab->setScale9Enabled(true);
    tab->setSize(kTabSize);
    m_tabs[index] = tab;
}

// Gives an empty list until a reply has come in, even if DataContainer already holds messages. The
// empty vector is static because the function returns a reference, which must outlive the call.
const std::vector<MessagesData>& SC_XiaoXi::getMessages() const
{
    static const std::vector<MessagesData> none;
    return m_listed ? sharedMessages() : none;
}

const std::vector<MessagesData>& SC_XiaoXi::sharedMessages()
{
    return DataContainer::getInstance()->getMessageData();
}

// The message itself is not read, as the list is taken from DataContainer. Each arriving list
// brings the player back to the system tab, and the click sound plays because chooseTab is used.
// Passing null is fine, since the tab handler ignores its sender.
void SC_XiaoXi::onRecvMessages(void*)
{
    m_listed = true;
    OnTouchXiTong(nullptr);
}

// Nothing changes on this reply: answerRequest has already hidden the buttons and marked the
// message when it sent the answer.
void SC_XiaoXi::onRecvAccept(void*)
{
}

// Changes only the tab images and plays the click; the rows are filled separately by showTab. Tabs
// not yet built are skipped.
void SC_XiaoXi::chooseTab(int index)
{
    PlayMusicMgr::playClick();
    for (int i = 0; i < kTabCount; ++i)
    {
        if (m_tabs[i])
        {
            m_tabs[i]->loadTextureNormal(ResManager::GetSingletonPtr()->GetImagePath(i == index ? kTabChosen : kTabPlain));
        }
    }
}

// Fills m_rowMessages with the shared-list indices that belong to the tab, then sizes the panel
// and sets up the rows. m_tab is set first because buildRow reads it to choose the kind of
// buttons. The indices hold only while the shared list keeps its order, so a new list must be
// followed by another call.
void SC_XiaoXi::showTab(int index, Tab tab)
{
    m_tab = index;
    m_rowMessages.clear();
    m_rows.clear();
    if (!m_listPanel)
    {
        return;
    }
    size_t received = 0;
    const size_t most = LazyRows::mostRows(kRowStep);
    const std::vector<MessagesData>& messages = getMessages();
    // Walks backwards so that the last message in the list gets the top row. If messages 0, 2 and
    // 4 match and at most two rows fit, m_rowMessages becomes {4, 2} while received reaches 3.
    for (int i = static_cast<int>(messages.size()) - 1; i >= 0; --i)
    {
        if (XiaoXiMessageRule::tabOf(messages[i]) != tab)
        {
            continue;
        }
        // Counted before the limit is checked, so the note learns both how many rows are shown and
        // how many messages matched.
        ++received;
        if (m_rowMessages.size() < most)
        {
            m_rowMessages.push_back(i);
        }
    }
    m_note.say(m_rowMessages.size(), received);
    m_listPanel->setInnerContainerSize(
        CCSize(m_listPanel->getContentSize().width, static_cast<float>(m_rowMessages.size()) * kRowStep));
    // Read back from the panel instead of reusing the requested height, so that rows are placed by
    // the height the panel really has. addRow reads the same value.
    const float innerHeight = m_listPanel->getInnerContainerSize().height;
    m_rows.setEvenRows(m_rowMessages.size(), innerHeight - kFirstRowBelowTop, kRowStep);
    // Before the list has come the page is still loading, not empty.
    m_noMailNote->setVisible(m_listed && received == 0);
    m_noMailNote->setPosition(CCPoint(m_listPanel->getContentSize().width / 2.0f, innerHeight / 2.0f));
}

// Turns a row position into a message: with m_rowMessages {4, 2}, row 1 shows message 2 and its
// buttons are tagged 2. It reads the shared list directly, which works because m_rowMessages is
// filled only from a list that has arrived.
UIWidget* SC_XiaoXi::buildRow(size_t row)
{
    const int index = m_rowMessages[row];
    const MessagesData& message = sharedMessages()[index];
    UIImageView* image = addRow(message, row);
    if (m_tab == kGuestbookTab)
    {
        addAnswerButtonsOf(image, message, index);
    }
    else
    {
        addButtonsOf(image, message, index);
    }
    return image;
}

void SC_XiaoXi::OnTouchXiTong(CCObject*)
{
    chooseTab(kSystemTab);
    showTab(kSystemTab, kTabKinds[kSystemTab]);
}

void SC_XiaoXi::OnTouchLingJiang(CCObject*)
{
    chooseTab(kRewardTab);
    showTab(kRewardTab, kTabKinds[kRewardTab]);
}

void SC_XiaoXi::OnTouchLiuYan(CCObject*)
{
    chooseTab(kGuestbookTab);
    showTab(kGuestbookTab, Tab::kGuestbook);
}

UIImageView* SC_XiaoXi::addRow(const MessagesData& message, size_t row)
{
    const float innerHeight = m_listPanel->getInnerContainerSize().height;
    UIImageView* image = UIImageView::create();
    image->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kRowImage));
    image->setName(kRowName);
    // Must match the positions given to setEvenRows in showTab: the first row lies
    // kFirstRowBelowTop under the top and each further row one kRowStep lower. Change both
    // together, or rows will be drawn away from where the row helper expects them.
    image->setPosition(CCPoint(kRowX, innerHeight - kFirstRowBelowTop - kRowStep * static_cast<float>(row)));
    m_listPanel->addChild(image);
    UILabel* label = UILabel::create();
    label->setTextAreaSize(kRowTextArea);
    label->setColor(kRowTextColour);
    label->setTextVerticalAlignment(kCCVerticalTextAlignmentCenter);
    label->setFontName(GameFont::kBody);
    label->setFontSize(kRowFontSize);
    label->setText(XiaoXiMessageRule::rowText(message).c_str());
    label->setPosition(kOrigin);
    image->addChild(label);
    return image;
}

// Builds a button with the shared look and position, and returns it so that the caller can rename
// or move it.
UIButton* SC_XiaoXi::addRowButton(UIImageView* row, const char* titleKey, int index, SEL_CallFuncO handler)
{
    UIButton* button = UIButton::create();
    button->loadTextures(ResManager::GetSingletonPtr()->GetImagePath(kTabPlain),
                         ResManager::GetSingletonPtr()->GetImagePath(kButtonPressed), "");
    button->setScale9Enabled(true);
    button->setSize(kButtonSize);
    button->setTouchEnabled(true);
    // The tag is the index in the shared list, not the row number; taggedMessage reads it back on
    // a press.
    button->setTag(index);
    button->setName(kRowButtonName);
    button->setPosition(kButtonPosition);
    button->setTitleFontName(GameFont::kHeading);
    button->setTitleFontSize(kButtonTitleSize);
    button->setTitleText(textOf(titleKey));
    ViewHelper::addTextBorder(button->getTitleRenderer());
    button->setReleaseListener(this, handler);
    row->addChild(button);
    return button;
}

// Covers the system and reward tabs. Kinds that belong to the guestbook fall to the default and
// leave the row without a button.
void SC_XiaoXi::addButtonsOf(UIImageView* row, const MessagesData& message, int index)
{
    switch (XiaoXiMessageRule::buttonsOf(message))
    {
    case XiaoXiMessageRule::Buttons::kArena:
        addRowButton(row, kArenaKey, index, callfuncO_selector(SC_XiaoXi::onTouchLunJian));
        break;
    case XiaoXiMessageRule::Buttons::kCounterAttack:
        addRowButton(row, kCounterKey, index, callfuncO_selector(SC_XiaoXi::onTouchFanJi));
        break;
    case XiaoXiMessageRule::Buttons::kTake:
        addRowButton(row, kTakeKey, index, callfuncO_selector(SC_XiaoXi::onTouchGetGift));
        break;
    default:
        break;
    }
}

void SC_XiaoXi::addAnswerButtonsOf(UIImageView* row, const MessagesData& message, int index)
{
    switch (XiaoXiMessageRule::buttonsOf(message))
    {
    case XiaoXiMessageRule::Buttons::kAcceptRefuse:
    {
        // The names given here are what answerRequest searches for when it hides the button that
        // was not pressed.
        addRowButton(row, kAcceptKey, index, callfuncO_selector(SC_XiaoXi::onAddFrieadOK))->setName(kAcceptName);
        UIButton* refuse = addRowButton(row, kRefuseKey, index, callfuncO_selector(SC_XiaoXi::onAddFrieadNO));
        refuse->setName(kRefuseName);
        // Moves the refuse button one button width to the left so the pair sits side by side: 220
        // - 116 = 104, at the same height.
        refuse->setPosition(CCPoint(kButtonPosition.x - refuse->getSize().width, kButtonPosition.y));
        break;
    }
    case XiaoXiMessageRule::Buttons::kAnswer:
        addRowButton(row, kAnswerKey, index, callfuncO_selector(SC_XiaoXi::onLiuYuan));
        break;
    default:
        break;
    }
}

// Finds the message behind a pressed button. It yields null when the sender is not a widget or its
// tag lies outside the current list, which may have changed since the row was built. The pointer
// refers into the shared list, so use it at once and do not keep it.
const MessagesData* SC_XiaoXi::taggedMessage(CCObject* sender, int& index) const
{
    UIWidget* button = dynamic_cast<UIWidget*>(sender);
    index = button ? button->getTag() : -1;
    if (index < 0 || static_cast<size_t>(index) >= sharedMessages().size())
    {
        return nullptr;
    }
    return &sharedMessages()[index];
}

void SC_XiaoXi::onTouchLunJian(CCObject*)
{
    PlayMusicMgr::playClick();
    SceneMgr::getInstance()->changeSceneTo(SS_PaiWei, false);
}

void SC_XiaoXi::onTouchGetGift(CCObject* sender)
{
    PlayMusicMgr::playClick();
    int index = 0;
    if (!taggedMessage(sender, index))
    {
        return;
    }
    // Disabled before the request goes out, so a second tap cannot ask for the same gift again.
    // The cast holds because taggedMessage has already found the sender to be a widget.
    static_cast<UIWidget*>(sender)->setEnabled(false);
    const MessagesData& message = sharedMessages()[index];
    Client::getInstance()->request_messages_Put(message.id, message.messageType);
    markTaken(message, index);
}

// Shared by accept and refuse. Both buttons are hidden before the answer is sent, so a request
// cannot be answered twice or both ways from the same row.
void SC_XiaoXi::answerRequest(CCObject* sender, int answer)
{
    PlayMusicMgr::playClick();
    int index = 0;
    const MessagesData* message = taggedMessage(sender, index);
    if (!message)
    {
        return;
    }
    UIButton* pressed = static_cast<UIButton*>(sender);
    hide(pressed);
    if (UIWidget* row = pressed->getParent())
    {
        // Looks for the opposite button: accepting (0) hides "refuse", refusing (1) hides
        // "accept".
        hide(dynamic_cast<UIButton*>(row->getChildByName(answer == kAcceptAnswer ? kRefuseName : kAcceptName)));
    }
    Client::getInstance()->request_relations_accep(message->id, answer);
    markTaken(*message, index);
}

// Updates the local copy at once, without waiting for the reply, because scrolled rows are rebuilt
// from that copy.
void SC_XiaoXi::markTaken(const MessagesData& message, int index)
{
    DataContainer* state = DataContainer::getInstance();
    state->changeMessOpen(message.id, kTaken);
    // A row built again after scrolling away offers no second take, even where another
    // message shares the id.
    state->changeMessOpenAt(static_cast<size_t>(index), kTaken);
}

void SC_XiaoXi::onAddFrieadOK(CCObject* sender)
{
    answerRequest(sender, kAcceptAnswer);
}

void SC_XiaoXi::onAddFrieadNO(CCObject* sender)
{
    answerRequest(sender, kRefuseAnswer);
}

void SC_XiaoXi::onLiuYuan(CCObject* sender)
{
    PlayMusicMgr::playClick();
    Sendchat* dialog = Sendchat::create();
    int index = 0;
    const MessagesData* message = taggedMessage(sender, index);
    if (!dialog || !message)
    {
        return;
    }
    dialog->SetPlayerID(message->senderId.c_str(), "");
    // Added to the page layer rather than the scene, so the dialog goes away when the page is
    // rebuilt.
    m_layer->addChild(dialog);
}

void SC_XiaoXi::onTouchFanJi(CCObject* sender)
{
    PlayMusicMgr::playClick();
    int index = 0;
    const MessagesData* message = taggedMessage(sender, index);
    if (!message)
    {
        return;
    }
    Client::getInstance()->request_fragment_get(message->senderId.c_str(), message->giftType);
    // Stays up until on_recv_to_fight closes it, which that handler does with or without a usable
    // reply.
    LoadingLayer::show(kLoadingWithCover, kLoadingDefaultSeconds);
}

void SC_XiaoXi::on_recv_to_fight(void* msg)
{
    const game::m_fragments_create* counterAttack = replyOf<game::m_fragments_create>(msg);
    if (!counterAttack)
    {
        LoadingLayer::close();
        return;
    }
    const game::m_fragments_create& reply = *counterAttack;
    // No battle, or no winning rank, is a loss.
    const bool won = reply.has_battle() && reply.battle().rank() > 0;
    // The panel is a child of the scene and not of m_layer, so the buildPage run on return from
    // the fight leaves it in place for the player to see.
    XiaoXiFanJiResultLayer* panel = XiaoXiFanJiResultLayer::create();
    if (panel)
    {
        panel->setResult(&reply, won);
        panel->setData(&reply, won);
        panel->setPosition(kOrigin);
        addChild(panel, kCounterResultZOrder);
    }
    LoadingLayer::close();
    // Without a battle the result panel still shows a loss, but there is no report to store and no
    // fight to push.
    if (!reply.has_battle())
    {
        CCLog("counter-attack reply without a battle: no fight to play");
        return;
    }
    const game::Battle& battle = reply.battle();
    // The report is copied, so the pointer given to DataContainer does not refer into the reply
    // message.
    DataContainer::getInstance()->setBattleReport(new game::BattleReport(battle.report()), battle.rank());
    FightScene* fight = FightScene::create();
    if (fight)
    {
        fight->setFightData(&battle, false, true, false);
        SceneMgr::getInstance()->PushState(fight);
    }
}

// Shows the single gift won in a counter-attack and also adds it to the player's record here.
void SC_XiaoXi::onRecvFanJiGift(void* msg)
{
    const game::m_fragments_create* reply = replyOf<game::m_fragments_create>(msg);
    if (!reply)
    {
        return;
    }
    const game::Gift& gift = reply->gift();
    ResultLayer* panel = new ResultLayer(false);
    panel->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
    PlayerRecord::GetSingletonPtr()->addToRecord(gift);
    addChild(panel, kRewardZOrder);
}

// One panel collects the whole reply, with a setData call for each gift, so several gifts do not
// open several panels.
void SC_XiaoXi::onRecvGetGift(void* msg)
{
    const game::m_messages_update* reply = replyOf<game::m_messages_update>(msg);
    if (!reply)
    {
        return;
    }
    ResultLayer* panel = new ResultLayer(false);
    for (const game::Gift& gift : reply->gifts())
    {
        panel->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
    }
    addChild(panel, kRewardZOrder);
}
