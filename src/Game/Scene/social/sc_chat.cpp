/*
 * Runs the chat screen: a scrolling list of lines, an input box that opens over it, and the count
 * of the item that chatting uses up. Lines from the server and lines just sent both go into
 * m_lines; ShowChatList then measures them, works out their places and hands m_rows the bands from
 * which buildLine makes the labels. UpdateScene asks for newer lines at intervals, with
 * m_pollInFlight holding back a request while another is out. A sent line appears at once, but its
 * item is taken off only when the server confirms it.
 */
#include "Game/Scene/social/sc_chat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UITextField.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Layer/BuyBulkLyaer.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "CCDirector.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kChatLayout[] = "chat.json";
const char kInputLayout[] = "chat_box.json";
const char kDragPanel[] = "DragPanel";
const char kBackImage[] = "ImageView";
const char kTopImage[] = "label_";
const char kTitleLabel[] = "Label";
const char kCountLabel[] = "chat_number_label";
const char kCountButton[] = "chat_number_btn";
const char kChatButton[] = "chat_btn";
const char kCancelButton[] = "cancle_btn";
const char kSendButton[] = "send_btn";
const char kInputField[] = "fieldTxt";

constexpr float kPanelWidth = 629.0f;
constexpr float kPanelHeight = 580.0f;
constexpr float kBackWidth = 650.0f;
constexpr float kBackHeight = 720.0f;
constexpr int kInputLayerPriority = 1;
constexpr int kFieldLength = 150;

const char kEditBoxImage[] = "DL19.png";
const CCSize kEditBoxSize(500.0f, 80.0f);
const CCPoint kEditBoxPosition(337.0f, 606.0f);
const CCSize kEditBoxTextArea(480.0f, 80.0f);
// The box starts its text a few points in from its left edge; this moves the text area on
// to the middle of the box, as far from its left border as from its right.
constexpr float kEditBoxTextShift = 5.0f;
constexpr int kEditBoxFontSize = 30;
constexpr int kEditBoxPriority = -1;
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kYellow = {255, 255, 0};

constexpr float kListTopGap = 90.0f;
constexpr float kLineGap = 10.0f;
// The panel spans the screen: its lines keep this far in from both of its sides, clear of the
// window's frame.
constexpr float kLineInset = 14.0f;
// A speaker's name takes what it needs up to this width; its line's text takes the rest.
constexpr float kNameWidth = 240.0f;
// 629 less 14 on both sides leaves 601 points, which the name column and the text share.
constexpr float kLineWidth = kPanelWidth - 2 * kLineInset;
constexpr float kNameGap = 8.0f;
constexpr float kBlankTextWidth = 210.0f;
constexpr float kBlankTextHeight = 5.0f;
constexpr int kLineFontSize = 30;

const char kPlaceholderKey[] = "A493";
const char kEmptyTextKey[] = "A463";
const char kBoughtKey[] = "A470";
constexpr int kLoadingWithCover = 1;
constexpr int kLoadingDefaultSeconds = 0;

void styleTitle(UIButton* button)
{
    button->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

} // namespace

LayoutDeclaration sc_chat::chatDeclaration()
{
    return LayoutDeclaration{"sc_chat",
                             kChatLayout,
                             {{kDragPanel, "UIDragPanel"},
                              {kBackImage, "UIImageView"},
                              {kTopImage, "UIImageView"},
                              {kTitleLabel, "UILabel"},
                              {kCountLabel, "UILabel"},
                              {kCountButton, "UIButton"},
                              {kChatButton, "UIButton"}}};
}

LayoutDeclaration sc_chat::inputDeclaration()
{
    return LayoutDeclaration{"sc_chat",
                             kInputLayout,
                             {{kInputField, "UITextField"}, {kCancelButton, "UIButton"}, {kSendButton, "UIButton"}}};
}

void sc_chat::Register()
{
    SceneMgr::setSceneMaker(SS_Chat, &SceneMgr::newScene<sc_chat>);
}

sc_chat::sc_chat()
    : m_chatLayer(nullptr)
    , m_inputLayer(nullptr)
    , m_dragPanel(nullptr)
    , m_countLabel(nullptr)
    , m_editBox(nullptr)
    , m_elapsed(0.0f)
    , m_pollInFlight(false)
{
}

