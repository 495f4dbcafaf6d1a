/*
 * Draws the team as a horizontal bar of eight slots and turns taps into a selection. UpdateHero
 * redraws the bar from the player record on each entry: heroes by their order, then a free slot
 * while there is room, then the achievements entry. A tap goes through onSlotTapped, which stops
 * at locked slots, to UpdateHeroClick, which stores the selection and passes the hero to the
 * attached HeroInfoLayer or opens the hero picker for the free slot. The detail panel may be
 * attached after a selection, since SetHeroInfoLayer hands over the current hero.
 */
#include "Game/SLayer/shared/HeroListLayer.h"

#include <string>

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/CheckedFormat.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/HeroInfoLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "MyHeroList.json";
const char kDragPanel[] = "HeroDragPanel";
const char kLineUpButton[] = "btn_buzhen";
const char kBackground[] = "heroListBg";
// Three tables with the slot as their index: the frame that takes the tap, the head picture in it
// and the mark of the selected slot.
const char* const K_HERO_LIST_NAME[HeroListLayer::kSlots] = {"HeroList0", "HeroList1", "HeroList2", "HeroList3",
                                                             "HeroList4", "HeroList5", "HeroList6", "HeroList7"};
const char* const K_HERO_IMAGE[HeroListLayer::kSlots] = {"HeroImage0", "HeroImage1", "HeroImage2", "HeroImage3",
                                                         "HeroImage4", "HeroImage5", "HeroImage6", "HeroImage7"};
const char* const K_HERO_CLICK[HeroListLayer::kSlots] = {"HeroList0_check", "HeroList1_check", "HeroList2_check",
                                                         "HeroList3_check", "HeroList4_check", "HeroList5_check",
                                                         "HeroList6_check", "HeroList7_check"};
// Entry i has to be the handler that calls onSlotTapped(i), or taps would select another slot.
const SEL_CallFuncO kSlotHandlers[HeroListLayer::kSlots] = {
    callfuncO_selector(HeroListLayer::OnTouchReleaseOnHero0), callfuncO_selector(HeroListLayer::OnTouchReleaseOnHero1),
    callfuncO_selector(HeroListLayer::OnTouchReleaseOnHero2), callfuncO_selector(HeroListLayer::OnTouchReleaseOnHero3),
    callfuncO_selector(HeroListLayer::OnTouchReleaseOnHero4), callfuncO_selector(HeroListLayer::OnTouchReleaseOnHero5),
    callfuncO_selector(HeroListLayer::OnTouchReleaseOnHero6), callfuncO_selector(HeroListLayer::OnTouchReleaseOnHero7)};
// The player level each slot opens at; the first two are always open.
const int kOpeningLevel[HeroListLayer::kSlots] = {0, 0, 2, 4, 11, 16, 21, 26};

const char kAchievementsPicture[] = "CJ05.png";
const char kFreeFrame[] = "S_wk1.png";
const char kOpenSlot[] = "S_wk18.png";
const char kLockedSlot[] = "S_wk19.png";
const char kLockedText[] = "A866";
constexpr float kAchievementsScale = 0.9f;
// Out of sight until the slots are laid out.
const CCPoint kAchievementsAway(1000.0f, 1000.0f);
// Used when showHeroes leaves no free slot to place the entry beside.
const CCPoint kAchievementsAfterFullTeam(1048.0f, 60.0f);
const CCPoint kAchievementsGap(120.0f, 0.0f);
constexpr float kHeadScale = 0.83f;
constexpr float kPressedScale = 1.1f;
// A quarter of the panel per cell, and room for the renown entry after them.
constexpr int kCellsShown = 4;
constexpr float kContainerRest = 130.0f;
constexpr int kGuideSlotStep = 8;
constexpr int kMessageType = 0;
// Passed to the picker in place of a slot number; HeroInfoLayer passes its slots 0 to 7 to the
// same call, so 8 does not collide with them.
constexpr int kPickHero = 8;

// The first selection of a player's run only arms the picker; shared by every bar. It is
// armed for one player record: after a log-off and a new login the first selection again
// only arms it, instead of opening the picker over the way into the hub.
bool _is_first_set_hero_info = false;
unsigned int s_armedForRecord = 0;

bool pickerArmed()
{
    // Both parts have to hold. If the picker was armed while recordsMade returned 1, it counts as
    // unarmed once 2 is returned, even though the flag is still true.
    return _is_first_set_hero_info && s_armedForRecord == PlayerRecord::recordsMade();
}

void armPicker()
{
    _is_first_set_hero_info = true;
    s_armedForRecord = PlayerRecord::recordsMade();
}

const char* imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

unsigned int teamSize()
{
    return PlayerRecord::GetSingletonPtr()->GetHeroNum();
}

