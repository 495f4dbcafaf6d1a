/*
 * Lists the player's heroes or soul stacks under three tabs and turns souls into a new hero when
 * the server answers. setTabIndex rebuilds the list: it clears the rows, collects sorted ids and
 * resets the row counter, after which UpdateScene creates at most one row per frame. Ids are kept
 * rather than pointers because the record can change between collecting and drawing. The tab
 * stored in DataContainer decides what onEnter opens, so another scene can choose it before
 * popping back here.
 */
#include "Game/Scene/heroes/SC_Wujiang.h"

#include <algorithm>
#include <string>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/recruit/YuanshenZhaomuResultLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/rows/cHeroItem.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/heroes/HeroListYuanshenItem.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/heroes/WujiangDianhuaItem.h"
#include "Game/Scene/heroes/WujiangJichengItem.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBackground[] = "BG2.png";
const char kCurrentTab[] = "Gy125.png";
const char kOtherTab[] = "Gy124.png";
const CCSize kCurrentTabSize(128.0f, 55.0f);
const CCSize kOtherTabSize(116.0f, 50.0f);
const ccColor3B kTipColour = {250, 231, 152};
const CCSize kTipArea(580.0f, 70.0f);
constexpr float kTipRise = 5.0f;
constexpr int kTipFontSize = 22;
constexpr int kBackgroundZOrder = -1;
// Draws the result over siblings of lower order in the running scene, to which it is added
// directly.
constexpr int kResultZOrder = 99;

PlayerRecord* record()
{
    return PlayerRecord::GetSingletonPtr();
}

Hero* heldHero(const std::string& uniqueId)
{
    return record()->getHeroByUniqueId(uniqueId);
}

} // namespace

const char* const SC_Wujiang::kLayout = "hero_list.json";

LayoutDeclaration SC_Wujiang::layoutDeclaration()
{
    return {"SC_Wujiang",
            kLayout,
            {{"lst_hero", "UIDragPanel"},
             {"btn_jicheng", "UIButton"},
             {"btn_dianhua", "UIButton"},
             {"btn_yuanshen", "UIButton"},
             {"txt_tip", "UILabel"}}};
}

void SC_Wujiang::Register()
{
    SceneMgr::setSceneMaker(SS_Wujiang, &SceneMgr::newScene<SC_Wujiang>);
}

SC_Wujiang::SC_Wujiang()
    : m_layer(nullptr)
    , m_list(nullptr)
    , m_jicheng(nullptr)
    , m_dianhua(nullptr)
    , m_yuanshen(nullptr)
    , m_tip(nullptr)
    , m_tab(kTabJicheng)
    , m_background(nullptr)
    , m_nextItem(0)
{
}

SC_Wujiang::~SC_Wujiang()
{
    // Puts the stored tab back to the default, so that the next hero scene doesn't open on the one
    // last used here.
    DataContainer::getInstance()->setWuJiangType(kTabJicheng);
}

bool SC_Wujiang::init()
{
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layer);
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachTop);
    m_background = CCSprite::create(Helper::imagePath(kBackground));
    if (m_background)
    {
        m_background->setAnchorPoint(CCPointZero);
        addChild(m_background, kBackgroundZOrder);
    }
    // These pointers are reused by styleTabs, setTabIndex and UpdateScene, and are good only as
    // long as m_layer keeps its widgets.
    m_list = widgetOf<UIDragPanel>(m_layer, "lst_hero");
    m_jicheng = widgetOf<UIButton>(m_layer, "btn_jicheng");
    m_dianhua = widgetOf<UIButton>(m_layer, "btn_dianhua");
    m_yuanshen = widgetOf<UIButton>(m_layer, "btn_yuanshen");
    m_tip = widgetOf<UILabel>(m_layer, "txt_tip");
    // The y axis points up, so adding raises the tip: a layout y of 100 becomes 105.
    m_tip->setPosition(CCPoint(m_tip->getPosition().x, m_tip->getPosition().y + kTipRise));
    m_tip->setFontSize(kTipFontSize);
    m_tip->setColor(kTipColour);
    m_tip->setTextAreaSize(kTipArea);
    m_layer->MapRelease("btn_jicheng", callfuncO_selector(SC_Wujiang::onBtnJichengClick), this);
    m_layer->MapRelease("btn_dianhua", callfuncO_selector(SC_Wujiang::onBtnDianhuaClick), this);
    m_layer->MapRelease("btn_yuanshen", callfuncO_selector(SC_Wujiang::onBtnYuanshenClick), this);
    for (UIButton* button : {m_jicheng, m_dianhua, m_yuanshen})
    {
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
    ViewHelper::resetSize(m_list);
    m_list->setDirection(DRAGPANEL_DIR_VERTICAL);
    return true;
}

