/*
 * Walks through the rewards held in DataContainer and shows them over the campaign one view at a
 * time. The constructor either lists everything at once (lian) or starts at index 0, where
 * addOther() opens the view for the next reward and returns; closing that view moves the index on
 * and calls it again. Presents are gathered on the way and share one list at the end. finish()
 * marks the walk as over and leave() removes the panel. A guide step that points elsewhere is held
 * back meanwhile and resumed on leaving.
 */
#include "Game/Layer/rewards/ChuangGuanGift.h"

#include <cstdio>

#include "CCDirector.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/rewards/LianSummary.h"
#include "Game/Layer/rewards/ResultGuideLayer.h"
#include "Game/Layer/rewards/RewardImages.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Layer/rewards/RewardScreens.h"
#include "Game/Layer/rewards/RewardLabels.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Layer/rewards/RewardRows.h"
#include "Game/Layer/rewards/RewardSheet.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCCallFunc.h"
#include "actions/CCScaleTo.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char* const kOwner = "ChuangGuanGift";
// Started when the panel is built; kGuideClosed is the step ended by the close button, and
// kGuideNext the one that may have to wait until the panel is gone.
constexpr int kGuideShown = 13;
constexpr int kGuideClosed = 14;
constexpr int kGuideNext = 15;
// Players whose newbie value is below this see the guide presentation before the first reward.
constexpr int kFirstUnguidedStep = 7;
constexpr int kScriptLevel = 1;
constexpr int kSharePlatform = 0;
const CCPoint kViewCentre(320.0f, 480.0f);
constexpr float kPopInScale = 0.1f;
constexpr float kPopInSeconds = 0.5f;
constexpr float kSoulImageScale = 0.83f;
// Ids up to this one get the soul scale on the card; larger ids keep the image at its own size.
constexpr int kLastSoulId = 999;
constexpr float kPresentImageScale = 0.8f;
constexpr int kTitleSize = 23;
constexpr int kChapterSpan = 100;

template <class Widget>
Widget* find(UIWidget* root, const char* layout, const char* name)
{
    return RewardLayouts::find<Widget>(root, layout, name);
}

void showBody(UILabel* label, const std::string& text)
{
    RewardLabels::show(label, GameFont::kBody, text, RewardLabels::kKeepSize);
}

// The fragment box of the star of the skill a fragment belongs to: "S_wk1.png" for star 2
// up to "S_wk5.png" for star 6; none outside.
const char* fragmentBox(int skillStar)
{
    // The returned pointer leads into this shared buffer, so the name must be used before the next
    // call overwrites it.
    static char name[16];
    const int kFirstStar = 2;
    const int kLastStar = 6;
    if (skillStar < kFirstStar || skillStar > kLastStar)
    {
        return nullptr;
    }
    std::snprintf(name, sizeof(name), "S_wk%d.png", skillStar - 1);
    return name;
}

std::string skillDescriptionKey(int skillId)
{
    // Each skill moves the key on by two: 1000 gives "K2" and 1001 gives "K4". The 2LL makes the
    // product a long long, which keeps a large id from overflowing int.
    return "K" + std::to_string(2LL * skillId - 1998);
}

} // namespace

ChuangGuanGift::ChuangGuanGift(bool lian)
    : LayerBase(nullptr)
    , m_index(-1)
    , m_view(nullptr)
    , m_goTo(nullptr)
    , m_lian(lian)
    , m_guide(nullptr)
    , m_over(false)
    , m_guideStepHeld(false)
{
    setTouchPriority(kTouchPriority);
    // Touches stay off until onEnterTransitionDidFinish(), so nothing can be pressed while the
    // scene is still changing.
    setTouchEnabled(false);
    GuideLayer::getInstance()->startGuide(kGuideShown);
    m_rewards = RewardKind::showable(DataContainer::getInstance()->getGiftData(), kOwner);
    if (m_lian)
    {
        addLianZhaon();
    }
    else
    {
        // Only the walk uses the index. In lian mode it stays at -1, because a single list shows
        // every reward.
        m_index = 0;
        addOther();
    }
    // addOther() may already have ended the walk without opening a view, so m_view has to be
    // checked. The view is hidden until the first touch starts the presentation in ccTouchBegan().
    if (PlayerRecord::GetSingletonPtr()->getNewbie() < kFirstUnguidedStep && m_view && !m_rewards.empty())
    {
        m_view->setVisible(false);
        m_guide = ResultGuideLayer::create();
        m_guide->setGiftType(m_rewards.front().giftType);
        addChild(m_guide);
        // Closes the step that startGuide() may have put up above, since the presentation now
        // takes its place.
        holdGuideStep();
    }
}

