/*
 * Checks how the Linux file utilities turn a requested name into a path, and how they read data
 * and choose the writable directory. Tests build real files in temporary trees, configure search
 * paths, resolutions or a lookup dictionary, and compare the returned path, the stored
 * configuration or the captured log. A lookup redirects the name through the dictionary, then
 * tries search paths and resolutions in order, and remembers a hit but not a miss. Where the order
 * or number of attempts matters, a ProbeRecordingFileUtils is used instead of the shared instance.
 */
#include <errno.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "LogCapture.h"
#include "ResourceTreeFixture.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"

using namespace engine2d;

namespace {

typedef std::vector<std::string> Strings;

// Records every directory-and-file probe the lookup makes.
class ProbeRecordingFileUtils : public CCFileUtilsLinux
{
public:
    // Calls init() itself because the tests construct this object directly instead of going
    // through the shared instance.
    ProbeRecordingFileUtils() { init(); }

    Strings probes;

protected:
    std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                   const std::string& filename) override
    {
        // Recorded before the real check, so failed attempts are listed too. A result from the
        // cache makes no probe and leaves no entry.
        probes.push_back(directory + filename);
        return CCFileUtilsLinux::getFullPathForDirectoryAndFilename(directory, filename);
    }
};

class FileUtilsTest : public ResourceTreeFixture
{
protected:
    std::string root() { return resources.path() + "/"; }

    // The caller owns the returned array, hence the unique_ptr. The "<null>" marker keeps a failed
    // read apart from an empty file, which gives an empty string.
    std::string readAll(const char* name, unsigned long* size)
    {
        std::unique_ptr<unsigned char[]> data(fileUtils()->getFileData(name, "rb", size));
        return data ? std::string(reinterpret_cast<char*>(data.get()), *size) : std::string("<null>");
    }

    // The file always maps old.png to new.png; the version alone varies, and it decides whether
    // the dictionary is accepted.
    void writeLookupFile(const std::string& name, int version)
    {
        resources.writeFile(name,
            "<plist version=\"1.0\"><dict>"
            "<key>metadata</key><dict><key>version</key><integer>" + std::to_string(version) + "</integer></dict>"
            "<key>filenames</key><dict><key>old.png</key><string>new.png</string></dict>"
            "</dict></plist>");
    }

    // gtest builds a new fixture for each test, so lines() holds no messages from an earlier one.
    testkit::LogCapture log;
};

TEST_F(FileUtilsTest, StartsWithTheResourceRootAloneAndFindsFilesBelowIt)
{
    resources.writeFile("a.png", "A");
    EXPECT_EQ(Strings{""}, fileUtils()->getSearchPaths());
    EXPECT_EQ(Strings{""}, fileUtils()->getSearchResolutionsOrder());
    EXPECT_EQ(root() + "a.png", fileUtils()->fullPathForFilename("a.png"));
}

TEST_F(FileUtilsTest, AbsoluteNameIsReturnedWithoutProbe)
{
    // A name that starts with a slash comes back as it is, even though no such file was created
    // here.
    ProbeRecordingFileUtils utils;
    EXPECT_EQ("/tmp/x", utils.fullPathForFilename("/tmp/x"));
    EXPECT_TRUE(utils.probes.empty());
}

TEST_F(FileUtilsTest, SearchPathsGetRootPrefixSlashAndDefaultRootLast)
{
    struct Case { Strings given; Strings stored; };
    // A missing trailing slash is added, and the empty entry, which stands for the resource root,
    // goes last unless the list already has one. In the second case it keeps its place at the
    // front.
    const Case cases[] = {
        {{"res", "/abs/dir/"}, {"res/", "/abs/dir/", ""}},
        {{"", "res/"}, {"", "res/"}},
        {{}, {""}},
    };
    for (const Case& c : cases)
    {
        fileUtils()->setSearchPaths(c.given);
        EXPECT_EQ(c.stored, fileUtils()->getSearchPaths());
    }
}

