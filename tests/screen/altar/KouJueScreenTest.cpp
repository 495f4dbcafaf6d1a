// The altar, reached from the hub, against the stand-in: the veteran's pack hero c3 (star 3)
// and soul stack g1 (12 souls of star 4) go to the beasts.
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CCDirector.h"
#include "Common/LayerBase.h"
#include "Common/RandomSource.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Editor/GUI/UIButton.h"
#include "FormFields.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/altar/KouJueShine.h"
#include "Game/Scene/altar/SC_KouJue.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "NodeScreenRect.h"
#include "PicturePixel.h"
#include "PicturesOver.h"
#include "ScreenHarness.h"
#include "cocoa/CCArray.h"
#include "common.pb.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCClippingNode.h"
#include "network/Client.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kVeteranId[] = "1001";
// Past the guide, so that no announcement covers the hub.
const int kNoAnnouncements = 14;
// The alert's OK button: left of the middle, below it.
const CCPoint kAlertOk(320.0f - 105.0f, 480.0f - 90.0f);

// The text with the first match changed, or an empty text when there is none. A world whose
// wording has moved on thus comes out empty and does not pass for the changed one.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
}

std::string checkedInWorld()
{
    std::ifstream in(STANDIN_WORLD_FILE);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The stand-in counts hero c3 by the star the game's tables give it.
    return buffer.str() + "card_grades { card_type: 3 star: 3 }\n";
}

class KouJueScreenTest : public screentest::ScreenTest
{
protected:
    std::string worldText() const override { return checkedInWorld(); }

    void enterTheAltarFromTheHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        // The login alone does not bring these lists here. The altar offers what the player's
        // record holds, so both must have arrived before it is opened.
        for (const char* list : {"/cards", "/card_ghosts"})
        {
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        // One soul stack and one hero stand for the two lists: g1 comes with the souls and c3 with
        // the heroes.
        ASSERT_TRUE(waitUntil([] { return PlayerRecord::GetSingletonPtr()->GetGhostByUniqueId("g1") != nullptr &&
                                          PlayerRecord::GetSingletonPtr()->getHeroByUniqueId("c3") != nullptr; },
                              "the veteran's heroes and souls"));
        step(2);
        ASSERT_TRUE(tap("bt_wuxue"));
        ASSERT_TRUE(waitForScene(SS_KouJue));
        step(2);
    }

    // Null while another scene runs; the helpers below use it unchecked and need the altar to be
    // open.
    static SC_KouJue* scene() { return dynamic_cast<SC_KouJue*>(CCDirector::sharedDirector()->getRunningScene()); }

    // The text of a label of the altar's layer. The name must belong to a label, as the cast is
    // not checked.
    static std::string shown(const char* name)
    {
        return static_cast<UILabel*>(scene()->layer()->GetUIWidget(name))->getStringValue();
    }

    // Taps the middle of a widget held by pointer, for targets that are not looked up by name, and
    // runs a frame so that the tap takes effect.
    void tapWidget(UIWidget* target)
    {
        const CCRect rect = screenRect(target);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
        step();
    }

    // Finds a sacrifice on offer by its id, among the heroes first and then the souls; null when
    // it is not offered. The result points into the board's own list and is stale once the panel
    // is rebuilt, so the tests call this again each time and do not keep it.
    static const S_Piece_Info* piece(const std::string& uniqueId)
    {
        for (const std::vector<S_Piece_Info>* list : {&scene()->board().heroes(), &scene()->board().souls()})
        {
            for (const S_Piece_Info& each : *list)
            {
                if (each.uniqueId == uniqueId)
                {
                    return &each;
                }
            }
        }
        return nullptr;
    }

    // One tap gives a whole hero or a single soul of a stack, so three souls take three calls.
    void give(const std::string& uniqueId)
    {
        ASSERT_NE(nullptr, piece(uniqueId)) << uniqueId;
        tapWidget(piece(uniqueId)->frame);
    }

    // Returns the player by value, because the world read here ends with the function. When the
    // veteran is missing the failure is noted and an empty player returned, since a fatal
    // assertion needs a void function.
    standin::Player veteranInWorld()
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& player : world.players())
        {
            if (player.profile().id() == kVeteranId)
            {
                return player;
            }
        }
        ADD_FAILURE() << "no veteran";
        return standin::Player();
    }

    // A stack that is gone gives -1, which tells it from a stack left at 0.
    static int soulsInWorld(const standin::Player& player, const std::string& id)
    {
        for (const game::CardGhost& stack : player.souls())
        {
            if (stack.id() == id)
            {
                return stack.num();
            }
        }
        return -1;
    }

    static bool cardInWorld(const standin::Player& player, const std::string& id)
    {
        for (const game::Card& card : player.cards())
        {
            if (card.id() == id)
            {
                return true;
            }
        }
        return false;
    }

    // The confirmation of a sacrifice of star 4 or more, answered through its OK button.
    void confirm()
    {
        // The button is tapped by its place on the screen, at 215, 390. Without an alert the tap
        // would land on whatever lies there, so the alert is checked first.
        ASSERT_TRUE(xe::Alert::isShowing()) << "no confirmation";
        tapAt(kAlertOk);
        step();
    }

    // The badge is as wide as its number and 6 more: a number 20 wide needs a badge of 26, give or
    // take 1.
    static void expectBadgeFitsItsCount(const S_Piece_Info& stack)
    {
        ASSERT_NE(nullptr, stack.badge);
        EXPECT_NEAR(stack.countLabel->getContentSize().width + 6.0f, stack.badge->getSize().width, 1.0f);
    }

    static void deliverUpgrade(int ok)
    {
        game::m_teams_upgrade reply;
        reply.set_ok(ok);
        game::m_message envelope;
        envelope.set_id(205);
        envelope.set_data(reply.SerializeAsString());
        Client::getInstance()->parseMessage(envelope);
    }
};

