/*
 * Runs the book scene from the list of fragment groups to the outcome of a fight. The first
 * onEnter builds the layers, and addSkill_Item turns the pskill_data store into pages, bar icons
 * and items. A touched item sends a request, and the reply handler goes on from there: it shows
 * rewards, or pushes the opponents' scene. A fight's reply reaches set_state_by_fight_back, which
 * puts one of two panels over a blocker. The touched index, the missing ids and the opponents stay
 * in members between these steps, and the fight observers come off before another scene is pushed.
 */
#include "Game/Scene/fragments/sc_experience.h"

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Layer/crusade/ZhengTaoLayer.h"
#include "Game/Layer/fragments/part_skill_item_layer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/rows/cPartSkillItem.h"
#include "Game/Record/rows/cSkillItem.h"
#include "Game/Record/lists/fight_pskill_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "Game/Record/lists/pskill_vitem.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/PresentLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/fragments/sc_Loading.h"
#include "Game/Scene/fragments/sc_fight_pskill.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "experience.json";
const char kScrollView[] = "exp_scroll_view";
const char kIconBar[] = "dp_up_icon";
const char kTopBoard[] = "top_board";
const char kWinLayout[] = "fight_pskill_result_get.json";
const char kFailureLayout[] = "fight_pskill_result_failed.json";
const char kCloseButton[] = "close_btn";
const char kSkillCloseButton[] = "skillclsoeBtn";
const char kShareButton[] = "share_btn";
const char kRefightButton[] = "re_fight_btn";
const char kFailureTitle[] = "title";
const char kFailureText[] = "info_text_area";
const char kInfo[] = "info";
const char kFragmentName[] = "pskill_name";
const char kSkillDescription[] = "pskill_des";
const char kOwned[] = "pskill_own";
const char kFragmentImage[] = "pskill_img";
const char kSkillBox[] = "pskill_box";

const char kBackground[] = "BG2.png";
const char kPageIcon[] = "CZ3.png";
const char kCrusadeIcon[] = "DZTF23.png";
const char kFailureTitleImage[] = "CZ23.png";
const char kShareKey[] = "A58";
const char kWonKey[] = "D115";
const char kLostKey[] = "D147";
const char kGoneKey[] = "D146";
const char kFragmentKey[] = "D117";
const char kOwnedKey[] = "D124";
const char kNoPurchaseKey[] = "A498";
const char kBookTitleKey[] = "AB_19";
const char kEmptyBookKey[] = "DB_NONE";

constexpr int kLoadingWithCover = 1;
constexpr int kBackgroundZOrder = -2;
constexpr float kLayerY = 100.0f;
constexpr float kShareTitleSize = 30.0f;
constexpr int kIconZOrder = 3;
constexpr float kIconSpacing = 130.0f;
constexpr float kFirstIconX = 70.0f;
constexpr float kIconY = 60.0f;
constexpr float kIconSlotWidth = 134.0f;
constexpr float kIconBarHeight = 120.0f;
constexpr float kPageViewHeightCut = 174.0f;
constexpr float kPageWidth = 640.0f;
constexpr float kPageHeight = 660.0f;
constexpr float kItemSpacing = 150.0f;
constexpr float kFirstItemX = -200.0f;
constexpr float kFirstRowDrop = 50.0f;
constexpr float kRowSpacing = 320.0f;
constexpr int kItemsPerRow = 4;
constexpr float kCrusadePageY = 100.0f;
constexpr float kBarSlideX = 720.0f;
constexpr float kBarSlidePerPage = 120.0f;
constexpr float kHighlightScale = 1.05f;
constexpr int kFirstPartSkillPicture = 16;
// Step numbers for GuideLayer. The book starts 30, 34 and 39 when it is built, closes 30 and 34
// once opponents arrive and 39 once a skill is compounded. Closing a result panel ends 33 and 38
// and starts 34 and 39 again; 32 and 37 are the steps redrawResultGuide brings back.
constexpr int kGuideBook = 30;
constexpr int kGuideOpponents = 34;
constexpr int kGuideCompound = 39;
constexpr int kGuideOutcome = 33;
constexpr int kGuideAfterOutcome = 38;
constexpr int kGuideFirstResult = 32;
constexpr int kGuideSecondResult = 37;
constexpr int kPanelZOrder = 10;
constexpr int kBlockerZOrder = 9;
constexpr float kEmptyBookTitleSize = 40.0f;
constexpr float kEmptyBookNoteSize = 28.0f;
constexpr float kEmptyBookTitleHeight = 0.65f;

