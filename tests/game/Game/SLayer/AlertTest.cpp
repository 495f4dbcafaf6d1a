/*
 * Opens alerts, taps fixed screen points and checks what is shown, which sounds play and what is
 * called on the owner. Alerts attach themselves to one layer given to setAlertLayer, which is
 * state shared by all of them, so SetUp hands over a new holder for each test. The owner writes
 * down the calls it gets, and isShowing tells whether an alert is still up. The recharge alert is
 * run twice over: against a placeholder panel, and against the real recharge screen.
 */
#include <string>
#include <vector>

#include "Game/Layer/recharge/CRechargeLayer.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/AlertRecharge.h"
#include "Game/SLayer/AlertTrueOrCancel.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/shared/ShareLayerPlaceholder.h"
#include "ShareScreenFixture.h"
#include "SharedLayerFixture.h"
#include "TouchCounter.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using engine2d::CCLayer;
using engine2d::CCNode;
using engine2d::CCObject;
using engine2d::CCPoint;
using Calls = std::vector<std::string>;

namespace {

const char* const kClick = "play effect music/menuSelect.mp3";
// On the 640 by 960 screen: the buttons below the centre, and a point beside the panel.
const CCPoint kOkOfTwo(215.0f, 390.0f);
const CCPoint kCancel(425.0f, 390.0f);
const CCPoint kOkAlone(320.0f, 390.0f);
const CCPoint kOnPanel(320.0f, 600.0f);
const CCPoint kOutside(20.0f, 20.0f);

// The screen that opened the alert.
class AlertOwner : public CCObject
{
public:
    // Each handler adds its name, so a test sees which selector ran and also how often.
    void onOk() { calls.push_back("ok"); }
    void onCancel() { calls.push_back("cancel"); }
    Calls calls;
};

// The one-button alert, as a screen of the game would derive it.
class PlainAlert : public xe::Alert
{
public:
    static PlainAlert* create(CCObject* target, engine2d::SEL_CallFunc ok)
    {
        PlainAlert* alert = new PlainAlert();
        alert->init();
        alert->setTarget(target, ok);
        // The alert is handed over autoreleased, so it lasts only if a parent keeps it, as the
        // alert layer does once showAlert has added it.
        alert->autorelease();
        return alert;
    }
};

class AlertTest : public slayerkit::SharedLayerFixture
{
protected:
    void SetUp() override
    {
        slayerkit::SharedLayerFixture::SetUp();
        // Without a view the set-up stops before it touches the scene, and holder stays null.
        if (!view)
        {
            return;
        }
        holder = CCLayer::create();
        // Order 10 keeps alerts above a layer that a test adds later at the default order 0, as
        // the touch test does.
        scene->addChild(holder, 10);
        xe::Alert::setAlertLayer(holder);
    }

    // The cancel selector may be null; the OK selector is onOk in every case.
    xe::AlertTrueOrCancel* openTwo(engine2d::SEL_CallFunc cancel)
    {
        xe::AlertTrueOrCancel* alert =
            xe::AlertTrueOrCancel::create(&owner, callfunc_selector(AlertOwner::onOk), cancel);
        alert->addContent(engine2d::CCLabelTTF::create("Not enough gold", "Arial", 28));
        alert->showAlert();
        return alert;
    }