// One sacrifice from the overview and back. Life starts at 95 points; hero c3 adds 6 and each soul
// of g1 adds 3, so the hero and two souls make 107. The first level takes 100, which leaves level
// 1 with 7 of the next 200.
TEST_F(KouJueScreenTest, TheVeteranSacrificesAHeroAndSoulsToLifeAndSeesTheNewLevel)
{
    enterTheAltarFromTheHub();
    SC_KouJue* altar = scene();
    ASSERT_NE(nullptr, altar);
    EXPECT_EQ(SC_KouJue::kOverview, altar->getView());
    EXPECT_EQ("0", shown("Num_hp_level"));
    EXPECT_EQ("95 / 100", shown("Num_hp_exp"));
    EXPECT_TRUE(readableScreenshot("koujue_overview.png").isNotUniform());
    // The beasts not chosen stand at half size: their names must still read as text, not specks.
    const float kLeastTitleHeight = 20.0f;
    for (const char* selector : {"Btn_Sel_Ming", "Btn_Sel_Qi", "Btn_Sel_Gong", "Btn_Sel_Fang"})
    {
        UIButton* button = dynamic_cast<UIButton*>(widget(selector));
        ASSERT_NE(nullptr, button) << selector;
        EXPECT_GE(testkit::nodeScreenRect(button->getTitleRenderer()).size.height, kLeastTitleHeight) << selector;
    }
    // The chosen beast's frame shows the beast, not an empty box.
    UIWidget* beast = widget("Ming_Beast");
    ASSERT_NE(nullptr, beast) << "no picture in the life frame";
    EXPECT_TRUE(screenRect(widget("Ming_Frame")).containsPoint(
        CCPoint(screenRect(beast).getMidX(), screenRect(beast).getMidY())));
    ASSERT_TRUE(tap("btn_Ming"));
    ASSERT_EQ(SC_KouJue::kUpgradeView, altar->getView());
    ASSERT_EQ(SC_KouJue::kLife, altar->getBeast());
    // Heroes c1 and c2 stand in the line-up, and giving one away would leave a gap there, so they
    // must not be on offer.
    EXPECT_EQ(nullptr, piece("c1")) << "a line-up hero is offered";
    EXPECT_EQ(nullptr, piece("c2")) << "a line-up hero is offered";
    ASSERT_NE(nullptr, piece("g1"));
    EXPECT_EQ(12, piece("g1")->count);
    expectBadgeFitsItsCount(*piece("g1"));
    give("c3");
    give("g1");
    give("g1");
    EXPECT_EQ(95 + 6 + 2 * 3, altar->runningTotal());
    EXPECT_EQ(10, piece("g1")->count);
    EXPECT_EQ("10", std::string(piece("g1")->countLabel->getStringValue()));
    // The level already follows the running total of 107, before anything has been sent.
    EXPECT_EQ(1, altar->getLevel());
    EXPECT_TRUE(readableScreenshot("koujue_upgrade.png").isNotUniform());
    // The souls are of star 4, so this tap only brings up the question; the request goes out with
    // the OK.
    ASSERT_TRUE(tap("btn_Sure"));
    EXPECT_TRUE(requests("POST", "/teams/upgrade").empty()) << "a star-4 sacrifice went out unasked";
    confirm();
    // The hero leaves the record when the reply is handled, so from here on the request, the
    // record and the rebuilt panel can be checked.
    ASSERT_TRUE(waitUntil([] { return PlayerRecord::GetSingletonPtr()->getHeroByUniqueId("c3") == nullptr; },
                          "the sacrificed hero gone"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/teams/upgrade");
    ASSERT_EQ(1u, sent.size());
    standin::FormFields fields;
    ASSERT_TRUE(fields.decode(sent[0].body));
    EXPECT_EQ("2", fields.value("type"));
    EXPECT_EQ(std::vector<std::string>{"c3"}, fields.arrays().at("cards"));
    // The number sent is that of the souls given, 2, and not the 10 that are left.
    EXPECT_EQ((std::map<std::string, std::string>{{"g1", "2"}}), fields.maps().at("card_ghosts"));
    EXPECT_EQ(10, PlayerRecord::GetSingletonPtr()->GetGhostByUniqueId("g1")->getCount());
    EXPECT_EQ(107, PlayerRecord::GetSingletonPtr()->getHpExp());
    const standin::Player world = veteranInWorld();
    EXPECT_FALSE(cardInWorld(world, "c3"));
    EXPECT_EQ(10, soulsInWorld(world, "g1"));
    EXPECT_EQ(107, world.altar().blood()) << "the stand-in and the screen disagree";
    ASSERT_NE(nullptr, piece("g1")) << "the rebuilt panel lost the stack";
    EXPECT_EQ(10, piece("g1")->count);
    expectBadgeFitsItsCount(*piece("g1"));
    EXPECT_EQ(nullptr, piece("c3"));
    ASSERT_TRUE(tap("btn_Exit"));
    ASSERT_EQ(SC_KouJue::kOverview, altar->getView());
    EXPECT_EQ("1", shown("Num_hp_level"));
    EXPECT_EQ("6", shown("Num_hp_current")) << "life gives 6 a level";
    EXPECT_EQ("7 / 200", shown("Num_hp_exp"));
    EXPECT_TRUE(readableScreenshot("koujue_after.png").isNotUniform());
}

// First nothing is chosen, then one soul is offered, cancelled and offered again. The request log
// must stay empty until the final OK.
TEST_F(KouJueScreenTest, ConfirmationCancelledKeepsTheSacrificeAndAnEmptyOneIsNotSent)
{
    enterTheAltarFromTheHub();
    SC_KouJue* altar = scene();
    ASSERT_TRUE(tap("btn_Ming"));
    ASSERT_TRUE(tap("btn_Sure"));
    step(2);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A454"), MessageLayer::m_instance->getLabel()->getStringValue());
    // The message is taken off the scene directly, so that it does not lie over the soul tapped
    // next.
    MessageLayer::m_instance->removeFromParent();
    step();
    give("g1");
    // This global is set by choosing a star-4 sacrifice and makes the scene ask first. Cancelling
    // leaves it alone, so the second try asks again; the OK clears it.
    ASSERT_TRUE(S__choose_star4);
    altar->OnTouchSure(nullptr);
    ASSERT_TRUE(xe::Alert::isShowing());
    step();
    EXPECT_TRUE(readableScreenshot("koujue_alert.png").isNotUniform());
    // The cancel button mirrors the OK about the middle of the screen: 425, 390 against 215, 390.
    tapAt(CCPoint(320.0f + 105.0f, 480.0f - 90.0f));
    step();
    EXPECT_FALSE(xe::Alert::isShowing());
    EXPECT_TRUE(requests("POST", "/teams/upgrade").empty());
    // The chosen soul is still on the board, so the player can confirm it later without choosing
    // anew.
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"g1", 1}}), altar->board().fedSouls())
        << "cancelling dropped the sacrifice";
    altar->OnTouchSure(nullptr);
    confirm();
    EXPECT_FALSE(S__choose_star4);
    ASSERT_TRUE(waitUntil([this] { return requests("POST", "/teams/upgrade").size() == 1; }, "the sacrifice"));
}

