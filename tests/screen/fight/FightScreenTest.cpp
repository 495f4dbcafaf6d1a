// The fight as the player sees it: a stored battle pushed over the screen that asked for it,
// played to its end, a striking tile beside its own name and life, and the duel's bars and
// lightning drawn where they belong.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/SceneBase.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Fight/FightHpBar.h"
#include "Game/Fight/FightItem.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/role/StoredBattle.h"
#include "RoadSigns.h"
#include "ScreenHarness.h"
#include "Editor/GUI/UIHelper.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "game.pb.h"

using namespace engine2d;

namespace {

// Stands for the role creation scene, whose story pushes the stored fights.
class CallerStandIn : public SceneBase
{
public:
    sceneState_t GetSceneState() override { return SS_CreateRole; }
    void UpdateScene(float) override {}
    void MapTouchKey() override {}
    void Resume() override { ++resumed; }
    int resumed = 0;
};

class FightScreenTest : public screentest::ScreenTest
{
protected:
    // The program up to the scene that will push the fight.
    void enterCaller()
    {
        SceneMgr::setSceneMaker(SS_CreateRole, &SceneMgr::newScene<CallerStandIn>);
        ASSERT_TRUE(launchPastLogin());
        SceneMgr::getInstance()->changeSceneTo(SS_CreateRole, false);
        ASSERT_TRUE(waitForScene(SS_CreateRole));
        caller = dynamic_cast<CallerStandIn*>(CCDirector::sharedDirector()->getRunningScene());
        ASSERT_NE(nullptr, caller);
    }

    // The first stored battle, reshaped, played on a fight pushed over the caller; the battle is
    // kept here, as the fight reads it while it plays.
    void pushFirstBattleReshaped(game::Battle (*reshape)(const game::Battle&))
    {
        enterCaller();
        game::Battle stored;
        ASSERT_TRUE(StoredBattle::load(StoredBattle::kFirstBattle, stored));
        ASSERT_GT(stored.report().attack().soldiers_size(), 0);
        ASSERT_GT(stored.report().defense().soldiers_size(), 0);
        battle = reshape(stored);
        fight = FightScene::create();
        ASSERT_NE(nullptr, fight);
        fight->setFightData(&battle, false, false, false);
        SceneMgr::getInstance()->PushState(fight);
        ASSERT_TRUE(waitForScene(SS_Fight));
    }

    CallerStandIn* caller = nullptr;
    game::Battle battle;
    FightScene* fight = nullptr;
};

// The first blow of the first stored battle: the hero at position 0 strikes the bandit at
// position 1 for 320; the bandit is hit once more in the first round.
constexpr int kFirstTarget = 1;
constexpr size_t kFirstRoundHitsOnTarget = 2;
const char* const kFirstDamage = "320";
// The damage number has risen and grown by then, and the bandit's own blow has not yet
// carried his portrait over his name.
constexpr int kFramesIntoTheHit = 36;

// The damage number a tile shows, or null.
engine2d::extension::UILabelAtlas* shownNumber(FightItem* tile)
{
    engine2d::CCArray* children = tile->getHpLabel()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        auto* number = dynamic_cast<engine2d::extension::UILabelAtlas*>(children->objectAtIndex(i));
        if (number && number->isVisible())
        {
            return number;
        }
    }
    return nullptr;
}