// Returns a string by value, so a c_str() taken straight from the call holds only until the end of
// that full expression.
std::string textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

// Puts the number into the key first and then looks the key up: "CS_%d" with 7 gives the text
// stored under CS_7.
std::string formattedKey(const char* scheme, int number)
{
    return textOf(CheckedFormat::Text(scheme, {number}).c_str());
}

UILabel* pageLine(const char* name, const char* key, float fontSize, const CCPoint& position)
{
    UILabel* line = UILabel::create();
    line->setName(name);
    line->setText(textOf(key).c_str());
    line->setFontName(GameFont::kBody);
    line->setFontSize(fontSize);
    line->setPosition(position);
    return line;
}

void titleButton(LayerBase* panel, const char* name)
{
    UIButton* button = widgetOf<UIButton>(panel, name);
    button->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

} // namespace

// Set by getInstance and cleared by the destructor, so existing() does not hand out a scene that
// is gone.
sc_experience* sc_experience::m_instance = nullptr;

// Lists the widgets buildScreen takes from the layout by name, each with its kind; a lookup
// changed there needs the same change here.
LayoutDeclaration sc_experience::layoutDeclaration()
{
    return {"sc_experience", kLayout, {{kScrollView, "UIScrollView"}, {kIconBar, "UIDragPanel"}, {kTopBoard, "UIImageView"}}};
}

// Creates the scene on the first call and returns that one until its destructor runs; the next
// call then makes a new scene whose screen is not yet built.
sc_experience* sc_experience::getInstance()
{
    if (!m_instance)
    {
        m_instance = createNode<sc_experience>();
    }
    return m_instance;
}

void sc_experience::Register()
{
    SceneMgr::setSceneMaker(SS_Experience, &SceneMgr::instanceScene<sc_experience>);
}

// The null m_winPanel tells onEnter that the screen is still to be built. The highlight starts at
// the first icon's tag, so the first build enlarges that icon, and -1 means that no item or slot
// has been chosen.
sc_experience::sc_experience()
    : m_layer(nullptr)
    , m_iconBar(nullptr)
    , m_highlighted(kFirstIconTag)
    , m_pages(nullptr)
    , m_crusadePage(nullptr)
    , m_group(nullptr)
    , m_itemIndex(-1)
    , m_lastSlot(-1)
    , m_winPanel(nullptr)
    , m_failurePanel(nullptr)
    , m_blocker(nullptr)
{
}

sc_experience::~sc_experience()
{
    // m_items owns the reference from each item's new, so each item gets one release, here or in
    // clearBook.
    for (part_skill_item_layer* item : m_items)
    {
        item->release();
    }
    if (m_instance == this)
    {
        m_instance = nullptr;
    }
}

bool sc_experience::init()
{
    return CCScene::init();
}

sceneState_t sc_experience::GetSceneState()
{
    return SS_Experience;
}

void sc_experience::UpdateScene(float) {}

void sc_experience::MapTouchKey() {}

// Registers the observers on each entry, because the fight observers are taken off before another
// scene is pushed. Only the first entry builds the screen; a return from a pushed scene keeps the
// pages and panels and just restores what the other scene took over.
void sc_experience::onEnter()
{
    SceneBase::onEnter();
    MessageCenter* messages = MessageCenter::getInstance();
    messages->addObserver(this, ReplyEvent::kFragmentsIndex, message_selector(sc_experience::on_recv_to_list));
    messages->addObserver(this, ReplyEvent::kSkillsCreate, message_selector(sc_experience::on_recv_pskill_compound));
    observeFights();
    if (!m_winPanel)
    {
        buildScreen();
        return;
    }
    // The opponents' scene adds the same label layer to itself, so the book asks for it again on
    // its return.
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_MainLabel, CCPointZero, 0);
    }
    // The outcome is set before the fight is played, so a panel can already be open on return. The
    // book beneath it then takes no touches until on_touch_close turns them on again.
    if (m_winPanel->isVisible() || m_failurePanel->isVisible())
    {
        m_layer->setTouchEnabled(false);
    }
    redrawResultGuide();
}