void SC_Wujiang::onEnter()
{
    SceneBase::onEnter();
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        shared->AddLayer(this, SL_SelfInfoBoard, CCPointZero, 0);
        shared->AddLayer(this, SL_MainLabel, CCPointZero, 0);
    }
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kCardGhostsDestroy,
                                              message_selector(SC_Wujiang::onRecvYuanshenZhaomu));
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        ViewHelper::attachTo(shared->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    const int stored = DataContainer::getInstance()->getWuJiangType();
    // A stored value that matches neither of the first two tabs falls back to kTabJicheng. The
    // list is then rebuilt on each entry, which also picks up what a pushed scene changed in the
    // record.
    m_tab = stored == kTabYuanshen ? kTabYuanshen : stored == kTabDianhua ? kTabDianhua : kTabJicheng;
    setTabIndex(m_tab);
}

sceneState_t SC_Wujiang::GetSceneState()
{
    return SS_Wujiang;
}

void SC_Wujiang::MapTouchKey()
{
}

// Reads m_tab, so the new tab must be stored before this is called.
void SC_Wujiang::styleTabs()
{
    const std::pair<UIButton*, TabIndex> tabs[] = {
        {m_jicheng, kTabJicheng}, {m_dianhua, kTabDianhua}, {m_yuanshen, kTabYuanshen}};
    for (const auto& tab : tabs)
    {
        const bool current = tab.second == m_tab;
        tab.first->loadTextureNormal(Helper::imagePath(current ? kCurrentTab : kOtherTab));
        // Nine-slice drawing lets setSize stretch the picture to the tab's size without distorting
        // its corners.
        tab.first->setScale9Enabled(true);
        tab.first->setSize(current ? kCurrentTabSize : kOtherTabSize);
    }
}

void SC_Wujiang::sizeInner(int rows)
{
    const float height = static_cast<float>(rows * kRowHeight);
    const float panel = m_list->getSize().height;
    // The inner area is kept taller than the panel. With a panel of 600, rows adding up to 600 or
    // less give 601, while rows adding up to 900 give 900.
    m_list->setInnerContainerSize(CCSize(kListWidth, height > panel ? height : panel + 1.0f));
}

// Appends to m_heroIds, so the caller must clear it first. Both of the record's hero lists are
// merged before sorting, which gives one common order instead of two sorted blocks.
void SC_Wujiang::collectHeroes()
{
    std::vector<Hero*> heroes;
    for (unsigned int i = 0; i < record()->GetHeroNum(); ++i)
    {
        heroes.push_back(record()->GetHero(i));
    }
    for (unsigned int i = 0; i < record()->GetPackHeroNum(); ++i)
    {
        heroes.push_back(record()->GetPackHero(i));
    }
    // Empty slots must go before the sort and the id loop, which work on the heroes behind the
    // pointers.
    heroes.erase(std::remove(heroes.begin(), heroes.end(), nullptr), heroes.end());
    std::sort(heroes.begin(), heroes.end(), &Hero::SortByStar);
    for (const Hero* hero : heroes)
    {
        m_heroIds.push_back(hero->GetUniqueId());
    }
}

void SC_Wujiang::collectGhosts()
{
    std::vector<Ghost*> ghosts;
    // Null entries are skipped here for the same reason as in collectHeroes.
    for (Ghost* ghost : record()->getGhostList())
    {
        if (ghost)
        {
            ghosts.push_back(ghost);
        }
    }
    std::sort(ghosts.begin(), ghosts.end(), &Ghost::SortByStar);
    for (const Ghost* ghost : ghosts)
    {
        m_ghostIds.push_back(ghost->getUniqueId());
    }
}

void SC_Wujiang::showTip(const char* key)
{
    m_tip->setText(Helper::textOf(key));
}

// Also used to refresh the tab already shown. The inner size must be settled before the next
// UpdateScene, because each row's position is measured from that height.
void SC_Wujiang::setTabIndex(TabIndex tab)
{
    m_tab = tab;
    styleTabs();
    m_list->removeAllChildren();
    // Sized for the heroes of both lists; the soul tab replaces this with its own count below.
    sizeInner(static_cast<int>(record()->GetHeroNum() + record()->GetPackHeroNum()));
    m_heroIds.clear();
    m_ghostIds.clear();
    // Must go back to 0 together with the cleared ids, or the new list would start part of the way
    // down.
    m_nextItem = 0;
    if (tab == kTabYuanshen)
    {
        showTip("A126");
        collectGhosts();
        sizeInner(static_cast<int>(m_ghostIds.size()));
    }
    else
    {
        showTip(tab == kTabDianhua ? "A596" : "A607");
        collectHeroes();
    }
    m_tip->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(m_tip);
}

void SC_Wujiang::addItem(UIWidget* item, float innerHeight)
{
    // Rows hang from the top while y counts from the bottom. With an inner height of exactly three
    // rows, rows 0, 1 and 2 sit at two, one and zero row heights.
    item->setPosition(CCPoint(0.0f, innerHeight - static_cast<float>(kRowHeight * (m_nextItem + 1))));
    m_list->addChild(item);
}