void ChuangGuanGift::holdGuideStep()
{
    GuideLayer* guide = GuideLayer::m_instance;
    if (guide && guide->isShowing())
    {
        guide->forceClose();
        m_guideStepHeld = true;
        // The flag has just changed, so the state of the go-to button on the open view is worked
        // out again.
        showGoTo();
    }
}

void ChuangGuanGift::showHeldGuideStep()
{
    // Resumes a held step once. The flag is cleared first so that showGoTo() sees the button as
    // free again, and the step restarted is whichever one is current by now.
    if (m_guideStepHeld)
    {
        m_guideStepHeld = false;
        showGoTo();
        GuideLayer::getInstance()->startGuide(GuideLayer::m_current_index);
    }
}

ChuangGuanGift::~ChuangGuanGift() = default;

void ChuangGuanGift::showGiftView(int giftType, const std::string& id, int num)
{
    DataContainer* state = DataContainer::getInstance();
    // The constructor below reads its rewards from this shared state, so the old ones must go and
    // the new one be stored before the panel is built.
    state->clearGiftData();
    state->addGiftData(giftType, id, num, kScriptLevel);
    if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene())
    {
        scene->addChild(new ChuangGuanGift(false));
    }
}

void ChuangGuanGift::onEnter()
{
    LayerBase::onEnter();
    // The walk can end inside the constructor, when nothing has a view and there is no parent to
    // leave yet. The removal then happens here, as an action, because the parent is still in the
    // middle of adding this panel.
    if (m_over)
    {
        runAction(CCCallFunc::create(this, callfunc_selector(ChuangGuanGift::leave)));
    }
}

void ChuangGuanGift::onEnterTransitionDidFinish()
{
    setTouchEnabled(true);
    LayerBase::onEnterTransitionDidFinish();
}

bool ChuangGuanGift::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    if (m_guide && !m_guide->isFinished())
    {
        // The presentation plays once over the view; touches wait for it.
        m_guide->runAnimation();
        if (m_view)
        {
            m_view->setVisible(true);
        }
        return true;
    }
    // A walk that is over waits only for its removal.
    if (m_over)
    {
        return false;
    }
    // A guide step on screen lets one control through, which may lie past the panel (the
    // market's tab after the first stage): claiming it would leave a new player stuck.
    const GuideLayer* guide = GuideLayer::m_instance;
    if (guide && guide->isShowing())
    {
        // Here the base class decides: a touch it does not claim passes on to the control the
        // guide is pointing at.
        return m_view && LayerBase::ccTouchBegan(touch, event);
    }
    // Otherwise the campaign underneath takes no touch while rewards show.
    if (m_view)
    {
        // Called so that the view's buttons work; its answer does not matter, as the touch is
        // claimed either way.
        LayerBase::ccTouchBegan(touch, event);
    }
    return true;
}

void ChuangGuanGift::addOther()
{
    // Runs until a reward opens a view, then returns with the index still on that reward; the
    // closing handler moves it on. With present, soul, present: index 0 is gathered, index 1 opens
    // a card, and after closing, index 2 is gathered and the list opens with both presents.
    while (m_index >= 0 && static_cast<size_t>(m_index) < m_rewards.size())
    {
        const Gift reward = m_rewards[static_cast<size_t>(m_index)];
        const int kind = RewardKind::of(reward.giftType);
        // Tested before the kinds, so a present is gathered whatever kind its id would fall under.
        if (reward.giftType == RewardKind::kPresentId)
        {
            m_presents.push_back(reward);
        }
        else if (kind == RewardKind::kSouls || kind == RewardKind::kProps)
        {
            addWuPing(reward);
            return;
        }
        else if (RewardKind::isSkillOrEquipment(kind))
        {
            addEquip(reward);
            return;
        }
        else if (kind == RewardKind::kFragments)
        {
            addPartBook(reward);
            return;
        }
        else
        {
            // A reward of another kind is logged and passed over, so it cannot stop the walk.
            CCLog("%s: reward %d x %d has no view here; skipped", kOwner, reward.giftType, reward.num);
        }
        ++m_index;
    }
    showNext();
}