// A fight won from the opponents' screen makes its result, and the result starts its guide
// step, while that screen still runs: the step leaves with it, and the result the fight hands
// back to would stand without the step that points at its close button.
void sc_experience::redrawResultGuide()
{
    // Copied before forceClose, so the restart below uses the step that was current before the
    // close.
    const int step = GuideLayer::m_current_index;
    if (step != kGuideFirstResult && step != kGuideSecondResult)
    {
        return;
    }
    if (GuideLayer* shown = GuideLayer::m_instance)
    {
        // The step already stands on this scene; only a layer under another parent is closed and
        // started anew.
        if (shown->getParent() == this)
        {
            return;
        }
        shown->forceClose();
    }
    GuideLayer::getInstance()->startGuide(step);
}

// The opponents' scene listens for these same three replies. They are kept apart from the other
// two observers so that the book can drop them before a push; otherwise one list reply could reach
// both scenes and make the book push a second opponents' scene.
void sc_experience::observeFights()
{
    MessageCenter* messages = MessageCenter::getInstance();
    messages->addObserver(this, ReplyEvent::kFragmentsCreate, message_selector(sc_experience::on_recv_to_fight));
    messages->addObserver(this, ReplyEvent::kFragmentsList,
                          message_selector(sc_experience::on_recv_get_pskill_figher_list));
    messages->addObserver(this, ReplyEvent::kCombatsNeed, message_selector(sc_experience::onRecvNeedGold));
}

// The next onEnter undoes this through observeFights.
void sc_experience::stopObservingFights()
{
    MessageCenter* messages = MessageCenter::getInstance();
    messages->removeObserver(this, ReplyEvent::kFragmentsCreate);
    messages->removeObserver(this, ReplyEvent::kFragmentsList);
    messages->removeObserver(this, ReplyEvent::kCombatsNeed);
}

// Runs once for each scene object. The order matters: addSkill_Item needs m_layer and m_iconBar,
// and the last attachTo needs the m_pages it creates.
void sc_experience::buildScreen()
{
    // An image that cannot be loaded gives a null sprite, and the scene then goes without a
    // background.
    if (CCSprite* background = CCSprite::create(Helper::imagePath(kBackground)))
    {
        background->setAnchorPoint(CCPointZero);
        addChild(background, kBackgroundZOrder);
    }
    ResManager* resources = ResManager::GetSingletonPtr();
    m_winPanel = new LayerBase(resources->GetJsonPath(kWinLayout));
    bindWinPanel();
    m_failurePanel = new LayerBase(resources->GetJsonPath(kFailureLayout));
    bindFailurePanel();
    m_layer = new LayerBase(resources->GetJsonPath(kLayout));
    addChild(m_layer);
    addChild(m_winPanel, kPanelZOrder);
    addChild(m_failurePanel, kPanelZOrder);
    // The layout's own scroll view is taken out; the UIPageView made in addSkill_Item holds the
    // pages instead.
    UIWidget* scroll = m_layer->GetUIWidget(kScrollView);
    scroll->removeFromParent();
    // Lifts the whole layer by 100. addSkill_Item takes the same kLayerY off the page view's
    // position, so the two uses belong together.
    m_layer->setPositionY(kLayerY);
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_MainLabel, CCPointZero, 0);
    }
    m_iconBar = widgetOf<UIDragPanel>(m_layer, kIconBar);
    m_iconBar->setDirection(DRAGPANEL_DIR_HORIZONTAL);
    addSkill_Item();
    ViewHelper::attachTo(m_layer->GetUIWidget(kTopBoard), ViewHelper::kAttachTop);
    ViewHelper::attachTo(m_pages, ViewHelper::kAttachCentre);
    for (int step : {kGuideBook, kGuideOpponents, kGuideCompound})
    {
        GuideLayer::getInstance()->startGuide(step);
    }
}

void sc_experience::bindWinPanel()
{
    m_winPanel->SetVisible(false);
    m_winPanel->MapRelease(kCloseButton, callfuncO_selector(sc_experience::on_touch_close), this);
    m_winPanel->MapRelease(kSkillCloseButton, callfuncO_selector(sc_experience::on_touch_close), this);
    m_winPanel->MapRelease(kShareButton, callfuncO_selector(sc_experience::on_touch_close), this);
    titleButton(m_winPanel, kCloseButton);
    titleButton(m_winPanel, kShareButton);
    UIButton* share = widgetOf<UIButton>(m_winPanel, kShareButton);
    share->setTitleText(textOf(kShareKey).c_str());
    share->setTitleFontSize(kShareTitleSize);
}

