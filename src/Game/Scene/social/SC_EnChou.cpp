/*
 * Shows the friends page and, on the same list panel, the player search. Both sources end in
 * showRows: the friend list kept in DataContainer by way of showFried, and a search reply by way
 * of onRecvSearch. showRows stores plain records, and buildRow turns one of them into widgets when
 * m_rows asks for it. A button's tag is its row index, which the touch handlers use to look the
 * player up in DataContainer, so rows must keep the order of the list they stand for. buildPage
 * has to run before a reply is handled, since the handlers fill the list panel.
 */
#include "Game/Scene/social/SC_EnChou.h"

#include <algorithm>
#include <vector>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/Sendchat.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "XiaoXi.json";
const char kListPanel[] = "XiaoXi_Drag";
const char kTitleTab[] = "btn_XiTong";
const char kRewardTab[] = "btn_LingJiang";
const char kGuestbookTab[] = "btn_LiuYan";
const char kSearchHolder[] = "XiaoXi_Write";

const char kBackground[] = "BG2.png";
const char kHeader[] = "Gy120.png";
// Used as a position and, for the background, also as the anchor at its lower left corner.
const CCPoint kOrigin(0.0f, 0.0f);
const CCPoint kHeaderAnchor(0.0f, 0.5f);
const CCPoint kHeaderPosition(0.0f, 776.0f);
constexpr int kTabBarZOrder = 2;
constexpr int kPlayerBoardZOrder = 0;

constexpr float kListWidth = 620.0f;
constexpr float kListHeight = 520.0f;
constexpr float kListSlack = 5.0f;
constexpr float kListEndGap = 10.0f;

const char kPlainImage[] = "Gy124.png";
const char kChosenImage[] = "Gy125.png";
const char kBarPressedImage[] = "Gy128.png";
constexpr float kTitleSize = 25.0f;
const CCSize kTitleButtonSize(128.0f, 55.0f);
constexpr float kTitleRise = 23.0f;
const CCSize kRowButtonSize(116.0f, 50.0f);
const CCSize kFindButtonSize(116.0f, 55.0f);
constexpr float kAddButtonX = 230.0f;
const CCPoint kFindButtonPosition(230.0f, 236.0f);

const char kSearchBoxImage[] = "Gy62.png";
const ccColor3B kSearchTextColour = {253, 252, 223};
constexpr int kSearchBoxPriority = -1;
constexpr int kSearchFontSize = 24;
const CCPoint kSearchBoxPosition(159.0f, 684.0f);
const CCPoint kSearchLabelOffset(10.0f, 0.0f);
constexpr float kSearchBoxTaller = 5.0f;

const char kRowImage[] = "Cg008.png";
const char kLevelMark[] = "Cg0012.png";
constexpr float kRowX = 310.0f;
// The name starts where a 300-wide box at -100 would, but ends short of the level at the
// row's middle, so that a long name wraps instead of running under the level.
const CCSize kNameArea(220.0f, 120.0f);
// Around -140 a width of 220 spans -250 to -30, which leaves 30 before the level's centre at 0.
// The box of 300 at -100 would have run on to 50.
const CCPoint kNamePosition(-140.0f, 0.0f);
const ccColor3B kRowTextColour = {0, 0, 0};
constexpr int kNameFontSize = 20;
constexpr int kLevelFontSize = 25;
const CCPoint kInvitePosition(220.0f, 0.0f);
// With buttons 50 high, centres 27 above and below the middle leave a gap of 4 between the two.
const CCPoint kWritePosition(220.0f, 27.0f);
const CCPoint kDropPosition(220.0f, -27.0f);
constexpr int kCaptionZOrder = 1;
const char kInviteName[] = "invite";
// Names a test finds the rows and their buttons by.
const char kRowName[] = "list_row";
const char kRowButtonName[] = "btn_row";

const char kPageTitleKey[] = "A278";
const char kRewardTabKey[] = "A279";
const char kGuestbookTabKey[] = "A280";
const char kAddKey[] = "A281";
const char kBackKey[] = "A57";
const char kSearchTitleKey[] = "A288";
const char kDoneKey[] = "A397";
const char kFullKey[] = "A486";
const char kSearchHintKey[] = "A492";
const char kDropKey[] = "A593";
const char kWriteKey[] = "A624";
const char kFindKey[] = "A732";

constexpr int kPlainMessage = 0;

const char* textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