TEST_F(FileUtilsTest, ResolutionOrderGetsSlashAndEmptyEntryLast)
{
    struct Case { Strings given; Strings stored; };
    const Case cases[] = {
        {{"hd", ""}, {"hd/", ""}},
        {{"hd"}, {"hd/", ""}},
        {{"", "hd/"}, {"", "hd/"}},
    };
    for (const Case& c : cases)
    {
        fileUtils()->setSearchResolutionsOrder(c.given);
        EXPECT_EQ(c.stored, fileUtils()->getSearchResolutionsOrder());
    }
    // Unlike the setter, this appends the entry as given: "sd" gets no slash and goes behind the
    // existing entries, with the list left by the last case as its start.
    fileUtils()->addSearchResolutionsOrder("sd");
    EXPECT_EQ((Strings{"", "hd/", "sd"}), fileUtils()->getSearchResolutionsOrder());
}

TEST_F(FileUtilsTest, ProbesSearchPathsOuterAndResolutionsInner)
{
    resources.writeFile("b/x.png", "b");
    resources.writeFile("a/hd/x.png", "a-hd");
    ProbeRecordingFileUtils utils;
    utils.setSearchPaths({"a", "b"});
    utils.setSearchResolutionsOrder({"hd", ""});

    // Search path a is tried with every resolution before b, so a/hd/x.png wins over b/x.png.
    EXPECT_EQ(root() + "a/hd/x.png", utils.fullPathForFilename("x.png"));

    // Drops the probes of the first lookup, so that the list below belongs to the miss alone.
    utils.probes.clear();
    EXPECT_EQ("ui/missing.png", utils.fullPathForFilename("ui/missing.png"));
    // Three search paths times two resolutions make six probes. The directory part of the name
    // goes between the two, so "a/", "ui/", "hd/" and "missing.png" join to the first entry. A
    // miss returns the name unchanged.
    EXPECT_EQ((Strings{"a/ui/hd/missing.png", "a/ui/missing.png", "b/ui/hd/missing.png", "b/ui/missing.png",
                       "ui/hd/missing.png", "ui/missing.png"}),
              utils.probes);
}

TEST_F(FileUtilsTest, AbsoluteSearchPathIsLookedUpInTheFileSystem)
{
    testkit::TempDir downloads;
    downloads.writeFile("patch/ui.png", "new");
    resources.writeFile("patch/ui.png", "old");
    // The absolute directory comes first, so its copy hides the file of the same name below the
    // resource root.
    fileUtils()->setSearchPaths({downloads.path(), ""});
    EXPECT_EQ(downloads.pathOf("patch/ui.png"), fileUtils()->fullPathForFilename("patch/ui.png"));
}

TEST_F(FileUtilsTest, FoundPathStaysCachedUntilACacheClearingCall)
{
    std::string file = resources.writeFile("gone.png", "x");
    EXPECT_EQ(file, fileUtils()->fullPathForFilename("gone.png"));
    std::remove(file.c_str());

    // Adding or removing a search path and adding a resolution leave the cache alone, so the path
    // of the deleted file still comes back.
    fileUtils()->addSearchPath("more");
    fileUtils()->removeSearchPath("more");
    fileUtils()->addSearchResolutionsOrder("hd/");
    EXPECT_EQ(file, fileUtils()->fullPathForFilename("gone.png"));

    // With the cache empty the lookup goes to the disk again, finds nothing and returns the bare
    // name.
    fileUtils()->purgeCachedEntries();
    EXPECT_EQ("gone.png", fileUtils()->fullPathForFilename("gone.png"));
}

TEST_F(FileUtilsTest, EachConfigurationSetterClearsTheCache)
{
    const std::vector<void (*)(CCFileUtils*)> setters = {
        [](CCFileUtils* u) { u->setSearchPaths({""}); },
        [](CCFileUtils* u) { u->setSearchResolutionsOrder({""}); },
        [](CCFileUtils* u) { u->setFilenameLookupDictionary(nullptr); },
        [](CCFileUtils*) { CCFileUtilsLinux::setResourceRoot(""); },
    };
    for (auto setter : setters)
    {
        CCFileUtilsLinux::setResourceRoot(resources.path());
        std::string file = resources.writeFile("once.png", "x");
        // Fills the cache while the file exists. An entry that survived would still give this full
        // path after the deletion.
        ASSERT_EQ(file, fileUtils()->fullPathForFilename("once.png"));
        std::remove(file.c_str());
        setter(fileUtils());
        CCFileUtilsLinux::setResourceRoot(resources.path());
        EXPECT_EQ("once.png", fileUtils()->fullPathForFilename("once.png"));
    }
}