bool sc_chat::init()
{
    return CCScene::init();
}

sceneState_t sc_chat::GetSceneState()
{
    return SS_Chat;
}

// Without a player record the name is empty.
std::string sc_chat::ownName()
{
    PlayerRecord* record = PlayerRecord::m_ptr;
    return record ? record->getName() : std::string();
}

// A missing record and a missing item both count as 0, which makes on_touch_chat open the purchase
// panel instead of the input box.
int sc_chat::chatItems()
{
    PlayerRecord* record = PlayerRecord::m_ptr;
    Consumable* item = record ? record->getConsumableByType(kChatItem) : nullptr;
    return item ? item->getCount() : 0;
}

void sc_chat::onEnter()
{
    buildChatLayer();
    buildInputLayer();
    if (ShareLayerManager* manager = ShareLayerManager::m_ptr)
    {
        manager->AddLayer(this, SL_MainLabel, CCPoint(0.0f, 0.0f), 0);
    }
    // Set together with the first request, so that the timed poll cannot send another before this
    // one is settled.
    m_pollInFlight = true;
    Client::getInstance()->request_chat_list();
    SceneBase::onEnter();
    LoadingLayer::show(kLoadingWithCover, kLoadingDefaultSeconds);
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kChatsIndex, message_selector(sc_chat::on_recv_get_list));
    bus->addObserver(this, ReplyEvent::kChatsCreate, message_selector(sc_chat::on_recv_chat));
    bus->addObserver(this, ReplyEvent::kStoresCreate, message_selector(sc_chat::on_recv_buy_item));
    // A failed connection brings no list reply; this observer clears the flag in its place, or
    // polling would stop for good.
    bus->addObserver(this, GameEvent::kAccountHostFailure, message_selector(sc_chat::on_poll_failed));
}

void sc_chat::buildChatLayer()
{
    m_chatLayer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kChatLayout));
    addChild(m_chatLayer);
    const float extra = ViewHelper::extraHeight();
    m_dragPanel = widgetOf<UIDragPanel>(m_chatLayer, kDragPanel);
    m_dragPanel->setDirection(DRAGPANEL_DIR_VERTICAL);
    m_dragPanel->setBounceEnabled(true);
    // The panel and the background behind it grow by the same extra height: with 100 extra they
    // are 680 and 820 high.
    m_dragPanel->setSize(CCSize(kPanelWidth, extra + kPanelHeight));
    widgetOf<UIImageView>(m_chatLayer, kBackImage)->setSize(CCSize(kBackWidth, extra + kBackHeight));
    // The index m_rows passes back is a position in m_lines.lines() and in m_lineTops, so the two
    // have to stay in step with the bands given to setRows.
    m_rows.attach(m_dragPanel, [this](size_t index) { return buildLine(index); });
    UIButton* buy = widgetOf<UIButton>(m_chatLayer, kCountButton);
    buy->setReleaseListener(this, callfuncO_selector(sc_chat::on_touch_buy));
    buy->setPressedActionEnabled(true);
    ViewHelper::attachTo(widgetOf<UIImageView>(m_chatLayer, kTopImage), ViewHelper::kAttachTop);
    UILabel* title = widgetOf<UILabel>(m_chatLayer, kTitleLabel);
    title->setFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(title);
    m_countLabel = widgetOf<UILabel>(m_chatLayer, kCountLabel);
    m_countLabel->setFontName(GameFont::kBody);
    // Needs m_countLabel, so it follows the lookup above.
    UpDateChatNumber();
    styleTitle(widgetOf<UIButton>(m_chatLayer, kChatButton));
}

void sc_chat::buildInputLayer()
{
    m_inputLayer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kInputLayout));
    addChild(m_inputLayer);
    m_inputLayer->setTouchPriority(kInputLayerPriority);
    UITextField* field = widgetOf<UITextField>(m_inputLayer, kInputField);
    field->setMaxLength(kFieldLength);
    field->setMaxLengthEnabled(true);
    // The box has to exist before showInput below, which switches its touches.
    makeEditBox();
    styleTitle(widgetOf<UIButton>(m_inputLayer, kCancelButton));
    styleTitle(widgetOf<UIButton>(m_inputLayer, kSendButton));
    showInput(false);
}

