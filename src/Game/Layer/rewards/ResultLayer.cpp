/*
 * Shows granted rewards in one of four views and takes itself off the screen when closed. setData
 * collects the rewards that pass RewardKind::isShowable; on entering, the panel picks a layout
 * from their number and kind, loads it into an inner layer, binds its buttons and fills its
 * widgets. The rewards must therefore be in place before showOn. The card and the sheet read only
 * the first reward, while the list and the summary take them all. m_kept holds the skill or
 * equipment record of the last such id looked up, which the sheet reads.
 */
#include "Game/Layer/rewards/ResultLayer.h"

#include "CCDirector.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/rewards/LianSummary.h"
#include "Game/Layer/rewards/RewardImages.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Layer/rewards/RewardScreens.h"
#include "Game/Layer/rewards/RewardLabels.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Layer/rewards/RewardRows.h"
#include "Game/Layer/rewards/RewardSheet.h"
#include "Game/Record/CDataManager.h"
#include "Game/SLayer/GuideLayer.h"
#include "actions/CCActionInstant.h"
#include "actions/CCCallFunc.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Starts the log line of a skipped reward, as in "ResultLayer: reward 6072 x -1 skipped: a
// negative count".
const char* const kOwner = "ResultLayer";
constexpr int kOuterFirstPriority = -179;
constexpr int kGuideClosed = 40;
constexpr int kGuideNext = 41;
constexpr int kSharePlatform = 0;
constexpr float kCardImageScale = 0.9f;
constexpr float kListImageScale = 0.8f;
// Ids below this, the souls and skills of kinds 0 and 1, are drawn at kListImageScale in the list:
// 1022 is shrunk, 2001 keeps its size.
constexpr int kSmallListIds = 2000;

template <class Widget>
Widget* find(LayerBase* inner, const char* layout, const char* name)
{
    return RewardLayouts::find<Widget>(inner->getRootLayout(), layout, name);
}

// Touches only the guide, never the panel, so callers may run it before or after leave. Step 40 is
// closed before 41 starts.
void closeAndOfferGuide()
{
    GuideLayer::getInstance()->close(kGuideClosed);
    GuideLayer::getInstance()->startGuide(kGuideNext);
}

// The string key of the left button's title, or null for a kind without one, which tells
// changeLeftLable to keep the layout's title. Currencies end in the default: they are shown in the
// list, which has no left button.
const char* leftTitleKey(int kind)
{
    switch (kind)
    {
    case RewardKind::kSouls:
    case RewardKind::kSkills: return "A532";
    case RewardKind::kWeapons:
    case RewardKind::kArmour:
    case RewardKind::kMounts:
    case RewardKind::kOrnaments: return "A80";
    case RewardKind::kProps: return "A2";
    case RewardKind::kFragments: return "A366";
    default: return nullptr;
    }
}

// What the card says of a reward of the kind.
std::string cardIntro(const Gift& reward)
{
    const std::string name = CDataManager::Instance()->GetNameByID(reward.giftType);
    switch (RewardKind::of(reward.giftType))
    {
    // Fragments get a fixed text, with neither name nor count.
    case RewardKind::kFragments: return RewardLabels::text("D116");
    case RewardKind::kProps: return RewardLabels::format("A141", {reward.num}) + name;
    default:
        // From a card only souls come here. The two texts are joined before filling, so they act
        // as one format that takes the name first and the count second.
        return CheckedFormat::Text(RewardLabels::text("A639") + RewardLabels::text("A640"), {name, reward.num});
    }
}

} // namespace

ResultLayer::ResultLayer(bool lian)
    : m_inner(nullptr)
    , m_viewKind(kNoView)
    , m_lian(lian)
    , m_left(nullptr)
{
    setTouchPriority(kOuterFirstPriority);
    setTouchPriority(kOuterPriority);
}

ResultLayer::~ResultLayer() = default;

// Panels made through the hook never show the repeat-fight summary; that needs one constructed
// with lian true.
RewardPanel* ResultLayer::make()
{
    return new ResultLayer(false);
}

