/*
 * Runs the campaign screen: a bar of chapters, a scrolling list of the shown chapter's stages, and
 * a detail panel that unfolds under a tapped stage. Picking a chapter or winning a fight rebuilds
 * the list through addLevel, which draws on the level tables, the player's progress and the
 * records in DataContainer. Taps send requests and the replies come back as MessageCenter events,
 * so fields such as m_selectedStage, m_isLianZhan and m_clearType carry the choice from the tap to
 * its reply. An open detail shifts the rows and lends out widget pointers, so it has to be closed
 * before the list is rebuilt.
 */
#include "Game/Scene/campaign/SC_ChuangGuan.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/MyMenu.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Common/TSprite.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/rows/cLevelItem.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/AlertTrueOrCancel.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/CPlayerInfoLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/campaign/CampaignHooks.h"
#include "Game/Scene/campaign/ChuangGuanDetail.h"
#include "Game/Scene/campaign/ChuangGuanRow.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "ccMacros.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "ChuangGuan.json";
const char kBackground[] = "BG2.png";
const char kChapterBar[] = "dp_selectLvl";
const char kListPlaceholder[] = "dp_select_hero";
const char kListBackground[] = "lv_bg";
const char kRowImage[] = "Cg008.png";
const char kChapterNormal[] = "Gy124.png";
const char kChapterPressed[] = "Gy128.png";
const char kChapterDisabled[] = "Gy127.png";
const char kGreyButton[] = "Gy127.png";
const char kRepeatNormal[] = "Gy57.png";
const char kRepeatPressed[] = "Gy57_P.png";
const char kFullCountText[] = "A468";
const char kNoStaminaToBuyText[] = "A505";
const char kLowVipText[] = "A426";
const char kWaitClearText[] = "A427";
// Negative, so the background draws behind m_layer and the list, which are added at the default
// order 0.
constexpr int kBackgroundZOrder = -2;
// A stage id is the chapter times 100 plus a number within the chapter: 205 lies in chapter 2, and
// chapters count from 0.
constexpr int kStagesPerChapter = 100;
// The ids of a chapter's stages start at 2, so 202 is index 0 of chapter 2; the id ending in 1 is
// the key of the chapter's own record.
constexpr int kFirstStageOffset = 2;
constexpr int kFirstStage = 2;
constexpr float kChapterPitch = 180.0f;
constexpr float kChapterScroll = 179.0f;
constexpr float kChapterBarHeight = 90.0f;
const CCSize kChapterButtonSize(177.0f, 79.0f);
constexpr float kChapterFirstX = 93.0f;
constexpr float kChapterY = 46.0f;
constexpr float kChapterFontSize = 25.0f;
constexpr float kListOffsetX = 10.0f;
constexpr float kRowScrollStep = 140.0f;
constexpr int kRowsBeforeEnd = 3;
constexpr float kCountdownInterval = 1.0f;
constexpr float kAlertFontSize = 28.0f;
const CCSize kAlertBox(480.0f, 160.0f);
const CCPoint kOrigin(0.0f, 0.0f);
constexpr int kPlayerBoardZOrder = 0;
constexpr int kTabBarZOrder = 2;
const int kGuideSteps[] = {2, 12, 22};
constexpr int kGuideFightStep = 12;
constexpr int kNewbieScrolls = 5;

// A locked chapter's name lies on the dark grey of its locked button: a light grey reads there.
const ccColor3B kChapterLocked = {170, 170, 170};
const ccColor3B kChapterPlain = {104, 29, 3};
const ccColor3B kChapterCurrent = {255, 241, 83};

// Whole-number division drops the number within the chapter: 205 gives 2, and 12 gives 0.
int chapterOfStage(int stageId)
{
    return stageId / kStagesPerChapter;
}

// The tables key a chapter by its id ending in 1, so chapter 3 is looked up as 301. The result is
// null without tables, and callers also treat a null record as a chapter without stages.
const cLevelItem* chapterRecord(int chapter)
{
    CDataManager* tables = CDataManager::Instance();
    return tables ? tables->GetLevel(chapter * kStagesPerChapter + 1) : nullptr;
}

} // namespace

// Names the layout and the widgets, with their types, that the constructor fetches through
// widgetOf. Keep the list in step with those calls when a widget is renamed or changes its type.
LayoutDeclaration SC_ChuangGuan::layoutDeclaration()
{
    return LayoutDeclaration{"SC_ChuangGuan",
                             kLayout,
                             {{kChapterBar, "UIDragPanel"}, {kListPlaceholder, "UIDragPanel"}, {kListBackground, "UIImageView"}}};
}


void SC_ChuangGuan::Register()
{
    SceneMgr::setSceneMaker(SS_ChuangGuan, &SceneMgr::newScene<SC_ChuangGuan>);
}

SC_ChuangGuan::SC_ChuangGuan()
    : m_layer(nullptr)
    , m_scrollView(nullptr)
    , m_pLayer(nullptr)
    , m_rowNode(nullptr)
    , m_shownChapter(-1)
    , m_furthestChapter(0)
    , m_selectedStage(0)
    , m_openRow(-1)
    , m_openStage(kFirstStage)
    , m_movableRows(0)
    , m_rememberedRow(0)
    , m_waitSeconds(0)
    , m_isLianZhan(false)
    , m_storyPending(false)
    , m_storyStep(0)
    , m_timesLabel(nullptr)
    , m_repeatButton(nullptr)
    , m_timeLabel(nullptr)
    , m_detail(nullptr)
    , m_drinkButton(nullptr)
    , m_alertLayer(nullptr)
    , m_clearType(0)
    , m_clearStage(0)
    , m_awaited(Awaited::kNothing)
{
    CCSprite* background = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kBackground));
    if (background)
    {
        background->setAnchorPoint(kOrigin);
        addChild(background, kBackgroundZOrder);
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_layer->setTouchPriority(kTouchPriority);
    addChild(m_layer);
    widgetOf<UIDragPanel>(m_layer, kListPlaceholder)->setDirection(DRAGPANEL_DIR_VERTICAL);
    ViewHelper::attachTo(widgetOf<UIImageView>(m_layer, kListBackground), ViewHelper::kAttachCentre);
    // Needs m_layer loaded, because the bar is one of its widgets. It also sets m_furthestChapter,
    // the chapter that the first stage reply opens.
    addMaixLevel();
    m_layer->setPositionY(0.0f);
    widgetOf<UIDragPanel>(m_layer, kChapterBar)->setDirection(DRAGPANEL_DIR_HORIZONTAL);
    // Comes last: it removes the list placeholder from the layout, so the placeholder's direction
    // has to be set before this call.
    buildScrollView();
}