void sc_chat::makeEditBox()
{
    const std::string background = ResManager::GetSingletonPtr()->GetImagePath(kEditBoxImage);
    CCScale9Sprite* frame = CCScale9Sprite::create(background.c_str());
    MissingResource::require(frame != nullptr, background, "the image could not be loaded");
    m_editBox = CCEditBox::create(kEditBoxSize, frame);
    m_editBox->setFont(GameFont::kBody, kEditBoxFontSize);
    m_editBox->setPlaceHolder(Helper::textOf(kPlaceholderKey));
    m_editBox->setPlaceholderFontColor(kWhite);
    m_editBox->SetHidePlaceHolder(true);
    m_editBox->setReturnType(kKeyboardReturnTypeDone);
    // At -1 the box is served before its layer, whose priority is 1.
    m_editBox->setTouchPriority(kEditBoxPriority);
    m_editBox->setPosition(kEditBoxPosition);
    m_inputLayer->addChild(m_editBox);
    m_editBox->setMaxLength(kMostCharacters);
    // The alignment is skipped when the box has no label to draw with.
    if (CCLabelTTF* label = m_editBox->getRender())
    {
        label->setDimensions(kEditBoxTextArea);
        label->setHorizontalAlignment(kCCTextAlignmentLeft);
        // The text area is as high as the box: text at its top would touch the box's border.
        label->setVerticalAlignment(kCCVerticalTextAlignmentCenter);
    }
    m_editBox->SetLabelOffSet(kEditBoxTextShift, 0.0f);
}

// Lets either the list or the input box take touches, never both. The edit box has a touch
// priority of its own, so it is switched separately from its layer.
void sc_chat::showInput(bool shown)
{
    m_chatLayer->setTouchEnabled(!shown);
    m_inputLayer->SetVisible(shown);
    m_editBox->setTouchEnabled(shown);
}

// Reads both layers, so it may run only after onEnter has built them.
void sc_chat::MapTouchKey()
{
    m_chatLayer->MapRelease(kChatButton, callfuncO_selector(sc_chat::on_touch_chat), this);
    m_inputLayer->MapRelease(kCancelButton, callfuncO_selector(sc_chat::on_touch_cancle), this);
    m_inputLayer->MapRelease(kSendButton, callfuncO_selector(sc_chat::on_touch_send), this);
}

void sc_chat::UpdateScene(float dt)
{
    m_rows.refresh();
    m_elapsed += dt;
    // While the highest id is 0 there is no line to ask after, so no poll goes out. The time still
    // adds up, so the first poll may follow right after the first lines arrive.
    if (m_lines.highestId() != 0 && m_elapsed >= kPollSeconds)
    {
        // Reset even if requestNewerLines finds a request still out; the next try then comes a
        // full interval later.
        m_elapsed = 0.0f;
        requestNewerLines();
    }
}

// Sends the highest id held, so that the server can answer with what came after it. The flag is
// cleared by the list reply and by the error handlers.
void sc_chat::requestNewerLines()
{
    if (m_pollInFlight)
    {
        return;
    }
    m_pollInFlight = true;
    Client::getInstance()->request_chat_list(m_lines.highestId());
}

void sc_chat::on_recv_get_list(void* msg)
{
    LoadingLayer::close();
    // Cleared before the reply is checked, so that an unreadable one does not stop later polls.
    m_pollInFlight = false;
    const game::m_chats_index* reply = replyOf<game::m_chats_index>(msg);
    if (!reply)
    {
        return;
    }
    // The list is laid out again only when take reports a change: ShowChatList moves a scrolling
    // view back to the newest line, which would disturb a player reading older ones.
    if (m_lines.take(reply->chats(), ownName()))
    {
        ShowChatList();
    }
}

void sc_chat::on_poll_failed(void*)
{
    m_pollInFlight = false;
}

// An error may stand in for the list reply, so the flag is released before the base class deals
// with the message.
void sc_chat::onRecvErrorMsg(void* msg)
{
    m_pollInFlight = false;
    SceneBase::onRecvErrorMsg(msg);
}

void sc_chat::onRecvNetError(void* msg)
{
    m_pollInFlight = false;
    SceneBase::onRecvNetError(msg);
}

