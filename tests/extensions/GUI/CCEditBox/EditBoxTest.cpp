/*
 * Drives an edit box with raw touches and input messages, and checks the text, labels, events and
 * view position that follow. A tap enters through the GL view and starts editing; text and
 * keyboard messages then go through the shared input dispatcher. Delegates note their calls in
 * order, so a test can compare the whole sequence. The keyboard tests measure how far the scene
 * moves, first with hand-made notifications and finally with the surface's simulated keyboard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CCControlExtension/ControlTestKit.h"
#include "FakeScriptEngine.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCEditBox/CCEditBoxImplLinux.h"
#include "LogCapture.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/linux/CCGLSurface.h"
#include "text_input_node/CCIMEDispatcher.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const CCSize kBoxSize(200, 40);
// With a size of 200 by 40 the box covers x 140 to 340 and y 80 to 120; the keyboard tests rely on
// that lower edge of 80.
const CCPoint kBoxCentre(240, 100);

class JournalDelegate : public CCEditBoxDelegate
{
public:
    void editBoxEditingDidBegin(CCEditBox*) override { events.push_back("began"); }
    void editBoxEditingDidEnd(CCEditBox*) override { events.push_back("ended"); }
    void editBoxTextChanged(CCEditBox*, const std::string& text) override { events.push_back("changed:" + text); }
    void editBoxReturn(CCEditBox*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

class EditBoxTest : public controlkit::ControlSceneTest
{
protected:
    CCEditBox* placedBox()
    {
        CCEditBox* box = CCEditBox::create(kBoxSize, CCScale9Sprite::create());
        box->setPosition(kBoxCentre);
        // The delegate is a fixture member, so it is still alive when TearDown takes the scene and
        // its boxes down.
        box->setDelegate(&delegate);
        scene->addChild(box);
        return box;
    }

    void tap(CCPoint at)
    {
        touchBegin(at.x, at.y);
        touchEnd(at.x, at.y);
    }

    static void type(const std::string& text)
    {
        // The length is given in bytes, so a character of several bytes counts as several.
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
    }

    static void keyboard(bool show, CCRect end)
    {
        // The start frame lies directly below the screen, one keyboard height down, and the end
        // frame is where the keyboard comes to rest.
        CCIMEKeyboardNotificationInfo info{CCRect(0, -end.size.height, end.size.width, end.size.height), end, 0.25f};
        if (show) {
            CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
        } else {
            CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
        }
    }

    // Reads the string of the visible label, which differs from getText() when the box holds a
    // password.
    static std::string shown(CCEditBox* box) { return box->getRender()->getString(); }

    JournalDelegate delegate;
};

TEST_F(EditBoxTest, ATapOpensTheFieldAndTypedTextReachesTheBox)
{
    CCEditBox* box = placedBox();
    tap(kBoxCentre);
    ASSERT_TRUE(box->getImpl()->isEditing());
    type("ab");
    type("c");
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    // A newline ends the editing and does not become part of the text. The end is reported before
    // the return.
    type("\n");
    EXPECT_FALSE(box->getImpl()->isEditing());
    EXPECT_STREQ("ab", box->getText());
    EXPECT_EQ("ab", shown(box));
    EXPECT_EQ((std::vector<std::string>{"began", "changed:ab", "changed:abc", "changed:ab", "ended", "return"}),
              delegate.events);
}

TEST_F(EditBoxTest, LeavingTheSceneEndsEditingWithAReturn)
{
    CCEditBox* box = placedBox();
    tap(kBoxCentre);
    // Nobody typed a newline here, yet the delegate gets the same closing pair, so code that waits
    // for the return is not left hanging.
    box->removeFromParent();
    EXPECT_EQ((std::vector<std::string>{"began", "ended", "return"}), delegate.events);
}

TEST_F(EditBoxTest, TypingStopsAtTheMaximumLength)
{
    CCEditBox* box = placedBox();
    box->setMaxLength(4);
    tap(kBoxCentre);
    type("abc");
    // "abc" and "de" would make five characters against a limit of four. The expected text holds
    // whether "de" is refused as a whole and the following "d" fits, or "de" is cut to "d" and the
    // next one is refused.
    type("de");
    type("d");
    // The box is full by now, so the character has to be refused completely; keeping some of its
    // four bytes would leave broken UTF-8.
    type("\xF0\x9F\x98\x80");  // one character, two units of a phone's text field
    EXPECT_STREQ("abcd", box->getText());
    EXPECT_EQ(4, box->getMaxLength());
}

TEST_F(EditBoxTest, APasswordShowsOneBulletPerByteAndIsNeverLogged)
{
    testkit::LogCapture log;
    CCEditBox* box = placedBox();
    box->setInputFlag(kEditBoxInputFlagPassword);
    tap(kBoxCentre);
    type("s3cret");
    type("\n");
    EXPECT_STREQ("s3cret", box->getText());
    std::string bullets;
    // One bullet takes three bytes in UTF-8, and the six bytes of the password give six bullets.
    for (int i = 0; i < 6; ++i) bullets += "\xe2\x97\x8f";
    EXPECT_EQ(bullets, shown(box));
    // Two characters of three bytes each are again six bytes and give the same six bullets, which
    // shows that bytes are counted and not characters.
    box->setText("\xe4\xb8\xad\xe6\x96\x87");
    EXPECT_EQ(bullets, shown(box));
    for (const std::string& line : log.lines()) EXPECT_EQ(std::string::npos, line.find("s3cret")) << line;
}

TEST_F(EditBoxTest, PlaceholderShowsOnlyWithoutText)
{
    CCEditBox* box = placedBox();
    auto* impl = static_cast<CCEditBoxImplLinux*>(box->getImpl());
    box->setPlaceHolder("name");
    box->setText("");
    EXPECT_TRUE(impl->getPlaceholderLabel()->isVisible());
    box->setText("Ann");
    EXPECT_FALSE(impl->getPlaceholderLabel()->isVisible());
    // Null is ignored and leaves "Ann" in place, whereas an empty string clears the text and
    // brings the placeholder back.
    box->setText(nullptr);
    EXPECT_STREQ("Ann", box->getText());

    CCEditBox* keepsPlaceholder = placedBox();
    // With hiding switched off, the placeholder stays visible together with the text.
    keepsPlaceholder->SetHidePlaceHolder(false);
    keepsPlaceholder->setText("Bob");
    EXPECT_TRUE(static_cast<CCEditBoxImplLinux*>(keepsPlaceholder->getImpl())->getPlaceholderLabel()->isVisible());
    EXPECT_TRUE(keepsPlaceholder->getRender()->isVisible());
}

TEST_F(EditBoxTest, ThePlaceholderStartsWhereTheShiftedTextDoes)
{
    CCEditBox* box = placedBox();
    auto* impl = static_cast<CCEditBoxImplLinux*>(box->getImpl());
    box->setPlaceHolder("name");
    box->SetLabelOffSet(12, 0);
    EXPECT_EQ(box->getRender()->getPosition().x, impl->getPlaceholderLabel()->getPosition().x);
    // Resizing lays the labels out again, and the offset set before has to survive that for both
    // of them.
    box->setContentSize(CCSize(240, 50));
    EXPECT_EQ(box->getRender()->getPosition().x, impl->getPlaceholderLabel()->getPosition().x);
    // The equalities alone would also hold if neither label had moved from the left edge.
    EXPECT_LT(5.0f, impl->getPlaceholderLabel()->getPosition().x);
}

TEST_F(EditBoxTest, TheViewRisesOutOfTheKeyboardAndComesBack)
{
    CCEditBox* box = placedBox();
    const float boxBottom = kBoxCentre.y - kBoxSize.height / 2;
    tap(kBoxCentre);
    // The keyboard's top is at 78 and the box starts at 80, yet the view rises by 2. That puts the
    // box at 82, so a gap of 4 is kept above the keyboard.
    keyboard(true, CCRect(0, 0, 480, boxBottom - 2));
    EXPECT_FLOAT_EQ(2, box->getAdjustHeight());
    EXPECT_FLOAT_EQ(2, CCEditBoxImplLinux::viewShift());
    EXPECT_FLOAT_EQ(2, scene->getPosition().y);
    keyboard(false, CCRect(0, -(boxBottom - 2), 480, boxBottom - 2));
    EXPECT_FLOAT_EQ(0, scene->getPosition().y);
}

TEST_F(EditBoxTest, ABoxAboveTheKeyboardLeavesTheViewAlone)
{
    testkit::LogCapture log;
    placedBox();
    tap(kBoxCentre);
    // A keyboard top of 20 is far below the box's lower edge at 80, so nothing has to move.
    keyboard(true, CCRect(0, 0, 480, 20));
    EXPECT_TRUE(log.contains("Engine2d: needn't to adjust view layout."));
    EXPECT_FLOAT_EQ(0, scene->getPosition().y);
}

TEST_F(EditBoxTest, ABoxNotBeingEditedDoesNotMoveTheView)
{
    CCEditBox* box = placedBox();
    keyboard(true, CCRect(0, 0, 480, 200));
    // The overlap is measured even for a box that is not being edited, but the view follows only
    // the box with the focus.
    EXPECT_GT(box->getAdjustHeight(), 0);
    EXPECT_FLOAT_EQ(0, scene->getPosition().y);
}

TEST_F(EditBoxTest, ScriptEventsFollowTheNativeOnesAndASecondHandlerReleasesTheFirst)
{
    testkit::FakeScriptEngine::install();
    CCEditBox* box = placedBox();
    box->registerScriptEditBoxHandler(11);
    box->registerScriptEditBoxHandler(12);
    std::vector<testkit::ScriptCall> removed = testkit::FakeScriptEngine::callsNamed("removeScriptHandler");
    // Replacing handler 11 must release it exactly once, and handler 12 must not be released with
    // it.
    ASSERT_EQ(1u, removed.size());
    EXPECT_EQ(11, removed[0].number);

    tap(kBoxCentre);
    type("x");
    type("\n");
    std::vector<std::string> names;
    for (const testkit::ScriptCall& call : testkit::FakeScriptEngine::callsNamed("executeEvent")) {
        // The replaced handler may not receive a single event; everything goes to 12.
        EXPECT_EQ(12, call.number);
        names.push_back(call.text);
    }
    EXPECT_EQ((std::vector<std::string>{"began", "changed", "ended", "return"}), names);
}

} // namespace

namespace {

// Two of these write into one journal they do not own, and the name in front of each entry tells
// which box reported.
class NamedDelegate : public CCEditBoxDelegate
{
public:
    NamedDelegate(std::string name, std::vector<std::string>* journal) : name(std::move(name)), journal(journal) {}
    void editBoxEditingDidBegin(CCEditBox*) override { journal->push_back(name + ":began"); }
    void editBoxEditingDidEnd(CCEditBox*) override { journal->push_back(name + ":ended"); }
    void editBoxReturn(CCEditBox*) override { journal->push_back(name + ":return"); }
    std::string name;
    std::vector<std::string>* journal;
};

// The platform layer's simulated keyboard: shown while the surface is first responder.
TEST_F(EditBoxTest, TheSimulatedKeyboardLiftsTheViewAndAnotherBoxIsMeasuredAgain)
{
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    ASSERT_NE(nullptr, surface);
    surface->setKeyboardFrame(CCRect(0, -16, 480, 80), 0.25f);
    std::vector<std::string> journal;
    // These delegates are locals and are gone before TearDown runs. Editing therefore has to be
    // over by the end of the test, since a box that leaves the scene while edited still reports to
    // its delegate.
    NamedDelegate low("low", &journal);
    NamedDelegate high("high", &journal);
    CCEditBox* lowBox = placedBox();
    lowBox->setDelegate(&low);
    CCEditBox* highBox = placedBox();
    highBox->setPosition(CCPoint(kBoxCentre.x, 250));
    highBox->setDelegate(&high);

    tap(kBoxCentre);
    ASSERT_TRUE(surface->isKeyboardShown());
    const float lifted = scene->getPosition().y;
    EXPECT_GT(lifted, 0);
    EXPECT_FLOAT_EQ(lowBox->getAdjustHeight(), lifted);

    // Started after the first tap, so the message checked below can only come from measuring the
    // second box.
    testkit::LogCapture log;
    // The scene is still lifted, so the upper box appears that much higher than its own position
    // and the tap has to follow it.
    tap(CCPoint(kBoxCentre.x, 250 + lifted));
    // The first box closes completely before the second one opens, so the two are never in editing
    // at the same time.
    EXPECT_EQ((std::vector<std::string>{"low:began", "low:ended", "low:return", "high:began"}), journal);
    EXPECT_TRUE(log.contains("Engine2d: needn't to adjust view layout."));
    EXPECT_TRUE(highBox->getImpl()->isEditing());

    // Ending the edit takes the keyboard away, and the view must return to zero although two boxes
    // were measured while it was up.
    type("\n");
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_FLOAT_EQ(0, scene->getPosition().y);
}

} // namespace