// The level table decides only for the slots with level 0. For the others the slot count of
// GameEnable decides: slot 4 is open from a count of 5. The levels themselves serve the message
// for a locked slot.
bool slotOpen(int slot)
{
    return kOpeningLevel[slot] == 0 || GameEnable::Instance()->GetHeroSlotNum() > slot;
}

// The scenes on which a selection also leads on to SS_ZhenRong.
bool onHubLikeScene()
{
    const int state = SceneMgr::getInstance()->GetCurrentSceneState();
    return state == SS_Main || state == SS_Weijiao || state == SS_Weiwang;
}

} // namespace

LayoutDeclaration HeroListLayer::layoutDeclaration()
{
    // Three fixed widgets and three for each of the eight slots, 27 in all; the class strings have
    // to agree with the types used in widgetOf.
    LayoutDeclaration declaration{
        "HeroListLayer", kLayout, {{kDragPanel, "UIDragPanel"}, {kLineUpButton, "UIButton"}, {kBackground, "UIImageView"}}};
    for (int slot = 0; slot < kSlots; ++slot)
    {
        declaration.widgets.push_back({K_HERO_LIST_NAME[slot], "UIImageView"});
        declaration.widgets.push_back({K_HERO_IMAGE[slot], "UIImageView"});
        declaration.widgets.push_back({K_HERO_CLICK[slot], "UIImageView"});
    }
    return declaration;
}

// An index outside the bar gives 0, the same answer as for a slot that is always open.
int HeroListLayer::openingLevel(int slot)
{
    return slot >= 0 && slot < kSlots ? kOpeningLevel[slot] : 0;
}

void HeroListLayer::resetFirstSelection()
{
    // Clearing the flag is enough, since pickerArmed needs it as well as the matching record.
    _is_first_set_hero_info = false;
}

HeroListLayer::HeroListLayer()
    : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath(kLayout))
    , m_selected(-1)
    , m_heroInfo(nullptr)
    , m_hero(nullptr)
    , m_dragPanel(nullptr)
    , m_achievements(nullptr)
{
    // Bound before buildAchievements, which adds its picture to this panel.
    m_dragPanel = widgetOf<UIDragPanel>(this, kDragPanel);
    m_dragPanel->setDirection(DRAGPANEL_DIR_HORIZONTAL);
    bindSlots();
    // Gives a detail panel attached before any selection the first hero to show. m_selected stays
    // -1, which onRecvUpdateHeroInfo takes as nothing selected.
    m_hero = PlayerRecord::GetSingletonPtr()->GetHero(0);
    buildAchievements();
    setTouchPriority(kTouchPriority);
}

void HeroListLayer::bindSlots()
{
    for (int slot = 0; slot < kSlots; ++slot)
    {
        MapRelease(K_HERO_LIST_NAME[slot], kSlotHandlers[slot]);
        m_heads[slot] = widgetOf<UIImageView>(this, K_HERO_IMAGE[slot]);
        m_frames[slot] = widgetOf<UIImageView>(this, K_HERO_LIST_NAME[slot]);
        // Hidden until UpdateHero finds a hero or the free slot for it.
        m_frames[slot]->setVisible(false);
        m_frames[slot]->setZOrder(0);
        GetUIWidget(K_HERO_CLICK[slot]);
    }
}

void HeroListLayer::buildAchievements()
{
    m_achievements = UIImageView::create();
    m_achievements->setScale(kAchievementsScale);
    m_achievements->loadTexture(imagePath(kAchievementsPicture));
    m_achievements->setPosition(kAchievementsAway);
    m_achievements->setTouchEnabled(true);
    m_achievements->setReleaseListener(this, callfuncO_selector(HeroListLayer::onTouchReleaseChengjiu));
    // As a child of the drag panel the entry scrolls along with the slots.
    m_dragPanel->addChild(m_achievements);
}

void HeroListLayer::DORemoveLayer(const CCNode* host)
{
    ShareLayer::DORemoveLayer(host);
}

void HeroListLayer::SetHeroInfoLayer(ShareLayer* heroInfo)
{
    // A null layer or one of another type gives null here, which detaches the detail panel.
    m_heroInfo = dynamic_cast<HeroInfoLayer*>(heroInfo);
    if (m_heroInfo)
    {
        // With the free slot selected m_hero is null, and SetHero then leaves the panel as it is.
        m_heroInfo->SetHero(m_hero, m_selected);
    }
}