void sc_chat::push_chat(const char* name, const char* text)
{
    // Null pointers become empty strings here, as a std::string must not be built from null.
    m_lines.push(name ? name : "", text ? text : "");
}

// The area height of 0 lets the label grow with its wrapped text, which is what measure reads
// back. The top left anchor makes a position mean the label's top, with the text hanging down from
// it.
UILabel* sc_chat::lineLabel(const char* text, float width)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(kLineFontSize);
    label->setTextAreaSize(CCSize(width, 0.0f));
    label->setTextHorizontalAlignment(kCCTextAlignmentLeft);
    label->setAnchorPoint(CCPoint(0.0f, 1.0f));
    label->setText(text);
    return label;
}

std::string sc_chat::speakerText(const std::string& name)
{
    return CheckedFormat::Text("%s:", {name});
}

float sc_chat::nameColumn(const std::string& speaker)
{
    // Unbounded, the label is as wide as the name on one line.
    const float natural = lineLabel(speaker.c_str(), 0.0f)->getContentSize().width;
    // A name 100.4 wide gives 101 + 8 = 109. One 236 wide would need 244, so it gets 240 and wraps
    // if it must.
    return std::min(kNameWidth, std::ceil(natural) + kNameGap);
}

void sc_chat::measure(ChatLines::Line& line)
{
    // The sizes are kept in the line, so older lines build no trial labels when the list is laid
    // out again.
    if (line.height != ChatLines::kUnmeasured)
    {
        return;
    }
    const std::string speaker = speakerText(line.item.name);
    line.nameWidth = nameColumn(speaker);
    const float name = lineLabel(speaker.c_str(), line.nameWidth)->getContentSize().height;
    // Measured at the width buildLine uses, so both wrap alike: a name column of 109 leaves 492 of
    // the 601 points.
    const float text = lineLabel(line.item.text, kLineWidth - line.nameWidth)->getContentSize().height;
    line.height = text < kBlankTextHeight ? lineLabel(line.item.name, kBlankTextWidth)->getContentSize().height : text;
    // The step to the next line follows the taller of the two labels, rounded down: a name 36 high
    // beside text 72.5 high gives 72.
    line.advance = std::floor(std::max(name, text));
}

// Depends on measure for the name width and on ShowChatList for the top, so the index must come
// from the latest layout.
UIWidget* sc_chat::buildLine(size_t index)
{
    const ChatLines::Line& line = m_lines.lines()[index];
    // The player's own lines are told apart by name alone and drawn in yellow.
    const ccColor3B colour = ownName() == line.item.name ? kYellow : kWhite;
    // The two labels stand in one row so that the line comes and goes as one.
    UIWidget* row = UIWidget::create();
    row->setPosition(CCPoint(kLineInset, m_lineTops[index]));
    UILabel* name = lineLabel(speakerText(line.item.name).c_str(), line.nameWidth);
    UILabel* text = lineLabel(line.item.text, kLineWidth - line.nameWidth);
    // Inside the row, the name starts at 0 and the text where the name column ends, with their
    // tops level.
    text->setPosition(CCPoint(line.nameWidth, 0.0f));
    for (UILabel* label : {name, text})
    {
        label->setColor(colour);
        row->addChild(label);
    }
    m_dragPanel->addChild(row);
    return row;
}