void SC_Wujiang::UpdateScene(float)
{
    if (!m_list)
    {
        return;
    }
    const float innerHeight = m_list->getInnerContainerSize().height;
    const size_t index = static_cast<size_t>(m_nextItem);
    if (m_tab == kTabYuanshen)
    {
        // The id is resolved only now. One that has left the record, or an index past the end,
        // gives null and no row.
        Ghost* ghost = index < m_ghostIds.size() ? record()->GetGhostByUniqueId(m_ghostIds[index]) : nullptr;
        HeroListYuanshenItem* item = ghost ? HeroListYuanshenItem::create() : nullptr;
        if (item)
        {
            item->setGhost(ghost);
            addItem(item, innerHeight);
        }
    }
    else
    {
        Hero* hero = index < m_heroIds.size() ? heldHero(m_heroIds[index]) : nullptr;
        WujiangJichengItem* item = nullptr;
        if (hero)
        {
            // Both kinds of row are handled as WujiangJichengItem from here on.
            item = m_tab == kTabDianhua ? WujiangDianhuaItem::create() : WujiangJichengItem::create();
        }
        if (item)
        {
            item->setHero(hero);
            addItem(item, innerHeight);
        }
    }
    // Advances even when no row was made: a missing entry leaves its place empty, and the next
    // frame goes on with the following id. Once the ids run out, later frames create nothing until
    // setTabIndex resets the counter.
    ++m_nextItem;
}

void SC_Wujiang::onBtnJichengClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // A tap on the open tab returns early, which keeps the rows and the scroll position.
    if (m_tab == kTabJicheng)
    {
        return;
    }
    setTabIndex(kTabJicheng);
    DataContainer::getInstance()->setWuJiangType(kTabJicheng);
}

void SC_Wujiang::onBtnDianhuaClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_tab == kTabDianhua)
    {
        return;
    }
    setTabIndex(kTabDianhua);
    DataContainer::getInstance()->setWuJiangType(kTabDianhua);
}

void SC_Wujiang::onBtnYuanshenClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_tab == kTabYuanshen)
    {
        return;
    }
    setTabIndex(kTabYuanshen);
}

void SC_Wujiang::onRecvYuanshenZhaomu(void* reply)
{
    // Any answer redraws the tab; only one naming a hero not yet held recruits it.
    const game::m_card_ghosts_destroy* recruited = replyOf<game::m_card_ghosts_destroy>(reply);
    // The souls to spend come from the selected row, not from the reply, and may be null.
    Ghost* soul = HeroListYuanshenItem::getSelectedGhost();
    // SC_Juexing observes the same event for awakenings. Those name a hero already held, so the id
    // test keeps an awakening from being taken for a recruitment.
    if (recruited && soul && !record()->getHeroByUniqueId(recruited->id()))
    {
        recruit(soul, recruited->id());
    }
    // Read before the rebuild and put back after it, because setTabIndex empties and resizes the
    // list.
    const CCPoint kept = m_list->getInnerContainerPosition();
    setTabIndex(m_tab);
    m_list->setInnerContainerPosition(kept, false);
}

void SC_Wujiang::showRecruited(int heroType)
{
    // The result goes on whichever scene is running, which need not be this one. If there is none,
    // the hero is still recruited, only without the display.
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (!running)
    {
        return;
    }
    YuanshenZhaomuResultLayer* result = createNode<YuanshenZhaomuResultLayer>();
    if (!result)
    {
        return;
    }
    result->setData(heroType);
    running->addChild(result, kResultZOrder);
}

void SC_Wujiang::recruit(Ghost* soul, const std::string& cardId)
{
    const int type = soul->getType();
    const cHeroItem* row = CDataManager::Instance()->GetHero(type);
    int cost = 0;
    // The checks come before the first change, so a refused reply leaves heroes and souls
    // untouched. The cost follows the star in the hero's table row, and recruitCost returning
    // false counts as no cost known.
    if (!row || cardId.empty() || !GradePictures::recruitCost(row->star, cost))
    {
        CCLog("recruit reply for souls of hero type %d ignored: no such hero row or cost", type);
        return;
    }
    // The new hero gets its type, the server's id and the row's skill in slot 0; nothing else is
    // set here. The record then receives the pointer, and this method does not delete it.
    Hero* hero = new Hero();
    hero->SetID(type);
    hero->setUniqueId(cardId);
    hero->SetSkill(0, row->skillId);
    record()->AddPackHero(hero);
    showRecruited(type);
    // With a cost of 30, a stack of 50 keeps 20, while a stack of 30 would fall to 0 and is
    // removed instead. The soul pointer must not be used after RemoveGhost.
    if (soul->getCount() - cost < 1)
    {
        record()->RemoveGhost(soul);
    }
    else
    {
        soul->setCount(soul->getCount() - cost);
    }
}