TEST_F(FightScreenTest, AStoredBattlePlaysAndPopsBackToTheScreenThatPushedIt)
{
    enterCaller();
    ASSERT_TRUE(StoredBattle::play(StoredBattle::kFirstBattle, false));
    ASSERT_TRUE(waitForScene(SS_Fight));
    FightScene* fight = dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, fight);

    // Half a second in, the first rows of tiles are on their way in.
    step(30);
    EXPECT_TRUE(readableScreenshot("fight_entry.png").isNotUniform());

    // Frame by frame on the fixed clock: the fight waits for nothing but time.
    const int kFrameLimit = 60 * 90;
    int playedFrames = 31;
    double returnFrameMs = 0.0;
    int framesIntoTheHit = -1;
    while (CCDirector::sharedDirector()->getRunningScene() != caller && playedFrames < kFrameLimit)
    {
        // Looked up each frame: the second round makes new tiles.
        FightItem* target = framesIntoTheHit < kFramesIntoTheHit ? fight->getTileByPosition(kFirstTarget) : nullptr;
        if (framesIntoTheHit < 0 && target && target->queuedHits() < kFirstRoundHitsOnTarget)
        {
            framesIntoTheHit = 0;
        }
        else if (framesIntoTheHit >= 0 && framesIntoTheHit < kFramesIntoTheHit && ++framesIntoTheHit == kFramesIntoTheHit)
        {
            // Who hits whom and every number, the damage in its digits, can be read mid-fight.
            ASSERT_NE(nullptr, target);
            engine2d::extension::UILabelAtlas* number = shownNumber(target);
            ASSERT_NE(nullptr, number) << "the damage number is gone before it could be read";
            EXPECT_STREQ(kFirstDamage, number->getStringValue());
            EXPECT_TRUE(readableScreenshot("fight_hit.png").isNotUniform());
        }
        const auto before = std::chrono::steady_clock::now();
        step();
        returnFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        ++playedFrames;
    }
    ASSERT_EQ(caller, CCDirector::sharedDirector()->getRunningScene()) << "the fight did not pop back";
    EXPECT_EQ(kFramesIntoTheHit, framesIntoTheHit) << "the first blow was never seen";

    EXPECT_EQ(1, caller->resumed);
    EXPECT_EQ(SS_CreateRole, SceneMgr::getInstance()->GetCurrentSceneState());
    ASSERT_GE(scenes().size(), 3u);
    EXPECT_EQ((std::vector<int>{SS_CreateRole, SS_Fight, SS_CreateRole}),
              std::vector<int>(scenes().end() - 3, scenes().end()));

    // The frame that pops the fight also destroys it and purges its textures and armatures.
    const double playedSeconds = playedFrames / 60.0;
    RecordProperty("fight_seconds_on_the_fixed_clock", std::to_string(playedSeconds));
    RecordProperty("scene_return_frame_ms", std::to_string(returnFrameMs));
    std::ostringstream line;
    line << "stored battle: the fight ran " << playedSeconds << " s on the fixed clock; the frame that returned to "
         << "the caller took " << returnFrameMs << " ms";
    std::cout << line.str() << std::endl;
}

TEST_F(FightScreenTest, TheDuelBarShowsNothingOutsideItsClippingWindow)
{
    const ccColor4B background = {30, 90, 40, 255};
    CCScene* scene = CCScene::create();
    show(scene);
    // Made once the surface is up, as everything drawn takes its shader then.
    scene->addChild(CCLayerColor::create(background));
    FightHpBar* bar = FightHpBar::create();
    bar->setPosition(CCPoint(320.0f, 480.0f));
    scene->addChild(bar);
    step();

    // Emptied, the force fill slides its whole width out of the window, to the right of it.
    bar->setForcePercent(0.0f);
    step(45);
    CCSprite* fill = bar->getForceFill();
    ASSERT_NE(nullptr, fill->getTexture()) << "the fill has no picture, so the check would see nothing";
    const CCPoint outside(600.0f, 480.0f);
    const CCPoint local = fill->convertToNodeSpace(outside);
    ASSERT_TRUE(CCRect(0.0f, 0.0f, fill->getContentSize().width, fill->getContentSize().height).containsPoint(local))
        << "the emptied fill should lie under the checked pixel";

    const screentest::ScreenFrame frame = readableScreenshot("fight_hp_bar.png");
    EXPECT_TRUE(frame.rectHasColour(static_cast<int>(outside.x) - 2, static_cast<int>(outside.y) - 2, 5, 5,
                                    {background.r, background.g, background.b, 255}));
    EXPECT_TRUE(frame.isNotUniform());
}

