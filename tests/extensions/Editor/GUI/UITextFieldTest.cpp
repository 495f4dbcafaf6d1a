/*
 * Tests a text field as a user types into it, sending text through the shared input dispatcher
 * rather than a real keyboard. Insertions and deletions change the text at once, but the matching
 * events are held back until a frame runs, so the tests read the text directly and the journal
 * after a frame. The field must be opened before anything is typed, because the dispatcher takes
 * no target. Length limits, masking and sizing are checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Editor/GUI/UICCTextField.h"
#include "Editor/GUI/UITextField.h"
#include "WidgetTestKit.h"
#include "text_input_node/CCIMEDispatcher.h"

using namespace engine2d;
using namespace engine2d::extension;
using widgetkit::Journal;

namespace {

class FieldJournal : public Journal
{
public:
    void onField(CCObject* sender, TextFiledEventType type) { onEvent(sender, type); }
};

class UITextFieldTest : public widgetkit::WidgetScreenTest
{
protected:
    void TearDown() override
    {
        // The field is deselected before the base class tears down, so the shared dispatcher does
        // not carry it into the next test. Tests that never open a field leave the pointer null.
        if (field != nullptr)
        {
            field->didNotSelectSelf();
        }
        widgetkit::WidgetScreenTest::TearDown();
    }

    // A field on the screen with the keyboard open on it.
    void openField()
    {
        field = UITextField::create();
        field->setPosition(CCPoint(160, 240));
        field->setTouchEnabled(true);
        field->addEventListener(&journal, textfieldeventselector(FieldJournal::onField));
        layer->addWidget(field);
        tap(160, 240);
    }

    static void type(const std::string& text)
    {
        // The length passed is in bytes, so one ideograph counts as three here although the
        // field's limit counts characters.
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
    }

    // What the field shows, which differs from its text in password mode.
    std::string shown() const { return field->getTextFieldRenderer()->CCLabelTTF::getString(); }

    UITextField* field = nullptr;
    FieldJournal journal;
};

TEST_F(UITextFieldTest, KeyboardStepsBecomeEventsOnTheNextFrame)
{
    openField();
    EXPECT_TRUE(journal.entries.empty());
    frame();
    EXPECT_EQ(std::vector<std::string>{"event 0"}, journal.entries);

    type("ab");
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    // Two more steps have happened by now, yet the journal still holds only the opening event; the
    // next frame delivers both in order.
    EXPECT_EQ(1u, journal.entries.size());
    frame();
    EXPECT_EQ((std::vector<std::string>{"event 0", "event 2", "event 3"}), journal.entries);
    EXPECT_STREQ("a", field->getStringValue());

    // A line break ends the input instead of entering the text, and shows up as event 1.
    type("\n");
    frame();
    EXPECT_EQ((std::vector<std::string>{"event 0", "event 2", "event 3", "event 1"}), journal.entries);
    EXPECT_EQ("TextField", field->getDescription());
}

TEST_F(UITextFieldTest, InsertedTextIsCutAtTheMaximumInCharacters)
{
    openField();
    field->setMaxLengthEnabled(true);
    field->setMaxLength(6);
    type("abcde");
    // Five of the six places are taken, so only the "f" fits and the rest is cut.
    type("fgh");
    EXPECT_STREQ("abcdef", field->getStringValue());

    // Events from the typing above are delivered and cleared first, so the entry checked below can
    // only come from the refused "x".
    frame();
    journal.entries.clear();
    type("x");
    EXPECT_STREQ("abcdef", field->getStringValue());
    frame();
    EXPECT_EQ(std::vector<std::string>{"event 2"}, journal.entries) << "a refused insertion still reports";
}

TEST_F(UITextFieldTest, ACutNeverSplitsAMultiByteCharacter)
{
    openField();
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    type("a");
    type("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C");   // four ideographs
    // The limit leaves room for three ideographs after the "a": four characters in 10 bytes.
    // Counting bytes would have cut inside the second character.
    EXPECT_STREQ("a\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96", field->getStringValue());
    EXPECT_EQ(4, field->getTextFieldRenderer()->getCharCount());
}

TEST_F(UITextFieldTest, PasswordModeMasksSetAndTypedText)
{
    openField();
    // The mode and the mask are set before the text, which is then shown as one "#" per character
    // while getStringValue keeps the real one.
    field->setPasswordEnabled(true);
    field->setPasswordStyleText("#");
    field->setText("abc");
    EXPECT_EQ("###", shown());
    EXPECT_STREQ("abc", field->getStringValue());
    type("d");
    EXPECT_EQ("####", shown());
    // The deletion has to take the last character from the real text as well as one mark from the
    // display.
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_EQ("###", shown());
    EXPECT_STREQ("abc", field->getStringValue());
}

TEST_F(UITextFieldTest, TheMaskIsOnePrintableCharacter)
{
    UICCTextField* inner = UITextField::create()->getTextFieldRenderer();
    EXPECT_STREQ("*", inner->getPasswordStyleText());
    for (const char* refused : {"##", " ", "", "\x7F", "\xE4"})
    {
        inner->setPasswordStyleText(refused);
        // Some of these values cannot be printed, so a failure reports the code of the first byte
        // instead.
        EXPECT_STREQ("*", inner->getPasswordStyleText()) << static_cast<int>(refused[0]);
    }
    // A null must be tolerated, and the next call shows that a valid mask is still accepted after
    // it.
    inner->setPasswordStyleText(nullptr);
    inner->setPasswordStyleText("!");
    EXPECT_STREQ("!", inner->getPasswordStyleText());
}

TEST_F(UITextFieldTest, TheFieldFollowsItsTextOrStretchesIt)
{
    UITextField* plain = UITextField::create();
    EXPECT_STREQ("input words here", plain->getTextFieldRenderer()->getPlaceHolder());
    plain->setFontName("DejaVu Sans");
    plain->setFontName(nullptr);
    plain->setFontSize(24);
    plain->setText("Name");
    const CCSize text = plain->getContentSize();
    ASSERT_GT(text.width, 0);
    // While the field adapts to its content, its size is that of the text.
    EXPECT_FLOAT_EQ(text.width, plain->getSize().width);
    plain->ignoreContentAdaptWithSize(false);
    plain->setSize(CCSize(text.width * 2, text.height));
    // With adapting off the renderer is scaled to fill the size, so twice the text's width gives a
    // scale of 2.
    EXPECT_FLOAT_EQ(2, plain->getVirtualRenderer()->getScaleX());
    // A null is ignored rather than treated as empty text, so the earlier value stays.
    plain->setText(nullptr);
    EXPECT_STREQ("Name", plain->getStringValue());
}

} // namespace