// The replies are delivered by hand, without tapping the sure button, so what they act on is the
// sacrifice lying on the board. Refused, it stays there and the record keeps its 95 points and 12
// souls; the same sacrifice accepted makes 95 + 6 + 3 = 104 and leaves 11.
TEST_F(KouJueScreenTest, AReplyWithoutOkTakesNothing)
{
    enterTheAltarFromTheHub();
    SC_KouJue* altar = scene();
    ASSERT_TRUE(tap("btn_Ming"));
    give("c3");
    give("g1");
    deliverUpgrade(0);
    step(2);
    EXPECT_NE(nullptr, PlayerRecord::GetSingletonPtr()->getHeroByUniqueId("c3"));
    EXPECT_EQ(12, PlayerRecord::GetSingletonPtr()->GetGhostByUniqueId("g1")->getCount());
    EXPECT_EQ(95, PlayerRecord::GetSingletonPtr()->getHpExp());
    EXPECT_EQ(95 + 6 + 3, altar->runningTotal()) << "the sacrifice stays until Exit";
    deliverUpgrade(1);
    step(2);
    EXPECT_EQ(nullptr, PlayerRecord::GetSingletonPtr()->getHeroByUniqueId("c3"));
    EXPECT_EQ(11, PlayerRecord::GetSingletonPtr()->GetGhostByUniqueId("g1")->getCount());
    EXPECT_EQ(104, PlayerRecord::GetSingletonPtr()->getHpExp());
}

