/*
 * Plays a battle report as a chain of delayed steps on the scene's layer. setFightData copies the
 * report and starts the entry; then come the flash, the passives, the first-attack mark, round 1,
 * round 2 and, for a close rank, the duel. Each round is scheduled as a whole, with a running time
 * passed from event to event. Two states advance in parallel: tiles hold queued hits for display,
 * while the soldier lists take the blood that decides who lines up for round 2. The report must be
 * set before the scene is entered, because onEnter pops a scene without rounds.
 */
#include "Game/Fight/FightScene.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "CCDirector.h"
#include "Common/CCButton.h"
#include "Common/AnimationHelper.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/Armature/utils/CCDataReaderHelper.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Fight/FightAnimationHooks.h"
#include "Game/Fight/FightItemEnemy.h"
#include "Game/Fight/FightItemSelf.h"
#include "Game/Fight/FightRowLayer.h"
#include "Game/Fight/FightTrace.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/rows/cSkillItem.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCCallFunc.h"
#include "actions/CCCallFuncN.h"
#include "actions/CCCallFuncO.h"
#include "actions/CCDelayTime.h"
#include "actions/CCFadeIn.h"
#include "actions/CCMoveBy.h"
#include "actions/CCMoveTo.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "network/DataContainer.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr const char* kLayout = "fight.json";
constexpr const char* kSkipImage = "Gy127.png";
constexpr const char* kSkipActiveImage = "Gy124.png";
constexpr const char* kSkipPressedImage = "Gy128.png";
constexpr const char* kMarkImage = "PVE29.png";
constexpr const char* kNpcBody = "NPC_heshang.png";
constexpr const char* kSelfEnterArmature = "fan_enter_heart";
constexpr const char* kStarLightArmature = "fan_enter_light";
constexpr const char* kPlainHitEffect = "fan_small_skill_0001";
const ccColor3B kSkipIdleColour = {166, 166, 166};
const ccColor3B kSkipActiveColour = {255, 255, 0};
constexpr float kSkipBottom = 61.0f;
constexpr float kMarkStartScale = 3.0f;
constexpr float kMarkScaleTime = 0.5f;
constexpr float kPortraitStartScale = 0.01f;
constexpr float kPortraitWait = 0.7f;
constexpr float kPortraitFade = 0.01f;
constexpr float kBannerMove = 0.2f;
constexpr float kBannerShown = 0.5f;
constexpr int kStarLight = 5;
constexpr int kLastHero = 999;
constexpr int kBigSkillStar = 4;
constexpr int kPlainHitSkill = 1;
constexpr int kArmatureTween = 10000;
// The lunge moves cancel out, -50 + 180 - 130 = 0, so the portrait ends where it began. Changing
// one distance means changing another, or each attack leaves the portrait displaced.
constexpr float kLungeBack = 50.0f;
constexpr float kLungeForward = 180.0f;
constexpr float kLungeReturn = 130.0f;

// The design tables; null before they are loaded.
CDataManager* tables()
{
    return CDataManager::Instance();
}

// A std::string must not be built from a null pointer, so a missing name becomes an empty one.
std::string imageName(const char* name)
{
    return name ? std::string(name) : std::string();
}

const char* text(const char* key)
{
    const char* value = StringManager::GetSingletonPtr()->GetString(key);
    return value ? value : "";
}

// A battle fight handed to a delayed step; the step owns it.
class HitRecord : public CCObject
{
public:
    // Puts itself in the autorelease pool, so the caller writes a bare new and must hand it to a
    // retaining action at once. The fight is copied, which leaves the record independent of the
    // report.
    explicit HitRecord(const game::BattleFight& fight) : fight(fight) { autorelease(); }
    game::BattleFight fight;
};

} // namespace

LayoutDeclaration FightScene::layoutDeclaration()
{
    return LayoutDeclaration{"FightScene", kLayout,
                             {{"img_back", "UIImageView"},
                              {"txt_name_1", "UILabel"},
                              {"txt_name_2", "UILabel"},
                              {"txt_shengwang_1", "UILabel"},
                              {"txt_shengwang_2", "UILabel"},
                              {"img_bottom", "UIImageView"},
                              {"btn_skip", "UIButton"}}};
}

FightScene::FightScene()
    : m_rank(0), m_holdTimer(false), m_skipAllowed(false), m_fixedOwnName(false), m_skipTimer(0.0f), m_roundOneStarted(false),
      m_firstFight(false), m_skipShown(false), m_skipActive(false), m_popped(false), m_layer(nullptr), m_back(nullptr), m_ownName(nullptr),
      m_enemyName(nullptr), m_ownRenown(nullptr), m_enemyRenown(nullptr), m_bottom(nullptr), m_skip(nullptr), m_banner(nullptr),
      m_duelLayer(nullptr)
{
    m_shareLayer = false;
}