// The walk has passed every reward: the presents it gathered close it, wherever they stood.
void ChuangGuanGift::showNext()
{
    // m_layout still names the last view after closeView(), which keeps the present list from
    // opening a second time.
    if (!m_presents.empty() && m_layout != RewardLayouts::kList)
    {
        addZhidian();
        return;
    }
    finish();
}

UIWidget* ChuangGuanGift::openView(const char* layout)
{
    const std::string path = RewardLayouts::pathOf(layout);
    UIWidget* root = MissingResource::readLayout(path);
    // Centred, so that popIn() scales the view from its middle.
    root->setAnchorPoint(CCPoint(0.5f, 0.5f));
    root->setPosition(kViewCentre);
    ViewHelper::attachTo(root, ViewHelper::kAttachCentre);
    addWidget(root);
    // The earlier pointer is simply overwritten, so a view that is still open must go through
    // closeView() first.
    m_view = root;
    m_layout = layout;
    return root;
}

void ChuangGuanGift::popIn()
{
    // Grows the view from a tenth to full size in half a second; called once the view is filled.
    m_view->setScale(kPopInScale);
    m_view->runAction(CCScaleTo::create(kPopInSeconds, 1.0f));
}

void ChuangGuanGift::closeView()
{
    if (!m_view)
    {
        return;
    }
    // The view's own button may be the one whose touch is ending.
    m_view->retain();
    m_view->autorelease();
    removeWidget(m_view);
    m_view = nullptr;
    // The go-to button belonged to the view just removed. Without this, a later showGoTo() would
    // reach for a widget that is gone.
    m_goTo = nullptr;
}

void ChuangGuanGift::makeShareText(int giftType)
{
    CDataManager* tables = CDataManager::Instance();
    m_shareText = RewardLabels::format("A552", {tables->GetNameByID(giftType), tables->GetDesByID(giftType)});
}

void ChuangGuanGift::addWuPing(const Gift& reward)
{
    const char* layout = RewardLayouts::kCard;
    UIWidget* view = openView(layout);
    const int id = reward.giftType;
    const int kind = RewardKind::of(id);
    CDataManager* tables = CDataManager::Instance();
    const std::string name = tables->GetNameByID(id);

    UIButton* left = find<UIButton>(view, layout, RewardLayouts::kCardLeft);
    RewardLabels::title(left, "A366", 30);
    bindGoTo(left, id);
    // This caption replaces the one set above: "A2" for props and "A532" for souls, the only two
    // kinds that addOther() sends here.
    RewardLabels::title(left, kind == RewardKind::kProps ? "A2" : "A532", 32);
    UIButton* right = find<UIButton>(view, layout, RewardLayouts::kCardRight);
    RewardLabels::outlineTitle(right);
    right->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnTouchShare));
    RewardLabels::title(right, "A58", 30);
    right->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnTouchClose));
    find<UIButton>(view, layout, RewardLayouts::kCardClose)
        ->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnTouchClose));
    makeShareText(id);

    UILabel* use = find<UILabel>(view, layout, RewardLayouts::kCardUse);
    // The usage line is for souls only.
    use->setVisible(kind != RewardKind::kProps);
    showBody(use, RewardLabels::text("E37"));
    // Props read as a formatted count followed by the name. For souls the two texts are joined
    // first and formatted as one, because name and count are arguments of the whole sentence.
    const std::string intro =
        kind == RewardKind::kProps
            ? RewardLabels::format("A141", {reward.num}) + name
            : CheckedFormat::Text(RewardLabels::text("A639") + RewardLabels::text("A640"), {name, reward.num});
    showBody(find<UILabel>(view, layout, RewardLayouts::kCardIntro), intro);
    UILabel* detail = find<UILabel>(view, layout, RewardLayouts::kCardDetail);
    detail->setFontName(GameFont::kBody);
    detail->setText(tables->GetDesByID(id).c_str());
    UIImageView* frame = find<UIImageView>(view, layout, RewardLayouts::kCardFrame);
    RewardLabels::picture(frame, RewardImages::smallFrame(tables->GetStartById(id)));
    frame->setZOrder(0);
    UIImageView* image = find<UIImageView>(view, layout, RewardLayouts::kCardImage);
    RewardLabels::picture(image, tables->GetImageSById(id));
    // One above the frame's 0, so the picture is drawn over its frame whatever order the layout
    // has them in.
    image->setZOrder(1);
    if (id <= kLastSoulId)
    {
        image->setScale(kSoulImageScale);
    }
    showBody(find<UILabel>(view, layout, RewardLayouts::kCardName), name);
    showBody(find<UILabel>(view, layout, RewardLayouts::kCardNumber), std::to_string(RewardKind::shownAmount(reward)));
    UILabel* numberWord = find<UILabel>(view, layout, RewardLayouts::kCardNumberWord);
    numberWord->setFontName(GameFont::kBody);
    RewardLabels::outline(numberWord);
    popIn();
}