// An image that cannot be loaded is passed over, and the page goes on without it.
void addSprite(CCNode* parent, const char* image, const CCPoint& anchor, const CCPoint& at, bool atTop)
{
    CCSprite* sprite = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(image));
    if (!sprite)
    {
        return;
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite);
    if (atTop)
    {
        ViewHelper::attachTo(sprite, ViewHelper::kAttachTop);
    }
}

// The index becomes the tag that taggedIndex reads back in the touch handlers. Normal and pressed
// state share one image here; the invite button replaces the pressed one afterwards.
UIButton* makeRowButton(int index)
{
    UIButton* button = UIButton::create();
    button->loadTextures(ResManager::GetSingletonPtr()->GetImagePath(kPlainImage),
                         ResManager::GetSingletonPtr()->GetImagePath(kPlainImage), "");
    button->setScale9Enabled(true);
    button->setSize(kRowButtonSize);
    button->setTouchEnabled(true);
    button->setTag(index);
    button->setName(kRowButtonName);
    return button;
}

// The two buttons of a friend row carry no title of their own; their words are labels made here
// and laid over them.
UILabel* makeCaption(const char* key, const CCPoint& at)
{
    UILabel* caption = UILabel::create();
    caption->setFontName(GameFont::kHeading);
    caption->setFontSize(static_cast<int>(kTitleSize));
    caption->setText(textOf(key));
    caption->setPosition(at);
    ViewHelper::addTextBorder(caption);
    return caption;
}

// The row index a button's tag names, or -1 for a tag outside the list.
int taggedIndex(CCObject* sender, size_t rows)
{
    UIWidget* button = dynamic_cast<UIWidget*>(sender);
    const int tag = button ? button->getTag() : -1;
    // With 3 rows the tags 0 to 2 pass and 3 gives -1; an empty list turns every tag into -1. The
    // check matters because the list may have changed since the row was built.
    return tag >= 0 && static_cast<size_t>(tag) < rows ? tag : -1;
}

} // namespace

// Lists the widgets that buildPage, InitFrame and makeSearchBox look up by name; the declared
// types match the ones they ask for.
LayoutDeclaration SC_EnChou::layoutDeclaration()
{
    return LayoutDeclaration{"SC_EnChou",
                             kLayout,
                             {{kListPanel, "UIDragPanel"},
                              {kTitleTab, "UIButton"},
                              {kRewardTab, "UIButton"},
                              {kGuestbookTab, "UIButton"},
                              {kSearchHolder, "UIImageView"}}};
}

// Must run before SceneMgr is asked for SS_EnChou, as it gives the manager the means to create
// this scene.
void SC_EnChou::Register()
{
    SceneMgr::setSceneMaker(SS_EnChou, &SceneMgr::newScene<SC_EnChou>);
}

SC_EnChou::SC_EnChou()
    : m_layer(nullptr)
    , m_listPanel(nullptr)
    , m_searchBox(nullptr)
    , m_titleButton(nullptr)
    , m_hiddenTabs{nullptr, nullptr}
    , m_addButton(nullptr)
    , m_findButton(nullptr)
    , m_mode(Mode::kFriends)
    , m_rowsMode(Mode::kFriends)
{
}

SC_EnChou::~SC_EnChou() = default;

bool SC_EnChou::init()
{
    return true;
}

sceneState_t SC_EnChou::GetSceneState()
{
    return SS_EnChou;
}

// Gives m_rows its turn on each update; it holds the callback to buildRow.
void SC_EnChou::UpdateScene(float)
{
    m_rows.refresh();
}

void SC_EnChou::MapTouchKey()
{
}

// The page is built once, but the friend list is requested on every entry, so changes made
// elsewhere show up on return.
void SC_EnChou::onEnter()
{
    buildPage();
    Client::getInstance()->request_relations();
    // The tab bar is added on each entry, whereas the player board is added once, in buildPage.
    // Without a manager the page works without either.
    if (ShareLayerManager* manager = ShareLayerManager::m_ptr)
    {
        manager->AddLayer(this, SL_MainLabel, kOrigin, kTabBarZOrder);
    }
    SceneBase::onEnter();
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kRelationsIndex, message_selector(SC_EnChou::onRecvRelations));
    bus->addObserver(this, ReplyEvent::kRelationsSearch, message_selector(SC_EnChou::onRecvSearch));
}