FightScene::~FightScene()
{
    // The fight loads many large pictures and effects; none of them is needed afterwards.
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // A missing player record takes the second branch, like a player at or past the guide step.
    if (player && player->getNewbie() < kFullGuideStep)
    {
        CCArmatureDataManager::sharedArmatureDataManager()->removeAll();
        CCDataReaderHelper::purge();
    }
    else
    {
        CCArmatureDataManager::purge();
    }
    // Frames go before textures, because a sprite frame holds a reference to its texture and would
    // keep it in memory after the cache lets go.
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    CCTextureCache::sharedTextureCache()->removeAllTextures();
    CCTextureCache::sharedTextureCache()->dumpCachedTextureInfo();
}

FightScene* FightScene::create()
{
    return createNode<FightScene>();
}

bool FightScene::init()
{
    if (!CCScene::init())
    {
        return false;
    }
    // Comes before the layout is built; run later, it would drop the fight's own pictures from the
    // cache and the next use would load them again.
    CCTextureCache::sharedTextureCache()->removeAllTextures();
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layer);
    // A record plays to its end whatever the resource set holds: each widget may be absent.
    m_back = dynamic_cast<UIImageView*>(getWidget("img_back"));
    m_ownName = dynamic_cast<UILabel*>(getWidget("txt_name_1"));
    m_enemyName = dynamic_cast<UILabel*>(getWidget("txt_name_2"));
    m_ownRenown = dynamic_cast<UILabel*>(getWidget("txt_shengwang_1"));
    m_enemyRenown = dynamic_cast<UILabel*>(getWidget("txt_shengwang_2"));
    m_bottom = dynamic_cast<UIImageView*>(getWidget("img_bottom"));
    // The layout's own skip button is put out of use; the button built below takes its place.
    if (UIWidget* layoutSkip = getWidget("btn_skip"))
    {
        layoutSkip->setVisible(false);
        layoutSkip->setTouchEnabled(false);
    }
    for (UILabel* label : {m_ownName, m_enemyName, m_ownRenown, m_enemyRenown})
    {
        if (label)
        {
            label->setFontName(GameFont::kBody);
        }
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (m_back)
    {
        ViewHelper::attachTo(m_back, 1);
        m_back->setTouchEnabled(true);
        m_back->setReleaseListener(this, callfuncO_selector(FightScene::onTouchBackground));
    }
    if (m_bottom)
    {
        // Shifts the bottom picture by half of what the window has beyond 960: a height of 1136
        // moves it down by 88, and 960 leaves it in place.
        m_bottom->setPosition(m_bottom->getPosition() - CCPoint(0.0f, (win.height - 960.0f) / 2.0f));
    }
    m_skip = CCButton::create();
    const char* skipImage = ResManager::GetSingletonPtr()->GetImagePath(kSkipImage);
    m_skip->loadTextures(skipImage, skipImage);
    m_skip->setTitleText(text("A654"));
    m_skip->setTitleColor(kSkipIdleColour);
    m_skip->addEvent(this, menu_selector(FightScene::onBtnSkipClick));
    m_skip->setPosition(CCPoint(win.width / 2.0f, kSkipBottom));
    // Starts hidden and deaf to touches; onTouchBackground shows it, and UpdateScene later gives
    // it the active look.
    m_skip->setVisible(false);
    m_skip->setTouchEnabled(false);
    m_layer->addChild(m_skip, kSkipZOrder);
    return true;
}

UIWidget* FightScene::getWidget(const char* name)
{
    return m_layer ? m_layer->getWidgetByName(name) : nullptr;
}

// Only this overload sets the rank that decides on the duel. A call with a bare report leaves
// m_rank as it was, which is 0 after construction. A null battle plays as an empty one.
void FightScene::setFightData(const game::Battle* battle, bool holdTimer, bool skipAllowed, bool fixedOwnName)
{
    const game::Battle& source = battle ? *battle : game::Battle::default_instance();
    m_skipAllowed = skipAllowed;
    m_rank = source.rank();
    setFightData(&source.report(), holdTimer, skipAllowed, fixedOwnName);
}

void FightScene::setFightData(const game::BattleReport* report, bool holdTimer, bool skipAllowed, bool fixedOwnName)
{
    m_holdTimer = holdTimer;
    m_skipAllowed = skipAllowed;
    m_fixedOwnName = fixedOwnName;
    // A copy, so the caller may drop its report while the playback still runs.
    m_report = report ? *report : game::BattleReport::default_instance();
    CCLog("%s", m_report.DebugString().c_str());

    const game::BattleTeam& attack = m_report.attack();
    const game::BattleTeam& defense = m_report.defense();
    // Working copies: hits change their blood and round 2 removes the fallen, while m_report keeps
    // both teams as they came.
    m_selfSoldiers.assign(attack.soldiers().begin(), attack.soldiers().end());
    m_enemySoldiers.assign(defense.soldiers().begin(), defense.soldiers().end());
    if (!m_enemySoldiers.empty() && m_back)
    {
        // The lowest bit of the first defender's card type picks the background: an even type
        // gives PVE23_2.png, an odd one such as 8001 gives PVE23_3.png.
        char back[32];
        std::snprintf(back, sizeof back, "PVE23_%d.png", (m_enemySoldiers.front().card_type() & 1) + 2);
        m_back->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(back));
    }
    // The larger team sets the number of rows, so 3 against 5 makes 5. The rows must exist before
    // the entry, which looks them up by position.
    buildRows(std::max(m_selfSoldiers.size(), m_enemySoldiers.size()));

    if (m_ownRenown)
    {
        m_ownRenown->setText(std::to_string(attack.renown()).c_str());
    }
    if (m_enemyRenown)
    {
        m_enemyRenown->setText(defense.renown() >= 1 ? std::to_string(defense.renown()).c_str() : "0");
    }
    if (m_ownName)
    {
        PlayerRecord* player = PlayerRecord::GetSingletonPtr();
        // The fixed text wins over the player's name; without a player record the label is left
        // empty.
        const std::string own = fixedOwnName ? text("J17") : player ? player->getName() : std::string();
        m_ownName->setText(own.c_str());
    }
    if (m_enemyName)
    {
        m_enemyName->setText(defense.name().c_str());
    }
    LoadingLayer::close();
    playEnterAnimation();
}