SC_ChuangGuan::~SC_ChuangGuan()
{
    // The alert layer is one of this scene's children; alerts must not land on it any more.
    if (m_alertLayer && xe::Alert::getAlertLayer() == m_alertLayer)
    {
        xe::Alert::setAlertLayer(nullptr);
    }
}

// Puts a CCScrollView where the layout has its placeholder panel, taking over size and position
// before the placeholder is removed. The rows hang on m_rowNode inside the container m_pLayer, so
// that one position change shifts the whole list against its container; addLevel and resizeList
// rely on this.
void SC_ChuangGuan::buildScrollView()
{
    UIWidget* placeholder = widgetOf<UIDragPanel>(m_layer, kListPlaceholder);
    m_scrollView = CCScrollView::create();
    m_scrollView->setAnchorPoint(kOrigin);
    m_scrollView->setViewSize(placeholder->getSize());
    m_scrollView->setTouchPriority(kTouchPriority);
    m_pLayer = CCLayer::create();
    CCAssert(m_pLayer, "m_pLayer");
    m_rowNode = CCNode::create();
    m_pLayer->addChild(m_rowNode);
    m_scrollView->setContainer(m_pLayer);
    m_scrollView->setTouchEnabled(true);
    m_scrollView->setBounceable(true);
    m_scrollView->setDirection(kCCScrollViewDirectionVertical);
    m_scrollView->setPosition(placeholder->getPosition());
    m_scrollView->setClippingToBounds(true);
    addChild(m_scrollView);
    placeholder->removeFromParent();
}

bool SC_ChuangGuan::init()
{
    return true;
}

sceneState_t SC_ChuangGuan::GetSceneState()
{
    return SS_ChuangGuan;
}

void SC_ChuangGuan::UpdateScene(float)
{
}

void SC_ChuangGuan::MapTouchKey()
{
}