void sc_experience::bindFailurePanel()
{
    m_failurePanel->MapRelease(kCloseButton, callfuncO_selector(sc_experience::on_touch_close), this);
    m_failurePanel->MapRelease(kRefightButton, callfuncO_selector(sc_experience::on_touch_re_fight), this);
    titleButton(m_failurePanel, kCloseButton);
    titleButton(m_failurePanel, kRefightButton);
    // Holds until the first showPanel sets kPanelTouchPriority; after that hidePanel leaves the
    // priority at 0.
    m_failurePanel->setTouchPriority(1);
    m_failurePanel->SetVisible(false);
}

// Empties the book for a rebuild. It also runs before the first build, when the pointers are null
// and the item list is empty, so those cases have to pass without effect.
void sc_experience::clearBook()
{
    // The crusade page is one at a time: the old book gives it up before the new one takes it.
    if (m_crusadePage)
    {
        m_crusadePage->removeAllChildren();
    }
    if (m_pages)
    {
        // The pages go with the view, the crusade page among them, which is why its children are
        // taken off above and m_crusadePage is cleared below.
        m_pages->removeFromParent();
        m_pages = nullptr;
    }
    m_iconBar->removeAllChildren();
    for (part_skill_item_layer* item : m_items)
    {
        item->release();
    }
    m_items.clear();
    m_crusadePage = nullptr;
}

// Rebuilds the whole book from the store: a page for each eight groups, then the crusade page if
// the level allows it, or the empty page if there is neither. m_pages is a new object after each
// call, so a caller must not keep the old pointer, and must attach the new view to the centre
// again.
void sc_experience::addSkill_Item()
{
    clearBook();
    pskill_data* store = pskill_data::instance();
    const int groups = store ? static_cast<int>(store->get_item_num()) : 0;
    // Rounds up: 8 groups give 15 / 8 = 1 page, 9 give 16 / 8 = 2, and an empty or null store
    // gives none.
    const int pages = (groups + kItemsPerPage - 1) / kItemsPerPage;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // The height the window has beyond the design height, negative for a shorter window. With 176
    // to spare the view stands at y -188, the first row at 88 - 50 = 38 and the second at 38 - 320
    // = -282.
    const float extra = window.height - ViewHelper::kDesignHeight;
    m_pages = UIPageView::create();
    m_pages->setTouchEnabled(true);
    m_pages->setSize(CCSize(window.width, window.height - kPageViewHeightCut));
    m_pages->setPosition(CCPoint(0.0f, -extra / 2.0f - kLayerY));
    m_layer->addWidget(m_pages);
    // Leaves one slot more than there are fragment pages, for the crusade icon: 3 pages give 4 *
    // 134 = 536.
    m_iconBar->setInnerContainerSize(CCSize((pages + 1) * kIconSlotWidth, kIconBarHeight));
    const float y1 = extra / 2.0f - kFirstRowDrop;
    for (int page = 0; page < pages; ++page)
    {
        addPageIcon(kPageIcon, page + kFirstIconTag, page);
        Layout* layout = makePage();
        addItems(layout, static_cast<unsigned int>(page * kItemsPerPage), y1, y1 - kRowSpacing);
        m_pages->addPage(layout);
    }
    m_pages->addEventListener(this, pagevieweventselector(sc_experience::page_view_event));
    if (PlayerRecord::GetSingletonPtr()->getLevel() >= kCrusadeLevel)
    {
        addCrusadePage(pages);
    }
    // Gives the page view a page to show when there are neither groups nor a crusade.
    if (pages == 0 && !m_crusadePage)
    {
        addEmptyBookPage();
    }
    // The icons are new and unscaled, while m_highlighted outlives the rebuild, so the highlight
    // is put back by tag. If the book has shrunk and no icon has that tag, nothing is enlarged.
    if (UIWidget* icon = m_iconBar->getChildByTag(m_highlighted))
    {
        icon->setScale(kHighlightScale);
    }
}