// Stacks the rows downwards from the top. Four rows stand at +2, +1, 0 and -1 spacings from
// kRowsCentre. Rows are appended to m_rows, so a second line-up needs clearRows first.
void FightScene::buildRows(size_t count)
{
    const float top = kRowSpacing / 2.0f * static_cast<float>(count) + kRowsCentre;
    for (size_t i = 0; i < count; ++i)
    {
        FightRowLayer* row = FightRowLayer::create();
        row->setPosition(CCPoint(0.0f, top - kRowSpacing * static_cast<float>(i)));
        m_layer->addWidget(row);
        m_rows.push_back(row);
    }
}

// Two neighbouring positions share a row: 4 and 5 both give row 2. The test for negatives is
// needed because integer division rounds towards zero, which would turn -1 into row 0.
FightRowLayer* FightScene::rowForPosition(int p)
{
    const int row = p / 2;
    if (p < 0 || static_cast<size_t>(row) >= m_rows.size())
    {
        CCLog("fight: soldier at position %d has no row; not shown", p);
        return nullptr;
    }
    return m_rows[row];
}

// The side lists hold plain pointers and the row, as parent, keeps the tile alive. Whoever removes
// the rows must empty these lists too.
FightItem* FightScene::addTile(bool enemy, const game::BattleSoldier& soldier, FightRowLayer* row)
{
    FightItem* tile = enemy ? static_cast<FightItem*>(FightItemEnemy::create())
                            : static_cast<FightItem*>(FightItemSelf::create());
    if (enemy)
    {
        tile->setPosition(CCPoint(kEnemyTileX, 0.0f));
    }
    tile->setHeroData(&soldier);
    row->addChild(tile);
    (enemy ? m_enemyTiles : m_selfTiles).push_back(tile);
    return tile;
}

// The tile's own type selects the callback, so callers do not pass the side. The delay counts from
// now.
void FightScene::runEntry(FightItem* tile, float delay)
{
    const bool enemy = dynamic_cast<FightItemEnemy*>(tile) != nullptr;
    tile->runAction(CCSequence::create(
        CCDelayTime::create(delay),
        CCCallFuncO::create(this, enemy ? callfuncO_selector(FightScene::onEnemyEnter) : callfuncO_selector(FightScene::onSelfEnter),
                            tile),
        nullptr));
}

void FightScene::playEnterAnimation()
{
    for (int side = 0; side < 2; ++side)
    {
        const bool enemy = side == 1;
        for (const game::BattleSoldier& soldier : enemy ? m_enemySoldiers : m_selfSoldiers)
        {
            // A soldier without a row gets no tile. Later lookups by its position return null, and
            // the steps that use them skip it.
            FightRowLayer* row = rowForPosition(soldier.position());
            if (!row)
            {
                continue;
            }
            FightItem* tile = addTile(enemy, soldier, row);
            if (UIWidget* head = tile->getHeadImg())
            {
                // The portrait starts tiny and transparent; the entry callbacks fade it in and
                // bring it to full size.
                head->setScale(kPortraitStartScale);
                head->setOpacity(0);
            }
            const int rowIndex = soldier.position() / 2;
            // Rows enter one after another from the top. An own soldier at position 5 is in row 2
            // and enters after 3 steps; an enemy there waits kEnemyEntryRows + 2 steps.
            runEntry(tile, static_cast<float>(rowIndex + (enemy ? kEnemyEntryRows : 1)) * kEntryStep);
        }
    }
    // Without rounds the chain ends here; onEnter is what closes the scene.
    if (m_report.rounds_size() < 1)
    {
        return;
    }
    preloadSkillArmatures();
    // All hits of the round are queued now, long before they play, because onDamage needs its pair
    // ready when a number appears.
    registerHits(m_report.rounds(0), true);
    // Waits one entry step per row plus a fixed pause, so a longer line-up delays the flash.
    const float flashAt = static_cast<float>(m_rows.size()) * kEntryStep + kFlashAfterEntry;
    m_layer->runAction(CCSequence::create(CCDelayTime::create(flashAt),
                                          CCCallFunc::create(this, callfunc_selector(FightScene::playFlashAnimation)),
                                          CCDelayTime::create(kPassivesAfterFlash),
                                          CCCallFunc::create(this, callfunc_selector(FightScene::playAddBufAnimation)),
                                          nullptr));
}