void SC_ChuangGuan::onEnter()
{
    SceneBase::onEnter();
    observe();
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    if (manager)
    {
        manager->AddLayer(this, SL_MainLabel, kOrigin, kTabBarZOrder);
        manager->AddLayer(this, SL_SelfInfoBoard, kOrigin, kPlayerBoardZOrder);
    }
    // m_selectedStage stays 0 until a fight or repeat button has been used. Coming back from a
    // fight therefore neither asks for the stages again nor attaches the layer and the list a
    // second time.
    if (m_selectedStage == 0)
    {
        requestStages();
        ViewHelper::attachTo(m_layer, ViewHelper::kAttachCentre);
        ViewHelper::attachTo(m_scrollView, ViewHelper::kAttachCentre);
    }
    if (manager)
    {
        ViewHelper::attachTo(manager->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    // The list can be dragged only once the newbie value is 6 or higher; up to 5 it stays where
    // addLevel put it.
    m_scrollView->setTouchEnabled(PlayerRecord::GetSingletonPtr()->getNewbie() > kNewbieScrolls);
}

void SC_ChuangGuan::observe()
{
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kTasksIndex, message_selector(SC_ChuangGuan::onRecvTaskTasks));
    bus->addObserver(this, ReplyEvent::kTasksCreate, message_selector(SC_ChuangGuan::onRecvTask));
    bus->addObserver(this, ReplyEvent::kTasksDrink, message_selector(SC_ChuangGuan::onRecvDrinkScuss));
    bus->addObserver(this, ReplyEvent::kTasksNowait, message_selector(SC_ChuangGuan::onRecvClear));
    bus->addObserver(this, GameEvent::kShowFightRewards, message_selector(SC_ChuangGuan::addFightGift));
    bus->addObserver(this, ReplyEvent::kStrengthsNeed, message_selector(SC_ChuangGuan::onRecvNeedGold));
    bus->addObserver(this, GameEvent::kShowStageStory, message_selector(SC_ChuangGuan::onShowGuanStory));
}

// Takes no arguments so that the retry box can call it again. m_awaited lets onRecvNetError choose
// what to repeat and tells onRecvTaskTasks that the reply belongs to this request.
void SC_ChuangGuan::requestStages()
{
    m_awaited = Awaited::kStages;
    Client::getInstance()->request_tasks_index();
}

void SC_ChuangGuan::startGuideOverStages()
{
    for (int step : kGuideSteps)
    {
        GuideLayer::getInstance()->startGuide(step);
    }
}

// Only the stage list and a single fight can be asked for again from here; any other state falls
// through to the base class. The loading layer closes before the retry box opens, since the reply
// that would normally close it is not coming.
void SC_ChuangGuan::onRecvNetError(void* msg)
{
    const char* text = StringManager::GetSingletonPtr()->GetString(kTransportFailureKey);
    switch (m_awaited)
    {
    case Awaited::kStages:
        LoadingLayer::close();
        MessageLayer::showRetry(text, this, callfunc_selector(SC_ChuangGuan::requestStages));
        break;
    case Awaited::kFight:
        LoadingLayer::close();
        MessageLayer::showRetry(text, this, callfunc_selector(SC_ChuangGuan::requestFight));
        break;
    default:
        SceneBase::onRecvNetError(msg);
        break;
    }
}

void SC_ChuangGuan::onRecvErrorMsg(void* msg)
{
    // The server answered: there is nothing to ask again.
    m_awaited = Awaited::kNothing;
    SceneBase::onRecvErrorMsg(msg);
}

// The player record holds the last stage cleared in order, and the helper turns it into the one
// that follows. Row states, chapter locks and the fight check compare against this value.
int SC_ChuangGuan::playableStage()
{
    return Helper::getNextTaskByTaskType(PlayerRecord::GetSingletonPtr()->getTaskType());
}

// Turns an id into a position in the chapter's stage list: 205 gives 205 - 200 - 2 = index 3. Ids
// ending in 0 or 1 give a negative index and yield null, as do ids past the end. The pointer leads
// into the table's record, so the caller must not free it.
const subLevel* SC_ChuangGuan::stageOf(int stageId) const
{
    const int chapter = chapterOfStage(stageId);
    const cLevelItem* record = chapterRecord(chapter);
    const int index = stageId - chapter * kStagesPerChapter - kFirstStageOffset;
    if (!record || index < 0 || index >= static_cast<int>(record->stages.size()))
    {
        return nullptr;
    }
    return &record->stages[static_cast<size_t>(index)];
}

// An unknown stage has limit 0. With no counter entry its count is 0 too, so offerResetWhenFull
// sees it as full.
int SC_ChuangGuan::limitOf(int stageId) const
{
    const subLevel* stage = stageOf(stageId);
    return stage ? stage->times : 0;
}

// Null for a stage that has no row in the current list, for instance one of another chapter;
// callers have to check.
CCMenuItemSprite* SC_ChuangGuan::getFightButton(int stageId) const
{
    const auto found = m_fightButtons.find(stageId);
    return found == m_fightButtons.end() ? nullptr : found->second;
}

// --- chapter bar -----------------------------------------------------------------------

void SC_ChuangGuan::addMaixLevel()
{
    UIDragPanel* bar = widgetOf<UIDragPanel>(m_layer, kChapterBar);
    bar->removeAllChildren();
    m_chapterLabels.clear();
    CDataManager* tables = CDataManager::Instance();
    const int chapters = tables ? tables->GetLevelNum() : 0;
    bar->setInnerContainerSize(CCSize(chapters * kChapterPitch, kChapterBarHeight));
    const int next = playableStage();
    for (int i = 0; i < chapters; ++i)
    {
        UIButton* button = UIButton::create();
        button->loadTextures(Helper::imagePath(kChapterNormal), Helper::imagePath(kChapterPressed),
                             Helper::imagePath(kChapterDisabled));
        button->setScale9Enabled(true);
        button->setSize(kChapterButtonSize);
        button->setPosition(CCPoint(kChapterFirstX + kChapterPitch * i, kChapterY));
        // OnTouchLevel subtracts the same base to get the chapter back from the tapped button.
        button->setTag(kChapterTagBase + i);
        UILabel* label = UILabel::create();
        const cLevelItem* record = chapterRecord(i);
        label->setText(record ? record->GetText().c_str() : "");
        label->setFontName(GameFont::kHeading);
        label->setFontSize(static_cast<int>(kChapterFontSize));
        button->addChild(label);
        m_chapterLabels.push_back(label);
        // A chapter is locked while the playable stage lies before its first id. With 205
        // playable, chapter 2 (201) is open and chapter 3 (301) is locked.
        if (next < i * kStagesPerChapter + 1)
        {
            button->loadTextureNormal(Helper::imagePath(kChapterDisabled));
            button->setPressedActionEnabled(false);
            button->setTouchEnabled(false);
            label->setColor(kChapterLocked);
        }
        else
        {
            // Chapters run upwards, so the last open one the loop meets stays here.
            m_furthestChapter = i;
            button->loadTextureNormal(Helper::imagePath(kChapterNormal));
            button->setTouchEnabled(true);
            // Both sides are rounded to the start of a chapter: with 205 playable the right side
            // is 200, which matches i = 2.
            const bool current = i * kStagesPerChapter == next / kStagesPerChapter * kStagesPerChapter;
            label->setColor(current ? kChapterCurrent : kChapterPlain);
        }
        bar->addChild(button);
        button->setReleaseListener(this, callfuncO_selector(SC_ChuangGuan::OnTouchLevel));
    }
    // Moves the bar left so that the furthest chapter stands second, with its predecessor before
    // it: for chapter 3 the shift is 179 * 2 = 358. Chapter 0 needs no shift, and for chapter 1 it
    // comes to 0.
    if (m_furthestChapter > 0)
    {
        UIWidget* inner = bar->getInnerContainer();
        inner->setPosition(inner->getPosition() - CCPoint(kChapterScroll * (m_furthestChapter - 1), 0.0f));
    }
}

// Takes the highlight from the shown chapter and gives it to the new one. Both indices are checked
// because m_shownChapter starts at -1. It changes the colours and the field but not the rows, so
// callers follow it with addLevel.
void SC_ChuangGuan::highlightChapter(int chapter)
{
    if (m_shownChapter >= 0 && m_shownChapter < static_cast<int>(m_chapterLabels.size()))
    {
        m_chapterLabels[static_cast<size_t>(m_shownChapter)]->setColor(kChapterPlain);
    }
    if (chapter >= 0 && chapter < static_cast<int>(m_chapterLabels.size()))
    {
        m_chapterLabels[static_cast<size_t>(chapter)]->setColor(kChapterCurrent);
    }
    m_shownChapter = chapter;
}

void SC_ChuangGuan::OnTouchLevel(CCObject* widget)
{
    PlayMusicMgr::playClick();
    // The detail is closed while its row still exists; addLevel would otherwise delete the widgets
    // that m_timesLabel, m_repeatButton and m_timeLabel point to. This also happens when the
    // tapped chapter is already the shown one.
    if (m_openRow != -1)
    {
        closeOpenDetail();
    }
    CCAssert(widget, "pWidget");
    const int chapter = static_cast<UIWidget*>(widget)->getTag() - kChapterTagBase;
    if (chapter == m_shownChapter)
    {
        return;
    }
    highlightChapter(chapter);
    addLevel();
}

// --- stage list ------------------------------------------------------------------------

TSprite* SC_ChuangGuan::addRow(float& y, CCTexture2D* texture)
{
    TSprite* row = TSprite::paddleWithTexture(texture);
    const CCSize size = row->getContentSize();
    row->setPosition(CCPoint(size.width / 2 - 5.0f, y - size.height / 2));
    y -= static_cast<int>(size.height + kRowGap);
    m_rowNode->addChild(row);
    return row;
}

void SC_ChuangGuan::addTitleRow(float& y, CCTexture2D* texture)
{
    const cLevelItem* record = chapterRecord(m_shownChapter);
    TSprite* row = addRow(y, texture);
    const int first = record && !record->stages.empty() ? record->stages.front().stageNumber : 0;
    ChuangGuanRow::addTitle(row, record ? record->GetTextMaxMess(first) : std::string());
}

// Builds one stage row and its fight button. rowIndex counts from 1 because the title comes first,
// while the row's tag counts from 0, like the record's stage list. The caption colour is set twice
// on purpose: first by cleared or not, then overridden for the stage after the playable one.
void SC_ChuangGuan::addStageRow(const subLevel& stage, int rowIndex, float& y, CCTexture2D* texture)
{
    TSprite* row = addRow(y, texture);
    // Remembers where the last chosen stage ended up, so that scrollToRemembered can bring the
    // rebuilt list back to it.
    if (stage.id == m_selectedStage)
    {
        m_rememberedRow = rowIndex;
    }
    const cLevelItem* record = chapterRecord(m_shownChapter);
    ChuangGuanRow::decorateStage(row, stage, record ? record->GetText(stage.stageNumber) : std::string());
    // The tag is the index into the chapter's stages; OnTouchHero passes it to buildDetail, and
    // moveRowsBelow finds rows by it.
    row->setTag(rowIndex - 1);
    row->addTouchEventListener(this, tspritetouch_selector(SC_ChuangGuan::OnTouchHero));

    CCMenuItemSprite* button = ChuangGuanRow::makeFightButton(this, menu_selector(SC_ChuangGuan::OnTouchFight));
    const CCSize rowSize = row->getContentSize();
    button->setAnchorPoint(kOrigin);
    const float buttonX = rowSize.width - button->getContentSize().width - ChuangGuanRow::kButtonRightMargin;
    button->setPosition(CCPoint(buttonX, 20.0f));
    // OnTouchFight reads the stage id back from this tag.
    button->setTag(stage.id);
    m_fightButtons[stage.id] = button;
    CCLabelTTF* caption = ChuangGuanRow::addFightCaption(row, button);
    if (getCoutnterNum(stage.id) == stage.times)
    {
        ChuangGuanRow::addStamp(button);
    }
    if (PlayerRecord::GetSingletonPtr()->getTaskType() < stage.id)
    {
        caption->setColor(ChuangGuanRow::kCaptionLocked);
    }
    else
    {
        addStar(stage.id, button);
        caption->setColor(ChuangGuanRow::kCaptionCleared);
    }
    // The button sits in a menu and the menu in the row. onRecvDrinkScuss climbs the same two
    // steps from a drink button to its row, so the nesting matters.
    MyMenu* menu = MyMenu::create(button, nullptr);
    menu->setPosition(kOrigin);
    menu->setVisibleRect(CCRect(m_scrollView->getPositionX(), m_scrollView->getPositionY(),
                                m_scrollView->getViewSize().width, m_scrollView->getViewSize().height));
    row->addChild(menu);
    const int next = playableStage();
    // The stage after the playable one is listed as a preview with its button switched off. The
    // first stage of the game is exempt, so its button stays enabled.
    if (stage.id == Helper::getNextTaskByTaskType(next) && stage.id != kFirstStage)
    {
        button->setEnabled(false);
        caption->setColor(ChuangGuanRow::kCaptionDisabled);
    }
    if (stage.id == next)
    {
        addAction(button);
    }
}

void SC_ChuangGuan::addDrinkRow(int chapter, int stageCount, float& y, CCTexture2D* texture)
{
    TSprite* row = addRow(y, texture);
    // Continues the numbering after the last stage, whose tag is stageCount - 1, so that
    // moveRowsBelow shifts the drink row along with the stages.
    row->setTag(stageCount);
    const bool available = getDriankNum(chapter) != 0;
    ChuangGuanRow::decorateDrink(row, chapter, available, this, menu_selector(SC_ChuangGuan::OnTouchDrink));
    // A greyed drink moves the remembered row up by one, which makes scrollToRemembered place the
    // list one step of 140 lower. It runs after the stage rows because they set the value.
    if (!available)
    {
        --m_rememberedRow;
    }
}

// Throws the rows away and builds the shown chapter anew: title, stages, then the drink. An open
// detail would go with its row, so callers close it first or know that none is open.
void SC_ChuangGuan::addLevel()
{
    // The map holds bare pointers to buttons that the next line destroys, so it is emptied first.
    m_fightButtons.clear();
    m_rowNode->removeAllChildrenWithCleanup(true);
    const char* rowImage = ResManager::GetSingletonPtr()->GetImagePath(kRowImage);
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(rowImage);
    MissingResource::require(texture, rowImage, "the image could not be loaded");
    const cLevelItem* record = chapterRecord(m_shownChapter);
    const int stageCount = record ? static_cast<int>(record->stages.size()) : 0;
    // addStar and isHaveDirnk read this list below, and changeDrinkData reads it later, so it has
    // to be fetched before the rows are built.
    m_tasks = DataContainer::getInstance()->getTask();
    const bool drink = isHaveDirnk(m_shownChapter);
    // Counts the chapter's stages whether or not they get a row; moveRowsBelow skips tags without
    // one.
    m_movableRows = stageCount + (drink ? 1 : 0);
    m_rememberedRow = 0;

    float y = 0.0f;
    addTitleRow(y, texture);
    const int next = playableStage();
    for (int r = 1; r <= stageCount; ++r)
    {
        const subLevel& stage = record->stages[static_cast<size_t>(r - 1)];
        // Stops after the preview row: with 205 playable, 206 is still shown and 207 is not. This
        // relies on the stages being stored in rising order of id.
        if (stage.id > next + 1)
        {
            break;
        }
        addStageRow(stage, r, y, texture);
    }
    if (drink)
    {
        addDrinkRow(m_shownChapter, stageCount, y, texture);
    }
    const float total = std::abs(y);
    const CCSize view = m_scrollView->getViewSize();
    m_pLayer->setContentSize(CCSize(view.width, total));
    // Rows hang below m_rowNode at negative heights, so lifting the node by the full height puts
    // the first row at the top of the content.
    m_rowNode->setPosition(CCPoint(0.0f, total));
    m_scrollView->setContentSize(m_pLayer->getContentSize());
    // Shows the top of the list: with a window of 500 and a content of 1200 the offset is -700.
    // scrollToRemembered may then replace this position.
    m_scrollView->setContentOffset(CCPoint(kListOffsetX, view.height - total), false);
    scrollToRemembered(stageCount);
}

// Keeps the last chosen stage in view after a rebuild; position 0 shows the end of the list. In
// the furthest chapter, row 3 or later goes straight to the end. In an older chapter the rows
// below count: 10 stages with row 5 remembered give 10 - 2 - 5 = 3, so -420, while row 9 gives -1
// and therefore 0.
void SC_ChuangGuan::scrollToRemembered(int stageCount)
{
    if (m_shownChapter == m_furthestChapter)
    {
        if (m_rememberedRow >= kRowsBeforeEnd)
        {
            m_pLayer->setPositionY(0.0f);
        }
    }
    else if (m_rememberedRow >= 1)
    {
        const int rowsBelow = stageCount - 2 - m_rememberedRow;
        m_pLayer->setPositionY(rowsBelow < 0 ? 0.0f : -kRowScrollStep * rowsBelow);
    }
}

// A cleared stage without an entry in m_tasks counts as 3 stars. If a stage is listed more than
// once, the last entry decides.
void SC_ChuangGuan::addStar(int stageId, CCNode* button)
{
    int stars = 3;
    for (const task& entry : m_tasks)
    {
        if (entry.taskType == stageId)
        {
            stars = entry.rank;
        }
    }
    ChuangGuanRow::addStars(button, stars);
}

void SC_ChuangGuan::addAction(CCNode* button)
{
    ChuangGuanRow::addFightAnimation(button);
}

// --- detail ----------------------------------------------------------------------------

void SC_ChuangGuan::OnTouchHero(TSprite* paddle, TouchEventType event)
{
    CCAssert(paddle, "pPaddle");
    const int tag = paddle->getTag();
    if (event != TOUCH_EVENT_ENDED || paddle->isMoved())
    {
        return;
    }
    PlayMusicMgr::playClick();
    if (paddle->getIsAddFrame())
    {
        closeOpenDetail();
        return;
    }
    if (m_openRow != -1)
    {
        removeDetailAt(m_openRow);
    }
    buildDetail(paddle, tag);
}

void SC_ChuangGuan::buildDetail(TSprite* row, int rowIndex)
{
    const cLevelItem* record = chapterRecord(m_shownChapter);
    if (!record || rowIndex < 0 || rowIndex >= static_cast<int>(record->stages.size()))
    {
        return;
    }
    const subLevel& stage = record->stages[static_cast<size_t>(rowIndex)];
    ChuangGuanDetail* detail = ChuangGuanDetail::create();
    if (!detail)
    {
        return;
    }
    // Set before bindDetail, together with m_openStage and m_detail, because bindDetail looks its
    // labels and buttons up in m_detail.
    m_openRow = rowIndex;
    m_openStage = stage.id;
    m_detail = detail->getWidget();
    bindDetail(stage);
    // The negative order draws the panel behind its row, with kDetailOverlap of its height tucked
    // under it. Only the rest adds to the list's height.
    row->addChild(detail, -2, kDetailTag);
    const float grow = static_cast<int>(detail->getContentSize().height - kDetailOverlap);
    resizeList(grow);
    moveRowsBelow(rowIndex, -grow);
    row->setIsAddFrame(true);
}

// Fills the detail in three passes that override each other: bindRepeatButton by progress, then a
// running wait greys the button and shows the time, and at last a used-up count hides both.
// Changing the order would let a weaker state win.
void SC_ChuangGuan::bindDetail(const subLevel& stage)
{
    const cLevelItem* record = chapterRecord(m_shownChapter);
    ChuangGuanDetail::bindTexts(m_detail, stage, record ? record->GetTextDetail(stage.stageNumber) : std::string(),
                                getCoutnterNum(stage.id));
    m_timesLabel = ChuangGuanDetail::part<UILabel>(m_detail, ChuangGuanDetail::kTimesLabel);
    m_repeatButton = ChuangGuanDetail::part<UIButton>(m_detail, ChuangGuanDetail::kRepeatButton);
    m_timeLabel = ChuangGuanDetail::part<UILabel>(m_detail, ChuangGuanDetail::kTimeLabel);
    bindRepeatButton(stage);
    if (m_waitSeconds <= 0)
    {
        m_timeLabel->setVisible(false);
    }
    else
    {
        // Greyed but left touchable for a cleared stage, since a tap during the wait leads to the
        // offer to end it for gold.
        setRepeatTextures(kGreyButton, kGreyButton);
        ChuangGuanDetail::showWait(m_timeLabel, m_waitSeconds);
        startCountdown();
    }
    if (getCoutnterNum(stage.id) == stage.times)
    {
        m_repeatButton->setVisible(false);
        m_timeLabel->setVisible(false);
        m_repeatButton->setTouchEnabled(false);
    }
}

// An uncleared stage gets a grey button without a listener. A used-up count still gets the
// listener, although bindDetail hides the button at the limit, because onRecvClear shows the same
// button again after a reset.
void SC_ChuangGuan::bindRepeatButton(const subLevel& stage)
{
    const bool cleared = PlayerRecord::GetSingletonPtr()->getTaskType() >= stage.id;
    if (!cleared)
    {
        m_repeatButton->setTouchEnabled(false);
        setRepeatTextures(kGreyButton, kGreyButton);
    }
    else if (getCoutnterNum(stage.id) < stage.times)
    {
        m_repeatButton->setTouchEnabled(true);
        m_repeatButton->setReleaseListener(this, callfuncO_selector(SC_ChuangGuan::onBtnLianzhanClick));
    }
    else
    {
        setRepeatTextures(kGreyButton, kGreyButton);
        m_repeatButton->setReleaseListener(this, callfuncO_selector(SC_ChuangGuan::onBtnLianzhanClick));
    }
    ChuangGuanDetail::addRepeatCaption(m_repeatButton);
}

// Does nothing while no detail is open, so reply handlers can call it without checking.
void SC_ChuangGuan::setRepeatTextures(const char* normal, const char* pressed)
{
    if (m_repeatButton)
    {
        m_repeatButton->loadTextureNormal(Helper::imagePath(normal));
        m_repeatButton->loadTexturePressed(Helper::imagePath(pressed));
    }
}

// Grows or, with a negative dy, shrinks the list without a visible jump. For dy = 200 the row node
// rises by 200 inside the container while the container sinks by 200, so the rows stay put on
// screen and the new room opens at the bottom.
void SC_ChuangGuan::resizeList(float dy)
{
    const CCSize size = m_scrollView->getContentSize();
    m_scrollView->setContentSize(CCSize(size.width, size.height + dy));
    m_rowNode->setPositionY(m_rowNode->getPositionY() + dy);
    const CCPoint offset = m_scrollView->getContentOffset();
    m_scrollView->setContentOffset(CCPoint(offset.x, offset.y - dy), false);
}

// Shifts the rows after index, the drink row included. Stages past the preview have no row, so a
// tag may find nothing.
void SC_ChuangGuan::moveRowsBelow(int index, float dy)
{
    for (int tag = index + 1; tag < m_movableRows; ++tag)
    {
        if (CCNode* row = m_rowNode->getChildByTag(tag))
        {
            row->setPositionY(row->getPositionY() + dy);
        }
    }
}

// Undoes buildDetail. The index comes by value, which matters because callers pass m_openRow and
// the first statement resets it.
void SC_ChuangGuan::removeDetailAt(int index)
{
    // The pointers go even when the row lost its detail with a rebuilt list.
    m_openRow = -1;
    m_detail = nullptr;
    m_timesLabel = nullptr;
    m_repeatButton = nullptr;
    m_timeLabel = nullptr;
    TSprite* row = dynamic_cast<TSprite*>(m_rowNode->getChildByTag(index));
    CCNode* detail = row ? row->getChildByTag(kDetailTag) : nullptr;
    if (!detail)
    {
        return;
    }
    // Cut to a whole number exactly as in buildDetail, so that opening and closing a detail leaves
    // no drift in the rows.
    const float shrink = static_cast<int>(detail->getContentSize().height - kDetailOverlap);
    resizeList(-shrink);
    moveRowsBelow(index, shrink);
    row->removeChild(detail, true);
    row->setIsAddFrame(false);
}

void SC_ChuangGuan::closeOpenDetail()
{
    stopCountdown();
    removeDetailAt(m_openRow);
}

void SC_ChuangGuan::startCountdown()
{
    // Scheduling a selector that is already scheduled just updates its interval, so repeated calls
    // do not make the countdown run twice as fast.
    schedule(schedule_selector(SC_ChuangGuan::updataTime), kCountdownInterval);
}

void SC_ChuangGuan::stopCountdown()
{
    unschedule(schedule_selector(SC_ChuangGuan::updataTime));
}

// Counts the wait down once a second. From 2 it goes to 1 and shows that; the next tick reaches 0,
// stops the timer, hides the label and, if the open stage is cleared, gives the repeat button its
// normal look. The label and button may be null, as the count can run without an open detail.
void SC_ChuangGuan::updataTime(float)
{
    const int old = m_waitSeconds;
    m_waitSeconds = old - 1;
    if (old >= 2)
    {
        if (m_timeLabel)
        {
            ChuangGuanDetail::showWait(m_timeLabel, m_waitSeconds);
        }
        return;
    }
    stopCountdown();
    if (m_timeLabel)
    {
        m_timeLabel->setVisible(false);
    }
    if (PlayerRecord::GetSingletonPtr()->getTaskType() >= m_openStage && m_repeatButton)
    {
        setRepeatTextures(kRepeatNormal, kRepeatPressed);
    }
}

// --- fights ----------------------------------------------------------------------------

void SC_ChuangGuan::OnTouchFight(CCObject* button)
{
    PlayMusicMgr::playClick();
    const int stage = static_cast<CCNode*>(button)->getTag();
    if (stage <= 0)
    {
        return;
    }
    if (PlayerRecord::GetSingletonPtr()->getFightPowerNum() < 1)
    {
        Client::getInstance()->request_need_stregth();
        return;
    }
    // Stored before the checks below, since a reset offered there is applied by onRecvClear to
    // m_selectedStage.
    m_selectedStage = stage;
    if (stage > playableStage() || offerResetWhenFull(stage))
    {
        return;
    }
    prepareFight(stage, false);
    // onRecvTask and onRecvTaskTasks branch on this flag, so it must be down before the reply to a
    // single fight arrives.
    m_isLianZhan = false;
    // A won fight makes onRecvTask rebuild the list, which must not happen under an open detail.
    if (m_openRow != -1)
    {
        closeOpenDetail();
    }
    requestFight();
    CCLog("touched fight button");
}

// Works from m_selectedStage alone so that the retry box can call it again. The loading layer
// shown here is closed by onRecvTask or onRecvNetError.
void SC_ChuangGuan::requestFight()
{
    m_awaited = Awaited::kFight;
    Client::getInstance()->request_tasks(m_selectedStage, false);
    LoadingLayer::show(1, 0);
}

void SC_ChuangGuan::onBtnLianzhanClick(CCObject* button)
{
    PlayMusicMgr::playClick();
    // Keeps a second tap from sending a second batch; onRecvTask turns the button on again when
    // the repeat reply arrives.
    static_cast<UIWidget*>(button)->setTouchEnabled(false);
    m_selectedStage = m_openStage;
    const int stage = m_selectedStage;
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // A running wait comes before stamina and count. Below kWaitClearVip there is just a message;
    // otherwise clear type 1 is set, and confirming the alert asks the server to end the wait.
    if (m_waitSeconds > 0)
    {
        if (player->getVipLevel() < kWaitClearVip)
        {
            MessageLayer::show(Helper::textOf(kLowVipText), MessageLayer::kTypeClose);
            return;
        }
        m_clearType = 1;
        addAlert(CheckedFormat::Text(Helper::textOf(kWaitClearText), {kWaitClearGold}).c_str());
        return;
    }
    if (player->getFightPowerNum() < 1)
    {
        Client::getInstance()->request_need_stregth();
        return;
    }
    if (offerResetWhenFull(stage))
    {
        return;
    }
    prepareFight(stage, true);
    // A batch is as large as the fights left, up to kRepeatFightsAtMost: a limit of 20 with 14
    // used leaves 6, unless the cap is lower.
    DataContainer::getInstance()->setLianNum(std::min(limitOf(stage) - getCoutnterNum(stage), kRepeatFightsAtMost));
    Client::getInstance()->request_tasks(stage, true);
    // Asks for the index right after the fights, because its reply carries the new wait and makes
    // onRecvTaskTasks refresh the count in the open detail.
    Client::getInstance()->request_tasks_index();
    m_isLianZhan = true;
}

// Returns true when the count is used up, and the caller must then not start the fight. Clear type
// 0 and the stage are stored for onTouchOK, which sends them if the player confirms.
bool SC_ChuangGuan::offerResetWhenFull(int stageId)
{
    if (getCoutnterNum(stageId) != limitOf(stageId))
    {
        return false;
    }
    m_clearType = 0;
    m_clearStage = stageId;
    addAlert(Helper::textOf(kFullCountText));
    return true;
}

// Leaves the fight's stage, chapter and repeat flag in DataContainer; both ways into a fight call
// it before sending their request.
void SC_ChuangGuan::prepareFight(int stageId, bool repeat)
{
    DataContainer* state = DataContainer::getInstance();
    state->setPassLv(stageId);
    state->setPassMaxLv(m_shownChapter);
    state->setIsLianZhan(repeat);
}

// The alert layer is made at the first alert and reused after that. It is registered on each call,
// because the registration is global and another screen may have replaced it. Confirming runs
// onTouchOK, which relies on m_clearType being set beforehand.
void SC_ChuangGuan::addAlert(const char* message)
{
    if (!m_alertLayer)
    {
        m_alertLayer = CCLayer::create();
        addChild(m_alertLayer, kAlertZOrder);
    }
    xe::Alert::setAlertLayer(m_alertLayer);
    xe::AlertTrueOrCancel* alert =
        xe::AlertTrueOrCancel::create(this, callfunc_selector(SC_ChuangGuan::onTouchOK), nullptr);
    if (!alert)
    {
        return;
    }
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    CCLabelTTF* label = CCLabelTTF::create(message, GameFont::kBody, kAlertFontSize, kAlertBox, kCCTextAlignmentCenter);
    label->setPosition(CCPoint(window.width / 2, window.height / 2));
    ViewHelper::addTextBorder(label);
    alert->addContent(label);
    alert->showAlert();
}

void SC_ChuangGuan::onTouchOK()
{
    Client::getInstance()->request_nowait(m_clearType, m_clearStage);
}

// Answers the request sent when a fight is tried without stamina. If the purchases are used up a
// toast says so; otherwise the purchase panel opens, provided the hook supplies one.
void SC_ChuangGuan::onRecvNeedGold(void* msg)
{
    const game::m_strengths_need* reply = replyOf<game::m_strengths_need>(msg);
    if (!reply)
    {
        return;
    }
    const game::m_strengths_need& price = *reply;
    if (price.count() == price.max_count())
    {
        ToastLayer::show(Helper::textOf(kNoStaminaToBuyText), true);
        return;
    }
    if (CCNode* panel = CampaignHooks::makeStaminaPanel(price))
    {
        addChild(panel, kStaminaZOrder);
    }
}

// Takes the result of a single or a repeated fight. A single win updates progress, stars and
// counters and rebuilds the list before the fight scene is pushed over it. A repeat skips all
// that, opens the gift panel directly and leaves the list alone, so its detail stays open.
void SC_ChuangGuan::onRecvTask(void* msg)
{
    m_awaited = Awaited::kNothing;
    LoadingLayer::close();
    const game::m_tasks_create* created = replyOf<game::m_tasks_create>(msg);
    if (!created)
    {
        return;
    }
    const game::m_tasks_create& reply = *created;
    const game::Battle& battle = reply.battle();
    const int rank = battle.rank();
    GuideLayer::getInstance()->close(kGuideFightStep);
    DataContainer* state = DataContainer::getInstance();
    // A heap copy of the report is handed over; this method keeps no pointer to it and does not
    // delete it.
    state->setBattleReport(new game::BattleReport(battle.report()), rank);
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // Read before setTaskType below, because the fight scene is told further down whether this was
    // the first clear, judged by the old progress.
    const int old = player->getTaskType();
    const int stage = m_selectedStage;
    state->addTest(GameEvent::kShowStageStory);
    if (!m_isLianZhan)
    {
        if (CCNode* result = CampaignHooks::makeFightResult())
        {
            addChild(result, kResultZOrder);
        }
    }
    if (rank > 0 && !m_isLianZhan)
    {
        const int next = Helper::getNextTaskByTaskType(stage);
        // True when the stage won is the one that followed the old progress, so this is its first
        // clear.
        if (Helper::getNextTaskByTaskType(old) == stage)
        {
            player->setTaskType(stage);
            state->addTask(stage, rank);
            // A gap in the ids means the chapter ends here. The story step is the chapter's base
            // plus kFirstStoryStep, so stage 212 gives 200 + kFirstStoryStep. It waits in the
            // fields until onShowGuanStory.
            if (next - stage > 1)
            {
                m_storyPending = true;
                m_storyStep = stage - stage % kStagesPerChapter + kFirstStoryStep;
            }
            if (chapterOfStage(stage) != chapterOfStage(next))
            {
                if (rank == 3)
                {
                    changeDrinkData(stage, true);
                }
                // Unlocks the new chapter in the bar but also highlights it, while the list still
                // shows the old one. The lines below move the highlight back.
                addMaixLevel();
                const size_t shown = static_cast<size_t>(m_shownChapter);
                if (shown + 1 < m_chapterLabels.size())
                {
                    m_chapterLabels[shown + 1]->setColor(kChapterPlain);
                }
                if (shown < m_chapterLabels.size())
                {
                    m_chapterLabels[shown]->setColor(kChapterCurrent);
                }
            }
        }
        else if (rank == 3 && chapterOfStage(stage) < chapterOfStage(playableStage()))
        {
            changeDrinkData(stage, false);
        }
        state->cliectChangeTask(stage, rank);
        state->changeTaskCounter(stage, 1, 1);
        addLevel();
    }
    FightScene* fight = m_isLianZhan ? nullptr : FightScene::create();
    if (fight)
    {
        fight->setFirstFight(old < stage);
        fight->setFightData(&battle, false, stage <= old, false);
        SceneMgr::getInstance()->PushState(fight);
    }
    if (state->getRenown())
    {
        state->addTest(GameEvent::kShowPresents);
    }
    if (!m_isLianZhan)
    {
        if (reply.gifts_size() > 0)
        {
            state->addTest(GameEvent::kShowFightRewards);
        }
    }
    else
    {
        addFightGift();
        if (m_repeatButton)
        {
            m_repeatButton->setTouchEnabled(true);
        }
    }
    refreshPlayerBoards();
}

void SC_ChuangGuan::refreshPlayerBoards()
{
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    if (!manager)
    {
        return;
    }
    manager->setSelfInfo();
    if (CPlayerInfoLayer* strip = dynamic_cast<CPlayerInfoLayer*>(manager->GetLayer(SL_PlayerInfo)))
    {
        strip->refresh();
    }
}

// Starts the story step left by onRecvTask. The fields are cleared first, so the step is not
// started twice. Without a pending story it posts the next event id from DataContainer instead, so
// that what was queued after the story gets its turn.
void SC_ChuangGuan::onShowGuanStory(void*)
{
    const bool story = m_storyPending && m_storyStep > 0;
    const int step = m_storyStep;
    m_storyPending = false;
    m_storyStep = 0;
    if (story)
    {
        ShellHooks::startStoryStep(step);
        return;
    }
    MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId(), nullptr);
}