// A set m_layer means the page is there already. Building twice would add the sprites again and
// repeat the position shift in InitFrame.
void SC_EnChou::buildPage()
{
    if (m_layer)
    {
        return;
    }
    addSprite(this, kBackground, kOrigin, kOrigin, false);
    addSprite(this, kHeader, kHeaderAnchor, kHeaderPosition, true);
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    if (manager)
    {
        manager->AddLayer(this, SL_SelfInfoBoard, kOrigin, kPlayerBoardZOrder);
        ViewHelper::attachTo(manager->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_listPanel = widgetOf<UIDragPanel>(m_layer, kListPanel);
    m_listPanel->setDirection(DRAGPANEL_DIR_VERTICAL);
    // The callback captures this scene and reads m_rowRecords by index, so a row must not be asked
    // for beyond the records last stored.
    m_rows.attach(m_listPanel, [this](size_t index) { return buildRow(index); });
    m_note.attach(m_listPanel);
    addChild(m_layer);
    InitFrame();
}

// Sets text, size and border but not the font, which the caller chooses. It is called again
// whenever a button changes its caption.
void SC_EnChou::styleTitle(UIButton* button, const char* key)
{
    button->setTitleText(textOf(key));
    button->setTitleFontSize(kTitleSize);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

// Sets up the widgets of the layout and adds the ones made in code. The tabs must be looked up
// before makeBarButton is called, because it hangs its buttons on the parent of m_hiddenTabs[1].
void SC_EnChou::InitFrame()
{
    m_rows.clear();
    m_listPanel->setSize(CCSize(kListWidth, kListHeight + ViewHelper::extraHeight()));

    m_titleButton = widgetOf<UIButton>(m_layer, kTitleTab);
    // This tab serves as the page heading, so it takes no touches.
    m_titleButton->setTouchEnabled(false);
    m_titleButton->setTitleFontName(GameFont::kHeading);
    m_titleButton->loadTextureNormal(ResManager::GetSingletonPtr()->GetImagePath(kChosenImage));
    m_titleButton->setScale9Enabled(true);
    m_titleButton->setSize(kTitleButtonSize);
    const CCPoint at = m_titleButton->getPosition();
    // Raised relative to the layout's position, so this may run only once for a layout.
    m_titleButton->setPosition(CCPoint(at.x, at.y + kTitleRise));
    styleTitle(m_titleButton, kPageTitleKey);
    ViewHelper::attachTo(m_titleButton, ViewHelper::kAttachTop);

    const char* const tabs[] = {kRewardTab, kGuestbookTab};
    const char* const titles[] = {kRewardTabKey, kGuestbookTabKey};
    // Neither tab is shown on this page. The second still serves as a guide: its height places the
    // add button, and its parent takes the bar buttons.
    for (int i = 0; i < 2; ++i)
    {
        m_hiddenTabs[i] = widgetOf<UIButton>(m_layer, tabs[i]);
        m_hiddenTabs[i]->setVisible(false);
        m_hiddenTabs[i]->setTouchEnabled(false);
        m_hiddenTabs[i]->setTitleFontName(GameFont::kBody);
        m_hiddenTabs[i]->setTitleText(textOf(titles[i]));
        m_hiddenTabs[i]->setTitleFontSize(kTitleSize);
    }

    // Level with the page title, so that both lie on the header band and the list starts below them.
    const float tabY = m_hiddenTabs[1]->getPosition().y;
    m_addButton = makeBarButton(kAddKey, CCPoint(kAddButtonX, tabY + kTitleRise), kRowButtonSize.height,
                                callfuncO_selector(SC_EnChou::OnTouchAdd));
    m_addButton->setTouchEnabled(true);
    makeSearchBox();
    m_findButton = makeBarButton(kFindKey, kFindButtonPosition, kFindButtonSize.height,
                                 callfuncO_selector(SC_EnChou::OnTouchFind));
    // Hidden and untouchable until OnTouchAdd opens the search through showSearchControls.
    m_findButton->setTouchEnabled(false);
    m_findButton->setVisible(false);
}

// Only the height varies; the width is that of a row button. The position counts in the space of
// the tabs' parent, where the button is added.
UIButton* SC_EnChou::makeBarButton(const char* key, const CCPoint& at, float height, SEL_CallFuncO handler)
{
    UIButton* button = UIButton::create();
    button->loadTextures(ResManager::GetSingletonPtr()->GetImagePath(kPlainImage),
                         ResManager::GetSingletonPtr()->GetImagePath(kBarPressedImage), "");
    button->setScale9Enabled(true);
    button->setSize(CCSize(kRowButtonSize.width, height));
    button->setTitleFontName(GameFont::kHeading);
    button->setPosition(at);
    button->setReleaseListener(this, handler);
    m_hiddenTabs[1]->getParent()->addChild(button);
    styleTitle(button, key);
    ViewHelper::attachTo(button, ViewHelper::kAttachTop);
    return button;
}

// The layout's image only lends its size and is then hidden. The edit box is a child of the scene,
// not of the layout, and so has a position of its own.
void SC_EnChou::makeSearchBox()
{
    UIWidget* holder = widgetOf<UIImageView>(m_layer, kSearchHolder);
    holder->setVisible(false);
    const CCSize size(holder->getSize().width, holder->getSize().height + kSearchBoxTaller);
    const std::string background = ResManager::GetSingletonPtr()->GetImagePath(kSearchBoxImage);
    CCScale9Sprite* frame = CCScale9Sprite::create(background.c_str());
    // Checked before the frame is handed to the edit box, and named by its path so that a failure
    // can be traced to the image.
    MissingResource::require(frame != nullptr, background, "the image could not be loaded");
    m_searchBox = CCEditBox::create(size, frame);
    m_searchBox->setFontColor(kSearchTextColour);
    m_searchBox->setReturnType(kKeyboardReturnTypeDone);
    m_searchBox->setTouchPriority(kSearchBoxPriority);
    m_searchBox->SetHidePlaceHolder(true);
    m_searchBox->setPlaceHolder(CheckedFormat::Text(" %s", {textOf(kSearchHintKey)}).c_str());
    m_searchBox->setVisible(false);
    m_searchBox->setTouchEnabled(false);
    m_searchBox->setFont(GameFont::kBody, kSearchFontSize);
    m_searchBox->SetLabelOffSet(kSearchLabelOffset.x, kSearchLabelOffset.y);
    m_searchBox->setMaxLength(kSearchKeyLength);
    m_searchBox->setPosition(kSearchBoxPosition);
    addChild(m_searchBox);
    ViewHelper::attachTo(m_searchBox, ViewHelper::kAttachTop);
}

// The one way new rows get on the list. The old widgets are cleared before the records are
// replaced, since buildRow reads m_rowRecords and m_rowsMode and the two must describe the same
// list. received may exceed the number of rows, and the note is told both figures.
void SC_EnChou::showRows(std::vector<Row> rows, size_t received, Mode mode)
{
    m_rows.clear();
    m_rowRecords = std::move(rows);
    m_rowsMode = mode;
    m_note.say(m_rowRecords.size(), received);
    // The container ends 10 below the space the rows need and is at least 5 taller than the panel:
    // on a panel 520 high even an empty list gets 525.
    const float height =
        std::max(m_rowRecords.size() * kRowStep + kListEndGap, m_listPanel->getSize().height + kListSlack);
    m_listPanel->setInnerContainerSize(CCSize(m_listPanel->getContentSize().width, height));
    // Read back instead of reusing height, so that the rows are placed by the size the panel
    // really has. buildRow reads the same value.
    const float innerHeight = m_listPanel->getInnerContainerSize().height;
    // The first row's height and the step must agree with the position addItemDital works out, or
    // the list would expect rows where none are drawn.
    m_rows.setEvenRows(m_rowRecords.size(), innerHeight - kFirstRowBelowTop, kRowStep);
}

void SC_EnChou::showFried()
{
    const std::vector<relationsUses>& friends = DataContainer::getInstance()->getRelationsUser().users;
    // Limits the list to what can be laid out at this step; friends beyond that get no row but
    // still count in the note.
    const size_t shown = std::min(friends.size(), LazyRows::mostRows(kRowStep));
    std::vector<Row> rows;
    rows.reserve(shown);
    for (size_t i = 0; i < shown; ++i)
    {
        // Copied from the front without gaps, so row 4 is friend 4, which onTouchLiuYan and
        // onTouchAbandon depend on.
        rows.push_back(Row{friends[i].name, friends[i].level, false});
    }
    showRows(std::move(rows), friends.size(), Mode::kFriends);
}

// The message itself is not read: the rows come from the list in DataContainer.
void SC_EnChou::onRecvRelations(void*)
{
    showFried();
}

void SC_EnChou::onRecvSearch(void* msg)
{
    const game::m_relations_search* reply = replyOf<game::m_relations_search>(msg);
    // Without a reply of the expected type the current list stays as it is.
    if (!reply)
    {
        return;
    }
    const size_t received = static_cast<size_t>(reply->users_size());
    const size_t shown = std::min(received, LazyRows::mostRows(kRowStep));
    std::vector<Row> rows;
    rows.reserve(shown);
    for (size_t i = 0; i < shown; ++i)
    {
        const game::Relation& user = reply->users(static_cast<int>(i));
        // Each result starts as not invited, so a new search offers the invite button again.
        rows.push_back(Row{user.name(), user.level(), false});
    }
    showRows(std::move(rows), received, Mode::kSearch);
}

UIWidget* SC_EnChou::buildRow(size_t index)
{
    const Row& record = m_rowRecords[index];
    const float innerHeight = m_listPanel->getInnerContainerSize().height;
    UIImageView* row = addItemDital(record.name, record.level, static_cast<int>(index), m_rowsMode, innerHeight);
    // The widget is made from scratch and its button starts visible, so an invitation sent earlier
    // has to be applied again from the record.
    if (record.invited)
    {
        if (UIWidget* invite = row->getChildByName(kInviteName))
        {
            invite->setVisible(false);
        }
    }
    return row;
}

// Makes one row and adds it to the list panel itself, so the caller must not add it again. Heights
// count from the bottom: row 0 lies kFirstRowBelowTop under the top of the container, and each
// further row kRowStep lower.
UIImageView* SC_EnChou::addItemDital(const std::string& name, int level, int index, Mode mode, float innerHeight)
{
    UIImageView* row = UIImageView::create();
    row->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kRowImage));
    row->setName(kRowName);
    row->setPosition(CCPoint(kRowX, innerHeight - kFirstRowBelowTop - kRowStep * index));
    m_listPanel->addChild(row);

    UILabel* nameLabel = UILabel::create();
    nameLabel->setTextAreaSize(kNameArea);
    nameLabel->setTextVerticalAlignment(kCCVerticalTextAlignmentCenter);
    nameLabel->setTextHorizontalAlignment(kCCTextAlignmentLeft);
    nameLabel->setColor(kRowTextColour);
    nameLabel->setPosition(kNamePosition);
    nameLabel->setFontName(GameFont::kBody);
    nameLabel->setFontSize(kNameFontSize);
    nameLabel->setText(name.c_str());
    row->addChild(nameLabel);

    UILabel* levelLabel = UILabel::create();
    levelLabel->setColor(kRowTextColour);
    levelLabel->setText(std::to_string(level).c_str());
    levelLabel->setFontName(GameFont::kBody);
    levelLabel->setFontSize(kLevelFontSize);
    levelLabel->setPosition(kOrigin);
    row->addChild(levelLabel);

    UIImageView* mark = UIImageView::create();
    mark->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kLevelMark));
    // The level stands at x 0, so the mark's centre lands one mark width to the right: a mark 40
    // wide goes to 40.
    mark->setPosition(CCPoint(levelLabel->getPosition().x + mark->getContentSize().width, 0.0f));
    row->addChild(mark);

    if (mode == Mode::kSearch)
    {
        UIButton* invite = makeRowButton(index);
        invite->loadTexturePressed(ResManager::GetSingletonPtr()->GetImagePath(kChosenImage));
        invite->setPosition(kInvitePosition);
        invite->setTitleFontName(GameFont::kHeading);
        styleTitle(invite, kSearchTitleKey);
        invite->setReleaseListener(this, callfuncO_selector(SC_EnChou::OnTouchYaoQing));
        // buildRow finds the button by this name to hide it for a player already invited.
        invite->setName(kInviteName);
        row->addChild(invite);
        return row;
    }
    UIButton* write = makeRowButton(index);
    write->setPosition(kWritePosition);
    write->setReleaseListener(this, callfuncO_selector(SC_EnChou::onTouchLiuYan));
    UIButton* drop = makeRowButton(index);
    drop->setPosition(kDropPosition);
    drop->setReleaseListener(this, callfuncO_selector(SC_EnChou::onTouchAbandon));
    UILabel* dropCaption = makeCaption(kDropKey, kDropPosition);
    // This caption is added before its button and needs the higher order to lie on top of it; the
    // other caption is added after its button and needs none.
    dropCaption->setZOrder(kCaptionZOrder);
    row->addChild(dropCaption);
    row->addChild(drop);
    row->addChild(write);
    row->addChild(makeCaption(kWriteKey, kWritePosition));
    return row;
}