TEST_F(FileUtilsTest, MissIsNotCached)
{
    EXPECT_EQ("late.png", fileUtils()->fullPathForFilename("late.png"));
    // Created after the first lookup failed: had the miss been remembered, the bare name would
    // come back again.
    resources.writeFile("late.png", "x");
    EXPECT_EQ(root() + "late.png", fileUtils()->fullPathForFilename("late.png"));
}

TEST_F(FileUtilsTest, LookupDictionaryRedirectsAndCachesUnderTheRequestedName)
{
    resources.writeFile("new.png", "n");
    resources.writeFile("blank.png", "b");
    CCDictionary* lookup = CCDictionary::create();
    lookup->setObject(CCString::create("new.png"), "old.png");
    lookup->setObject(CCString::create(""), "blank.png");
    ProbeRecordingFileUtils utils;
    utils.setFilenameLookupDictionary(lookup);

    EXPECT_EQ(root() + "new.png", utils.fullPathForFilename("old.png"));
    // Answered from the cache under old.png, so the two lookups together make one probe, and that
    // one is for the replacement name.
    EXPECT_EQ(root() + "new.png", utils.fullPathForFilename("old.png"));
    EXPECT_EQ((Strings{"new.png"}), utils.probes);
    EXPECT_EQ(root() + "blank.png", utils.fullPathForFilename("blank.png"));
}

