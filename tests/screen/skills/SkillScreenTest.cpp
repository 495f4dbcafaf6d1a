// The skill upgrade screen against the stand-in, its veteran holding a few spare skills.
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/LayerBase.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILoadingBar.h"
#include "FormFields.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Scene/skills/SC_Skill.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "Game/Scene/skills/SkillFeedBoard.h"
#include "Game/Scene/skills/Skill_updata_Layer.h"
#include "ScreenHarness.h"
#include "SpareSkillWorld.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";

class SkillScreenTest : public screentest::ScreenTest
{
protected:
    std::string worldText() const override { return testkit::spareSkillWorld(STANDIN_WORLD_FILE); }

    // The ASSERT macros need a void return type, and a failure in here ends only this helper, not
    // the test that called it.
    void enterHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        for (const char* list : {"/cards", "/skills"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        // Nothing above waits for a reply to the two sends. The target turning up in the record
        // shows that the skill list has been taken in, which the tests need before they look
        // skills up by id.
        ASSERT_TRUE(waitUntil([] { return SkillFeedBoard::heldSkill(testkit::kSpareTarget.id) != nullptr; },
                              "the veteran's spare skills"));
    }

    // The hero is null for a skill held on its own. For an innate skill it is the card that owns
    // it, and the upgrade then goes to a different address.
    void openUpgrade(const Skill* skill, const Hero* hero)
    {
        ASSERT_TRUE(ItemDetailLauncher::current()->openSkillUpgrade(skill, hero));
        ASSERT_TRUE(waitForScene(SS_Skill));
        step(2);
    }

    // Looked up anew on each call, so no pointer is kept across a scene change. The result is null
    // while any scene other than the skill scene is running.
    static Skill_updata_Layer* layer()
    {
        SC_Skill* scene = dynamic_cast<SC_Skill*>(CCDirector::sharedDirector()->getRunningScene());
        return scene ? scene->getLayer() : nullptr;
    }

    // Taps the chip of a held skill, wherever its panel put it.
    ::testing::AssertionResult feed(const char* uniqueId)
    {
        for (bool left : {true, false})
        {
            for (const SkillFeedBoard::Chip& chip : layer()->board().chips(left))
            {
                if (chip.uniqueId == uniqueId)
                {
                    // The touch lands on the middle of the icon as drawn, so it takes the same way
                    // as a player's tap. The return follows at once, so the loop does not go on
                    // over the chips after the tap has been handled.
                    const CCRect rect = screenRect(chip.icon);
                    tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
                    step();
                    return ::testing::AssertionSuccess();
                }
            }
        }
        return ::testing::AssertionFailure() << "no chip for " << uniqueId;
    }

    // The ids keep the order in which the form listed them. A body without the field gives an
    // empty list, just like a field with no ids.
    std::vector<std::string> fedIdsOf(const standin::ReceivedRequest& request)
    {
        standin::FormFields fields;
        fields.decode(request.body);
        const auto found = fields.arrays().find("skills");
        return found == fields.arrays().end() ? std::vector<std::string>() : found->second;
    }

    bool worldHolds(const std::string& id)
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            for (const game::Skill& skill : player.skills())
            {
                if (skill.id() == id)
                {
                    return true;
                }
            }
        }
        return false;
    }

    // The cast is unchecked, so the name must belong to a label in the layer's layout.
    std::string labelText(const char* name)
    {
        return static_cast<UILabel*>(layer()->layout()->GetUIWidget(name))->getStringValue();
    }
};