// The first skill plays no sooner than the flash and the passives after the entry, so the
// loader has that long; whatever it has not delivered by then is read on the spot.
void FightScene::preloadSkillArmatures()
{
    for (const std::string& name : FightAnimationHooks::current().armaturesOf(m_report))
    {
        loadAnimationAsync(name.c_str(), 0);
    }
}

// Walks events and fights in report order, the order in which each tile will take them from its
// queue. With substituteBlood set, an enemy hit that carries no blood field gets
// kUnknownEnemyBlood, since an unset field would read as 0 and the tile would show its soldier
// dead at the first hit.
void FightScene::registerHits(const game::BattleRound& round, bool substituteBlood)
{
    for (const game::BattleEvent& event : round.events())
    {
        for (const game::BattleFight& fight : event.fights())
        {
            FightItem* tile = getTileByPosition(fight.position());
            if (!tile)
            {
                continue;
            }
            const bool unknownBlood = substituteBlood && isEnemySide(fight.position()) && !fight.has_blood();
            tile->addDamageData(unknownBlood ? kUnknownEnemyBlood : fight.blood(), fight.damage());
        }
    }
}

// The armature plays where the portrait will appear. The portrait waits 0.7 s, fades in for 0.01 s
// and settles through three scalings of 0.3 s together, so it is at rest about 1.01 s after the
// call.
void FightScene::onSelfEnter(CCObject* object)
{
    FightItemSelf* tile = dynamic_cast<FightItemSelf*>(object);
    if (!tile)
    {
        return;
    }
    UIWidget* head = tile->getHeadImg();
    playAnimation(tile, kSelfEnterArmature, false, head ? head->getPosition() : CCPointZero);
    FightTrace::record(FightTrace::kEnter, tile->getHeroPosition());
    if (head)
    {
        head->runAction(CCSequence::create(CCDelayTime::create(kPortraitWait), CCFadeIn::create(kPortraitFade),
                                           CCScaleTo::create(0.2f, 1.0f), CCScaleTo::create(0.05f, 0.9f),
                                           CCScaleTo::create(0.05f, 1.0f), nullptr));
    }
}

// Uses the same portrait timing as onSelfEnter, so both sides settle at the same pace; only the
// entrance effect differs.
void FightScene::onEnemyEnter(CCObject* object)
{
    FightItemEnemy* tile = dynamic_cast<FightItemEnemy*>(object);
    if (!tile)
    {
        return;
    }
    AnimationHelper::playEnterBomb(tile, 0.0f);
    FightTrace::record(FightTrace::kEnter, tile->getHeroPosition());
    if (UIWidget* head = tile->getHeadImg())
    {
        head->runAction(CCSequence::create(CCDelayTime::create(kPortraitWait), CCFadeIn::create(kPortraitFade),
                                           CCScaleTo::create(0.2f, 1.0f), CCScaleTo::create(0.05f, 0.9f),
                                           CCScaleTo::create(0.05f, 1.0f), nullptr));
    }
}

void FightScene::playFlashAnimation()
{
    for (const std::vector<FightItem*>* tiles : {&m_selfTiles, &m_enemyTiles})
    {
        for (FightItem* tile : *tiles)
        {
            const int type = tile->getHeroType();
            // The range keeps out type 0 and NPCs before the star table is asked. Of the heroes,
            // those with five stars or more get the light.
            if (type >= 1 && type <= kLastHero && tables() && tables()->GetStartById(type) >= kStarLight)
            {
                playAnimation(tile->getHeadImg(), kStarLightArmature, false, CCPointZero);
            }
        }
    }
}

// Passives of all soldiers start together, so the next stage waits for the largest count the hook
// returned and not for the sum. Counts of 2, 0 and 3 give a wait of 3 passive steps plus the fixed
// pause.
void FightScene::playAddBufAnimation()
{
    int most = 0;
    for (const std::vector<game::BattleSoldier>* soldiers : {&m_selfSoldiers, &m_enemySoldiers})
    {
        for (const game::BattleSoldier& soldier : *soldiers)
        {
            FightItem* tile = getTileByPosition(soldier.position());
            if (!tile)
            {
                continue;
            }
            // A soldier who arrives with no blood is stamped and plays no passives. It stays in
            // the list until clearHerosTeam runs.
            if (soldier.blood() == 0)
            {
                tile->setHeroDead();
                continue;
            }
            most = std::max(most, FightAnimationHooks::current().playPassives(*this, *tile, soldier));
        }
    }
    m_layer->runAction(CCSequence::create(
        CCDelayTime::create(static_cast<float>(most) * kPassiveStep + kMarkAfterPassives),
        CCCallFunc::create(this, callfunc_selector(FightScene::playFirstAttackAnimation)), nullptr));
}