void SC_ChuangGuan::addFightGift(void*)
{
    const fightResultData result = DataContainer::getInstance()->getFightResultData();
    // A single fight needs a rank of at least 1 and a gift to open the panel; a repeat opens it
    // regardless of the stored result.
    if ((result.rank >= 1 && result.giftNum > 0) || m_isLianZhan)
    {
        if (CCNode* panel = CampaignHooks::makeStageGift(m_isLianZhan))
        {
            addChild(panel, kGiftZOrder);
        }
    }
}

// Serves both the first load and the refresh after a repeat. The wait is taken over in either
// case; then the first case builds the list and the second updates the open detail.
void SC_ChuangGuan::onRecvTaskTasks(void* msg)
{
    const game::m_tasks_index* reply = replyOf<game::m_tasks_index>(msg);
    if (!reply)
    {
        return;
    }
    const game::m_tasks_index& index = *reply;
    // Remembered because m_awaited is cleared below. An index reply that was not awaited must not
    // wipe a pending fight or start the guide.
    const bool stagesAwaited = m_awaited == Awaited::kStages;
    if (stagesAwaited)
    {
        m_awaited = Awaited::kNothing;
    }
    m_waitSeconds = index.seconds();
    if (m_waitSeconds > 0)
    {
        if (m_timeLabel)
        {
            m_timeLabel->setVisible(true);
        }
        startCountdown();
        setRepeatTextures(kGreyButton, kGreyButton);
    }
    DataContainer* state = DataContainer::getInstance();
    if (!m_isLianZhan)
    {
        if (state->getIsSynData())
        {
            state->setIsSynData(false);
        }
        else if (m_shownChapter != m_furthestChapter)
        {
            highlightChapter(m_furthestChapter);
            addLevel();
        }
        if (stagesAwaited)
        {
            startGuideOverStages();
        }
        return;
    }
    // After a repeat there is just the open detail to update; if the player has closed it, nothing
    // is left to do.
    if (m_openRow == -1 || !m_timesLabel)
    {
        return;
    }
    showTimes(m_openStage);
    if (getCoutnterNum(m_openStage) >= limitOf(m_openStage))
    {
        if (m_repeatButton)
        {
            m_repeatButton->setVisible(false);
            m_repeatButton->setTouchEnabled(false);
        }
        if (m_timeLabel)
        {
            m_timeLabel->setVisible(false);
        }
        stampFightButton(m_selectedStage);
    }
}

