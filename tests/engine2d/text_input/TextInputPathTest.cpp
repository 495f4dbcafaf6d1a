#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGL.h"
#include "text_input_node/CCIMEDelegate.h"
#include "text_input_node/CCIMEDispatcher.h"

using namespace engine2d;

namespace {

class TypingField : public CCIMEDelegate
{
public:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, int len) override { journal.push_back("insert:" + std::string(text, len)); }
    void deleteBackward() override { journal.push_back("delete"); }
    void didDetachWithIME() override { journal.push_back("detached"); }
    void keyboardWillShow(CCIMEKeyboardNotificationInfo&) override { journal.push_back("willShow"); }
    void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) override
    {
        journal.push_back("didShow");
        shownHeight = info.end.size.height;
    }
    void keyboardWillHide(CCIMEKeyboardNotificationInfo&) override { journal.push_back("willHide"); }
    void keyboardDidHide(CCIMEKeyboardNotificationInfo&) override { journal.push_back("didHide"); }

    std::vector<std::string> journal;
    float shownHeight = 0.0f;
};

using Journal = std::vector<std::string>;

// The surface's own text input, with no sink installed by the test, reaches the
// dispatcher's delegates.
TEST(TextInputPathTest, SurfaceTextAndKeyboardNoticesReachTheDispatcher)
{
    testkit::HeadlessGL gl(320, 480);
    REQUIRE_HEADLESS_GL(gl);
    TypingField field;
    ASSERT_TRUE(field.attachWithIME());

    gl.surface().becomeFirstResponder();
    gl.surface().insertText("ab");
    gl.surface().setMarkedText("c");
    gl.surface().unmarkText();
    gl.surface().deleteBackward();
    gl.surface().resignFirstResponder();
    field.detachWithIME();

    EXPECT_EQ((Journal{"willShow", "didShow", "insert:ab", "insert:c", "delete", "willHide", "didHide", "detached"}),
              field.journal);
    EXPECT_GT(field.shownHeight, 0.0f);
}

// A tap beside the field while the player types reaches the screen and then ends the typing:
// the field lets go of the keyboard, which closes, and later text reaches nobody.
TEST(TextInputPathTest, ATapWhileTypingDetachesTheFieldOnceItIsOver)
{
    testkit::HeadlessGL gl(320, 480);
    REQUIRE_HEADLESS_GL(gl);
    TypingField field;
    ASSERT_TRUE(field.attachWithIME());
    gl.surface().becomeFirstResponder();

    gl.surface().touchesBegan({{1, 10.0f, 10.0f}});
    gl.surface().touchesEnded({{1, 10.0f, 10.0f}});
    gl.surface().insertText("x");

    EXPECT_EQ((Journal{"willShow", "didShow", "detached", "willHide", "didHide"}), field.journal);
    EXPECT_FALSE(gl.surface().isFirstResponder());
}

} // namespace
