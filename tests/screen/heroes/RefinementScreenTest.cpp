// The refinement pushed over the hub for the veteran's hero c1, as the hero scene will push
// it: OK asks the local stand-in for a proposal, the result shows its changes (a gain in
// green), keep applies them at the stand-in and in the record, and exit returns to the hub.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/ZhiDianReslt.h"
#include "Game/Scene/heroes/SC_Dianhua.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "RefiningPropWorld.h"
#include "ScreenHarness.h"
#include "cocoa/CCArray.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
constexpr int kHeldProps = 60;
// Past the guide and the announcements: nothing covers the hub.
constexpr int kPastGuide = 14;
// The world's first proposal: life +12, attack -3, defence 0, power +5.
constexpr int kLifeGain = 12;
const testkit::RGBA kGainColour = {154, 205, 50, 255};
// The sample set's tick green.
const testkit::RGBA kTickColour = {30, 150, 40, 255};

// A sentence cut at its Chinese commas, semicolons and full stops.
std::vector<std::string> clausesOf(const std::string& sentence)
{
    std::vector<std::string> clauses(1);
    for (std::size_t at = 0; at < sentence.size();)
    {
        const std::size_t mark = std::min({sentence.find("，", at), sentence.find("；", at), sentence.find("。", at)});
        clauses.back() += sentence.substr(at, mark - at);
        if (mark == std::string::npos)
        {
            break;
        }
        clauses.emplace_back();
        at = mark + std::string("，").size();
    }
    return clauses;
}

class RefinementScreenTest : public screentest::ScreenTest
{
protected:
    std::string worldText() const override
    {
        return testkit::refiningPropWorld(testkit::worldFileText(STANDIN_WORLD_FILE), kHeldProps);
    }
    game::Card heroInWorld(const std::string& id)
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            for (const game::Card& card : player.cards())
            {
                if (player.profile().name() == "老将" && card.id() == id)
                {
                    return card;
                }
            }
        }
        ADD_FAILURE() << "no hero " << id << " of the veteran in the stand-in's world";
        return game::Card();
    }
    static bool holdsResult()
    {
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
        {
            if (dynamic_cast<ZhiDianReslt*>(children->objectAtIndex(i)) != nullptr)
            {
                return true;
            }
        }
        return false;
    }
    // The refinement of the veteran's hero c1, pushed over the hub with refining props held.
    Hero* openRefinement()
    {
        if (!launchLoggedIn(kVeteran, kVeteranPassword))
        {
            return nullptr;
        }
        Client::getInstance()->send("/cards", CCHttpRequest::kHttpGet, nullptr);
        Client::getInstance()->request_props_list();
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        PlayerRecord* player = PlayerRecord::GetSingletonPtr();
        if (!waitForScene(SS_Main) ||
            !waitUntil([&] { return player->getHeroByUniqueId("c1") &&
                                    player->getConsumableByType(SC_Dianhua::kRefiningProp); },
                       "the veteran's hero c1 and refining props"))
        {
            return nullptr;
        }
        Hero* hero = player->getHeroByUniqueId("c1");
        SC_Dianhua* scene = static_cast<SC_Dianhua*>(SceneMgr::newScene<SC_Dianhua>());
        scene->setHero(hero);
        SceneMgr::getInstance()->PushState(scene);
        return waitForScene(SS_Dianhua) ? hero : nullptr;
    }
    // Some pixel of the rectangle carries the colour: a label's letters are thin.
    static bool showsColour(const screentest::ScreenFrame& frame, const CCRect& rect, const testkit::RGBA& colour)
    {
        for (int y = static_cast<int>(rect.getMinY()); y < static_cast<int>(rect.getMaxY()); ++y)
        {
            for (int x = static_cast<int>(rect.getMinX()); x < static_cast<int>(rect.getMaxX()); ++x)
            {
                if (frame.rectHasColour(x, y, 2, 2, colour, 24))
                {
                    return true;
                }
            }
        }
        return false;
    }
};

// The experience a scripted feature gives a hero opens its result over the hub, as the
// script's call does: the result stands readable on its board, and OK takes it away.
TEST_F(RefinementScreenTest, AScriptedExperienceResultStandsReadableOverTheHubAndCloses)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    Client::getInstance()->send("/cards", CCHttpRequest::kHttpGet, nullptr);
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->setNewbie(kPastGuide);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    ASSERT_TRUE(waitUntil([&] { return player->getHeroByUniqueId("c1") != nullptr; }, "the veteran's hero c1"));
    const int heroType = player->getHeroByUniqueId("c1")->GetID();
    const std::string call = "PlayerRecord:openResult(" + std::to_string(heroType) + ", 100)";
    CCScriptEngineManager::sharedManager()->getScriptEngine()->executeString(call.c_str());
    ASSERT_TRUE(waitFor("btn_ok"));
    step(2);
    readableScreenshot("experience_result.png");
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitUntil([] { return !holdsResult(); }, "the result closed"));
}