void SC_ChuangGuan::showTimes(int stageId)
{
    if (m_timesLabel)
    {
        ChuangGuanDetail::showTimes(m_timesLabel, getCoutnterNum(stageId), limitOf(stageId));
    }
}

// The tag check keeps a button from being stamped twice.
void SC_ChuangGuan::stampFightButton(int stageId)
{
    CCMenuItemSprite* button = getFightButton(stageId);
    if (button && !button->getChildByTag(kStampTag))
    {
        ChuangGuanRow::addStamp(button);
    }
}

// Applies a confirmed payment locally. Type 0 resets the fight count of m_selectedStage, type 1
// ends the wait. The gold is deducted here by the same constants, so the boards are refreshed at
// the end.
void SC_ChuangGuan::onRecvClear(void*)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    if (m_clearType == 0)
    {
        const int stage = m_selectedStage;
        // A reset gives back at most kRepeatFightsAtMost fights and charges for those alone: a
        // limit of 3 under a higher cap costs 3 * kResetGoldPerFight.
        const int given = std::min(limitOf(stage), kRepeatFightsAtMost);
        DataContainer::getInstance()->changeTaskCounter(stage, given, 0);
        player->setGoldNum(player->getGoldNum() - kResetGoldPerFight * given);
        if (m_openRow != -1 && m_detail)
        {
            showTimes(m_openStage);
            if (m_repeatButton)
            {
                m_repeatButton->setVisible(true);
                m_repeatButton->setTouchEnabled(true);
                // The reset does not end a running wait, so in that case the button comes back
                // grey and with its time label.
                if (m_waitSeconds <= 0)
                {
                    setRepeatTextures(kRepeatNormal, kRepeatPressed);
                }
                else
                {
                    setRepeatTextures(kGreyButton, kGreyButton);
                    if (m_timeLabel)
                    {
                        m_timeLabel->setVisible(true);
                    }
                }
            }
        }
        if (CCMenuItemSprite* button = getFightButton(stage))
        {
            button->removeChildByTag(kStampTag, true);
        }
    }
    else
    {
        m_waitSeconds = 0;
        stopCountdown();
        if (m_timeLabel)
        {
            m_timeLabel->setVisible(false);
        }
        setRepeatTextures(kRepeatNormal, kRepeatPressed);
        player->setGoldNum(player->getGoldNum() - kWaitClearGold);
    }
    refreshPlayerBoards();
}