// The first attacker of the first stored battle, whose plain blow is the fight's first.
constexpr int kFirstAttacker = 0;
// A plain blow carries the portrait 180 points forward from 50 behind its place.
constexpr float kStrikeReach = 100.0f;

// Where a widget's picture or text lies on the screen.
CCRect drawnRect(engine2d::extension::UIWidget* widget)
{
    return screentest::screenRectOf(widget->getVirtualRenderer());
}

// At the height of its blow a tile's portrait stands clear of the tile's own name and life, so
// both can be read while it strikes.
TEST_F(FightScreenTest, AStrikingPortraitLeavesItsOwnNameAndLifeInSight)
{
    enterCaller();
    ASSERT_TRUE(StoredBattle::play(StoredBattle::kFirstBattle, false));
    ASSERT_TRUE(waitForScene(SS_Fight));
    FightScene* fight = dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, fight);
    FightItem* tile = fight->getTileByPosition(kFirstAttacker);
    ASSERT_NE(nullptr, tile);
    engine2d::extension::UIWidget* head = tile->getHeadImg();
    auto* name = engine2d::extension::UIHelper::instance()->seekWidgetByName(tile, "txt_name");
    ASSERT_NE(nullptr, head);
    ASSERT_NE(nullptr, name);
    const float restX = head->getPosition().x;

    const int kFrameLimit = 60 * 30;
    int frame = 0;
    while (head->getPosition().x < restX + kStrikeReach && frame++ < kFrameLimit)
    {
        step();
    }
    ASSERT_GE(head->getPosition().x, restX + kStrikeReach) << "the first blow never came";
    const CCRect portrait = drawnRect(head);
    EXPECT_FALSE(portrait.intersectsRect(drawnRect(name))) << "the portrait covers its name";
    EXPECT_FALSE(portrait.intersectsRect(drawnRect(tile->getHpLabel()))) << "the portrait covers its life";
    EXPECT_TRUE(readableScreenshot("fight_strike.png").isNotUniform());
}

// Three heroes against three foes, each with a life of six digits: the widest each side's life
// label and damage number get, and two foes in neighbouring rows whose labels could read as one.
// The figures are those of the stored battle's first hero and first foe.
game::Battle wideLifeBattle(const game::Battle& stored)
{
    game::Battle battle;
    game::BattleReport* report = battle.mutable_report();
    for (int row = 0; row < 3; ++row)
    {
        game::BattleSoldier* hero = report->mutable_attack()->add_soldiers();
        *hero = stored.report().attack().soldiers(0);
        hero->set_position(2 * row);
        hero->set_blood(999999);
        game::BattleSoldier* foe = report->mutable_defense()->add_soldiers();
        *foe = stored.report().defense().soldiers(0);
        foe->set_position(2 * row + 1);
        foe->set_blood(999999);
    }
    // A round without blows: the fight shows its tiles, then ends.
    report->add_rounds();
    return battle;
}

CCPoint middleOf(const CCRect& rect)
{
    return CCPoint(rect.getMidX(), rect.getMidY());
}

bool insideWindow(const CCRect& rect)
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    return rect.getMinX() >= 0.0f && rect.getMaxX() <= window.width && rect.getMinY() >= 0.0f &&
           rect.getMaxY() <= window.height;
}