void ChuangGuanGift::addEquip(const Gift& reward)
{
    const char* layout = RewardLayouts::kSheet;
    UIWidget* view = openView(layout);
    const int id = reward.giftType;
    find<UIDragPanel>(view, layout, RewardLayouts::kSheetDrag)->setDirection(DRAGPANEL_DIR_VERTICAL);
    UIButton* left = find<UIButton>(view, layout, RewardLayouts::kSheetLeft);
    bindGoTo(left, id);
    find<UIButton>(view, layout, RewardLayouts::kSheetRight)
        ->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnTouchClose));
    find<UIButton>(view, layout, RewardLayouts::kSheetClose)
        ->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnTouchClose));
    makeShareText(id);
    RewardLabels::title(left, RewardKind::of(id) == RewardKind::kSkills ? "A532" : "A80", 32);
    // The sheet is filled from a record that m_kept holds for the panel; the next skill or
    // equipment reward puts its own in its place.
    RewardSheet::fill(view, *m_kept.replace(id), id);
}

void ChuangGuanGift::addPartBook(const Gift& reward)
{
    const char* layout = RewardLayouts::kFragmentCard;
    UIWidget* view = openView(layout);
    const int id = reward.giftType;
    CDataManager* tables = CDataManager::Instance();
    const cPartSkillItem* fragment = tables->GetPartSkill(id);
    // A fragment missing from the table is still shown, with 0 as both the skill and the needed
    // count; the lookups below then run with skill 0.
    const int skillId = fragment ? fragment->skillId : 0;
    const int needed = fragment ? fragment->needed : 0;
    const std::string name = tables->GetNameByID(id);

    UIButton* left = find<UIButton>(view, layout, RewardLayouts::kFragmentLeft);
    RewardLabels::title(left, "A366", 30);
    bindGoTo(left, id);
    UIButton* right = find<UIButton>(view, layout, RewardLayouts::kFragmentRight);
    right->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnTouchShare));
    RewardLabels::title(right, "A58", 30);
    right->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnTouchClose));
    find<UIButton>(view, layout, RewardLayouts::kFragmentClose)
        ->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnTouchClose));
    makeShareText(id);

    RewardLabels::picture(find<UIImageView>(view, layout, RewardLayouts::kFragmentImage), tables->GetImageSById(id));
    RewardLabels::picture(find<UIImageView>(view, layout, RewardLayouts::kFragmentBox),
                          fragmentBox(tables->GetStartById(skillId)));
    showBody(find<UILabel>(view, layout, RewardLayouts::kFragmentInfo),
             RewardLabels::format("D117", {name, name, tables->GetNameByID(skillId), needed}));
    showBody(find<UILabel>(view, layout, RewardLayouts::kFragmentDescription),
             RewardLabels::text(skillDescriptionKey(skillId).c_str()));
    showBody(find<UILabel>(view, layout, RewardLayouts::kFragmentName), name);
    showBody(find<UILabel>(view, layout, RewardLayouts::kFragmentOwned), RewardLabels::format("D124", {reward.num}));
    popIn();
}