// --- counters and drinks ---------------------------------------------------------------

int SC_ChuangGuan::getCoutnterNum(int stageId)
{
    for (const taskCounter& counter : DataContainer::getInstance()->getTaskCounter())
    {
        if (counter.taskType == stageId)
        {
            return counter.num;
        }
    }
    return 0;
}

// Drink records count chapters from 1, so chapter 0 is looked up as 1. No record gives 0, which
// addDrinkRow shows as greyed.
int SC_ChuangGuan::getDriankNum(int chapter)
{
    for (const taskDrink& drink : DataContainer::getInstance()->getTaskDrink())
    {
        if (drink.stage == chapter + 1)
        {
            return drink.num;
        }
    }
    return 0;
}

// Decides whether the chapter gets a drink row. It needs a later chapter to be open, and then
// either a listed stage, which shows the drink greyed, or a drink record. With neither, as after
// the drink was taken, the row is left out.
bool SC_ChuangGuan::isHaveDirnk(int chapter)
{
    if (chapter >= m_furthestChapter)
    {
        return false;
    }
    for (const task& entry : m_tasks)
    {
        if (chapterOfStage(entry.taskType) == chapter)
        {
            return true;
        }
    }
    for (const taskDrink& drink : DataContainer::getInstance()->getTaskDrink())
    {
        if (drink.stage == chapter + 1)
        {
            return true;
        }
    }
    return false;
}