// Visibility and touch change together, so a hidden control cannot take a touch. The two unused
// tabs are kept off in either case.
void SC_EnChou::showSearchControls(bool shown)
{
    for (UIButton* tab : m_hiddenTabs)
    {
        tab->setVisible(false);
        tab->setTouchEnabled(false);
    }
    m_findButton->setVisible(shown);
    m_findButton->setTouchEnabled(shown);
    m_searchBox->setVisible(shown);
    m_searchBox->setTouchEnabled(shown);
}

// Turns the page into the search: the list is emptied, the search controls appear, and the same
// button now leads back. m_mode changes here at once, while m_rowsMode follows only when showRows
// brings rows of the new kind.
void SC_EnChou::OnTouchAdd(CCObject*)
{
    PlayMusicMgr::playClick();
    m_mode = Mode::kSearch;
    m_rows.clear();
    m_note.say(0, 0);
    styleTitle(m_titleButton, kSearchTitleKey);
    m_titleButton->loadTextureNormal(ResManager::GetSingletonPtr()->GetImagePath(kChosenImage));
    showSearchControls(true);
    styleTitle(m_addButton, kBackKey);
    m_addButton->setReleaseListener(this, callfuncO_selector(SC_EnChou::OnTouchBack));
    m_searchBox->setText("");
    Client::getInstance()->request_relations_search("");
}