void ResultLayer::install()
{
    RewardPanel::setMaker(&ResultLayer::make);
}

void ResultLayer::setData(int giftType, const std::string& id, int num, int level)
{
    // Gift takes the count and level before the id, a different order from this method's
    // parameters.
    const Gift reward(giftType, num, level, id);
    if (RewardKind::isShowable(reward, kOwner))
    {
        m_rewards.push_back(reward);
    }
}

void ResultLayer::showOn(CCScene* scene, int zOrder)
{
    scene->addChild(this, zOrder);
}

// The view is attached and filled before the base class runs, so it is complete when the panel
// enters. If the panel enters again with its view still attached, setLayer and the block below
// change nothing and only the filling is repeated.
void ResultLayer::onEnter()
{
    setLayer();
    if (m_inner && !m_inner->getParent())
    {
        addChild(m_inner);
        // Lower numbers are asked first, so the view's -178 gets a touch before the panel's own 1.
        m_inner->setTouchPriority(kInnerPriority);
        m_inner->setTouchEnabled(true);
    }
    fillView();
    LayerBase::onEnter();
    // Still kNoView when setLayer had no rewards or found no layout for them.
    if (m_viewKind == kNoView)
    {
        leaveSoon();
    }
}

bool ResultLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base class's answer is dropped: false leaves the touch unclaimed. From the first touch
    // on, the priority is 0 instead of 1.
    LayerBase::ccTouchBegan(touch, event);
    setTouchPriority(kTouchedPriority);
    return false;
}

// Picks the view once, and the order of the tests matters: the lian flag wins over everything,
// then two or more rewards make a list whatever their kinds. A single 21001 has kind 21 and also
// gets the list, a single 6072 (kind 6) the card, and a single 3005 (kind 3) the sheet. If no test
// matches, m_inner stays null.
void ResultLayer::setLayer()
{
    if (m_inner || m_rewards.empty())
    {
        return;
    }
    const int kind = RewardKind::of(m_rewards.front().giftType);
    if (m_lian)
    {
        useLayout(RewardLayouts::kList, kLianView);
    }
    else if (m_rewards.size() >= 2 || kind == RewardKind::kCurrencies)
    {
        useLayout(RewardLayouts::kList, kRewardList);
    }
    else if (RewardKind::isSkillOrEquipment(kind))
    {
        useLayout(RewardLayouts::kSheet, kSkillOrEquipSheet);
    }
    else if (RewardKind::isCardKind(kind))
    {
        useLayout(RewardLayouts::kCard, kItemCard);
    }
}

void ResultLayer::useLayout(const char* layout, ViewKind kind)
{
    m_inner = new LayerBase(RewardLayouts::pathOf(layout).c_str());
    m_viewKind = kind;
    switch (kind)
    {
    case kItemCard: bindCardButtons(); break;
    case kSkillOrEquipSheet: bindSheetButtons(); break;
    // The reward list and the repeat-fight summary share one layout, hence the same buttons.
    default: bindListButtons(); break;
    }
    // Must follow the binding above, which finds m_left; without it changeLeftLable returns at
    // once.
    if (kind == kItemCard || kind == kSkillOrEquipSheet)
    {
        changeLeftLable(RewardKind::of(m_rewards.front().giftType));
    }
}

void ResultLayer::bindCardButtons()
{
    const char* layout = RewardLayouts::kCard;
    // Kept in a member so that changeLeftLable can title it by kind; the other buttons are needed
    // only while binding.
    m_left = find<UIButton>(m_inner, layout, RewardLayouts::kCardLeft);
    m_left->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchLeft));
    UIButton* right = find<UIButton>(m_inner, layout, RewardLayouts::kCardRight);
    RewardLabels::title(right, "A58", 30);
    right->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchRight));
    right->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchClose));
    find<UIButton>(m_inner, layout, RewardLayouts::kCardClose)
        ->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchClose));
}