// Grants the chapter's drink once its last listed stage reaches 3 stars. m_tasks still has the
// state of the last addLevel: another listed stage in the chapter means it is not complete yet.
// The stage itself must be listed, or be a first clear, so replaying a stage that already counts
// as 3 stars grants nothing.
void SC_ChuangGuan::changeDrinkData(int stageId, bool firstClear)
{
    const int chapter = chapterOfStage(stageId);
    bool stageListed = false;
    for (const task& entry : m_tasks)
    {
        if (entry.taskType == stageId)
        {
            stageListed = true;
        }
        else if (chapterOfStage(entry.taskType) == chapter)
        {
            return;
        }
    }
    if (firstClear || stageListed)
    {
        DataContainer::getInstance()->addTaskDrink(chapter + 1, kDrinkNumber);
    }
}

void SC_ChuangGuan::OnTouchDrink(CCObject* button)
{
    PlayMusicMgr::playClick();
    m_drinkButton = static_cast<CCMenuItem*>(button);
    Client::getInstance()->request_tasks_driank(m_drinkButton->getTag() + 1);
}

// Climbs from the button through its menu to the row and removes the row if it belongs to the
// list. The other rows keep their places, as the drink is the last one. The drink record goes as
// well, so the next addLevel does not bring the row back.
void SC_ChuangGuan::onRecvDrinkScuss(void*)
{
    if (m_drinkButton)
    {
        CCNode* row = m_drinkButton->getParent() ? m_drinkButton->getParent()->getParent() : nullptr;
        m_drinkButton = nullptr;
        if (row && row->getParent() == m_rowNode)
        {
            m_rowNode->removeChild(row, true);
        }
    }
    DataContainer::getInstance()->removeTaskDrink(m_shownChapter + 1);
}
