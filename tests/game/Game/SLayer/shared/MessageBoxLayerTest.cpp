/*
 * Drives the shared message box both directly and through the layer manager, then checks what it
 * shows and whom it tells. The fixture's helpers look the box up by tag and its widgets by name on
 * each call, so a test keeps no pointers of its own. Tests that tap or press a button first call
 * PopupMessage, because that is what hands the box its observer. Taps go through the scene, so
 * they also show which touches the box lets pass to nodes beneath it.
 */
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/SLayer/shared/MessageBoxLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/SharedLayerFixture.h"
#include "Game/SLayer/TouchCounter.h"
#include "label_nodes/CCLabelTTF.h"

using engine2d::CCPoint;
using engine2d::extension::UIButton;
using engine2d::extension::UILabel;
using Calls = std::vector<std::string>;

namespace {

// Must match the audio facade's recorded entry exactly, since OrderObserver compares whole
// strings.
const char* const kClick = "play effect res/music/testButton.mp3";

class MessageBoxLayerTest : public slayerkit::SharedLayerFixture
{
protected:
    MessageBoxLayer* box() { return dynamic_cast<MessageBoxLayer*>(manager()->GetLayer(SL_MessageBox)); }
    UIButton* button(const char* name) { return dynamic_cast<UIButton*>(box()->GetUIWidget(name)); }
    UILabel* info() { return dynamic_cast<UILabel*>(box()->GetUIWidget("info")); }
    engine2d::CCLabelTTF* infoRenderer() { return dynamic_cast<engine2d::CCLabelTTF*>(info()->getVirtualRenderer()); }

    // Which of the three buttons show, as "No YES confirm".
    std::string shownButtons()
    {
        std::string shown;
        for (const char* name : {"btn_No", "btn_YES", "btn_confirm"})
        {
            if (button(name)->isVisible())
            {
                // The space goes in only from the second name on, so two visible buttons give
                // "btn_No btn_YES" and none give an empty string. The order is that of the list
                // above.
                shown += shown.empty() ? name : std::string(" ") + name;
            }
        }
        return shown;
    }
};

TEST_F(MessageBoxLayerTest, ConfirmAfterYesNoLeavesOnlyTheConfirmButton)
{
    // Starting from the two-button type makes the next switch prove that it hides the old pair as
    // well as showing its own button.
    box()->SetMessageType(MB_YesNo);
    EXPECT_EQ("btn_No btn_YES", shownButtons());
    box()->SetMessageType(MB_Confirm);
    EXPECT_EQ("btn_confirm", shownButtons());
}

TEST_F(MessageBoxLayerTest, HideThenDisplayShowsTheSameTextAndButtons)
{
    slayerkit::RecordingObserver observer;
    manager()->PopupMessage(scene, "Leave the game?", &observer, MB_YesNo);
    manager()->HideMessageBox();
    EXPECT_FALSE(box()->isVisible());
    EXPECT_FALSE(box()->isTouchEnabled());
    // No new popup comes in between, so the text and the button choice have to survive the hiding.
    box()->Dispaly();
    EXPECT_TRUE(box()->isVisible());
    EXPECT_TRUE(box()->isTouchEnabled());
    EXPECT_EQ("Leave the game?", std::string(info()->getStringValue()));
    EXPECT_EQ("btn_No btn_YES", shownButtons());
}

TEST_F(MessageBoxLayerTest, TheTextTakesTheFontSizeAsked)
{
    EXPECT_FLOAT_EQ(25.0f, infoRenderer()->getFontSize());
    EXPECT_EQ("迷你简粗圆", std::string(infoRenderer()->getFontName()));
    box()->setFontSize(31);
    EXPECT_FLOAT_EQ(31.0f, infoRenderer()->getFontSize());
}

TEST_F(MessageBoxLayerTest, ATapBesideItsWidgetsReachesTheScreenBelow)
{
    slayerkit::TouchCounter* below = slayerkit::TouchCounter::create();
    scene->addChild(below);
    slayerkit::RecordingObserver observer;
    manager()->PopupMessage(scene, "text", &observer, MB_Confirm);
    tap(CCPoint(20.0f, 20.0f));
    // The point misses the box's widgets, so the counter sees the touch. The later tap on the
    // button is swallowed, which leaves the count at 1.
    EXPECT_EQ(1, below->began);
    tap(centreOf(button("btn_confirm")));
    EXPECT_EQ(1, below->began);
    EXPECT_EQ(Calls{"confirm"}, observer.calls);
}

// Remembers whether the click had sounded when the handler ran.
class OrderObserver : public MessageBoxObserver
{
public:
    // The facade is held by reference and must outlive the observer.
    explicit OrderObserver(RecordingAudioFacade& audio)
        : m_audio(audio)
    {
    }
    void HandlerTouchYes() override { note("yes"); }
    void HandlerTouchNo() override { note("no"); }
    void HandlerTouchConfirm() override { note("confirm"); }

    std::vector<std::string> calls;

private:
    void note(const std::string& which)
    {
        // Looks only at the latest sound, so another sound played after the click would read as
        // "before the click". The empty check has to come first, as back() needs an element.
        const bool clicked = !m_audio.calls.empty() && m_audio.calls.back() == kClick;
        calls.push_back(which + (clicked ? " after the click" : " before the click"));
    }

    RecordingAudioFacade& m_audio;
};

struct ButtonCase
{
    const char* button;
    messageBoxType_t type;
    const char* call;
};

// Lets the test framework print a failing case by its button name instead of as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out)
{
    *out << c.button;
}

class MessageBoxButton : public MessageBoxLayerTest, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(MessageBoxButton, PlaysTheClickThenTellsTheObserverAndStaysUp)
{
    OrderObserver observer(audio);
    manager()->PopupMessage(scene, "text", &observer, GetParam().type);
    tap(centreOf(button(GetParam().button)));
    // Comparing the whole list also rules out a second call or a call to another handler. For
    // btn_YES it must be exactly "yes after the click".
    EXPECT_EQ(Calls{std::string(GetParam().call) + " after the click"}, observer.calls);
    EXPECT_TRUE(box()->isVisible());
}

const ButtonCase kButtons[] = {
    {"btn_YES", MB_YesNo, "yes"},
    {"btn_No", MB_YesNo, "no"},
    {"btn_confirm", MB_Confirm, "confirm"},
};

// Test names must be unique and hold only letters, digits or underscores, which the call words
// satisfy.
INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxButton, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.call); });

TEST_F(MessageBoxLayerTest, AButtonWithoutAnObserverIsAProgrammingError)
{
    // Nothing was popped up here, so the box has no observer when the handler runs.
    EXPECT_ENGINE_ASSERT(box()->OnTouchReleaseYes(nullptr), "m_observer");
}

TEST_F(MessageBoxLayerTest, AnUnknownTypeIsAProgrammingError)
{
    EXPECT_ENGINE_ASSERT(box()->SetMessageType(static_cast<messageBoxType_t>(2)), "should not run here!");
}

} // namespace