// Each life, with its word, stands beside its own figure and nearer to it than to any other
// figure, inside the window; a damage number, grown to its full size, rises over its own
// figure and stays inside the window, on either side and in any row.
TEST_F(FightScreenTest, EachLifeAndDamageNumberStandsByItsOwnFigureInsideTheWindow)
{
    pushFirstBattleReshaped(&wideLifeBattle);
    // Every tile has come in and its portrait has grown to its size.
    step(150);
    std::vector<FightItem*> tiles = fight->getSelfTiles();
    tiles.insert(tiles.end(), fight->getEnemyTiles().begin(), fight->getEnemyTiles().end());
    ASSERT_EQ(6u, tiles.size());
    EXPECT_TRUE(readableScreenshot("fight_lives.png").isNotUniform());

    auto lifeOf = [](FightItem* tile) {
        std::vector<CCRect> rects;
        for (const char* name : {"txt_hp", "hp_word"})
        {
            auto* label = engine2d::extension::UIHelper::instance()->seekWidgetByName(tile, name);
            EXPECT_NE(nullptr, label) << name;
            if (label)
            {
                rects.push_back(drawnRect(label));
            }
        }
        return rects;
    };
    auto nearestFigure = [&](const CCPoint& point) {
        FightItem* nearest = nullptr;
        float least = 0.0f;
        for (FightItem* tile : tiles)
        {
            const float distance = ccpDistance(middleOf(drawnRect(tile->getHeadImg())), point);
            if (!nearest || distance < least)
            {
                nearest = tile;
                least = distance;
            }
        }
        return nearest;
    };
    for (FightItem* tile : tiles)
    {
        const CCPoint figure = middleOf(drawnRect(tile->getHeadImg()));
        for (const CCRect& life : lifeOf(tile))
        {
            const CCPoint middle = middleOf(life);
            EXPECT_EQ(tile, nearestFigure(middle)) << "life of position " << tile->getHeroPosition();
            EXPECT_TRUE(insideWindow(life)) << "life of position " << tile->getHeroPosition();
            // A life nearer the other side's lives than its own figure reads as theirs.
            for (FightItem* other : tiles)
            {
                if (FightScene::isEnemySide(other->getHeroPosition()) == FightScene::isEnemySide(tile->getHeroPosition()))
                {
                    continue;
                }
                for (const CCRect& otherLife : lifeOf(other))
                {
                    EXPECT_LT(ccpDistance(figure, middle), ccpDistance(middleOf(otherLife), middle))
                        << "life of position " << tile->getHeroPosition() << " and of position "
                        << other->getHeroPosition();
                }
            }
        }
        tile->runDamageAnimation(0.0f, 0, 999999);
    }
    // Risen and grown, before the numbers go.
    step(40);
    // Numbers this wide cross the labels between them for the moment they show, as any hit does.
    EXPECT_TRUE(screenshot("fight_wide_numbers.png").isNotUniform());
    for (FightItem* tile : tiles)
    {
        engine2d::extension::UILabelAtlas* number = shownNumber(tile);
        ASSERT_NE(nullptr, number) << "position " << tile->getHeroPosition();
        const CCRect digits = drawnRect(number);
        EXPECT_EQ(tile, nearestFigure(middleOf(digits))) << "position " << tile->getHeroPosition();
        EXPECT_TRUE(insideWindow(digits)) << "position " << tile->getHeroPosition();
        CCArray* marks = number->getChildren();
        ASSERT_TRUE(marks && marks->count() == 1u) << "the number has lost its minus mark";
        auto* minus = dynamic_cast<engine2d::extension::UIWidget*>(marks->objectAtIndex(0));
        ASSERT_NE(nullptr, minus);
        EXPECT_TRUE(insideWindow(drawnRect(minus))) << "position " << tile->getHeroPosition();
    }
}

// The sample portraits print the hero's name on a plate across their lowest third, border
// included: the share of the portrait's height the name takes up from its bottom edge.
constexpr float kPortraitNameShare = 0.35f;

// A fallen hero and a fallen foe, each with two living comrades: the report's blood 0 puts the
// fallen badge on their tiles as the fight begins.
game::Battle fallenBattle(const game::Battle& stored)
{
    game::Battle battle = wideLifeBattle(stored);
    game::BattleReport* report = battle.mutable_report();
    report->mutable_attack()->mutable_soldiers(1)->set_blood(0);
    report->mutable_defense()->mutable_soldiers(2)->set_blood(0);
    return battle;
}