// The side with the higher renown gets the mark, and a tie goes to the own side. The mark is
// display only: events play in report order whichever side it stands on.
void FightScene::playFirstAttackAnimation()
{
    const bool ownFirst = m_report.attack().renown() >= m_report.defense().renown();
    const CCPoint at(ownFirst ? -kMarkX : kMarkX, 0.0f);
    FightTrace::record(FightTrace::kMark, ownFirst ? 0 : 1, "", static_cast<int>(at.x));
    if (m_bottom)
    {
        UIImageView* mark = UIImageView::create();
        mark->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kMarkImage));
        mark->setPosition(at);
        mark->setScale(kMarkStartScale);
        m_bottom->addChild(mark);
        mark->runAction(CCScaleTo::create(kMarkScaleTime, 1.0f));
    }
    // Outside the check on m_bottom, so the fight goes on even when there is nowhere to draw the
    // mark.
    runAfter(kRoundAfterMark, &FightScene::playFirstRoundAnimation);
}

// The action runs on m_layer, so pending steps live and end with that layer. The cast to the
// engine's callback type holds because the target passed beside it is this scene.
void FightScene::runAfter(float delay, void (FightScene::*step)())
{
    m_layer->runAction(CCSequence::create(CCDelayTime::create(delay),
                                          CCCallFunc::create(this, static_cast<SEL_CallFunc>(step)), nullptr));
}

// Schedules every event at once and returns when the next stage may start; nothing has played yet
// on return. Each event moves t on by its own length, then comes kEventGap. One plain attack from
// 0 thus returns kPlainAttackLength + kEventGap + kRoundTail, provided its attacker has a
// portrait.
float FightScene::playRound(const game::BattleRound& round, float t)
{
    for (const game::BattleEvent& event : round.events())
    {
        runFightAnimation(event, t);
        t += kEventGap;
    }
    return t + kRoundTail;
}

void FightScene::playFirstRoundAnimation()
{
    if (m_report.rounds_size() < 1)
    {
        popOnce();
        return;
    }
    runAfter(playRound(m_report.rounds(0), 0.0f), &FightScene::playSecondRoundAnimation);
    // Unlocks skipping: both UpdateScene and onBtnSkipClick require this flag.
    m_roundOneStarted = true;
}

void FightScene::playSecondRoundAnimation()
{
    if (m_report.rounds_size() < 2)
    {
        popOnce();
        return;
    }
    // The order matters: old rows and tiles go first, then the fallen leave the lists, and only
    // then are rows counted from the survivors.
    clearRows();
    clearHerosTeam();
    buildRows(std::max(m_selfSoldiers.size(), m_enemySoldiers.size()));
    for (int side = 0; side < 2; ++side)
    {
        const bool enemy = side == 1;
        const std::vector<game::BattleSoldier>& soldiers = enemy ? m_enemySoldiers : m_selfSoldiers;
        for (size_t k = 0; k < soldiers.size(); ++k)
        {
            // Survivors close up by their place in the list and not by position: those at
            // positions 0 and 4 stand in rows 0 and 1. The index is in range because the rows were
            // counted from the longer list. Tiles keep their original positions, so the report's
            // events still find them.
            runEntry(addTile(enemy, soldiers[k], m_rows[k]), static_cast<float>(k + 1) * kEntryStep);
        }
    }
    // No substitute this time: an enemy hit without blood is queued with the field's default.
    registerHits(m_report.rounds(1), false);
    runRoundBeginAnimation(2);
    // The lead delays the first event so that the banner and the entry get their time.
    runAfter(playRound(m_report.rounds(1), kSecondRoundLead), &FightScene::playThirdRoundAnimation);
}

// The magnitude decides and the sign is ignored: a rank at or beyond the limit either way ends the
// fight here, a smaller one goes to the duel. Widening first matters because the lowest int has no
// positive counterpart.
void FightScene::playThirdRoundAnimation()
{
    if (std::abs(static_cast<long long>(m_rank)) >= kDecidedRank)
    {
        popOnce();
        return;
    }
    FightAnimationHooks::current().playDuel(*this);
}

// Removing a row releases the tiles it holds, so the tile lists must be emptied in the same go, or
// lookups by position would follow dead pointers.
void FightScene::clearRows()
{
    for (FightRowLayer* row : m_rows)
    {
        row->removeFromParent();
    }
    m_rows.clear();
    m_selfTiles.clear();
    m_enemyTiles.clear();
}

// Depends on onHeroDamage having written the results of round 1 into the lists. The test includes
// negatives, because blood is stored there without a floor at zero.
void FightScene::clearHerosTeam()
{
    for (std::vector<game::BattleSoldier>* soldiers : {&m_selfSoldiers, &m_enemySoldiers})
    {
        soldiers->erase(std::remove_if(soldiers->begin(), soldiers->end(),
                                       [](const game::BattleSoldier& soldier) { return soldier.blood() <= 0; }),
                        soldiers->end());
    }
}