// The veteran is of level 12 and this beast opens at 15. It can be selected on the overview, but
// its button only names the level.
TEST_F(KouJueScreenTest, ALockedBeastShowsItsLevelAndStaysShut)
{
    enterTheAltarFromTheHub();
    ASSERT_TRUE(tap("Btn_Sel_Fang"));
    ASSERT_EQ(SC_KouJue::kDefence, scene()->getSelected());
    ASSERT_TRUE(tap("btn_Fang"));
    step(2);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    std::string gate = text("A866");
    // The table's text has a placeholder two characters long, which the level replaces.
    gate.replace(gate.find("%d"), 2, "15");
    EXPECT_EQ(gate, MessageLayer::m_instance->getLabel()->getStringValue());
    EXPECT_EQ(SC_KouJue::kOverview, scene()->getView());
}

// Below this a pixel the band is laid over counts as unchanged.
constexpr int kLightTolerance = 8;
// One step of colour, by which a translucent edge may round differently.
constexpr int kRoundingStep = 1;

// Where a point of the band's own space lies on the screen.
CCPoint onScreen(CCNode* node, const CCPoint& local)
{
    return node->convertToWorldSpace(local);
}

// Compares the same frame with and without the band at two points on its axis, one within the clip
// and one beyond it. A changed colour means that the band is drawn there.
TEST_F(KouJueScreenTest, TheShineShowsInsideTheEmblemsClipOnly)
{
    enterTheAltarFromTheHub();
    KouJueShine* shine = scene()->shine();
    ASSERT_NE(nullptr, shine);
    ASSERT_NE(nullptr, shine->band());
    CCSprite* band = shine->band();
    // The band keeps moving, and only near the middle do the two points below fall on their own
    // sides of the clip's edge.
    ASSERT_TRUE(waitUntil([band] { return band->getPositionX() > -25.0f && band->getPositionX() < 15.0f; },
                          "the band near the middle"));
    // The band is a light laid over the emblem: held still, the same frame without it tells
    // where it shows.
    band->pauseSchedulerAndActions();
    const screentest::ScreenFrame frame = screenshot("koujue_shine.png");
    band->setVisible(false);
    const screentest::ScreenFrame bare = screenshot("koujue_shine_bare.png");
    band->setVisible(true);
    band->resumeSchedulerAndActions();
    // The band's long axis, 70 degrees up from the x axis once turned: 15 points along it lie
    // inside the 103 x 51 clip (clear of the sparkles at its centre), 50 points outside it.
    const CCPoint along(0.342f, 0.940f);
    // The axis is the cosine and sine of 70 degrees. 15 points along it rise about 14, less than
    // half the clip's height of 25.5, while 50 points rise 47, well past it.
    const CCPoint inside = onScreen(band->getParent(), ccpAdd(band->getPosition(), ccpMult(along, 15.0f)));
    const CCPoint outside = onScreen(band->getParent(), ccpAdd(band->getPosition(), ccpMult(along, 50.0f)));
    // True when any pixel of the three by three around the point differs from the bare frame by
    // more than the tolerance. The neighbours are included because cutting the position down to
    // whole pixels may miss a narrow band by one.
    const auto lightened = [&](const CCPoint& at) {
        for (int dy = -1; dy <= 1; ++dy)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int x = static_cast<int>(at.x) + dx;
                const int y = static_cast<int>(at.y) + dy;
                if (!frame.rectHasColour(x, y, 1, 1, bare.pixel(x, y), kLightTolerance))
                {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(lightened(inside)) << "the band does not show inside the clip";
    EXPECT_FALSE(lightened(outside)) << "the band shows past the clip";
}

// The sparkles start hidden, show and hide again, so a state that sticks either way fails one of
// the waits.
TEST_F(KouJueScreenTest, TheSparklesShowEveryOtherPass)
{
    enterTheAltarFromTheHub();
    KouJueShine* shine = scene()->shine();
    ASSERT_NE(nullptr, shine);
    ASSERT_NE(nullptr, shine->stars()) << "the stars armature was not made";
    EXPECT_FALSE(shine->stars()->isVisible());
    ASSERT_TRUE(waitUntil([shine] { return shine->stars()->isVisible(); }, "the sparkles"));
    EXPECT_TRUE(screenshot("koujue_stars.png").isNotUniform());
    ASSERT_TRUE(waitUntil([shine] { return !shine->stars()->isVisible(); }, "the sparkles hidden again"));
}

// The altar's emblem at the same point of the shine's second pass in two visits: the seeded
// run draws it the same.
TEST_F(KouJueScreenTest, TwoVisitsDrawTheShineTheSame)
{
    // The band runs from left to right through 0 and starts over at the left. Waiting for below,
    // above, below and above 0 again therefore ends in the middle of the second pass, wherever the
    // first wait began.
    const auto secondPass = [this](const char* file) {
        CCSprite* band = scene()->shine()->band();
        EXPECT_TRUE(waitUntil([band] { return band->getPositionX() < 0.0f; }, "the first pass"));
        EXPECT_TRUE(waitUntil([band] { return band->getPositionX() > 0.0f; }, "the first pass's middle"));
        EXPECT_TRUE(waitUntil([band] { return band->getPositionX() < 0.0f; }, "the second pass"));
        EXPECT_TRUE(waitUntil([band] { return band->getPositionX() > 0.0f; }, "the second pass's middle"));
        return screenshot(file);
    };
    enterTheAltarFromTheHub();
    // Both visits lay the emblem out the same, so this rectangle serves for both pictures.
    const CCRect emblem = screenRect(scene()->layer()->GetUIWidget("Img_light"));
    const float firstX = scene()->shine()->band()->getPositionX();
    const screentest::ScreenFrame first = secondPass("koujue_visit1.png");
    const float firstAt = scene()->shine()->band()->getPositionX();
    // Leaving for the hub ends the visit, so the shine starts from its beginning when the altar is
    // opened again.
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("bt_wuxue"));
    ASSERT_TRUE(waitForScene(SS_KouJue));
    step(2);
    // The action's clock sums frame times in single precision: a trace apart, not a pixel.
    EXPECT_NEAR(firstX, scene()->shine()->band()->getPositionX(), 0.01f);
    const screentest::ScreenFrame second = secondPass("koujue_visit2.png");
    ASSERT_NEAR(firstAt, scene()->shine()->band()->getPositionX(), 0.01f);
    // The light fades across its width: a trace apart may round one of its pixels a colour step
    // the other way, which no player sees; anything more is a different drawing.
    int differing = 0;
    // Each pixel of the emblem is compared and the differing ones counted, so a failure tells how
    // much changed and not just that something did.
    for (int y = static_cast<int>(emblem.getMinY()); y < static_cast<int>(emblem.getMaxY()); ++y)
    {
        for (int x = static_cast<int>(emblem.getMinX()); x < static_cast<int>(emblem.getMaxX()); ++x)
        {
            differing += second.rectHasColour(x, y, 1, 1, first.pixel(x, y), kRoundingStep) ? 0 : 1;
        }
    }
    EXPECT_EQ(0, differing);
}

// The veteran's life beast at 9090: level 12 (which the veteran has) ends at 9100.
class KouJueLimitsTest : public KouJueScreenTest
{
protected:
    std::string worldText() const override
    {
        // Besides the life total, this sets one beast past the end of the level table and another
        // below zero, for the test of totals out of range.
        return replaced(checkedInWorld(), "altar { blood: 95 }", "altar { blood: 9090 force: 50000 attack: -50 }");
    }
};

// 9090 + 6 + 3 is 9099, one short of the end of level 12. Another soul would make 9102, so the tap
// is refused: the total and the stack of 11 stay as they are and a toast says why.
TEST_F(KouJueLimitsTest, ASacrificePastThePlayersLevelIsRefusedWithAToast)
{
    enterTheAltarFromTheHub();
    SC_KouJue* altar = scene();
    ASSERT_TRUE(tap("btn_Ming"));
    give("c3");
    give("g1");
    EXPECT_EQ(9099, altar->runningTotal());
    give("g1");
    EXPECT_EQ(9099, altar->runningTotal());
    EXPECT_EQ(11, piece("g1")->count);
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    EXPECT_EQ(text("A494"), ToastLayer::m_instance->getLabel()->getStringValue());
}

// A total out of range must be shown as the nearest level there is, both on the overview and in
// the upgrade view.
TEST_F(KouJueLimitsTest, TotalsPastTheTableShowTheLastLevelAndNegativeOnesLevelZero)
{
    enterTheAltarFromTheHub();
    ASSERT_TRUE(tap("Btn_Sel_Qi"));
    // 30 levels need 100 to 3000, 46500 in all.
    EXPECT_EQ("29", shown("Num_qi_level"));
    // Eight for each level: 29 * 8 = 232.
    EXPECT_EQ("232", shown("Num_qi_current"));
    ASSERT_TRUE(tap("btn_Qi"));
    EXPECT_EQ(29, scene()->getLevel());
    step(3);
    ASSERT_TRUE(tap("btn_Exit"));
    // The attack beast has -50 points, which read as none at all: level 0 and 0 of the first 100.
    EXPECT_EQ("0", shown("Num_ack_level"));
    EXPECT_EQ("0", shown("Num_ack_current"));
    EXPECT_EQ("0 / 100", shown("Num_ack_exp"));
}

int brightness(const testkit::RGBA& colour)
{
    // Green weighs most and blue least, roughly as the eye sees them. The names' colour 107, 31,
    // 25 gives (321 + 186 + 25) / 10 = 53.
    return (colour.r * 3 + colour.g * 6 + colour.b) / 10;
}

// The beast close to its next level: the bar nearly full is one band of its own picture,
// each sacrifice's dark name lies on a light ground, and the white count of a stack of
// twelve shows on its badge.
TEST_F(KouJueLimitsTest, TheBarTheNamesAndTheCountsCanBeRead)
{
    enterTheAltarFromTheHub();
    ASSERT_TRUE(tap("btn_Ming"));
    step(2);
    const screentest::ScreenFrame frame = readableScreenshot("koujue_readable.png");
    UILoadingBar* bar = static_cast<UILoadingBar*>(scene()->layer()->GetUIWidget("Update_Loading"));
    // Level 12 begins at 7800 points and takes 1300, so 9090 fills 1290 of them, about 99 percent.
    // A bar much shorter would leave too little to examine.
    ASSERT_GT(bar->getPercent(), 90);
    const CCRect track = screenRect(bar);
    // Clear of the rounded ends; the picture is loaded at four bits a channel.
    const int kEnds = 10;
    const int kFourBits = 20;
    // The column where the filled part ends. Beyond it the bar's own picture does not show, so
    // nothing is compared there.
    const int filledTo = static_cast<int>(track.getMinX() + track.size.width * bar->getPercent() / 100.0f);
    int gaps = 0;
    for (int x = static_cast<int>(track.getMinX()) + kEnds; x < filledTo - kEnds; ++x)
    {
        // The middle of the pixel as a share of the whole track and not of the filled part,
        // because the bar cuts its picture off at the percentage and does not squeeze it.
        const double across = (x + 0.5 - track.getMinX()) / track.size.width;
        const testkit::RGBA expected = screentest::pictureColourAt("res/JT19.png", across, 0.5);
        gaps += frame.rectHasColour(x, static_cast<int>(track.getMidY()), 1, 1, expected, kFourBits) ? 0 : 1;
    }
    EXPECT_EQ(0, gaps) << "the bar is not one band of its picture";
    const int kNameBrightness = brightness(testkit::RGBA{107, 31, 25, 255});
    for (const char* sacrifice : {"c3", "g1"})
    {
        const CCRect name = screenRect(piece(sacrifice)->name);
        // Four pixels left of the name, clear of its letters but still on the ground they lie on.
        const testkit::RGBA ground =
            frame.pixel(static_cast<int>(name.getMinX()) - 4, static_cast<int>(name.getMidY()));
        // With the name at 53, the ground has to be brighter than 153.
        EXPECT_GT(brightness(ground) - kNameBrightness, 100) << sacrifice << "'s name lies on a dark ground";
        // The star's frame goes round the head and leaves its middle seen.
        const CCRect head = screenRect(piece(sacrifice)->head);
        const std::vector<std::string> starFrames = {"S_wk1.png", "S_wk2.png", "S_wk3.png", "S_wk4.png",
                                                     "S_wk5.png"};
        EXPECT_EQ(0u, screentest::opaquePicturesOver(CCDirector::sharedDirector()->getRunningScene(),
                                                     piece(sacrifice)->head->getRenderer(),
                                                     CCPoint(head.getMidX(), head.getMidY()), starFrames)
                          .size())
            << sacrifice << "'s head lies under a picture";
    }
    const CCRect count = screenRect(piece("g1")->countLabel);
    // Digits cover just a part of their rectangle, so a twentieth of it in nearly white pixels is
    // enough to show that the number is not covered.
    EXPECT_GT(frame.shareOf(static_cast<int>(count.getMinX()), static_cast<int>(count.getMinY()),
                            static_cast<int>(count.size.width), static_cast<int>(count.size.height),
                            testkit::RGBA{255, 255, 255, 255}, 60),
              0.05)
        << "the stack's count is hidden";
}

// Where a label's letters begin: the first column, from its left, where the frame differs
// from the same frame drawn without labels.
int inkLeftOf(const CCRect& rect, const screentest::ScreenFrame& shown, const screentest::ScreenFrame& under)
{
    // The least sum of the three channels' differences that must be passed: 16 in each makes
    // exactly 48 and does not count as ink yet.
    constexpr int kInk = 48;
    // Goes column by column from the left and down each one, so the first hit is the leftmost ink
    // whatever its height. A label without ink gives -1.
    for (int x = static_cast<int>(rect.getMinX()); x < static_cast<int>(rect.getMaxX()); ++x)
    {
        for (int y = static_cast<int>(rect.getMinY()); y < static_cast<int>(rect.getMaxY()); ++y)
        {
            const testkit::RGBA a = shown.pixel(x, y);
            const testkit::RGBA b = under.pixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > kInk)
            {
                return x;
            }
        }
    }
    return -1;
}