void ChuangGuanGift::addZhidian()
{
    const char* layout = RewardLayouts::kList;
    UIWidget* view = openView(layout);
    // The list stands at the end of the walk, so its close button goes to OnClose(), which
    // finishes, and not to OnTouchClose(), which would look for another reward.
    find<UIButton>(view, layout, RewardLayouts::kListClose)
        ->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnClose));
    UIButton* sure = find<UIButton>(view, layout, RewardLayouts::kListSure);
    RewardLabels::title(sure, "A532", RewardLabels::kKeepSize);
    // One button serves all rows: the tag is the present id, which OnTouchReplace() sends to its
    // own scene.
    bindGoTo(sure, RewardKind::kPresentId);
    UIScrollView* items = find<UIScrollView>(view, layout, RewardLayouts::kListItems);
    // Sizes the scroll area for the number of rows; the returned height is what each row is then
    // placed by.
    const float height = RewardRows::prepare(items, m_presents.size());
    CDataManager* tables = CDataManager::Instance();
    for (size_t row = 0; row < m_presents.size(); ++row)
    {
        const Gift& present = m_presents[row];
        // Added in drawing order: outer frame, present frame, then the image on top.
        RewardRows::addPicture(items, RewardImages::kTopFrame, height, row);
        UIImageView* frame = RewardRows::addPicture(items, RewardImages::kPresentFrame, height, row);
        UIImageView* image = RewardRows::addPicture(items, tables->GetImageSById(present.giftType), height, row);
        image->setScale(kPresentImageScale);
        RewardRows::addBadge(frame, image, present.level);
        RewardRows::addTexts(items, height, row, present);
    }
    fillListTitle();
    popIn();
}

void ChuangGuanGift::fillListTitle()
{
    DataContainer* state = DataContainer::getInstance();
    const int nextStage = Helper::getNextTaskByTaskType(PlayerRecord::GetSingletonPtr()->getTaskType());
    // The first level of the highest chapter passed: a getpassMaxLv() of 3 gives 3 * 100 + 1 =
    // 301.
    const cLevelItem* chapter = CDataManager::Instance()->GetLevel(kChapterSpan * state->getpassMaxLv() + 1);
    // The chapter title appears only if the level just passed is the one right before the next
    // task's stage, for example 304 when that stage is 305. Otherwise, or without a chapter row,
    // the layout's title stays.
    if (state->getpassLv() != nextStage - 1 || !chapter)
    {
        return;
    }
    UILabel* title = find<UILabel>(m_view, RewardLayouts::kList, RewardLayouts::kListTitle);
    title->setFontName(GameFont::kBody);
    title->setFontSize(kTitleSize);
    title->setText(RewardLabels::format("A495", {chapter->GetText()}).c_str());
}

void ChuangGuanGift::addLianZhaon()
{
    const char* layout = RewardLayouts::kList;
    UIWidget* view = openView(layout);
    find<UIButton>(view, layout, RewardLayouts::kListClose)
        ->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnClose));
    UIButton* sure = find<UIButton>(view, layout, RewardLayouts::kListSure);
    // Both buttons only close here: the list mixes rewards of several kinds, so there is no single
    // screen to go to.
    sure->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnClose));
    RewardLabels::outlineTitle(sure);
    LianSummary::fill(find<UIScrollView>(view, layout, RewardLayouts::kListItems), m_rewards,
                      LianSummary::kCampaignLook);
    popIn();
}