// Places the icon by its page index: index 2 stands at 70 + 2 * 130 = 330. The tag must be the
// index plus kFirstIconTag, since on_touch_up_icon and page_view_event turn one into the other.
int sc_experience::addPageIcon(const char* picture, int tag, int index)
{
    UIImageView* icon = UIImageView::create();
    icon->loadTexture(Helper::imagePath(picture));
    icon->setVisible(true);
    icon->setTouchEnabled(true);
    icon->setZOrder(kIconZOrder);
    icon->setTag(tag);
    icon->setPosition(CCPoint(kFirstIconX + kIconSpacing * index, kIconY));
    icon->setReleaseListener(this, callfuncO_selector(sc_experience::on_touch_up_icon));
    m_iconBar->addChild(icon);
    return tag;
}

Layout* sc_experience::makePage()
{
    Layout* page = Layout::create();
    page->setSize(CCSize(kPageWidth, kPageHeight));
    page->setTouchEnabled(true);
    return page;
}

// Fills a page with up to eight groups from index first on, in two rows of four, and stops early
// at the end of the store. With first at 8, k = 5 is group 13: column 5 % 4 = 1 gives x = 150 -
// 200 = -50, and the row is the second.
void sc_experience::addItems(Layout* page, unsigned int first, float y1, float y2)
{
    pskill_data* store = pskill_data::instance();
    for (unsigned int k = 0; k < kItemsPerPage && first + k < store->get_item_num(); ++k)
    {
        const unsigned int index = first + k;
        const float x = static_cast<float>(k % kItemsPerRow) * kItemSpacing + kFirstItemX;
        part_skill_item_layer* item =
            new part_skill_item_layer(page, this, callfuncO_selector(sc_experience::on_touch_pskill_action), x,
                                      k < kItemsPerRow ? y1 : y2, static_cast<int>(index));
        item->update_with_item(*store->get_item_by_index(index));
        // Pages are filled in store order, so m_items[i] shows group i; showWin relies on this
        // when it refreshes the touched item. The list also takes over the reference from new.
        m_items.push_back(item);
    }
}

// Must come after the fragment pages, because its icon tag is built from their count: with 3 pages
// the crusade is page 3 and its icon has tag 12.
void sc_experience::addCrusadePage(int pages)
{
    addPageIcon(kCrusadeIcon, pages + kFirstIconTag, pages);
    m_crusadePage = makePage();
    ZhengTaoLayer* crusade = ZhengTaoLayer::getInstance();
    crusade->setPosition(CCPoint(0.0f, kCrusadePageY));
    m_crusadePage->addChild(crusade);
    m_pages->addPage(m_crusadePage);
}

// Places the lines by the size of the page view, not of the page: in an area of 640 by 800 both
// stand at x 320, the title at y 520 and the note at 400.
void sc_experience::addEmptyBookPage()
{
    Layout* page = makePage();
    const CCSize area = m_pages->getSize();
    page->addChild(pageLine("txt_title", kBookTitleKey, kEmptyBookTitleSize,
                            CCPoint(area.width / 2, area.height * kEmptyBookTitleHeight)));
    page->addChild(pageLine("txt_none", kEmptyBookKey, kEmptyBookNoteSize, CCPoint(area.width / 2, area.height / 2)));
    m_pages->addPage(page);
}

// Only scrolls, tag 11 leading to page 2; the highlight is moved by page_view_event when the page
// turns.
void sc_experience::on_touch_up_icon(CCObject* icon)
{
    PlayMusicMgr::playClick();
    UIWidget* widget = dynamic_cast<UIWidget*>(icon);
    if (widget)
    {
        m_pages->scrollToPage(widget->getTag() - kFirstIconTag);
    }
}

void sc_experience::page_view_event(CCObject*, PageViewEventType type)
{
    PlayMusicMgr::playClick();
    if (type != PAGEVIEW_EVENT_TURNING)
    {
        return;
    }
    const int page = m_pages->getCurPageIndex();
    const int tag = page + kFirstIconTag;
    // A turn that ends on the highlighted page leaves the icons and the bar as they are.
    if (tag == m_highlighted)
    {
        return;
    }
    // m_highlighted still names the previous icon here, so that icon is shrunk before the new tag
    // is stored at the end.
    if (UIWidget* old = m_iconBar->getChildByTag(m_highlighted))
    {
        old->setScale(1.0f);
    }
    const CCPoint inner = m_iconBar->getInnerContainerPosition();
    CCLog("dragpanle view p.x=%f,p.y=%f", inner.x, inner.y);
    m_iconBar->setInnerContainerPosition(CCPoint(kBarSlideX + kBarSlidePerPage * page, 0.0f), true);
    if (UIWidget* icon = m_iconBar->getChildByTag(tag))
    {
        icon->setScale(kHighlightScale);
    }
    m_highlighted = tag;
}