void ResultLayer::bindSheetButtons()
{
    const char* layout = RewardLayouts::kSheet;
    m_left = find<UIButton>(m_inner, layout, RewardLayouts::kSheetLeft);
    m_left->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchLeft));
    UIButton* right = find<UIButton>(m_inner, layout, RewardLayouts::kSheetRight);
    RewardLabels::title(right, "A58", 30);
    right->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchRight));
    right->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchClose));
    find<UIButton>(m_inner, layout, RewardLayouts::kSheetClose)
        ->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchClose));
    find<UIDragPanel>(m_inner, layout, RewardLayouts::kSheetDrag)->setDirection(DRAGPANEL_DIR_VERTICAL);
}

// Both buttons end in onTouchClose, since the list has no go-to of its own. The confirm button
// keeps the title from its layout.
void ResultLayer::bindListButtons()
{
    const char* layout = RewardLayouts::kList;
    find<UIButton>(m_inner, layout, RewardLayouts::kListClose)
        ->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchClose));
    UIButton* sure = find<UIButton>(m_inner, layout, RewardLayouts::kListSure);
    RewardLabels::outlineTitle(sure);
    sure->setReleaseListener(this, callfuncO_selector(ResultLayer::onTouchClose));
}

// Does nothing in a view without a left button. A kind without a key leaves the layout's wording
// and changes only font and outline.
void ResultLayer::changeLeftLable(int kind)
{
    if (!m_left)
    {
        return;
    }
    const char* key = leftTitleKey(kind);
    if (key)
    {
        RewardLabels::title(m_left, key, 32);
    }
    else
    {
        RewardLabels::outlineTitle(m_left);
    }
}

// The name may sit in a buffer that the next lookup overwrites, so use it before asking for
// another id.
const char* ResultLayer::getImageById(int id)
{
    return RewardImages::imageById(id, m_kept);
}

void ResultLayer::fillView()
{
    switch (m_viewKind)
    {
    case kItemCard: setItem(); break;
    case kSkillOrEquipSheet: setSkillOrEquip(); break;
    case kRewardList: setItemList(); break;
    case kLianView: setLianView(); break;
    default: break;
    }
}

void ResultLayer::setItem()
{
    const char* layout = RewardLayouts::kCard;
    const Gift& reward = m_rewards.front();
    const int id = reward.giftType;
    const int kind = RewardKind::of(id);
    CDataManager* tables = CDataManager::Instance();
    UILabel* use = find<UILabel>(m_inner, layout, RewardLayouts::kCardUse);
    use->setVisible(kind == RewardKind::kSouls);
    if (kind == RewardKind::kSouls)
    {
        RewardLabels::show(use, GameFont::kBody, RewardLabels::text("E37"), 20);
    }
    RewardLabels::show(find<UILabel>(m_inner, layout, RewardLayouts::kCardIntro), GameFont::kBody, cardIntro(reward),
                       25);
    UIImageView* image = find<UIImageView>(m_inner, layout, RewardLayouts::kCardImage);
    // The lookup serves only as a test that the id has a picture; the name loaded comes from the
    // tables. Without one the layout's own picture stays.
    if (getImageById(id))
    {
        RewardLabels::picture(image, tables->GetImageSById(id));
    }
    image->setScale(kCardImageScale);
    // Above the frame, which gets 0 below, so the frame does not cover the picture.
    image->setZOrder(1);
    UIImageView* frame = find<UIImageView>(m_inner, layout, RewardLayouts::kCardFrame);
    RewardLabels::picture(frame, RewardImages::smallFrame(tables->GetStartById(id)));
    frame->setZOrder(0);
    RewardLabels::show(find<UILabel>(m_inner, layout, RewardLayouts::kCardName), GameFont::kBody,
                       tables->GetNameByID(id), 23);
    // Set by hand because RewardLabels::show would also outline this text.
    UILabel* detail = find<UILabel>(m_inner, layout, RewardLayouts::kCardDetail);
    detail->setFontName(GameFont::kBody);
    detail->setFontSize(20);
    detail->setText(tables->GetDesByID(id).c_str());
    // This is the player's holding where one is found, while the intro above gives the grant: with
    // 3 props granted and 10 now held, the intro says 3 and this label 10.
    RewardLabels::show(find<UILabel>(m_inner, layout, RewardLayouts::kCardNumber), GameFont::kBody,
                       std::to_string(RewardKind::shownAmount(reward)), 29);
    // The wording stays as the layout has it; only font and outline change.
    UILabel* numberWord = find<UILabel>(m_inner, layout, RewardLayouts::kCardNumberWord);
    numberWord->setFontName(GameFont::kBody);
    RewardLabels::outline(numberWord);
}