TEST_F(SkillScreenTest, FeedingTwoSkillsUpgradesTheTargetAndTheReplyTakesThemAway)
{
    enterHub();
    // This pointer is kept through the whole upgrade and polled for the new level below, so the
    // reply has to change the held skill in place rather than put another in its stead.
    Skill* target = SkillFeedBoard::heldSkill(testkit::kSpareTarget.id);
    openUpgrade(target, nullptr);
    ASSERT_NE(nullptr, layer());
    for (bool left : {true, false})
    {
        for (const SkillFeedBoard::Chip& chip : layer()->board().chips(left))
        {
            EXPECT_NE(testkit::kSpareTarget.id, chip.uniqueId) << "the target is offered to itself";
            EXPECT_NE("k1", chip.uniqueId) << "an equipped skill is offered";
        }
    }
    ASSERT_EQ(2u, layer()->board().chips(false).size());
    EXPECT_FLOAT_EQ(SkillFeedBoard::kFirstColumnX, layer()->board().chips(false)[0].cell->getPosition().x);
    EXPECT_FLOAT_EQ(Skill_updata_Layer::kUpgradeChipColumn, layer()->board().chips(false)[1].cell->getPosition().x);
    ASSERT_TRUE(feed("k2"));
    ASSERT_TRUE(feed("k3"));
    // A touch on a fed chip is not a toggle: taking k3 back would lower the total and leave it out
    // of the ids sent.
    ASSERT_TRUE(feed("k3"));
    // 10 held, 300 for the star-3 skill, 0.8 x 300 for the star-2 one; the second touch adds nothing.
    EXPECT_FLOAT_EQ(550.0f, layer()->runningTotal());
    // Nothing has been sent yet, so these values are the layer's own preview, worked out from the
    // running total.
    EXPECT_EQ("7", labelText("skill_process_cur_level"));
    EXPECT_EQ("0", labelText("skill_process_next_exp"));
    EXPECT_EQ(100, static_cast<UILoadingBar*>(layer()->layout()->GetUIWidget("skill_update_progress_bar"))->getPercent());
    EXPECT_TRUE(readableScreenshot("skill_upgrade_fed.png").isNotUniform());
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitUntil([&] { return target->getLevel() == 7; }, "the upgraded level"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/skills/k5");
    ASSERT_EQ(1u, sent.size());
    // The request travels as a POST, with the intended method named in a form field.
    EXPECT_EQ("put", formValue(sent[0].body, "_method"));
    EXPECT_EQ((std::vector<std::string>{"k2", "k3"}), fedIdsOf(sent[0]));
    // The skill keeps the whole total of 550, not a remainder left over after the level steps.
    EXPECT_FLOAT_EQ(550.0f, target->getExp());
    for (const char* fed : {"k2", "k3"})
    {
        EXPECT_EQ(nullptr, SkillFeedBoard::heldSkill(fed)) << fed;
        EXPECT_FALSE(worldHolds(fed)) << fed;
    }
    EXPECT_TRUE(layer()->board().chips(false).empty());
    EXPECT_EQ(1u, layer()->board().chips(true).size());
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

// A skill at level 2 with none of the experience level 2 needs (the veteran's k1, its
// experience taken away): its "after" column still shows the level above, with the greater value.
TEST_F(SkillScreenTest, ASkillAboveItsExperienceStillPreviewsTheLevelAbove)
{
    enterHub();
    Skill* held = SkillFeedBoard::heldSkill("k1");
    ASSERT_NE(nullptr, held);
    ASSERT_EQ(2, held->getLevel());
    // Changed in the client's record only, and before the screen opens, so that the layer is built
    // from a level 2 skill with no experience.
    held->setExp(0.0f);
    openUpgrade(held, nullptr);
    ASSERT_NE(nullptr, layer());
    EXPECT_EQ("2", labelText("skill_info_cur_level_value"));
    EXPECT_EQ("3", labelText("skill_info_next_level_value"));
    EXPECT_EQ(std::to_string(held->GetDstValueByLv(3)), labelText("skill_info_next_hurt_value"));
    // Makes sure the two levels differ in value, so the label check above could not pass by
    // showing the current one.
    EXPECT_GT(held->GetDstValueByLv(3), held->GetDstValue());
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

TEST_F(SkillScreenTest, AStarFourFeedAsksFirstAndOnlyTheConfirmationSends)
{
    enterHub();
    openUpgrade(SkillFeedBoard::heldSkill(testkit::kSpareTarget.id), nullptr);
    // With nothing fed, this brings up a notice that btn_confirm closes, and no request may leave.
    ASSERT_TRUE(tap("btn_ok"));
    step(2);
    EXPECT_TRUE(requests("POST", "/skills/k5").empty()) << "an empty feed went out";
    ASSERT_TRUE(tap("btn_confirm"));
    step(2);
    ASSERT_TRUE(feed("k2"));
    // The first test sends k2 without any question, so k4 is the one that raises it here.
    ASSERT_TRUE(feed("k4"));
    ASSERT_TRUE(tap("btn_ok"));
    step(2);
    ASSERT_TRUE(layer()->isAsking());
    EXPECT_EQ(text("A257"), static_cast<UILabel*>(widget("warning_msg_content"))->getStringValue());
    EXPECT_TRUE(readableScreenshot("skill_upgrade_confirm.png").isNotUniform());
    ASSERT_TRUE(tap("wanning_msg_exit"));
    step(2);
    EXPECT_FALSE(layer()->isAsking());
    EXPECT_TRUE(requests("POST", "/skills/k5").empty()) << "the cancelled confirmation sent";
    // Cancelling keeps the feed: both skills go out below without being touched again.
    ASSERT_TRUE(tap("btn_ok"));
    step(2);
    ASSERT_TRUE(tap("warning_msg_sure"));
    ASSERT_TRUE(waitUntil([] { return SkillFeedBoard::heldSkill("k4") == nullptr; }, "the fed skills taken"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/skills/k5");
    // The count covers the whole test, so a single request also shows that the empty try and the
    // cancelled one sent nothing.
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((std::vector<std::string>{"k2", "k4"}), fedIdsOf(sent[0]));
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

TEST_F(SkillScreenTest, AnInnateSkillGoesUpThroughItsHero)
{
    enterHub();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    Hero* hero = player->getHeroByUniqueId("c2");
    ASSERT_NE(nullptr, hero);
    ASSERT_NE(nullptr, hero->GetSkill(0));
    openUpgrade(hero->GetSkill(0), hero);
    ASSERT_TRUE(feed("k3"));
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitUntil([] { return SkillFeedBoard::heldSkill("k3") == nullptr; }, "the fed skill taken"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/skills/talent");
    ASSERT_EQ(1u, sent.size());
    // The address names no skill here, so the card id in the body tells whose innate skill is
    // meant.
    EXPECT_EQ("c2", formValue(sent[0].body, "card_id"));
    EXPECT_EQ((std::vector<std::string>{"k3"}), fedIdsOf(sent[0]));
    // Card c2's innate skill (star 2) held nothing; 240 takes it to level 6.
    EXPECT_EQ(6, player->getHeroByUniqueId("c2")->GetSkill(0)->getLevel());
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

TEST_F(SkillScreenTest, ASkillTheLevelTableDoesNotKnowTakesNoFeed)
{
    enterHub();
    // Card c1's innate skill is of star 1.
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByUniqueId("c1");
    ASSERT_NE(nullptr, hero);
    // Pins the star the case depends on, so a change in the world's data fails here and not
    // further down.
    ASSERT_EQ(1, hero->GetSkill(0)->GetStar());
    openUpgrade(hero->GetSkill(0), hero);
    const float before = layer()->runningTotal();
    ASSERT_TRUE(feed("k2"));
    EXPECT_FLOAT_EQ(before, layer()->runningTotal());
    // The touch must leave no trace in the ids either, otherwise btn_ok would have something to
    // send.
    EXPECT_TRUE(layer()->board().fedIds().empty());
    ASSERT_TRUE(tap("btn_ok"));
    step(2);
    EXPECT_TRUE(requests("POST", "/skills/talent").empty());
    ASSERT_TRUE(tap("btn_confirm"));
    step(2);
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

TEST_F(SkillScreenTest, AReplyAfterAFedSkillLeftTheRecordTakesOnlyTheOnesStillHeld)
{
    enterHub();
    openUpgrade(SkillFeedBoard::heldSkill(testkit::kSpareTarget.id), nullptr);
    ASSERT_TRUE(feed("k2"));
    ASSERT_TRUE(feed("k3"));
    // A list reply meanwhile dropped one of them.
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    ASSERT_EQ(1, player->RemoveSkill(SkillFeedBoard::heldSkill("k2")));
    // Counted after k2 has gone, so the drop of one expected below can come only from k3.
    const int held = player->GetSkillNum();
    game::m_skills_update reply;
    reply.set_level(4);
    reply.set_exp(40.0f);
    // The reply is handed in directly and btn_ok is never tapped. The layer still has both skills
    // as fed, and must pass over k2 while it removes k3 and sets the target's level.
    inject(ReplyEvent::kSkillsUpdate, &reply);
    step(2);
    EXPECT_EQ(held - 1, player->GetSkillNum());
    EXPECT_EQ(nullptr, SkillFeedBoard::heldSkill("k3"));
    EXPECT_EQ(4, SkillFeedBoard::heldSkill(testkit::kSpareTarget.id)->getLevel());
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

} // namespace