// Rebuilds the book for a new list and keeps the player on the same page. The index has to be read
// first, since addSkill_Item replaces m_pages, and the new view needs its centre attachment again.
void sc_experience::on_recv_to_list(void*)
{
    CCLog("************* sc_experience::on_recv_to_list()");
    const int page = m_pages ? m_pages->getCurPageIndex() : 0;
    addSkill_Item();
    m_pages->scrollToPage(page);
    ViewHelper::attachTo(m_pages, ViewHelper::kAttachCentre);
}

// Takes the widget's tag as the group's index in the store and remembers it, so that showWin can
// refresh that item after a fight. A group with all its fragments asks to be compounded; any other
// asks for opponents.
void sc_experience::on_touch_pskill_action(CCObject* button)
{
    PlayMusicMgr::playClick();
    UIWidget* widget = dynamic_cast<UIWidget*>(button);
    pskill_data* store = pskill_data::instance();
    if (!widget || !store || widget->getTag() < 0)
    {
        return;
    }
    m_itemIndex = widget->getTag();
    m_group = store->get_item_by_index(static_cast<unsigned int>(m_itemIndex));
    if (!m_group)
    {
        return;
    }
    // Shown before either request goes out; the handlers of both replies close it before they look
    // at the message.
    LoadingLayer::show(kLoadingWithCover, 0);
    // A group at 4 of 4 is compounded here, while one at 3 of 4 goes on to the search for
    // opponents.
    if (m_group->get_num() == m_group->get_total())
    {
        Client::getInstance()->request_pskill_compound(m_group->get_skill_id());
        return;
    }
    // Emptied so that no ids of the previously touched group remain. The list is used again when
    // the opponents' scene is given the ids it can ask with.
    m_missing.clear();
    m_group->get_need_pskill_id(m_missing);
    Client::getInstance()->request_get_fight_pskill_list(m_missing);
}

// Shows what the compounding gave and enters it in the player's record. An unusable reply ends
// after the loading layer is closed, with nothing changed.
void sc_experience::on_recv_pskill_compound(void* msg)
{
    CCLog("************* sc_experience::on_recv_pskill_compound()");
    LoadingLayer::close();
    const game::m_skills_create* reply = replyOf<game::m_skills_create>(msg);
    if (!reply)
    {
        return;
    }
    if (DataContainer::getInstance()->getRenown())
    {
        // The present is given z order 18, one less than the reward panel's 19.
        if (PresentLayer* present = PresentLayer::create())
        {
            present->setData(kPresentZOrder);
        }
    }
    // The store is not edited here: the book is rebuilt by on_recv_to_list when the new list
    // arrives.
    Client::getInstance()->request_fragment_list();
    ResultLayer* panel = new ResultLayer(false);
    // Each gift goes both to the panel and to the local record, so the record follows the reply.
    for (const game::Gift& gift : reply->gifts())
    {
        panel->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
        PlayerRecord::GetSingletonPtr()->addToRecord(gift);
    }
    addChild(panel, kRewardZOrder);
    GuideLayer::getInstance()->close(kGuideCompound);
    AnimationHelper::playCanshuAnimation();
}

// Turns the reply into opponents and pushes their scene. The fight observers must be off before
// the push, as that scene registers for the same replies.
void sc_experience::on_recv_get_pskill_figher_list(void* msg)
{
    CCLog("************* sc_experience::on_recv_get_pskill_figher_list()");
    LoadingLayer::close();
    const game::m_fragments_list* reply = replyOf<game::m_fragments_list>(msg);
    if (!reply)
    {
        return;
    }
    // Kept in a member rather than a local, because showWin looks up the slot in it after the
    // opponents' scene has gone.
    if (!m_opponents)
    {
        m_opponents.reset(new fight_pskill_data());
    }
    sc_fight_pskill::fillOpponents(*reply, *m_opponents);
    stopObservingFights();
    GuideLayer::getInstance()->close(kGuideBook);
    GuideLayer::getInstance()->close(kGuideOpponents);
    sc_fight_pskill* opponents = new sc_fight_pskill(m_opponents.get());
    opponents->set_need_vec(m_missing);
    // The book keeps no pointer to the scene, so it gives up the reference from new.
    opponents->autorelease();
    SceneMgr::getInstance()->PushState(opponents);
}