// The fallen badge lies over the figure of the portrait, so the fallen hero's name, on the
// portrait's plate and in the label below it, can still be read, on either side.
TEST_F(FightScreenTest, TheFallenBadgeCoversThePortraitAndLeavesTheNameInSight)
{
    pushFirstBattleReshaped(&fallenBattle);

    const int fallen[] = {battle.report().attack().soldiers(1).position(),
                          battle.report().defense().soldiers(2).position()};
    auto settled = [&] {
        for (int position : fallen)
        {
            FightItem* tile = fight->getTileByPosition(position);
            engine2d::extension::UIImageView* badge = tile ? tile->getDeadStamp() : nullptr;
            if (!badge || !badge->isVisible() || badge->getRenderer()->numberOfRunningActions() > 0)
            {
                return false;
            }
        }
        return true;
    };
    const int kFrameLimit = 60 * 20;
    int frame = 0;
    while (!settled() && frame++ < kFrameLimit)
    {
        step();
    }
    ASSERT_TRUE(settled()) << "the fallen badges never came to rest";
    EXPECT_TRUE(readableScreenshot("fight_fallen.png").isNotUniform());

    for (int position : fallen)
    {
        FightItem* tile = fight->getTileByPosition(position);
        auto* name = engine2d::extension::UIHelper::instance()->seekWidgetByName(tile, "txt_name");
        ASSERT_NE(nullptr, name);
        const CCRect badge = drawnRect(tile->getDeadStamp());
        const CCRect portrait = drawnRect(tile->getHeadImg());
        EXPECT_FALSE(badge.intersectsRect(drawnRect(name))) << "the badge covers the name of position " << position;
        EXPECT_TRUE(portrait.containsPoint(middleOf(badge))) << "the badge stands off the portrait of position "
                                                             << position;
        EXPECT_GE(badge.getMinY(), portrait.getMinY() + kPortraitNameShare * portrait.size.height)
            << "the badge covers the portrait's name of position " << position;
        EXPECT_LE(badge.getMaxY(), portrait.getMaxY()) << "the badge rises over the row above position " << position;
    }
}

// Before it strikes, the duel's lightning waits on its last picture over the horses; that
// picture must hide nothing, while the strike itself does show.
TEST_F(FightScreenTest, TheDuelLightningHidesNothingWhileItWaitsAndShowsWhenItStrikes)
{
    const ccColor4B background = {30, 90, 40, 255};
    const testkit::RGBA ground = {background.r, background.g, background.b, 255};
    const float wait = 0.7f;
    CCScene* scene = CCScene::create();
    show(scene);
    CCLayerColor* layer = CCLayerColor::create(background);
    scene->addChild(layer);
    AnimationHelper::playLightningAnimation(layer, wait);
    step();
    ASSERT_EQ(1u, layer->getChildrenCount()) << "no lightning was made, so the check would see nothing";
    CCNode* lightning = static_cast<CCNode*>(layer->getChildren()->objectAtIndex(0));
    const CCRect area = lightning->boundingBox();
    const int x = static_cast<int>(area.getMinX());
    const int y = static_cast<int>(area.getMinY());
    const int width = static_cast<int>(area.size.width);
    const int height = static_cast<int>(area.size.height);

    const int waitFrames = static_cast<int>(wait * 60.0f) - 4;
    step(waitFrames);
    EXPECT_TRUE(screenshot("fight_lightning_waiting.png").rectHasColour(x, y, width, height, ground));

    double leastGround = 1.0;
    for (int frame = 0; frame < 40 && layer->getChildrenCount() > 0; frame += 2)
    {
        leastGround = std::min(leastGround, screenshot("fight_lightning_strike.png").shareOf(x, y, width, height, ground));
        step();
    }
    EXPECT_LT(leastGround, 0.9) << "the strike drew nothing";
}

} // namespace