void HeroListLayer::UpdateHero()
{
    const unsigned int n = teamSize();
    // One cell more than there are heroes, for the free slot, up to eight: 3 heroes give 4 cells,
    // 8 give 8.
    const unsigned int cells = n < kSlots ? n + 1 : kSlots;
    if (showHeroes(n))
    {
        showFreeSlot(n);
    }
    else
    {
        m_achievements->setPosition(kAchievementsAfterFullTeam);
    }
    m_dragPanel->setDirection(DRAGPANEL_DIR_HORIZONTAL);
    const CCSize panel = m_dragPanel->getSize();
    // For a panel 640 wide a cell takes 160: 4 cells make 4 * 160 + 130 = 770 to scroll through, 8
    // cells make 1410.
    m_dragPanel->setInnerContainerSize(CCSize(cells * (panel.width / kCellsShown) + kContainerRest, panel.height));
}

// Draws each hero in the slot of its order; false when no slot was left for the free one.
bool HeroListLayer::showHeroes(unsigned int n)
{
    // Marks the slots already filled in this pass, so that two heroes cannot be drawn in one.
    bool taken[kSlots] = {};
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (unsigned int i = 0; i < n; ++i)
    {
        Hero* hero = player->GetHero(i);
        // A missing hero counts as order 0 and is passed over, like one that has no place in the
        // order.
        const int order = hero ? hero->GetOrderable() : 0;
        if (order <= 0)
        {
            continue;
        }
        // Orders count from 1, slots from 0.
        const int slot = order - 1;
        if (slot >= kSlots || taken[slot])
        {
            CCLog("HeroListLayer: hero %d of the team has order %d, which no free slot takes", static_cast<int>(i),
                  order);
            // On a double order the hero that comes first in the team keeps the slot. With orders
            // 1, 2, 2 the third hero is logged and not drawn.
            continue;
        }
        taken[slot] = true;
        if (const char* frame = GradePictures::itemFrame(hero->GetStar()))
        {
            m_frames[slot]->loadTexture(imagePath(frame));
        }
        m_frames[slot]->setVisible(true);
        m_heads[slot]->setScale(kHeadScale);
        m_heads[slot]->loadTexture(imagePath(hero->GetHeadImageName()));
    }
    // The size test comes first because taken[8] would lie outside the array. Three heroes with
    // orders 1, 2 and 4 fill slot 3, the place of the free one, so the result is false.
    return n < kSlots && !taken[n];
}

// Needs n below kSlots, which holds because UpdateHero calls it only after showHeroes returned
// true.
void HeroListLayer::showFreeSlot(unsigned int n)
{
    m_achievements->setPosition(m_frames[n]->getPosition() + kAchievementsGap);
    m_frames[n]->loadTexture(imagePath(kFreeFrame));
    m_frames[n]->setVisible(true);
    // The free slot shows whether it can be filled yet or still waits for a higher level.
    m_heads[n]->loadTexture(imagePath(slotOpen(static_cast<int>(n)) ? kOpenSlot : kLockedSlot));
}

// Also called by onRecvUpdateHeroInfo with the present selection, so it has to cope with a repeat
// of the same index.
void HeroListLayer::UpdateHeroClick(unsigned int index)
{
    GuideLayer::getInstance()->close(kGuideSlotStep);
    const unsigned int n = teamSize();
    if (n < kSlots)
    {
        // The hint sits on the free slot; a full team has none, and n would then be no valid slot.
        removeHint(n);
    }
    // An index equal to n is the free slot and is let through. With 3 heroes, 0 to 3 pass and 4 is
    // dropped; with 8 heroes the second test stops index 8.
    if (index > n || index >= static_cast<unsigned int>(kSlots))
    {
        return;
    }
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (running && running->getChildByTag(ItemDetailLayer::kTag))
    {
        // A detail panel still open belongs to the previous selection, so it is closed before the
        // new one is stored.
        running->removeChildByTag(ItemDetailLayer::kTag);
    }
    m_selected = static_cast<int>(index);
    // For the free slot the hero becomes null while m_selected still moves there, so its mark is
    // shown.
    m_hero = index < n ? PlayerRecord::GetSingletonPtr()->GetHero(index) : nullptr;
    // The start-up selection of the first hero comes before the detail panel is attached:
    // it arms the picker, so the player's first tap on the free slot opens it.
    if (m_hero && m_heroInfo)
    {
        m_heroInfo->SetHero(m_hero, m_selected);
    }
    else if (!m_hero && pickerArmed())
    {
        // The new hero is to join at index n, just behind the present team.
        ItemDetailLauncher::current()->openSlotPicker(static_cast<int>(n), kPickHero);
    }
    else
    {
        // Reached in two cases: a hero was chosen with no detail panel attached, or the free slot
        // was chosen while unarmed. After the second, another tap on the free slot opens the
        // picker.
        armPicker();
    }
    showChecks();
    if (onHubLikeScene())
    {
        // Comes last, when the selection and its marks are already in place.
        SceneMgr::getInstance()->changeSceneTo(SS_ZhenRong, false);
    }
}