// Takes the reply to a fight asked for again from the failure panel; a fight started on the
// opponents' scene is received there. The outcome is set for the slot of the last fight before the
// new fight is pushed, so it is ready on return.
void sc_experience::on_recv_to_fight(void* msg)
{
    CCLog("************* sc_experience::on_recv_to_fight()");
    const game::m_fragments_create* reply = replyOf<game::m_fragments_create>(msg);
    if (!reply)
    {
        LoadingLayer::close();
        return;
    }
    stopObservingFights();
    set_state_by_fight_back(*reply, m_lastSlot);
    playFight(*reply);
}

// Gives DataContainer a copy of the report that does not depend on the reply's lifetime. If no
// fight scene can be made, nothing is pushed and the book stays with its outcome panel.
void sc_experience::playFight(const game::m_fragments_create& reply)
{
    const game::Battle& battle = reply.battle();
    DataContainer::getInstance()->setBattleReport(new game::BattleReport(battle.report()), battle.rank());
    if (FightScene* fight = FightScene::create())
    {
        fight->setFightData(&battle, false, true, false);
        SceneMgr::getInstance()->PushState(fight);
    }
}

// Prepares the outcome before the fight is seen. The gift decides the panel, not the battle: a
// battle won without a gift, say at rank 2, still goes to showFailure, with won true to choose the
// text. The result layer stands at 200, the panels at 10 and the blocker at 9, between them and
// the book.
void sc_experience::set_state_by_fight_back(const game::m_fragments_create& reply, int slot)
{
    FightResult* result = new FightResult();
    result->addHero(false);
    addChild(result, kFightResultZOrder);
    const bool won = reply.has_battle() && reply.battle().rank() > 0;
    // A blocker left from an earlier outcome goes first, so there is at most one.
    removeBlocker();
    m_blocker = sc_Loading::create();
    addChild(m_blocker, kBlockerZOrder);
    if (reply.has_gift())
    {
        showWin(reply, slot);
    }
    else
    {
        showFailure(reply, won);
    }
    // Kept for on_recv_to_fight, whose reply to a repeated fight is shown for this slot.
    m_lastSlot = slot;
    LoadingLayer::close();
}

void sc_experience::showFailure(const game::m_fragments_create& reply, bool won)
{
    widgetOf<UIImageView>(m_failurePanel, kFailureTitle)->loadTexture(Helper::imagePath(kFailureTitleImage));
    // The "gone" text comes before the other two: a reply with exist set to false uses it even for
    // a won battle, while one without the field does not.
    const bool gone = reply.has_exist() && !reply.exist();
    setPanelText(m_failurePanel, kFailureText, textOf(gone ? kGoneKey : (won ? kWonKey : kLostKey)));
    showPanel(m_failurePanel);
}