// The beast's 等级, 加成 and 下级 read as a table: the captions begin in one column and their
// values in another.
TEST_F(KouJueLimitsTest, TheLevelLinesCaptionsAndValuesLineUp)
{
    constexpr float kSameRow = 4.0f;
    constexpr int kSameColumn = 2;
    enterTheAltarFromTheHub();
    ASSERT_TRUE(tap("btn_Ming"));
    step(2);
    const screentest::ScreenFrame shown = readableScreenshot("koujue_level_lines.png");
    // The same screen without its labels; where the two frames differ, there are letters.
    const screentest::ScreenFrame under = frameUnderLabels();
    CCArray* siblings = scene()->layer()->GetUIWidget("Text_Name")->getParent()->getChildren();
    std::vector<UILabel*> labels;
    for (unsigned int i = 0; siblings && i < siblings->count(); ++i)
    {
        UILabel* label = dynamic_cast<UILabel*>(siblings->objectAtIndex(i));
        // Hidden and empty labels have rectangles too and could be taken for the value of a row.
        if (label && label->isVisible() && *label->getStringValue() != '\0')
        {
            labels.push_back(label);
        }
    }
    std::vector<int> captionStarts;
    std::vector<int> valueStarts;
    // For each of the three captions its label is found by its text, then the value beside it, and
    // the starts of both are noted.
    for (const char* key : {"A297", "A296", "A249"})
    {
        UILabel* caption = nullptr;
        for (UILabel* label : labels)
        {
            caption = text(key) == label->getStringValue() ? label : caption;
        }
        ASSERT_NE(nullptr, caption) << key;
        const CCRect captionRect = screenRect(caption);
        UILabel* value = nullptr;
        for (UILabel* label : labels)
        {
            const CCRect rect = screenRect(label);
            // Two labels share a row when their middles are less than four pixels apart in height.
            const bool onTheRow = std::abs(rect.getMidY() - captionRect.getMidY()) < kSameRow;
            // Of the labels to the right of the caption on its row, the nearest one is the value.
            if (label != caption && onTheRow && rect.getMinX() > captionRect.getMinX() &&
                (!value || rect.getMinX() < screenRect(value).getMinX()))
            {
                value = label;
            }
        }
        ASSERT_NE(nullptr, value) << "the value of " << caption->getStringValue();
        // Measured at the letters and not at the rectangle, since a label's box may begin well
        // before its text does.
        captionStarts.push_back(inkLeftOf(captionRect, shown, under));
        valueStarts.push_back(inkLeftOf(screenRect(value), shown, under));
        EXPECT_LT(screenRect(caption).getMinX(), screenRect(value).getMinX());
    }
    // Each row is held against the first, so small shifts cannot add up from row to row.
    for (size_t row = 1; row < captionStarts.size(); ++row)
    {
        EXPECT_NEAR(captionStarts[0], captionStarts[row], kSameColumn) << "caption of row " << row;
        EXPECT_NEAR(valueStarts[0], valueStarts[row], kSameColumn) << "value of row " << row;
    }
}