void HeroListLayer::showChecks()
{
    for (int slot = 0; slot < kSlots; ++slot)
    {
        // Writes all eight marks, so the old one disappears along with the new one appearing; at
        // -1 none is shown.
        GetUIWidget(K_HERO_CLICK[slot])->setVisible(slot == m_selected);
    }
}

void HeroListLayer::removeHint(unsigned int slot)
{
    // The hint hangs on the node that draws the head, not on the widget, so it has to be sought
    // there, as hasHint does.
    m_heads[slot]->getRenderer()->removeChildByTag(kHintTag);
}

bool HeroListLayer::hasHint(int slot) const
{
    return m_heads[slot]->getRenderer()->getChildByTag(kHintTag) != nullptr;
}

void HeroListLayer::onSlotTapped(int slot)
{
    PlayMusicMgr::playClick();
    // Checked before anything is selected, so a tap on a locked slot changes neither the selection
    // nor the detail panel. Slot 4, for example, answers with level 11.
    if (!slotOpen(slot))
    {
        const std::string text = CheckedFormat::Text(Helper::textOf(kLockedText), {kOpeningLevel[slot]});
        MessageLayer::show(text.c_str(), kMessageType);
        return;
    }
    UpdateHeroClick(static_cast<unsigned int>(slot));
}

// The release callback brings the widget but no slot number, so each of the eight handlers
// supplies its own.
void HeroListLayer::OnTouchReleaseOnHero0(CCObject*)
{
    onSlotTapped(0);
}

void HeroListLayer::OnTouchReleaseOnHero1(CCObject*)
{
    onSlotTapped(1);
}

void HeroListLayer::OnTouchReleaseOnHero2(CCObject*)
{
    onSlotTapped(2);
}

void HeroListLayer::OnTouchReleaseOnHero3(CCObject*)
{
    onSlotTapped(3);
}

void HeroListLayer::OnTouchReleaseOnHero4(CCObject*)
{
    onSlotTapped(4);
}

void HeroListLayer::OnTouchReleaseOnHero5(CCObject*)
{
    onSlotTapped(5);
}

void HeroListLayer::OnTouchReleaseOnHero6(CCObject*)
{
    onSlotTapped(6);
}

void HeroListLayer::OnTouchReleaseOnHero7(CCObject*)
{
    onSlotTapped(7);
}

void HeroListLayer::onTouchReleaseChengjiu(CCObject*)
{
    PlayMusicMgr::playClick();
    // SS_Weiwang is one of the scenes in onHubLikeScene, so choosing a slot there leads on to
    // SS_ZhenRong.
    SceneMgr::getInstance()->changeSceneTo(SS_Weiwang, false);
}

void HeroListLayer::onBtnBuzhenClickPush(CCObject*)
{
    GetUIWidget(kLineUpButton)->setScale(kPressedScale);
}

void HeroListLayer::onBtnBuzhenClick(CCObject*)
{
    // Takes back the enlargement made on push before the scene changes, so a bar that is kept does
    // not return with a large button.
    GetUIWidget(kLineUpButton)->setScale(1.0f);
    PlayMusicMgr::playClick();
    SceneMgr::getInstance()->changeSceneTo(SS_LineUp, false);
}

void HeroListLayer::onRecvUpdateHeroInfo(void*)
{
    // The event also answers the invitation code, so its data is never read.
    if (m_selected >= 0)
    {
        // Repeating the selection fetches the hero from the record again and passes it to the
        // detail panel.
        UpdateHeroClick(static_cast<unsigned int>(m_selected));
    }
}

void HeroListLayer::onRecvTishi_ShangZheng(void*)
{
    const unsigned int n = teamSize();
    // With a full team there is no slot to point at, and the check for an existing hint keeps
    // repeated events from stacking animations.
    if (n < kSlots && !hasHint(static_cast<int>(n)))
    {
        AnimationHelper::addAnimationForTishi(m_heads[n]);
    }
}

void HeroListLayer::onEnter()
{
    ShareLayer::onEnter();
    // Redrawn on each entry, so changes made to the team while the bar was off the scene show up.
    UpdateHero();
    UIButton* lineUp = widgetOf<UIButton>(this, kLineUpButton);
    lineUp->setPressedActionEnabled(true);
    lineUp->setReleaseListener(this, callfuncO_selector(HeroListLayer::onBtnBuzhenClick));
    lineUp->setPushDownListener(this, callfuncO_selector(HeroListLayer::onBtnBuzhenClickPush));
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, GameEvent::kLineUpChanged, message_selector(HeroListLayer::onRecvUpdateHeroInfo));
    bus->addObserver(this, GameEvent::kBadgeLineUp, message_selector(HeroListLayer::onRecvTishi_ShangZheng));
}

void HeroListLayer::onExit()
{
    // A kept layer's base leaves its observers: the bar follows the team only while shown.
    MessageCenter::getInstance()->removeAllObservers(this);
    ShareLayer::onExit();
}