// Fills the win panel from the gift, the opponent in the slot and the data tables. The store is
// updated first, so that the refreshed item and the owned count below both read it after the
// change.
void sc_experience::showWin(const game::m_fragments_create& reply, int slot)
{
    showPanel(m_winPanel);
    const game::Gift& gift = reply.gift();
    const fight_pskill_item* opponent = m_opponents ? m_opponents->get_data(slot) : nullptr;
    // The fragment the fight was for; a reply without an offered slot names it itself.
    const int fragmentType = opponent ? opponent->frag_type : gift.gift_type();
    pskill_data* store = pskill_data::instance();
    store->add_item(gift.gift_type(), gift.id(), -1);
    // The index is -1 until an item is touched, and a rebuild may have left fewer items than
    // before.
    if (m_itemIndex >= 0 && m_itemIndex < static_cast<int>(m_items.size()))
    {
        if (pskill_vitem* group = store->get_item_by_index(static_cast<unsigned int>(m_itemIndex)))
        {
            m_items[m_itemIndex]->update_with_item(*group);
        }
    }
    CDataManager* tables = CDataManager::Instance();
    const cPartSkillItem* row = tables->GetPartSkill(fragmentType);
    const int skillId = row ? row->skillId : 0;
    const std::string fragmentName = formattedKey("CS_%d", fragmentType);
    const int total = row ? row->needed : 0;
    setPanelText(m_winPanel, kInfo,
                 CheckedFormat::Text(textOf(kFragmentKey),
                                     {fragmentName, fragmentName, tables->GetNameByID(skillId), total}));
    setPanelText(m_winPanel, kFragmentName, fragmentName);
    // Keys go up in steps of two: skill 1000 reads K2 and skill 1001 reads K4.
    setPanelText(m_winPanel, kSkillDescription, formattedKey("K%d", 2 * skillId - 1998));
    setPanelText(m_winPanel, kOwned, CheckedFormat::Text(textOf(kOwnedKey), {store->getItemNumBySkillID(skillId)}));
    if (row)
    {
        // The table's icon number is shifted by 16, so icon 3 loads CZ19.png.
        const std::string picture = CheckedFormat::Text("CZ%d.png", {row->icon + kFirstPartSkillPicture});
        widgetOf<UIImageView>(m_winPanel, kFragmentImage)->loadTexture(Helper::imagePath(picture.c_str()));
    }
    const cSkillItem* skill = tables->GetSkill(skillId);
    // A skill missing from the table, or a star without a frame, leaves the box picture as it is.
    if (const char* box = skill ? GradePictures::talentFrame(cSkillItem::StarOf(*skill)) : nullptr)
    {
        widgetOf<UIImageView>(m_winPanel, kSkillBox)->loadTexture(Helper::imagePath(box));
    }
}

void sc_experience::setPanelText(LayerBase* panel, const char* name, const std::string& text)
{
    UILabel* label = widgetOf<UILabel>(panel, name);
    label->setFontName(GameFont::kBody);
    label->setText(text.c_str());
}

void sc_experience::showPanel(LayerBase* panel)
{
    panel->SetVisible(true);
    // Lower values are served first, so the negative priority puts the panel ahead of layers at 0.
    panel->setTouchPriority(kPanelTouchPriority);
}

void sc_experience::hidePanel(LayerBase* panel)
{
    panel->SetVisible(false);
    panel->setTouchPriority(0);
}

void sc_experience::removeBlocker()
{
    if (m_blocker)
    {
        m_blocker->removeFromParent();
        m_blocker = nullptr;
    }
}

// Serves the buttons of both panels, so it hides both without asking which was open. It also turns
// the book's touches on again, which onEnter switched off while a panel was showing.
void sc_experience::on_touch_close(CCObject*)
{
    PlayMusicMgr::playClick();
    hidePanel(m_winPanel);
    hidePanel(m_failurePanel);
    removeBlocker();
    m_layer->setTouchEnabled(true);
    // Each close ends the guide's layer, so each call asks for the layer anew.
    GuideLayer::getInstance()->close(kGuideOutcome);
    GuideLayer::getInstance()->startGuide(kGuideOpponents);
    GuideLayer::getInstance()->close(kGuideAfterOutcome);
    GuideLayer::getInstance()->startGuide(kGuideCompound);
}

void sc_experience::on_touch_re_fight(CCObject*)
{
    PlayMusicMgr::playClick();
    MessageCenter::getInstance()->removeObserver(this, ReplyEvent::kFragmentsList);
    // Without power no fight is requested: the purchase offer is asked for, onRecvNeedGold answers
    // it, and the failure panel stays open.
    if (PlayerRecord::GetSingletonPtr()->getPowerNUm() < 1)
    {
        Client::getInstance()->request_need_combats();
        return;
    }
    // The slot was stored by the opponents' scene through setFightId, which outlives that scene.
    Client::getInstance()->request_pskill_fight(DataContainer::getInstance()->getFightId());
    LoadingLayer::show(kLoadingWithCover, 0);
    hidePanel(m_failurePanel);
    removeBlocker();
}

void sc_experience::onRecvNeedGold(void* msg)
{
    const game::m_combats_need* offer = replyOf<game::m_combats_need>(msg);
    if (!offer)
    {
        return;
    }
    // With 3 of 3 purchases used only a toast appears; with 2 of 3 the dialog opens.
    if (offer->count() == offer->max_count())
    {
        ToastLayer::show(textOf(kNoPurchaseKey).c_str(), true);
        return;
    }
    BuyTiZhanlayer* dialog = new BuyTiZhanlayer();
    dialog->autorelease();
    dialog->setDataZhanLi(*offer);
    addChild(dialog);
}