// On entry t is the moment the event starts; on return it has moved on by the event's length.
// Skill type 0 means a plain attack, and four stars separate the small skills from the big ones.
// The hooks return a length, which is added here.
void FightScene::runFightAnimation(const game::BattleEvent& event, float& t)
{
    if (event.skill_type() == 0)
    {
        runNormalFightAnimation(event, t);
        return;
    }
    const cSkillItem* skill = tables() ? tables()->GetSkill(event.skill_type()) : nullptr;
    if (!skill)
    {
        // A skill this client does not know still lands its hit.
        CCLog("fight: unknown skill %d of position %d plays as a plain attack", event.skill_type(), event.position());
        runNormalFightAnimation(event, t);
        return;
    }
    FightAnimationHooks& hooks = FightAnimationHooks::current();
    t += cSkillItem::StarOf(*skill) >= kBigSkillStar ? hooks.playBigSkill(*this, event, t)
                                                     : hooks.playSmallSkill(*this, event, t);
}

// The lunge starts at t, then t moves on, so the damage and the hit effect come after the attack.
// An attacker without a portrait takes no time and its damage plays at the unchanged t.
void FightScene::runNormalFightAnimation(const game::BattleEvent& event, float& t)
{
    if (UIWidget* head = getHeroHeadImgByPosition(event.position()))
    {
        runLunge(head, isEnemySide(event.position()), t);
        FightTrace::record(FightTrace::kAttack, event.position());
        t += kPlainAttackLength;
    }
    // An attack that hits nobody still lunges and uses its time.
    if (event.fights_size() < 1)
    {
        return;
    }
    const game::BattleFight& fight = event.fights(0);
    runDamageAnimation(fight, t);
    if (UIWidget* target = getHeroHeadImgByPosition(fight.position()))
    {
        // The attacker's side decides the mirroring, since the effect has to point the way the
        // blow travels.
        const bool mirror = isEnemySide(event.position());
        FightTrace::record(FightTrace::kArmature, fight.position(), kPlainHitEffect);
        target->runAction(CCSequence::create(
            CCDelayTime::create(t),
            CCCallFuncN::create(this, mirror ? callfuncN_selector(FightScene::onPlainHitMirrored)
                                             : callfuncN_selector(FightScene::onPlainHit)),
            nullptr));
    }
}

void FightScene::runLunge(UIWidget* head, bool enemyAttacker, float delay)
{
    // Own soldiers draw back to the left and strike right; for enemies the sign turns every move
    // around.
    const float side = enemyAttacker ? -1.0f : 1.0f;
    head->runAction(CCSequence::create(CCDelayTime::create(delay), CCMoveBy::create(0.125f, CCPoint(-kLungeBack * side, 0.0f)),
                                       CCMoveBy::create(0.065f, CCPoint(kLungeForward * side, 0.0f)),
                                       CCDelayTime::create(kPlainAttackLength),
                                       CCMoveBy::create(0.03f, CCPoint(-kLungeReturn * side, 0.0f)), nullptr));
}

// The same hit goes two ways at the same moment: the tile shows it and onHeroDamage books it in
// the soldier list. The booking is scheduled even without a tile, so the survivors of round 1 do
// not depend on what is on screen.
void FightScene::runDamageAnimation(const game::BattleFight& fight, float t)
{
    if (FightItem* tile = getTileByPosition(fight.position()))
    {
        tile->runDamageAnimation(t, fight.blood(), fight.damage());
    }
    m_layer->runAction(CCSequence::create(
        CCDelayTime::create(t),
        CCCallFuncO::create(this, callfuncO_selector(FightScene::onHeroDamage), new HitRecord(fight)), nullptr));
}

// The hit brings the blood from before it, so the soldier's value is replaced and not reduced step
// by step. 300 with 500 damage stores -200, which clearHerosTeam counts as fallen.
void FightScene::onHeroDamage(CCObject* object)
{
    HitRecord* hit = dynamic_cast<HitRecord*>(object);
    game::BattleSoldier* soldier = hit ? soldierAt(hit->fight.position()) : nullptr;
    if (soldier)
    {
        // Wide arithmetic: peer values near the ends of the range must not wrap.
        const long long blood = static_cast<long long>(hit->fight.blood()) - hit->fight.damage();
        soldier->set_blood(static_cast<int>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, blood))));
    }
}

// The pointer leads into the working list and is good only until that list changes, as it does in
// clearHerosTeam. Use it at once and do not keep it.
game::BattleSoldier* FightScene::soldierAt(int p)
{
    for (game::BattleSoldier& soldier : isEnemySide(p) ? m_enemySoldiers : m_selfSoldiers)
    {
        if (soldier.position() == p)
        {
            return &soldier;
        }
    }
    return nullptr;
}

// Compares stored positions rather than indexes, so it works in both rounds; null means that
// nobody is shown there.
FightItem* FightScene::getTileByPosition(int p)
{
    for (FightItem* tile : isEnemySide(p) ? m_enemyTiles : m_selfTiles)
    {
        if (tile->getHeroPosition() == p)
        {
            return tile;
        }
    }
    return nullptr;
}