// Level 20 opens every beast; a second pack hero (c9, star 2) and a second stack (g2, three
// souls of star 2) show the order of the request.
class KouJueTwoStacksTest : public KouJueScreenTest
{
protected:
    std::string worldText() const override
    {
        // If this text is not found the world comes out empty, the second change then finds
        // nothing either, and the missing text cannot go unnoticed.
        std::string world = replaced(checkedInWorld(), "level: 12 exp: 6456", "level: 20 exp: 24320");
        return replaced(world, "  souls { id: \"g1\" card_type: 4 num: 12 }\n",
                        "  souls { id: \"g1\" card_type: 4 num: 12 }\n  souls { id: \"g2\" card_type: 2 num: 3 }\n"
                        "  cards { id: \"c9\" level: 1 exp: 0 card_type: 2 position: 0 orderable: 0 attack: 0 "
                        "defense: 0 blood: 0 force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }\n");
    }
};

// One beast by the button that selects it on the overview, the button that opens it, and the type
// number its request must carry.
struct BeastCase
{
    const char* selector;
    const char* button;
    const char* serverType;
};

// Joins the world with two heroes and two stacks to the beast as parameter, so that the same test
// runs once for each beast.
class KouJueRequestTest : public KouJueTwoStacksTest, public ::testing::WithParamInterface<BeastCase>
{
};