TEST_F(RefinementScreenTest, AProposalIsShownKeptAtTheStandInAndExitReturnsToTheHub)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    Client::getInstance()->send("/cards", CCHttpRequest::kHttpGet, nullptr);
    Client::getInstance()->request_props_list();
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    ASSERT_TRUE(waitUntil(
        [&] { return player->getHeroByUniqueId("c1") && player->getConsumableByType(SC_Dianhua::kRefiningProp); },
        "the veteran's hero c1 and refining props"));
    Hero* hero = player->getHeroByUniqueId("c1");
    const int life = hero->GetBaseLife();
    const int potential = hero->GetsurplusPotential();
    const game::Card before = heroInWorld("c1");
    SC_Dianhua* scene = static_cast<SC_Dianhua*>(SceneMgr::newScene<SC_Dianhua>());
    scene->setHero(hero);
    SceneMgr::getInstance()->PushState(scene);
    ASSERT_TRUE(waitForScene(SS_Dianhua));
    step(2);
    readableScreenshot("refinement.png");
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitForScene(SS_DianhuaResult));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/cards/c1");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("put", formValue(sent[0].body, "_method"));
    EXPECT_EQ("0", formValue(sent[0].body, "type"));
    EXPECT_EQ("<missing>", formValue(sent[0].body, "use_gold"));
    EXPECT_EQ(kHeldProps - 5, player->getConsumableByType(SC_Dianhua::kRefiningProp)->getCount());
    step(2);
    UIWidget* gain = widget("txt_hp_add");
    ASSERT_NE(nullptr, gain);
    const CCRect gainRect = screenRect(gain);
    const screentest::ScreenFrame shown = readableScreenshot("refinement_result.png");
    EXPECT_TRUE(showsColour(shown, gainRect, kGainColour)) << "the life gain in green";
    // The portrait in its frame stands whole between the title plate and the result panel.
    UIWidget* portraitFrame = widget("img_head_back");
    ASSERT_NE(nullptr, portraitFrame);
    const CCRect framed = screenRect(portraitFrame);
    for (const char* neighbour : {"img_attr_paper", "title_back"})
    {
        ASSERT_NE(nullptr, widget(neighbour)) << neighbour;
        EXPECT_FALSE(framed.intersectsRect(screenRect(widget(neighbour)))) << "the portrait overlaps " << neighbour;
    }
    // The potential shown is the one before keeping: it stands in the current values' column,
    // not under the proposed ones, where it would read as what the result leaves.
    UIWidget* current = widget("txt_hp_left");
    UIWidget* proposed = widget("txt_hp_right");
    UIWidget* left = widget("txt_qianli_v");
    ASSERT_TRUE(current && proposed && left);
    EXPECT_EQ(std::to_string(potential), static_cast<UILabel*>(left)->getStringValue());
    EXPECT_NEAR(screenRect(current).getMidX(), screenRect(left).getMidX(), 1.0f);
    EXPECT_GT(std::abs(screenRect(proposed).getMidX() - screenRect(left).getMidX()), screenRect(proposed).size.width / 2);
    ASSERT_TRUE(tap("btn_ok"));
    ASSERT_TRUE(waitForScene(SS_Dianhua));
    EXPECT_EQ(1u, requests("POST", "/cards/c1/apply_change").size());
    EXPECT_EQ(life + kLifeGain, hero->GetBaseLife());
    EXPECT_EQ(potential - 14, hero->GetsurplusPotential());
    const game::Card after = heroInWorld("c1");
    EXPECT_EQ(before.blood() + kLifeGain, after.blood());
    EXPECT_EQ(before.attack() - 3, after.attack());
    EXPECT_EQ(before.force() + 5, after.force());
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

// Every kind spends refining props, held or not: the screen tells how many each kind takes,
// in the prop's own name, before OK refuses a player who holds fewer.
TEST_F(RefinementScreenTest, TheScreenTellsHowManyPropsEachKindSpends)
{
    ASSERT_NE(nullptr, openRefinement());
    auto* tip = dynamic_cast<UILabel*>(widget("txt_tip"));
    ASSERT_NE(nullptr, tip);
    const std::string told = tip->getStringValue();
    const std::string prop = text("Q145");
    for (const char* need : {"5个", "50个"})
    {
        EXPECT_NE(std::string::npos, told.find(need + prop)) << told << " does not say " << need << prop;
    }
    // 精点化 shows only its ingots on its option: its props must be told in the same clause as its name.
    const struct
    {
        const char* kind;
        const char* need;
    } kinds[] = {{"点化", "5个"}, {"精点化", "5个"}, {"十次", "50个"}};
    for (const auto& kind : kinds)
    {
        const std::vector<std::string> clauses = clausesOf(told);
        EXPECT_TRUE(std::any_of(clauses.begin(), clauses.end(),
                                [&](const std::string& clause) {
                                    return clause.find(kind.kind) != std::string::npos &&
                                           clause.find(kind.need + prop) != std::string::npos;
                                }))
            << told << " does not tell what " << kind.kind << " spends";
    }
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

// The chosen option's mark keeps clear of the option's texts, whichever option is chosen: a
// tick drawn across them makes the name and the price hard to read.
TEST_F(RefinementScreenTest, TheChosenOptionsTickStaysClearOfItsTexts)
{
    ASSERT_NE(nullptr, openRefinement());
    const struct
    {
        const char* button;
        std::vector<const char*> texts;
    } options[] = {
        {"btn_dianhua", {"txt_dianhua"}},
        {"btn_dianhuas", {"txt_dianhuas"}},
        {"btn_jing_dianhua", {"txt_jing_dianhua", "txt_jing_dian_cost", "txt_jing_dian_unit"}},
        {"btn_jing_dianhuas", {"txt_jing_dianhuas", "txt_jing_dian_10_cost", "txt_jing_dian_10_unit"}},
    };
    for (const auto& option : options)
    {
        ASSERT_TRUE(tap(option.button)) << option.button;
        step(2);
        const screentest::ScreenFrame shown = readableScreenshot(std::string("refinement_") + option.button + ".png");
        EXPECT_TRUE(showsColour(shown, screenRect(widget(option.button)), kTickColour)) << option.button << " ticked";
        for (const char* text : option.texts)
        {
            ASSERT_NE(nullptr, widget(text)) << text;
            EXPECT_FALSE(showsColour(shown, screenRect(widget(text)), kTickColour)) << "the tick crosses " << text;
        }
    }
    ASSERT_TRUE(tap("btn_exit"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

} // namespace
