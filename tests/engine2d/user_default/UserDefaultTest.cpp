/*
 * Exercises the settings interface together with the store beneath it and the older XML file whose
 * values are taken over. Tests go through the shared object, and restart drops both singletons so
 * that the next read comes from disk. The first group covers saving, privacy, defaults and
 * conversion between types. The later group writes an old-style file and checks that a value moves
 * to the store when its key is used, and that the file disappears once it is empty.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ResourceTreeFixture.h"
#include "LogCapture.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;

namespace {

const char kLegacyFile[] = "UserDefault.xml";

// Both singletons outlive a single test, so they are dropped here before the base class takes down
// the directories they point into.
class UserDefaultTest : public ResourceTreeFixture
{
protected:
    void TearDown() override
    {
        CCUserDefault::purgeSharedUserDefault();
        CCUserDefaultStore::purgeSharedStore();
        ResourceTreeFixture::TearDown();
    }

    // Asks for the shared object on every call, so a test can purge it and carry on without
    // holding a stale pointer.
    CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }

    // A new process: nothing held in memory, everything read from disk again.
    void restart()
    {
        // Both have to go: the store keeps values that are not yet flushed, and they would survive
        // a purge of the first alone. Nothing is flushed here, so pending values are lost on
        // purpose.
        CCUserDefault::purgeSharedUserDefault();
        CCUserDefaultStore::purgeSharedStore();
    }

    // Takes raw XML for the inside of the root element, so callers escape their own text. Each
    // call replaces the whole file.
    void writeLegacy(const std::string& children)
    {
        writable.writeFile(kLegacyFile, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefaultRoot>" + children +
                                            "</userDefaultRoot>\n");
    }

    std::string legacy() { return writable.readFile(kLegacyFile); }

    testkit::LogCapture log;
};

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveARestart)
{
    defaults()->setBoolForKey("sound", true);
    defaults()->setIntegerForKey("level", -42);
    defaults()->setFloatForKey("volume", 0.1f);
    // Neither 0.1f nor 1/3 is exact in binary, and both are compared for equality below, so the
    // file must carry enough digits to give back the same bits.
    defaults()->setDoubleForKey("ratio", 1.0 / 3.0);
    defaults()->setStringForKey("account", "玩家 <one> & \"two\"");
    defaults()->setStringForKey("empty", "");
    defaults()->setStringForKey("blank", " ");
    // An XML reader turns a plain carriage return into a line feed, so this text survives only if
    // the file writes the character in an escaped form.
    defaults()->setStringForKey("lines", "one\r\ntwo\r");
    defaults()->setStringForKey(" ", "blank key");
    ASSERT_TRUE(defaults()->flush());

    restart();

    EXPECT_TRUE(defaults()->getBoolForKey("sound"));
    EXPECT_EQ(-42, defaults()->getIntegerForKey("level"));
    EXPECT_EQ(0.1f, defaults()->getFloatForKey("volume"));
    EXPECT_EQ(1.0 / 3.0, defaults()->getDoubleForKey("ratio"));
    EXPECT_EQ("玩家 <one> & \"two\"", defaults()->getStringForKey("account"));
    // A stored empty string counts as a value, so the fallback must not be returned.
    EXPECT_EQ("", defaults()->getStringForKey("empty", "default"));
    EXPECT_EQ(" ", defaults()->getStringForKey("blank"));
    EXPECT_EQ("one\r\ntwo\r", defaults()->getStringForKey("lines"));
    EXPECT_EQ("blank key", defaults()->getStringForKey(" "));
    EXPECT_TRUE(log.lines().empty());
}

// Plain ASCII without control characters but tab and line ends: text every XML reader takes
// (the values below are not text, so nothing else may stand for them in the file).
bool holdsOnlyXmlText(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The cast makes bytes from 0x80 up compare as 128 to 255 instead of as negative numbers
        // where char is signed.
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c >= 0x80)
            return false;
    }
    return true;
}

TEST_F(UserDefaultTest, TextNoXmlDocumentHoldsSurvivesARestartInAReadableFile)
{
    // The length is given because a plain literal would end at the zero byte and leave just "nul".
    // Others hold bytes that never occur in UTF-8, a three-byte character cut after two, and an
    // encoded surrogate.
    const std::vector<std::string> texts = {std::string("nul\0inside", 10), "bell\a and escape\x1b[31m", "\x7f\x01",
                                            "broken \xff\xfe utf-8", "cut \xe4\xb8", "\xed\xa0\x80 surrogate"};
    for (size_t i = 0; i < texts.size(); ++i)
        defaults()->setStringForKey(("text" + std::to_string(i)).c_str(), texts[i]);
    ASSERT_TRUE(defaults()->flush());

    const std::string file = writable.readFile(CCUserDefaultStore::kFileName);
    // Checks the raw file before the restart: giving the bytes back is not enough if the file
    // itself stops being readable XML.
    EXPECT_TRUE(holdsOnlyXmlText(file)) << file;
    restart();
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], defaults()->getStringForKey(("text" + std::to_string(i)).c_str()));
}

TEST_F(UserDefaultTest, AKeyWithControlCharactersIsRefused)
{
    defaults()->setStringForKey("bad\x01key", "value");
    // The value was not kept, so the read gives the empty default. The single log line expected
    // below shows that the set is reported and this read is not.
    EXPECT_EQ("", defaults()->getStringForKey("bad\x01key"));
    EXPECT_EQ(std::vector<std::string>{
                  "Engine2d: CCUserDefault: refusing a key that is not text without control characters"},
              log.lines());
}

TEST_F(UserDefaultTest, StoreFileIsPrivateToTheUser)
{
    defaults()->setStringForKey("token", "secret");
    ASSERT_TRUE(defaults()->flush());
    struct stat info;
    ASSERT_EQ(0, stat(writable.pathOf(CCUserDefaultStore::kFileName).c_str(), &info));
    // The mask drops the file type bits, leaving read and write for the owner and nothing for
    // anyone else.
    EXPECT_EQ(0600u, info.st_mode & 0777u);
}

TEST_F(UserDefaultTest, UnflushedValuesAreLostOnRestartButNotOnPurge)
{
    defaults()->setIntegerForKey("kept", 1);
    ASSERT_TRUE(defaults()->flush());
    defaults()->setIntegerForKey("pending", 2);

    CCUserDefault::purgeSharedUserDefault();
    // The new object finds the value because unflushed values are held by the store, which was not
    // purged.
    EXPECT_EQ(2, defaults()->getIntegerForKey("pending"));

    restart();
    EXPECT_EQ(1, defaults()->getIntegerForKey("kept"));
    // The fallback of 7 shows that the key is missing, and not merely stored with some other
    // number.
    EXPECT_EQ(7, defaults()->getIntegerForKey("pending", 7));
}

TEST_F(UserDefaultTest, UnflushedValuesAreSavedWhenTheProcessExits)
{
    // The statement runs in a fresh start of this binary, which goes through this body again
    // and makes directories of its own: it keeps the variable it inherits, naming this run's.
    setenv("USER_DEFAULT_TEST_WRITABLE", writable.path().c_str(), 0);
    // The child never calls flush, so the value reaches disk only through what runs during a
    // normal exit. It sets the directory before first using the settings, so that they open in
    // this run's directory.
    EXPECT_EXIT(
        {
            CCFileUtilsLinux::setWritableDirectory(std::getenv("USER_DEFAULT_TEST_WRITABLE"));
            defaults()->setStringForKey("orders", "receipt");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Removed so that a later run of this body in the same process does not keep a directory that
    // no longer applies.
    unsetenv("USER_DEFAULT_TEST_WRITABLE");

    // The parent may already hold a store from before the child wrote, so it has to read the file
    // anew.
    restart();
    EXPECT_EQ("receipt", defaults()->getStringForKey("orders"));
}

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults)
{
    EXPECT_FALSE(defaults()->getBoolForKey("none"));
    EXPECT_TRUE(defaults()->getBoolForKey("none", true));
    EXPECT_EQ(0, defaults()->getIntegerForKey("none"));
    EXPECT_EQ(5, defaults()->getIntegerForKey("none", 5));
    EXPECT_EQ(0.0f, defaults()->getFloatForKey("none"));
    EXPECT_EQ(2.5, defaults()->getDoubleForKey("none", 2.5));
    EXPECT_EQ("", defaults()->getStringForKey("none"));
    EXPECT_EQ("fallback", defaults()->getStringForKey("none", "fallback"));
}

// Each value is read as a type it was not stored as: 2.75 gives 2 as an integer, "42abc" gives 42,
// and " yes" counts as true despite its leading space.
TEST_F(UserDefaultTest, StoredValuesConvertToTheTypeAskedFor)
{
    defaults()->setIntegerForKey("number", 12);
    defaults()->setDoubleForKey("real", 2.75);
    defaults()->setBoolForKey("flag", true);
    defaults()->setStringForKey("text", "42abc");
    defaults()->setStringForKey("yes", " yes");

    EXPECT_EQ("12", defaults()->getStringForKey("number"));
    EXPECT_EQ("2.75", defaults()->getStringForKey("real"));
    EXPECT_EQ("1", defaults()->getStringForKey("flag"));
    EXPECT_EQ(2, defaults()->getIntegerForKey("real"));
    EXPECT_EQ(12.0, defaults()->getDoubleForKey("number"));
    EXPECT_EQ(42, defaults()->getIntegerForKey("text"));
    EXPECT_TRUE(defaults()->getBoolForKey("number"));
    EXPECT_TRUE(defaults()->getBoolForKey("yes"));
    EXPECT_TRUE(defaults()->getBoolForKey("text"));
    defaults()->setStringForKey("word", "no");
    // The fallback is true, so false can come only from the stored "no".
    EXPECT_FALSE(defaults()->getBoolForKey("word", true));
}

TEST_F(UserDefaultTest, FailedFlushIsReported)
{
    // The folders in this path do not exist and flush does not create them, so saving has to fail.
    // A store of its own keeps the shared one out of it.
    CCUserDefaultStore store(writable.pathOf("missing/dir/") + CCUserDefaultStore::kFileName);
    store.setInteger("a", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(std::vector<std::string>{"Engine2d: CCUserDefault: cannot save " + store.getFilePath()},
              log.lines());
}

TEST_F(UserDefaultTest, LegacyValueMovesIntoTheStoreOnFirstRead)
{
    writeLegacy("<volume>0.5</volume><other>x</other>");

    EXPECT_EQ(0.5f, defaults()->getFloatForKey("volume", 1.0f));
    // Only the element that was read is taken out; its neighbour waits until its own key is used.
    EXPECT_EQ(std::string::npos, legacy().find("volume"));
    EXPECT_NE(std::string::npos, legacy().find("<other>x</other>"));

    // No flush was called, so the move itself must have put the value on disk. Otherwise it would
    // now be in neither file.
    restart();
    EXPECT_EQ(0.5f, defaults()->getFloatForKey("volume", 1.0f));
}

TEST_F(UserDefaultTest, LegacyTextsConvertLikeTheOldFile)
{
    struct BoolCase { const char* text; bool value; };
    // Only the exact text "true" is true here, which is stricter than the store's own conversion,
    // where "yes" and numbers count too.
    const BoolCase bools[] = {{"true", true}, {"false", false}, {"TRUE", false}, {"1", false}};
    for (const BoolCase& c : bools)
    {
        writeLegacy(std::string("<flag>") + c.text + "</flag><keep>k</keep>");
        // The fallback is the opposite of the expected answer, so it cannot pass for a value that
        // was read.
        EXPECT_EQ(c.value, defaults()->getBoolForKey("flag", !c.value)) << c.text;
    }
    struct IntCase { const char* text; int value; };
    // Text without a number gives 0 and not the fallback of 99. After the first case the store
    // already holds the previous number, so these rows also show that the old file wins over the
    // store.
    const IntCase ints[] = {{"12abc", 12}, {"abc", 0}, {"-3", -3}};
    for (const IntCase& c : ints)
    {
        writeLegacy(std::string("<n>") + c.text + "</n><keep>k</keep>");
        EXPECT_EQ(c.value, defaults()->getIntegerForKey("n", 99)) << c.text;
    }
    writeLegacy("<d>2.5e1</d><s> spaced &amp; text </s>");
    EXPECT_EQ(25.0, defaults()->getDoubleForKey("d"));
    EXPECT_EQ(" spaced & text ", defaults()->getStringForKey("s"));
}

TEST_F(UserDefaultTest, EmptyLegacyElementIsRemovedAndTheStoreAnswers)
{
    // Stored before the old file is written, because setting a key would remove its element from
    // that file.
    defaults()->setStringForKey("name", "stored");
    writeLegacy("<name></name><keep>k</keep>");
    EXPECT_EQ("stored", defaults()->getStringForKey("name", "default"));
    EXPECT_EQ(std::string::npos, legacy().find("name"));

    // The self-closing form is treated the same way. Nothing is stored under this key, so the
    // fallback is the answer.
    writeLegacy("<empty/><keep>k</keep>");
    EXPECT_EQ("default", defaults()->getStringForKey("empty", "default"));
    EXPECT_EQ(std::string::npos, legacy().find("empty"));
}

TEST_F(UserDefaultTest, SettingAKeyRemovesItsLegacyElement)
{
    writeLegacy("<coins>10</coins><keep>k</keep>");
    // 20 differs from the 10 in the old file, so the read below shows which of the two is used.
    defaults()->setIntegerForKey("coins", 20);
    EXPECT_EQ(std::string::npos, legacy().find("coins"));
    EXPECT_EQ(20, defaults()->getIntegerForKey("coins"));
}

TEST_F(UserDefaultTest, LegacyFileIsDeletedOnceEmpty)
{
    writeLegacy("<last>v</last>");
    EXPECT_EQ("v", defaults()->getStringForKey("last"));
    // Taking the last value leaves the file in place with an empty root. Deleting it is left to
    // the next access.
    EXPECT_TRUE(writable.exists(kLegacyFile));

    // The key exists nowhere. Any use of the settings looks at the old file first, and that is
    // enough to remove it.
    EXPECT_EQ("", defaults()->getStringForKey("anything"));
    EXPECT_FALSE(writable.exists(kLegacyFile));
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
}

TEST_F(UserDefaultTest, UnreadableLegacyFileIsLoggedAndTheStoreAnswers)
{
    // Set before the broken file exists, so the set itself logs nothing and the one expected
    // message comes from the read.
    defaults()->setIntegerForKey("n", 3);
    writable.writeFile(kLegacyFile, "this is not xml");
    EXPECT_EQ(3, defaults()->getIntegerForKey("n"));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: read root node error"}, log.lines());
}

TEST_F(UserDefaultTest, LegacyFileLivesInTheWritableDirectory)
{
    defaults();
    EXPECT_EQ(writable.pathOf(kLegacyFile), CCUserDefault::legacyFilePath());
    // Creating the shared object does not create the old file. This query is about that file, not
    // about the store's.
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
}

TEST_F(UserDefaultTest, TheFilePathNamesTheFileTheValuesAreIn)
{
    defaults()->setIntegerForKey("n", 1);
    ASSERT_TRUE(defaults()->flush());
    // The path given is the store's file, although isXMLFileExist answers for the old one, so the
    // two must not be used as a pair.
    EXPECT_EQ(writable.pathOf(CCUserDefaultStore::kFileName), CCUserDefault::getXMLFilePath());
    EXPECT_TRUE(writable.exists(CCUserDefaultStore::kFileName));
}

} // namespace