UIWidget* FightScene::getHeroHeadImgByPosition(int p)
{
    FightItem* tile = getTileByPosition(p);
    return tile ? tile->getHeadImg() : nullptr;
}

// Uses the tile's place in its side's list as the row index, which is how playSecondRoundAnimation
// lays them out.
FightRowLayer* FightScene::getRowLayerByPosition(int p)
{
    const std::vector<FightItem*>& tiles = isEnemySide(p) ? m_enemyTiles : m_selfTiles;
    for (size_t k = 0; k < tiles.size(); ++k)
    {
        if (tiles[k]->getHeroPosition() == p)
        {
            return k < m_rows.size() ? m_rows[k] : nullptr;
        }
    }
    return nullptr;
}

// Reads the report and not the working lists, so the type of a fallen soldier can still be found
// in round 2. The result is 0 when nobody holds the position.
int FightScene::getHeroTypeByPosition(int p)
{
    const game::BattleTeam& team = isEnemySide(p) ? m_report.defense() : m_report.attack();
    for (const game::BattleSoldier& soldier : team.soldiers())
    {
        if (soldier.position() == p)
        {
            return soldier.card_type();
        }
    }
    return 0;
}

// Type 0 is the not-found answer and gives an empty name, which callers must expect.
std::string FightScene::getHeroHeadNameByPosition(int p)
{
    const int type = getHeroTypeByPosition(p);
    return type != 0 ? getHeroHeadNameByType(type) : std::string();
}

std::string FightScene::getHeroBodyNameByPosition(int p)
{
    const int type = getHeroTypeByPosition(p);
    return type != 0 ? getHeroBodyNameByType(type) : std::string();
}

std::string FightScene::getHeroHeadNameByType(int type)
{
    if (type < kFirstNpc)
    {
        Hero hero;
        hero.SetID(type);
        return imageName(hero.GetHeadImageName());
    }
    // NPC pictures come from the tables; before those are loaded the name is empty.
    return tables() ? imageName(tables()->GetImageSById(type)) : std::string();
}

// All NPC types share one body picture, so this works for them without the tables.
std::string FightScene::getHeroBodyNameByType(int type)
{
    if (type < kFirstNpc)
    {
        Hero hero;
        hero.SetID(type);
        return imageName(hero.GetImageName());
    }
    return kNpcBody;
}

// Registers the export file before creating the armature, which is looked up by name in the
// registered data. Returns null without a parent or when the armature cannot be made, so callers
// that use the result must check it. The armature is not a widget and is therefore attached as a
// renderer.
CCArmature* FightScene::playAnimation(UIWidget* parent, const char* name, bool flip, const CCPoint& pos)
{
    if (!parent)
    {
        return nullptr;
    }
    const std::string file = std::string(name) + ".ExportJson";
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        ResManager::GetSingletonPtr()->GetAnimationPath(file.c_str()));
    FightTrace::record(FightTrace::kArmature, -1, name);
    CCArmature* armature = CCArmature::create(name);
    if (!armature)
    {
        return nullptr;
    }
    armature->getAnimation()->playByIndex(0, -1, -1, -1, kArmatureTween);
    armature->setPosition(pos);
    if (flip)
    {
        armature->setScaleX(-1.0f);
    }
    parent->addRenderer(armature, 0);
    return armature;
}

// The version for plain nodes. The file and the armature inside it may have different names, and
// index selects the movement. The unnamed int has no effect.
CCArmature* FightScene::playAnimation(CCNode* parent, const char* file, const char* armatureName, int, int index,
                                      bool loop, bool flip, const CCPoint& pos)
{
    if (!parent)
    {
        return nullptr;
    }
    const std::string exportFile = std::string(file) + ".ExportJson";
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        ResManager::GetSingletonPtr()->GetAnimationPath(exportFile.c_str()));
    FightTrace::record(FightTrace::kArmature, -1, armatureName);
    CCArmature* armature = CCArmature::create(armatureName);
    if (!armature)
    {
        return nullptr;
    }
    constexpr int kLoopTimes = 10;
    armature->getAnimation()->playByIndex(index, -1, -1, loop ? kLoopTimes : -1, kArmatureTween);
    armature->setPosition(pos);
    if (flip)
    {
        armature->setScaleX(-1.0f);
    }
    parent->addChild(armature);
    return armature;
}

// Shorthand for an export file named like its armature, playing the first movement.
CCArmature* FightScene::playAnimation(CCNode* parent, const std::string& name, bool loop, bool flip,
                                      const CCPoint& pos)
{
    return playAnimation(parent, name.c_str(), name.c_str(), 0, 0, loop, flip, pos);
}

// No callback is given, so nothing waits for the load. The playAnimation overloads register the
// file themselves and work whether or not it has arrived.
void FightScene::loadAnimationAsync(const char* name, int)
{
    const std::string file = std::string(name) + ".ExportJson";
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfoAsync(
        ResManager::GetSingletonPtr()->GetAnimationPath(file.c_str()), nullptr, nullptr);
}

