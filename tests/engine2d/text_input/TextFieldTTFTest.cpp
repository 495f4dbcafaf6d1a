/*
 * Exercises CCTextFieldTTF through three views of its state that can disagree: the input it holds,
 * the text its label shows, and the character count. Text arrives either by direct calls to
 * insertText and deleteBackward, which work on an unattached field, or through the shared
 * CCIMEDispatcher, which needs an attached one. Gatekeeper logs the field's questions and can
 * refuse them. The dispatcher outlives a test, so a test that attaches a field must also end that
 * attachment. The last tests read drawn pixels and the surface's keyboard state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "SpriteTestKit.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "text_input_node/CCIMEDispatcher.h"
#include "text_input_node/CCTextFieldDelegate.h"
#include "text_input_node/CCTextFieldTTF.h"

using namespace engine2d;

namespace {

const char kFont[] = "Helvetica";
// U+2022 in UTF-8, three bytes long, so three bullets make a label string of nine bytes.
const char kBullet[] = "\xE2\x80\xA2";
// U+00E9 in UTF-8: one character but two bytes, which tells code that counts characters from code
// that counts bytes.
const char kEAcute[] = "\xC3\xA9";

// Records what the field asks and refuses what the test says.
class Gatekeeper : public CCTextFieldDelegate
{
public:
    // True means refuse, so with the default flags the field may attach and detach freely.
    bool onTextFieldAttachWithIME(CCTextFieldTTF*) override { return refuseAttach; }
    bool onTextFieldDetachWithIME(CCTextFieldTTF*) override { return refuseDetach; }
    bool onTextFieldInsertText(CCTextFieldTTF*, const char* text, int len) override
    {
        // Logged before the answer is given, so a refused insertion leaves an entry too.
        asked.push_back("insert:" + std::string(text, len));
        // Matches only a newline on its own; other text still passes when just refuseNewline is
        // set.
        return refuseInsert || (refuseNewline && std::string(text, len) == "\n");
    }
    bool onTextFieldDeleteBackward(CCTextFieldTTF*, const char* text, int len) override
    {
        asked.push_back("delete:" + std::string(text, len));
        return refuseDelete;
    }

    bool refuseAttach = false;
    bool refuseDetach = false;
    bool refuseInsert = false;
    bool refuseNewline = false;
    bool refuseDelete = false;
    std::vector<std::string> asked;
};

class TextFieldTTFTest : public spritekit::GLTest
{
protected:
    CCTextFieldTTF* field(const char* placeholder = "Name")
    {
        // The tests do not release fields made here, while those made with new are released by the
        // test that made them.
        return CCTextFieldTTF::textFieldWithPlaceHolder(placeholder, kFont, 2.0f);
    }

    // What the label part shows, as against the input the field holds.
    static std::string shown(CCTextFieldTTF* f) { return f->CCLabelTTF::getString(); }

    static std::string repeated(const char* piece, int times)
    {
        std::string out;
        for (int i = 0; i < times; ++i)
        {
            out += piece;
        }
        return out;
    }
};

using Journal = std::vector<std::string>;

TEST_F(TextFieldTTFTest, ANewFieldShowsItsPlaceHolder)
{
    CCTextFieldTTF* f = field();
    ASSERT_NE(nullptr, f);
    EXPECT_STREQ("", f->getString());
    EXPECT_STREQ("Name", f->getPlaceHolder());
    EXPECT_EQ("Name", shown(f));
    EXPECT_EQ(0, f->getCharCount());
    const ccColor3B grey = f->getColorSpaceHolder();
    EXPECT_EQ(127, grey.r);
    EXPECT_EQ(127, grey.g);
    EXPECT_EQ(127, grey.b);
}

TEST_F(TextFieldTTFTest, TextUpToANewlineIsTakenAndTheNewlineEndsEditing)
{
    CCTextFieldTTF* f = field();
    ASSERT_TRUE(f->attachWithIME());
    // Of the five bytes only "ab" is kept; the newline and the "cd" behind it are dropped, so the
    // count is 2.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("ab\ncd", 5);
    EXPECT_STREQ("ab", f->getString());
    EXPECT_STREQ("ab", f->getContentText());
    EXPECT_EQ("ab", shown(f));
    EXPECT_EQ(2, f->getCharCount());

    // Goes through the dispatcher on purpose: a direct insertText would add the "x" even to a
    // detached field.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("x", 1);
    EXPECT_STREQ("ab", f->getString()) << "detached by the newline";
}

TEST_F(TextFieldTTFTest, ANewlineAloneAsksTheDelegateWhichMayKeepTheFieldAttached)
{
    CCTextFieldTTF* f = field();
    Gatekeeper gate;
    gate.refuseNewline = true;
    f->setDelegate(&gate);
    ASSERT_TRUE(f->attachWithIME());
    // A lone newline is put to the delegate as a question, and refusing it means that editing goes
    // on. It never becomes part of the input, which is why only "z" is found below.
    f->insertText("\n", 1);
    f->insertText("z", 1);
    EXPECT_EQ((Journal{"insert:\n", "insert:z"}), gate.asked);
    EXPECT_STREQ("z", f->getString());
    EXPECT_TRUE(f->detachWithIME());
    // The gate is a local of this test, so the field must drop its pointer before the gate is
    // destroyed.
    f->setDelegate(nullptr);
}

TEST_F(TextFieldTTFTest, DeletingBackwardRemovesWholeUtf8Characters)
{
    CCTextFieldTTF* f = field();
    f->insertText("a", 1);
    f->insertText(kEAcute, 2);
    EXPECT_EQ(2, f->getCharCount());
    // One byte for "a" and two for the accented letter, against a character count of 2.
    EXPECT_EQ(3u, std::string(f->getString()).size());

    f->deleteBackward();
    EXPECT_STREQ("a", f->getString());
    EXPECT_EQ(1, f->getCharCount());

    f->deleteBackward();
    EXPECT_STREQ("", f->getString());
    EXPECT_EQ(0, f->getCharCount());
    EXPECT_EQ("Name", shown(f)) << "the placeholder is back";

    // Deleting from an empty field is harmless and leaves the input empty.
    f->deleteBackward();
    EXPECT_STREQ("", f->getString());
}

TEST_F(TextFieldTTFTest, ALoneTwoByteCharacterIsDeletedWholeAndThePlaceHolderShows)
{
    CCTextFieldTTF* f = field();
    f->insertText(kEAcute, 2);
    EXPECT_EQ(1, f->getCharCount());
    f->deleteBackward();
    EXPECT_STREQ("", f->getString());
    EXPECT_EQ("Name", shown(f));
}

TEST_F(TextFieldTTFTest, StrayContinuationBytesAreDeletedTogether)
{
    CCTextFieldTTF* f = field();
    // Three continuation bytes with no lead byte before them: a backward search for the start of
    // the character must stop at the start of the string. One call then removes all three.
    f->setString("\x80\x80\x80");
    f->deleteBackward();
    EXPECT_STREQ("", f->getString());
}

TEST_F(TextFieldTTFTest, DelegateRefusalsLeaveTextCountAndAttachmentAlone)
{
    CCTextFieldTTF* f = field();
    Gatekeeper gate;
    f->setDelegate(&gate);
    f->insertText("ok", 2);

    gate.refuseInsert = true;
    f->insertText("no", 2);
    gate.refuseDelete = true;
    f->deleteBackward();
    EXPECT_STREQ("ok", f->getString());
    EXPECT_EQ(2, f->getCharCount());
    // The refused "no" was still asked about, and a deletion hands the delegate only the last
    // character, "k", not the whole input.
    EXPECT_EQ((Journal{"insert:ok", "insert:no", "delete:k"}), gate.asked);

    gate.refuseAttach = true;
    EXPECT_FALSE(f->attachWithIME());
    gate.refuseAttach = false;
    // Set before attaching to show that this flag has no effect on the attach, only on the detach
    // after it.
    gate.refuseDetach = true;
    ASSERT_TRUE(f->attachWithIME());
    EXPECT_FALSE(f->detachWithIME());
    // The refusal has to be lifted so that the field lets go of the shared dispatcher before the
    // test ends.
    gate.refuseDetach = false;
    EXPECT_TRUE(f->detachWithIME());
    f->setDelegate(nullptr);
}

TEST_F(TextFieldTTFTest, SecureEntryShowsOneBulletPerByte)
{
    CCTextFieldTTF* f = field();
    f->setSecureTextEntry(true);
    f->insertText("abc", 3);
    EXPECT_EQ(repeated(kBullet, 3), shown(f));
    EXPECT_STREQ("abc", f->getString());

    // The two bytes of this single character give two bullets, while the character count stays 1.
    f->setString(kEAcute);
    EXPECT_EQ(repeated(kBullet, 2), shown(f));
    EXPECT_EQ(1, f->getCharCount());

    // The label is rebuilt from the held input, which the bullets never replaced.
    f->setSecureTextEntry(false);
    EXPECT_EQ(kEAcute, shown(f));
    EXPECT_STREQ(kEAcute, f->getString());
    EXPECT_EQ(1, f->getCharCount());
}

TEST_F(TextFieldTTFTest, ANewPlaceHolderShowsOnlyWhileTheInputIsEmpty)
{
    CCTextFieldTTF* f = field();
    f->insertText("typed", 5);
    f->setPlaceHolder("Other");
    EXPECT_EQ("typed", shown(f));
    // Null empties the input, and that brings up the placeholder set while "typed" was still
    // showing.
    f->setString(nullptr);
    EXPECT_EQ("Other", shown(f));
    EXPECT_STREQ("", f->getString());
}

TEST_F(TextFieldTTFTest, AFieldCanBeGivenItsOwnTextAgain)
{
    CCTextFieldTTF* f = field();
    f->setString("same");
    // The argument is the pointer that getString handed out, so the old text must stay readable
    // until the new text has been stored.
    f->setString(f->getString());
    EXPECT_STREQ("same", f->getString());
}

TEST_F(TextFieldTTFTest, APlaceHolderGivenToInitBecomesTheInput)
{
    CCTextFieldTTF* f = new CCTextFieldTTF();
    // Called directly, this init makes the placeholder the input as well; the
    // textFieldWithPlaceHolder factories leave the input empty.
    ASSERT_TRUE(f->initWithPlaceHolder("Hint", CCSize(40, 10), kCCTextAlignmentRight, kFont, 2.0f));
    EXPECT_STREQ("Hint", f->getString());
    EXPECT_STREQ("Hint", f->getPlaceHolder());
    EXPECT_EQ(kCCTextAlignmentRight, f->getHorizontalAlignment());
    f->release();
}

TEST_F(TextFieldTTFTest, BoxedCreationKeepsTheInputEmpty)
{
    CCTextFieldTTF* f =
        CCTextFieldTTF::textFieldWithPlaceHolder("Hint", CCSize(6, 2), kCCTextAlignmentCenter, kFont, 2.0f);
    EXPECT_STREQ("", f->getString());
    EXPECT_EQ("Hint", shown(f));
    EXPECT_EQ(kCCTextAlignmentCenter, f->getHorizontalAlignment());
}

TEST_F(TextFieldTTFTest, DestroyingTheAttachedFieldFreesTheKeyboard)
{
    // Made with new so that release() destroys it at once, while it is still attached.
    CCTextFieldTTF* first = new CCTextFieldTTF();
    ASSERT_TRUE(first->initWithPlaceHolder("", CCSizeZero, kCCTextAlignmentLeft, kFont, 2.0f));
    ASSERT_TRUE(first->attachWithIME());
    first->release();

    CCTextFieldTTF* second = field();
    EXPECT_TRUE(second->attachWithIME());
    // Arrives at the second field only if the destroyed one was removed from the dispatcher.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("to second", 9);
    EXPECT_STREQ("to second", second->getString());
    EXPECT_TRUE(second->detachWithIME());
}

// The brightest pixel of a frame: where the full block glyph covers whole texels.
testkit::RGBA brightest(testkit::HeadlessGL& gl)
{
    // Brightness is the sum of red, green and blue, and only a strictly greater sum replaces the
    // best. An all-black frame therefore returns this start value, with alpha 0, whatever alpha
    // its pixels have.
    testkit::RGBA best = {0, 0, 0, 0};
    for (int y = 0; y < spritekit::kSurfaceSide; ++y)
    {
        for (int x = 0; x < spritekit::kSurfaceSide; ++x)
        {
            const testkit::RGBA p = gl.pixel(x, y);
            if (p.r + p.g + p.b > best.r + best.g + best.b)
            {
                best = p;
            }
        }
    }
    return best;
}

TEST_F(TextFieldTTFTest, AnEmptyFieldDrawsItsPlaceHolderInThePlaceHolderColour)
{
    // U+2588 FULL BLOCK, drawn at 8 pixels: solid texels to sample.
    CCTextFieldTTF* f = CCTextFieldTTF::textFieldWithPlaceHolder("\xE2\x96\x88", kFont, 8.0f);
    f->setAnchorPoint(CCPointZero);
    // White as the field's own colour means that a grey pixel can come only from the placeholder
    // colour.
    f->setColor(ccc3(255, 255, 255));
    spritekit::drawFrame(f);
    EXPECT_EQ((testkit::RGBA{127, 127, 127, 255}), brightest(gl));
    // Drawing the placeholder in grey must not leave that grey behind as the field's own colour.
    const ccColor3B own = f->getColor();
    EXPECT_EQ(255, own.r);
    EXPECT_EQ(255, own.g);
    EXPECT_EQ(255, own.b);

    // The same glyph as real input, so the colour is the one thing that changes between the two
    // frames.
    f->insertText("\xE2\x96\x88", 3);
    spritekit::drawFrame(f);
    EXPECT_EQ((testkit::RGBA{255, 255, 255, 255}), brightest(gl));
}

// Gives the director a view, so that attaching a field can reach the surface and open its
// keyboard.
class TextFieldKeyboardTest : public TextFieldTTFTest
{
protected:
    void SetUp() override
    {
        TextFieldTTFTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before the view is used.
        if (!IsSkipped())
        {
            CCDirector::sharedDirector()->setOpenGLView(CCEGLView::sharedOpenGLView());
        }
    }
    void TearDown() override
    {
        TextFieldTTFTest::TearDown();
        CCDirectorCaller::destroy();
    }
};

TEST_F(TextFieldKeyboardTest, AttachingOpensTheKeyboardAndDetachingClosesIt)
{
    CCTextFieldTTF* f = field();
    ASSERT_TRUE(f->attachWithIME());
    EXPECT_TRUE(gl.surface().isFirstResponder());
    ASSERT_TRUE(f->detachWithIME());
    EXPECT_FALSE(gl.surface().isFirstResponder());
}

} // namespace