// Sends the text as typed; the present rows stay until onRecvSearch replaces them.
void SC_EnChou::OnTouchFind(CCObject*)
{
    PlayMusicMgr::playClick();
    Client::getInstance()->request_relations_search(m_searchBox->getText());
}

// Shows the friends from the stored list without a new request, and gives the button its add
// caption and handler back.
void SC_EnChou::OnTouchBack(CCObject*)
{
    PlayMusicMgr::playClick();
    m_mode = Mode::kFriends;
    m_titleButton->loadTextureNormal(ResManager::GetSingletonPtr()->GetImagePath(kChosenImage));
    showFried();
    styleTitle(m_addButton, kAddKey);
    m_addButton->setReleaseListener(this, callfuncO_selector(SC_EnChou::OnTouchAdd));
    showSearchControls(false);
}

void SC_EnChou::onTouchLiuYan(CCObject* sender)
{
    PlayMusicMgr::playClick();
    const std::vector<relationsUses>& friends = DataContainer::getInstance()->getRelationsUser().users;
    // The tag is checked against the friend list as it is now, not against the rows, since the id
    // and the name are taken from there.
    const int index = taggedIndex(sender, friends.size());
    Sendchat* dialog = Sendchat::create();
    if (!dialog || index < 0)
    {
        return;
    }
    dialog->SetPlayerID(friends[index].id.c_str(), friends[index].name.c_str());
    m_layer->addChild(dialog);
}