TEST_F(FileUtilsTest, LookupFileOfVersionOneIsInstalled)
{
    resources.writeFile("new.png", "n");
    writeLookupFile("lookup.plist", 1);
    fileUtils()->loadFilenameLookupDictionaryFromFile("lookup.plist");
    EXPECT_EQ(root() + "new.png", fileUtils()->fullPathForFilename("old.png"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, LookupFileOfAnotherVersionIsRejectedAndTheOldOneStays)
{
    resources.writeFile("new.png", "n");
    writeLookupFile("lookup.plist", 1);
    writeLookupFile("lookup2.plist", 2);
    // Has no metadata section, so its version reads as 0 and it is refused like the file with
    // version 2.
    resources.writeFile("nometa.plist", "<plist><dict><key>filenames</key><dict/></dict></plist>");
    fileUtils()->loadFilenameLookupDictionaryFromFile("lookup.plist");

    fileUtils()->loadFilenameLookupDictionaryFromFile("lookup2.plist");
    fileUtils()->loadFilenameLookupDictionaryFromFile("nometa.plist");

    EXPECT_EQ((std::vector<std::string>{
                  "Engine2d: ERROR: Invalid filenameLookup dictionary version: 2. Filename: lookup2.plist",
                  "Engine2d: ERROR: Invalid filenameLookup dictionary version: 0. Filename: nometa.plist"}),
              log.lines());
    // A rejected file leaves the installed dictionary in place, so the mapping from the first file
    // still works.
    EXPECT_EQ(root() + "new.png", fileUtils()->fullPathForFilename("old.png"));
}

TEST_F(FileUtilsTest, RemovingAnUnknownSearchPathChangesNothing)
{
    fileUtils()->setSearchPaths({"a", "b"});
    fileUtils()->removeSearchPath("c");
    EXPECT_EQ((Strings{"a/", "b/", ""}), fileUtils()->getSearchPaths());
    // The argument has no slash but matches the stored "a/", since the same ending is added before
    // the comparison.
    fileUtils()->removeSearchPath("a");
    EXPECT_EQ((Strings{"b/", ""}), fileUtils()->getSearchPaths());
}

TEST_F(FileUtilsTest, MissingSearchPathOrResolutionChangesNothing)
{
    fileUtils()->setSearchPaths({"a"});
    // Null is ignored by these configuration calls, whereas the lookup and read functions assert
    // on it, as NullArgumentsAreViolatedPreconditions shows.
    fileUtils()->addSearchPath(nullptr);
    fileUtils()->removeSearchPath(nullptr);
    EXPECT_EQ((Strings{"a/", ""}), fileUtils()->getSearchPaths());
    const Strings resolutions = fileUtils()->getSearchResolutionsOrder();
    fileUtils()->addSearchResolutionsOrder(nullptr);
    EXPECT_EQ(resolutions, fileUtils()->getSearchResolutionsOrder());
}

TEST_F(FileUtilsTest, FullPathFromRelativeFileTakesTheRelativeFilesDirectory)
{
    // Everything up to the last slash of the second argument is put before the name; without a
    // slash the name stays as it is.
    EXPECT_STREQ("dir/sub/b.png", fileUtils()->fullPathFromRelativeFile("b.png", "dir/sub/a.plist"));
    EXPECT_STREQ("b.png", fileUtils()->fullPathFromRelativeFile("b.png", "a.plist"));
}

TEST_F(FileUtilsTest, GetFileDataReadsWholeFilesThroughTheSearchPaths)
{
    // The explicit length is needed because the text contains a zero byte, at which a plain C
    // string would end after "a".
    resources.writeFile("data/blob.bin", std::string("a\0b\nc", 5));
    resources.writeFile("empty.txt", "");
    fileUtils()->setSearchPaths({"data"});
    // Starts at a value that no file here has, so a size that was never written would be noticed.
    unsigned long size = 99;

    EXPECT_EQ(std::string("a\0b\nc", 5), readAll("blob.bin", &size));
    EXPECT_EQ(5u, size);
    EXPECT_EQ("", readAll("empty.txt", &size));
    EXPECT_EQ(0u, size);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, GetFileDataOfAMissingFileLogsTheRequestedName)
{
    // A directory exists but can't be read as a file, so it must fail just like a missing name.
    resources.makeDir("folder");
    unsigned long size = 99;
    EXPECT_EQ("<null>", readAll("nothere.txt", &size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ("<null>", readAll("folder", &size));
    EXPECT_EQ((std::vector<std::string>{"Engine2d: Get data from file(nothere.txt) failed!",
                                        "Engine2d: Get data from file(folder) failed!"}),
              log.lines());
}

TEST_F(FileUtilsTest, NullArgumentsAreViolatedPreconditions)
{
    unsigned long size = 0;
    EXPECT_ENGINE_ASSERT(fileUtils()->fullPathForFilename(nullptr), "CCFileUtils: Invalid path");
    EXPECT_ENGINE_ASSERT(fileUtils()->getFileData("a", nullptr, &size), "Invalid parameters.");
    EXPECT_ENGINE_ASSERT(fileUtils()->getFileData("a", "rb", nullptr), "Invalid parameters.");
}

TEST_F(FileUtilsTest, WritablePathIsTheGivenDirectoryCreatedOnDemand)
{
    // Given without a trailing slash and with two levels that don't exist yet; the result has the
    // slash, and both levels have been created.
    CCFileUtilsLinux::setWritableDirectory(writable.pathOf("saves/slot"));
    EXPECT_EQ(writable.pathOf("saves/slot/"), fileUtils()->getWritablePath());
    EXPECT_TRUE(writable.exists("saves/slot"));
}

TEST_F(FileUtilsTest, DefaultWritablePathIsTheProgramsDirectoryUnderXdgDataHome)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv() may invalidate the text that getenv() points to. After
    // that, saved merely tells whether the variable was set.
    std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", writable.path().c_str(), 1);
    CCFileUtilsLinux::setWritableDirectory("");

    std::string path = fileUtils()->getWritablePath();

    // Restored before the checks, so a failure can't leave the changed variable to later tests.
    // One that was not set is removed again instead of being left empty.
    if (saved)
    {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    }
    else
    {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(writable.path() + "/" + program_invocation_short_name + "/", path);
    EXPECT_TRUE(writable.exists(program_invocation_short_name));
}

TEST_F(FileUtilsTest, WorkerAndMainThreadShareTheCacheSafely)
{
    const int kNames = 50;
    for (int i = 0; i < kNames; ++i)
    {
        resources.writeFile("f" + std::to_string(i) + ".png", "x");
    }
    CCFileUtils* utils = fileUtils();
    auto lookUpAll = [utils]() {
        for (int i = 0; i < kNames; ++i)
        {
            std::string name = "f" + std::to_string(i) + ".png";
            utils->fullPathForFilename(name.c_str());
        }
    };
    // Capturing by reference is fine because the thread is joined before the captured lambda goes
    // out of scope.
    std::thread worker([&]() {
        for (int round = 0; round < 20; ++round)
        {
            lookUpAll();
        }
    });
    for (int round = 0; round < 20; ++round)
    {
        lookUpAll();
        // Emptying the cache after each round makes lookups on both threads insert entries again,
        // so reads, inserts and clears overlap instead of settling into plain cache hits.
        utils->purgeCachedEntries();
    }
    worker.join();
    // After the join a single thread uses the cache, and a lookup must still give the right path.
    EXPECT_EQ(root() + "f7.png", utils->fullPathForFilename("f7.png"));
}

} // namespace