void ChuangGuanGift::OnTouchReplace(CCObject* sender)
{
    // The tag is the reward id that bindGoTo() stored; a call without a sender counts as id 0.
    const int id = sender ? static_cast<UIWidget*>(sender)->getTag() : 0;
    // showGoTo() has already switched the button off in this case; the check also covers a call
    // that arrives some other way.
    if (wouldLoseTheHeldStep(id))
    {
        return;
    }
    PlayMusicMgr::playClick();
    // Presents have a scene of their own; all other ids go through RewardScreens, which picks the
    // screen by id.
    if (id == RewardKind::kPresentId)
    {
        SceneMgr::getInstance()->changeSceneTo(SS_FuLi, false);
        return;
    }
    RewardScreens::open(id, RewardScreens::kHeroTabPropOpensTheBag);
}

// The equipment screen shows the line-up tab's step: it leads on to putting the won item on.
bool ChuangGuanGift::opensOntoTheHeldStep(int giftType)
{
    const int kind = RewardKind::of(giftType);
    // True only while step 15 is current and the reward is equipment: the helper accepts skills as
    // well, so they are ruled out separately.
    return GuideLayer::m_current_index == kGuideNext && RewardKind::isSkillOrEquipment(kind) &&
           kind != RewardKind::kSkills;
}

// The held step waits on this screen unless the screen opened here shows it: elsewhere the new
// player would be left without it.
bool ChuangGuanGift::wouldLoseTheHeldStep(int giftType) const
{
    return m_guideStepHeld && !opensOntoTheHeldStep(giftType);
}

void ChuangGuanGift::bindGoTo(UIButton* button, int giftType)
{
    // The tag must be set before showGoTo(), which reads it to decide whether the button may be
    // used.
    button->setTag(giftType);
    button->setReleaseListener(this, callfuncO_selector(ChuangGuanGift::OnTouchReplace));
    m_goTo = button;
    showGoTo();
}

void ChuangGuanGift::showGoTo()
{
    if (!m_goTo)
    {
        return;
    }
    // The button is dimmed and dead while using it would leave the held step behind. The answer
    // depends on m_guideStepHeld, so this is called again when a step is held or released.
    const bool live = !wouldLoseTheHeldStep(m_goTo->getTag());
    m_goTo->setBright(live);
    m_goTo->setTouchEnabled(live);
}

void ChuangGuanGift::OnTouchClose(CCObject*)
{
    // Closing this step can make kGuideNext the current one, so it comes before the test below.
    // The flag in turn must be set before addOther(), whose next view reads it in bindGoTo().
    GuideLayer::getInstance()->close(kGuideClosed);
    // The next step points past the panel: it waits until the rewards still to come are closed.
    m_guideStepHeld = m_guideStepHeld || GuideLayer::m_current_index == kGuideNext;
    PlayMusicMgr::playClick();
    // The old view goes first, then the index moves past its reward, then the next one opens.
    // Without the increment addOther() would show the same reward again.
    closeView();
    ++m_index;
    addOther();
}

void ChuangGuanGift::OnTouchShare(CCObject*)
{
    // Uses the text made for the view on screen, so it runs before addOther() opens the next view
    // and replaces that text.
    Helper::shareToWeiBo(kSharePlatform, m_shareText.c_str(), RewardLabels::text("A572").c_str());
    PlayMusicMgr::playClick();
    closeView();
    ++m_index;
    addOther();
}

void ChuangGuanGift::OnClose(CCObject*)
{
    PlayMusicMgr::playClick();
    // Only the lian list posts this message, under the id kept in DataContainer and with no
    // payload; an ordinary present list closes without it.
    if (m_lian)
    {
        MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId(), nullptr);
    }
    closeView();
    finish();
}

void ChuangGuanGift::finish()
{
    // Set first, so that ccTouchBegan() refuses further touches and onEnter() can do the removal
    // if the panel has no parent yet.
    m_over = true;
    if (getParent())
    {
        leave();
    }
}

void ChuangGuanGift::leave()
{
    // The touch or action that ends the walk is still running on the panel.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    // Comes last: the step points at something outside the panel, so the panel has to be off the
    // scene before the guide restarts. The retain above keeps the object valid for this call.
    showHeldGuideStep();
}