// Removes the friend from the stored list at once, without waiting for a reply, and rebuilds the
// rows. The rebuild is needed because the tags are positions: after row 2 is dropped, the former
// row 3 must carry tag 2.
void SC_EnChou::onTouchAbandon(CCObject* sender)
{
    PlayMusicMgr::playClick();
    DataContainer* state = DataContainer::getInstance();
    const std::vector<relationsUses>& friends = state->getRelationsUser().users;
    const int index = taggedIndex(sender, friends.size());
    if (index < 0)
    {
        return;
    }
    // Has to come before the removal: friends refers to the stored list, where the same index
    // names someone else afterwards.
    Client::getInstance()->request_relations_abandon(friends[index].id.c_str());
    MessageLayer::show(textOf(kDoneKey), kPlainMessage);
    state->RemoverelationsDatabyindex(index);
    showFried();
}

void SC_EnChou::OnTouchYaoQing(CCObject* sender)
{
    PlayMusicMgr::playClick();
    DataContainer* state = DataContainer::getInstance();
    const std::vector<relationsUses> found = state->getAllFriead();
    const int index = taggedIndex(sender, found.size());
    if (index < 0)
    {
        return;
    }
    // Tested before anything changes, so with a full list the button stays and the player can be
    // invited later.
    if (state->getRelationsUser().users.size() >= kMostFriends)
    {
        MessageLayer::show(textOf(kFullKey), kPlainMessage);
        return;
    }
    // The cast holds because this handler is set only on the buttons made for search rows.
    UIButton* button = static_cast<UIButton*>(sender);
    button->setVisible(false);
    // Hiding the button affects just this widget; the record carries the fact over to a row that
    // buildRow makes again.
    if (m_rowsMode == Mode::kSearch && static_cast<size_t>(index) < m_rowRecords.size())
    {
        m_rowRecords[index].invited = true;
    }
    Client::getInstance()->request_relations_add(found[index].id.c_str());
    MessageLayer::show(textOf(kDoneKey), kPlainMessage);
}