    AlertOwner owner;
    CCLayer* holder = nullptr;
};

TEST_F(AlertTest, ShowsOnTheAlertLayerAndTakesTouchesFromTheScreenBelow)
{
    slayerkit::TouchCounter* below = slayerkit::TouchCounter::create();
    scene->addChild(below);
    xe::AlertTrueOrCancel* alert = openTwo(nullptr);
    EXPECT_EQ(holder, alert->getParent());
    EXPECT_TRUE(xe::Alert::isShowing());
    // This point is on the panel but off both buttons, so the touch must be swallowed without
    // closing the alert.
    tap(kOnPanel);
    EXPECT_EQ(0, below->began);
    EXPECT_TRUE(xe::Alert::isShowing());
    EXPECT_EQ(holder, alert->getParent());
}

struct CloseCase
{
    const char* name;
    CCPoint at;
    bool withCancel;
    const char* call;
};

// Lets the test framework print a failing case by its name instead of its raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class AlertClose : public AlertTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(AlertClose, ClosesWithTheClickAndCallsWhatWasGiven)
{
    const CloseCase& c = GetParam();
    openTwo(c.withCancel ? callfunc_selector(AlertOwner::onCancel) : nullptr);
    // Drops the sounds of opening, so that the comparison below sees only those of the tap.
    takeEffects();
    tap(c.at);
    EXPECT_FALSE(xe::Alert::isShowing());
    EXPECT_EQ(0u, holder->getChildrenCount());
    EXPECT_EQ(Calls{kClick}, takeEffects());
    // The expected call becomes a list of one entry, or of none when the text has no first
    // character. Comparing whole lists also catches a doubled or extra call.
    EXPECT_EQ(c.call[0] ? Calls{c.call} : Calls{}, owner.calls);
}

// A tap beside the panel counts as cancel. Without a cancel selector both ways still close the
// alert and play the click, but call nothing.
const CloseCase kCloses[] = {
    {"Ok", kOkOfTwo, true, "ok"},
    {"Cancel", kCancel, true, "cancel"},
    {"CancelWithoutSelector", kCancel, false, ""},
    {"Outside", kOutside, true, "cancel"},
    {"OutsideWithoutSelector", kOutside, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Taps, AlertClose, ::testing::ValuesIn(kCloses),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(AlertTest, APlainAlertClosesSilentlyOnATouchBesideItsPanel)
{
    PlainAlert* alert = PlainAlert::create(&owner, callfunc_selector(AlertOwner::onOk));
    alert->showAlert();
    takeEffects();
    // Unlike the two-button alert, this one plays no click and makes no call here, although it
    // holds an OK selector.
    tap(kOutside);
    EXPECT_FALSE(xe::Alert::isShowing());
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(AlertTest, APlainAlertsOkButtonCallsItsSelector)
{
    PlainAlert::create(&owner, callfunc_selector(AlertOwner::onOk))->showAlert();
    tap(kOkAlone);
    EXPECT_FALSE(xe::Alert::isShowing());
    EXPECT_EQ(Calls{"ok"}, owner.calls);
}

TEST_F(AlertTest, WithoutAnAlertLayerNothingShows)
{
    xe::Alert::setAlertLayer(nullptr);
    xe::AlertTrueOrCancel* alert = openTwo(nullptr);
    EXPECT_EQ(nullptr, alert->getParent());
    EXPECT_FALSE(xe::Alert::isShowing());
}

TEST_F(AlertTest, AnAlertLayerTakenOffItsSceneStillReceivesAlertsUnseen)
{
    holder->removeFromParent();
    xe::AlertTrueOrCancel* alert = openTwo(nullptr);
    EXPECT_EQ(holder, alert->getParent());
    // Having a parent is not enough to count as showing: the alert hangs on the holder, but the
    // holder is no longer in the scene.
    EXPECT_FALSE(xe::Alert::isShowing());
}

TEST_F(AlertTest, TwoRechargeAlertsOpenThePanelOnceAndShowItEachTime)
{
    // Each show adds one holding layer, so two shows give before + 2. The recharge panel makes it
    // before + 3, as both holding layers remain.
    const unsigned int before = scene->getChildrenCount();
    xe::AlertRecharge::getInstance()->show();
    xe::AlertRecharge::getInstance()->show();
    ASSERT_EQ(before + 2, scene->getChildrenCount());
    ShareLayerPlaceholder* recharge = placeholder(SL_Recharge);
    // One tap closes one alert; the other stays up until its own OK.
    tap(kOkOfTwo);
    tap(kOkOfTwo);
    EXPECT_FALSE(xe::Alert::isShowing());
    EXPECT_EQ(scene, recharge->getParent());
    EXPECT_EQ(90, recharge->getZOrder());
    // The first OK adds the panel and shows it; the second finds it in place and only shows it
    // again.
    EXPECT_EQ(Calls({"DOAddLayer " + std::to_string(scene->getTag()), "ReVisiable true", "ReVisiable true"}),
              recharge->GetCalls());
    // The holding layers stay behind.
    EXPECT_EQ(before + 3, scene->getChildrenCount());
}

// The alert with the game's own recharge screen behind its OK.
class AlertRechargeScreenTest : public slayerkit::ShareScreenFixture
{
};

TEST_F(AlertRechargeScreenTest, OkShowsTheRechargeScreenOverTheScene)
{
    xe::AlertRecharge::getInstance()->show();
    tap(kOkOfTwo);
    EXPECT_FALSE(xe::Alert::isShowing());
    CRechargeLayer* recharge = layer<CRechargeLayer>(SL_Recharge);
    ASSERT_NE(nullptr, recharge);
    EXPECT_EQ(scene, recharge->getParent());
    EXPECT_EQ(90, recharge->getZOrder());
    EXPECT_TRUE(recharge->isVisible());
    // With the real screen behind the alert, its own state can be checked too: it opens on the
    // product list.
    EXPECT_EQ(CRechargeLayer::kProductList, recharge->viewMode());
}

} // namespace