void sc_chat::ShowChatList()
{
    // The old rows go first, since their indices refer to the tops and bands replaced below.
    m_rows.clear();
    const CCSize panel = m_dragPanel->getSize();
    float total = kListTopGap;
    for (ChatLines::Line& line : m_lines.lines())
    {
        measure(line);
        total += line.height + kLineGap;
    }
    const bool scrolls = !m_lines.lines().empty() && total > panel.height;
    m_dragPanel->setInnerContainerSize(scrolls ? CCSize(panel.width, total) : panel);
    // Heights count upward from the container's foot, so the first line starts from the full
    // height and the cursor moves down from there. The size is read back because it is either the
    // total or the panel's own.
    float cursor = m_dragPanel->getInnerContainerSize().height;
    m_lineTops.clear();
    std::vector<LazyRows::Band> bands;
    for (const ChatLines::Line& line : m_lines.lines())
    {
        // The top lies one gap under the cursor, and the band reaches down from it by the line's
        // advance.
        const float y = cursor - kLineGap;
        m_lineTops.push_back(y);
        bands.push_back(LazyRows::Band{y - line.advance, y});
        cursor -= line.advance;
    }
    // Twenty lines with height and advance 36 in a panel 580 high give a total of 90 + 20 * 46 =
    // 1010. The last top is 1010 - 19 * 36 - 10 = 316 and its bottom 280. The smaller of 280 and
    // 1010 - 580 = 430 is 280, so the container moves down by 280 and the newest line rests on the
    // panel's foot.
    if (scrolls)
    {
        // The height counts a gap under every line while the lines follow each other without
        // one, so the container's foot lies below the newest line: the view rests on that line,
        // or nothing would show.
        m_dragPanel->getInnerContainer()->setPosition(CCPoint(0.0f, -std::min(bands.back().bottom, total - panel.height)));
    }
    // The bands are moved away, so this comes after bands.back() has been read.
    m_rows.setRows(std::move(bands));
}

void sc_chat::UpDateChatNumber()
{
    m_countLabel->setText(std::to_string(chatItems()).c_str());
}

void sc_chat::on_touch_chat(CCObject*)
{
    PlayMusicMgr::playClick();
    // The input box opens only while an item is left; otherwise the tap leads to the purchase
    // panel.
    if (chatItems() > 0)
    {
        showInput(true);
        return;
    }
    on_touch_buy(nullptr);
}

void sc_chat::on_touch_buy(CCObject*)
{
    BuyBulkLayer* panel = createNode<BuyBulkLayer>();
    if (!panel)
    {
        return;
    }
    panel->setBuyInfo(kChatItem, kChatItemPrice, BuyBulkLayer::kShopItem);
    CCDirector::sharedDirector()->getRunningScene()->addChild(panel, kBuyPanelZOrder);
}

void sc_chat::on_touch_cancle(CCObject*)
{
    PlayMusicMgr::playClick();
    // Emptied on closing, so the box does not reopen with old text. Sending closes it through here
    // as well.
    m_editBox->setText("");
    showInput(false);
}

void sc_chat::on_touch_send(CCObject*)
{
    PlayMusicMgr::playClick();
    // Copied into a string first, because on_touch_cancle below empties the box before the text is
    // sent.
    const std::string text = m_editBox->getText() ? m_editBox->getText() : "";
    // Only a text with no characters at all is refused; the input box stays open behind the note.
    if (text.empty())
    {
        MessageLayer::show(Helper::textOf(kEmptyTextKey), MessageLayer::kTypeClose);
        return;
    }
    on_touch_cancle(nullptr);
    Client::getInstance()->request_chat(text.c_str());
    // The line is shown without waiting for the server. The count below still includes its item,
    // which on_recv_chat takes off later.
    push_chat(ownName().c_str(), text.c_str());
    ShowChatList();
    UpDateChatNumber();
}

void sc_chat::on_recv_chat(void* msg)
{
    // A line the server did not take costs nothing.
    const game::m_chats_create* reply = replyOf<game::m_chats_create>(msg);
    if (!reply || reply->ok() != 1)
    {
        return;
    }
    PlayerRecord* record = PlayerRecord::m_ptr;
    Consumable* item = record ? record->getConsumableByType(kChatItem) : nullptr;
    if (!item)
    {
        return;
    }
    item->setCount(item->getCount() - 1);
    // Written from the item in hand and never below 0.
    m_countLabel->setText(std::to_string(std::max(item->getCount(), 0)).c_str());
    if (item->getCount() <= 0)
    {
        // Removal comes last because the item must not be read after it. With one left, the count
        // becomes 0, the label shows 0 and the item goes, after which chatItems also returns 0.
        record->removeConsumable(item);
    }
}

// Adds nothing to the record itself: the shared player display and the count are just refreshed
// from what is held by then.
void sc_chat::on_recv_buy_item(void*)
{
    MessageLayer::show(Helper::textOf(kBoughtKey), MessageLayer::kTypeClose);
    if (ShareLayerManager* manager = ShareLayerManager::m_ptr)
    {
        manager->setSelfInfo();
    }
    UpDateChatNumber();
}