void ResultLayer::setSkillOrEquip()
{
    const int id = m_rewards.front().giftType;
    // Called for its side effect: it puts the record of this id into m_kept, which the next line
    // dereferences. The returned name is not needed.
    getImageById(id);
    RewardSheet::fill(m_inner->getRootLayout(), *m_kept.get(), id);
}

void ResultLayer::setItemList()
{
    UIScrollView* items = find<UIScrollView>(m_inner, RewardLayouts::kList, RewardLayouts::kListItems);
    const float height = RewardRows::prepare(items, m_rewards.size());
    CDataManager* tables = CDataManager::Instance();
    for (size_t row = 0; row < m_rewards.size(); ++row)
    {
        const Gift& reward = m_rewards[row];
        // The present takes a fixed frame instead of one chosen by star, and its level goes to the
        // badge.
        const bool present = reward.giftType == RewardKind::kPresentId;
        const char* frameName =
            present ? RewardImages::kPresentFrame : RewardImages::smallFrame(tables->GetStartById(reward.giftType));
        UIImageView* frame = RewardRows::addPicture(items, frameName, height, row);
        // The name is used up here, before the next row's lookup can overwrite it.
        UIImageView* image = RewardRows::addPicture(items, getImageById(reward.giftType), height, row);
        if (present && frame)
        {
            RewardRows::addBadge(frame, image, reward.level);
        }
        // The present's id 22001 lies far above the limit, so it has to be named to be shrunk too.
        if (image && (reward.giftType < kSmallListIds || present))
        {
            image->setScale(kListImageScale);
        }
        RewardRows::addTexts(items, height, row, reward);
    }
}

void ResultLayer::setLianView()
{
    UIScrollView* items = find<UIScrollView>(m_inner, RewardLayouts::kList, RewardLayouts::kListItems);
    LianSummary::fill(items, m_rewards, LianSummary::kResultLook);
}

void ResultLayer::onTouchLeft(CCObject*)
{
    PlayMusicMgr::playClick();
    // The handler is public and front() needs at least one reward.
    if (m_rewards.empty())
    {
        return;
    }
    // Only the first reward decides where to go. The panel is not closed here.
    RewardScreens::open(m_rewards.front().giftType, RewardScreens::kHeroTabPropOpensTheHeroes);
}

void ResultLayer::onTouchRight(CCObject*)
{
    if (!m_rewards.empty() && m_viewKind == kItemCard)
    {
        const int id = m_rewards.front().giftType;
        CDataManager* tables = CDataManager::Instance();
        const std::string text = RewardLabels::format("A552", {tables->GetNameByID(id), tables->GetDesByID(id)});
        Helper::shareToWeiBo(kSharePlatform, text.c_str(), RewardLabels::text("A572").c_str());
    }
    closeAndOfferGuide();
    PlayMusicMgr::playClick();
    leave();
}

void ResultLayer::onTouchClose(CCObject*)
{
    PlayMusicMgr::playClick();
    // leave hands the panel to the autorelease pool rather than destroying it on the spot, so this
    // handler can still finish.
    leave();
    closeAndOfferGuide();
}

void ResultLayer::leaveSoon()
{
    runAction(CCCallFunc::create(this, callfunc_selector(ResultLayer::leave)));
}

void ResultLayer::leave()
{
    // The touch or action that closes the panel is still running on it.
    retain();
    autorelease();
    removeAllChildrenWithCleanup(true);
    // Would otherwise point at a removed layer, and setLayer would take it for a view still in
    // use.
    m_inner = nullptr;
    removeFromParentAndCleanup(true);
}