// Gives one of each sacrifice to the beast. The star-4 soul among them means that the question
// comes up for each beast.
TEST_P(KouJueRequestTest, TheBeastsTypeAndTheSacrificesInTheOrderChosen)
{
    enterTheAltarFromTheHub();
    ASSERT_TRUE(tap(GetParam().selector));
    ASSERT_TRUE(tap(GetParam().button));
    ASSERT_EQ(SC_KouJue::kUpgradeView, scene()->getView());
    for (const char* sacrifice : {"c3", "c9", "g1", "g2"})
    {
        give(sacrifice);
    }
    ASSERT_TRUE(tap("btn_Sure"));
    confirm();
    ASSERT_TRUE(waitUntil([] { return PlayerRecord::GetSingletonPtr()->getHeroByUniqueId("c9") == nullptr; },
                          "the sacrificed heroes gone"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/teams/upgrade");
    ASSERT_EQ(1u, sent.size());
    standin::FormFields fields;
    ASSERT_TRUE(fields.decode(sent[0].body));
    EXPECT_EQ(GetParam().serverType, fields.value("type"));
    EXPECT_EQ((std::vector<std::string>{"c3", "c9"}), fields.arrays().at("cards"));
    EXPECT_EQ((std::map<std::string, std::string>{{"g1", "1"}, {"g2", "1"}}), fields.maps().at("card_ghosts"));
    // The decoded map is sorted by id and would look the same either way, so the order is read
    // from the body itself.
    EXPECT_LT(sent[0].body.find("card_ghosts[][id]=g1"), sent[0].body.find("card_ghosts[][id]=g2"));
    EXPECT_EQ(nullptr, PlayerRecord::GetSingletonPtr()->getHeroByUniqueId("c3"));
    EXPECT_EQ(2, PlayerRecord::GetSingletonPtr()->GetGhostByUniqueId("g2")->getCount());
}

// The soul stacks of a request as they stand in its body, in order.
std::vector<std::pair<std::string, std::string>> soulPairsIn(const std::string& body)
{
    // Decoding into a map loses the order, so the pairs are cut out of the body:
    // "card_ghosts[][id]=g1&card_ghosts[][num]=2&" gives g1 and 2. The number is read up to the
    // next "&", so another field has to follow the last stack; otherwise the failure is noted and
    // the pairs found so far are returned.
    const std::string id = "card_ghosts[][id]=";
    const std::string num = "&card_ghosts[][num]=";
    std::vector<std::pair<std::string, std::string>> pairs;
    // The next search starts one character further on, so the same stack is not found twice.
    for (size_t at = body.find(id); at != std::string::npos; at = body.find(id, at + 1))
    {
        const size_t idEnd = body.find(num, at);
        const size_t numEnd = idEnd == std::string::npos ? std::string::npos : body.find('&', idEnd + num.size());
        if (numEnd == std::string::npos)
        {
            ADD_FAILURE() << "a stack without its number: " << body;
            break;
        }
        pairs.emplace_back(body.substr(at + id.size(), idEnd - at - id.size()),
                           body.substr(idEnd + num.size(), numEnd - idEnd - num.size()));
    }
    return pairs;
}

// Chosen against the order of their ids, the sacrifices go out as chosen; a stack chosen
// again keeps the place of its first soul. The stack given whole leaves the record and the
// world.
TEST_F(KouJueTwoStacksTest, SacrificesChosenAgainstTheirIdsGoOutAsChosen)
{
    enterTheAltarFromTheHub();
    ASSERT_TRUE(tap("btn_Ming"));
    ASSERT_NE(nullptr, piece("g2"));
    EXPECT_FALSE(piece("g2")->badge->isScale9Enabled()) << "a stack below ten got the stretched badge";
    // The three souls of g2 are given with g1 in between. The stack holds its first place and
    // gathers all three, so the request reads g2 with 3 and then g1 with 1.
    for (const char* sacrifice : {"c9", "c3", "g2", "g1", "g2", "g2"})
    {
        give(sacrifice);
    }
    // All three souls are given, so the stack must refuse further taps and its badge has no number
    // left to show.
    EXPECT_FALSE(piece("g2")->selectable) << "the emptied stack can still be chosen";
    EXPECT_FALSE(piece("g2")->badge->isVisible());
    ASSERT_TRUE(tap("btn_Sure"));
    confirm();
    ASSERT_TRUE(waitUntil([] { return PlayerRecord::GetSingletonPtr()->GetGhostByUniqueId("g2") == nullptr; },
                          "the emptied stack gone"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/teams/upgrade");
    ASSERT_EQ(1u, sent.size());
    standin::FormFields fields;
    ASSERT_TRUE(fields.decode(sent[0].body));
    EXPECT_EQ((std::vector<std::string>{"c9", "c3"}), fields.arrays().at("cards"));
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"g2", "3"}, {"g1", "1"}}), soulPairsIn(sent[0].body));
    EXPECT_EQ(11, PlayerRecord::GetSingletonPtr()->GetGhostByUniqueId("g1")->getCount());
    const standin::Player world = veteranInWorld();
    // The stack is removed from the world and not kept at 0, which is what -1 tells.
    EXPECT_EQ(-1, soulsInWorld(world, "g2"));
    EXPECT_EQ(11, soulsInWorld(world, "g1"));
}

// The button's name ends each test's name. Such names must be unique and hold only letters, digits
// and underscores, which these four do.
INSTANTIATE_TEST_SUITE_P(Beasts, KouJueRequestTest,
                         ::testing::Values(BeastCase{"Btn_Sel_Ming", "btn_Ming", "2"},
                                           BeastCase{"Btn_Sel_Fang", "btn_Fang", "1"},
                                           BeastCase{"Btn_Sel_Qi", "btn_Qi", "3"},
                                           BeastCase{"Btn_Sel_Gong", "btn_Gong", "0"}),
                         [](const ::testing::TestParamInfo<BeastCase>& info) { return std::string(info.param.button); });

} // namespace