void FightScene::runRoundBeginAnimation(int round)
{
    FightTrace::record(FightTrace::kBanner, round);
    ResManager* res = ResManager::GetSingletonPtr();
    Layout* banner = Layout::create();
    auto slide = [&](const char* image, const CCPoint& from, const CCPoint& to) {
        UIImageView* view = UIImageView::create();
        view->loadTexture(res->GetImagePath(image));
        view->setPosition(from);
        banner->addChild(view);
        view->runAction(CCMoveTo::create(kBannerMove, to));
    };
    slide("PVE24.png", CCPoint(-50.0f, 480.0f), CCPoint(220.0f, 480.0f));
    static const char* const kRoundImages[] = {"PVE25.png", "PVE26.png", "PVE27.png"};
    // The bounds protect the array below; with another round number the banner shows just its two
    // side pieces.
    if (round >= 1 && round <= 3)
    {
        slide(kRoundImages[round - 1], CCPoint(320.0f, 600.0f), CCPoint(320.0f, 480.0f));
    }
    slide("PVE28.png", CCPoint(710.0f, 480.0f), CCPoint(420.0f, 480.0f));
    // Clears a banner still on screen before m_banner is overwritten; otherwise the old one would
    // stay on the layer with nothing left to remove it.
    onRoundBeginOver();
    m_banner = banner;
    m_layer->addWidget(banner);
    // Counted from the start of the slide: of the 0.5 s the pieces move for 0.2 s and stand still
    // for 0.3 s.
    runAfter(kBannerShown, &FightScene::onRoundBeginOver);
}

// May run with no banner up. Setting the pointer to null makes a repeated call harmless.
void FightScene::onRoundBeginOver()
{
    if (m_banner)
    {
        m_banner->removeFromParent();
        m_banner = nullptr;
    }
}

void FightScene::onPlainHit(CCNode* node)
{
    AnimationHelper::playSkillAnimation(node, kPlainHitSkill, false);
}

void FightScene::onPlainHitMirrored(CCNode* node)
{
    AnimationHelper::playSkillAnimation(node, kPlainHitSkill, true);
}

void FightScene::UpdateScene(float dt)
{
    // The clock runs only where skipping is allowed and the timer is not held, so a held fight
    // never reaches the active state.
    if (m_skipAllowed && !m_holdTimer)
    {
        m_skipTimer += dt;
    }
    // m_skipActive makes this a one-time change; without it the pictures would be loaded again on
    // every update.
    if (m_skipTimer > kSkipAfter && m_roundOneStarted && m_skip && !m_skipActive)
    {
        m_skipActive = true;
        ResManager* res = ResManager::GetSingletonPtr();
        m_skip->loadTextureNormal(res->GetImagePath(kSkipActiveImage));
        m_skip->loadTexturePressed(res->GetImagePath(kSkipPressedImage));
        m_skip->setTitleColor(kSkipActiveColour);
    }
}

// Each tap on the background toggles the button, whether skipping is already possible or not. An
// early tap shows it in its idle colour.
void FightScene::onTouchBackground(CCObject*)
{
    m_skipShown = !m_skipShown;
    if (m_skip)
    {
        m_skip->setVisible(m_skipShown);
        m_skip->setTouchEnabled(m_skipShown);
    }
}

void FightScene::onBtnSkipClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_firstFight)
    {
        ToastLayer::show(text("A228"), true);
        return;
    }
    // Repeats the conditions of UpdateScene, because the button can be shown and pressed before
    // they are met; such a press only clicks.
    if (m_skipAllowed && m_skipTimer > kSkipAfter && m_roundOneStarted)
    {
        m_skip->setTouchEnabled(false);
        popOnce();
    }
}

void FightScene::onEnter()
{
    SceneBase::onEnter();
    // An empty report leaves at once and starts no battle music, which is why the data has to be
    // set before entering.
    if (m_report.rounds_size() < 1)
    {
        popOnce();
        return;
    }
    if (DataContainer::getInstance()->getIsMusicBg())
    {
        FightTrace::record(FightTrace::kMusic, kBattleMusic);
        PlayMusicMgr::GetSingletonPtr()->PlayMusicByType(kBattleMusic);
    }
}

// Runs on every way out, so the hub music comes back after a skip as well as after a full
// playback.
void FightScene::onExit()
{
    if (DataContainer::getInstance()->getIsMusicBg())
    {
        FightTrace::record(FightTrace::kMusic, kHubMusic);
        PlayMusicMgr::GetSingletonPtr()->PlayMusicByType(kHubMusic);
    }
    SceneBase::onExit();
}

void FightScene::fightOver(float)
{
    popOnce();
}

void FightScene::popOnce()
{
    // Skip, the end of the timeline and an empty report may all ask; the stack is popped
    // once, and only while this scene is the one on top.
    if (m_popped || SceneMgr::getInstance()->getCurrentScene() != this)
    {
        return;
    }
    // Set before the pop, so a request that arrives while PopState is running is already turned
    // away.
    m_popped = true;
    FightTrace::record(FightTrace::kPop, 0);
    SceneMgr::getInstance()->PopState(true);
}
