/*
 * Checks loading of armature files on a second thread, with results handed over on the main thread
 * frame by frame. Tests write export files to a temporary folder, queue them, and step the
 * director's main loop until the target has collected enough reports. A report's progress is the
 * number of files finished divided by the files in the batch. Other cases purge the registry while
 * files are pending, look up data beside the loader, or read a queued file synchronously. The
 * fixture's frame counter is shared with the target, which stamps it on its reports.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../ArmatureTestKit.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/utils/CCDataReaderHelper.h"
#include "FixedStepClock.h"
#include "LogCapture.h"
#include "SpriteTestKit.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::manager;

namespace {

// Bounds the wait on the loader thread, so that a lost result fails the test instead of hanging
// it.
const std::chrono::seconds kDeadline(10);

struct Report
{
    float progress;
    int frame;
    std::thread::id thread;
    bool sheetLoaded;
};

// Records every progress report with the frame it came in and whether the sheet it
// watches was loaded by then.
class ProgressTarget : public CCObject
{
public:
    // Keeps the pointer, not the number, so reports see the frame counter as it stands when they
    // arrive; the counter has to outlive the target.
    ProgressTarget(const int* frame, const std::string& watchedFrame) : m_frame(frame), m_watched(watchedFrame) {}

    void onProgress(float progress)
    {
        // Looked up before anything else happens, so the flag shows the state of the cache at the
        // moment of the report.
        const bool loaded = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(m_watched.c_str()) != nullptr;
        reports.push_back({progress, *m_frame, std::this_thread::get_id(), loaded});
        // The hook runs after the report is stored, so a hook that purges the registry cannot lose
        // the report that triggered it.
        if (afterReport)
        {
            afterReport();
        }
    }

    std::vector<Report> reports;
    std::function<void()> afterReport;

private:
    const int* m_frame;
    std::string m_watched;
};

class AsyncArmatureLoading : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        target = new ProgressTarget(&frame, "anim/hero1.png");
    }

    void TearDown() override
    {
        // Pending requests hold references to the target. Purging first releases them, which
        // leaves the fixture's own reference as the only one to be counted.
        CCArmatureDataManager::purge();
        EXPECT_EQ(1u, target->retainCount());
        target->release();
        spritekit::GLTest::TearDown();
    }

    // Writes an export file of one armature under the name into the animation folder.
    std::string writeArmature(const std::string& name, const std::string& extra = "")
    {
        // The extra text goes straight behind the armature array, so it has to begin with a comma
        // when it is not empty.
        return dir.writeFile("anim/" + name + ".ExportJson",
                             "{\"armature_data\": [{\"name\": \"" + name + "\"}]" + extra + "}");
    }

    void queue(const std::string& path, bool withCallback = true)
    {
        manager()->addArmatureFileInfoAsync(path.c_str(), withCallback ? target : nullptr,
                                            withCallback ? schedule_selector(ProgressTarget::onProgress) : nullptr);
    }

    void step()
    {
        // The clock and the counter move before the main loop runs, so reports delivered inside it
        // carry the number of the frame being run.
        clock.step();
        ++frame;
        CCDirector::sharedDirector()->mainLoop();
    }

    // Loading results arrive only through frames; between frames the loader gets the processor.
    bool runUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        while (!condition())
        {
            // The condition is tested before the deadline, so a condition that already holds
            // returns true without running a frame.
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            step();
            std::this_thread::yield();
        }
        return true;
    }

    bool reported(size_t count)
    {
        // Asks for at least this many reports since the test began, including those counted by
        // earlier waits.
        return runUntil([this, count] { return target->reports.size() >= count; });
    }

    // The scheduler holds the reader exactly while its delivery step is scheduled.
    static bool isScheduled() { return CCDataReaderHelper::sharedDataReaderHelper()->retainCount() > 1; }

    testkit::TempDir dir;
    testkit::FixedStepClock clock;
    int frame = 0;
    ProgressTarget* target = nullptr;
};

TEST_F(AsyncArmatureLoading, ThreeFilesReportAThirdEachOnTheirOwnFrames)
{
    for (const char* name : {"a", "b", "c"})
    {
        queue(writeArmature(name));
    }
    // Queuing new files must not call back by itself; their reports wait for a frame.
    EXPECT_TRUE(target->reports.empty());
    ASSERT_TRUE(reported(3));
    const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(expected[i], target->reports[i].progress) << i;
        EXPECT_EQ(std::this_thread::get_id(), target->reports[i].thread) << i;
    }
    // Strictly rising frame numbers show that one frame delivers one file, even if several are
    // already read.
    EXPECT_LT(target->reports[0].frame, target->reports[1].frame);
    EXPECT_LT(target->reports[1].frame, target->reports[2].frame);
    for (const char* name : {"a", "b", "c"})
    {
        EXPECT_NE(nullptr, manager()->getArmatureData(name)) << name;
    }
    EXPECT_FALSE(isScheduled());
}

TEST_F(AsyncArmatureLoading, AFileReadBeforeIsReportedAtOnce)
{
    const std::string a = writeArmature("a");
    queue(a);
    ASSERT_TRUE(reported(1));
    // No frame is run between this call and the check, so the report has to come from within the
    // call. With no batch under way its progress is 1.
    queue(a);
    ASSERT_EQ(2u, target->reports.size());
    EXPECT_FLOAT_EQ(1.0f, target->reports[1].progress);

    const std::vector<std::string> files = {writeArmature("b"), writeArmature("c"), writeArmature("d"),
                                            writeArmature("e")};
    for (const std::string& file : files)
    {
        queue(file);
    }
    // Two reports are from before, so this waits for b and c, which stand at 1/4 and 2/4 of the
    // new batch.
    ASSERT_TRUE(reported(4));
    queue(a);
    ASSERT_EQ(5u, target->reports.size());
    // The known file reports the batch's present state of 2/4 without joining it; counted as a
    // fifth file it would have given 3/5.
    EXPECT_FLOAT_EQ(0.5f, target->reports[4].progress);
    EXPECT_EQ(target->reports[3].frame, target->reports[4].frame);
    ASSERT_TRUE(reported(7));
    EXPECT_FLOAT_EQ(1.0f, target->reports[6].progress);
}

TEST_F(AsyncArmatureLoading, AFileQueuedDuringABatchExtendsIt)
{
    queue(writeArmature("a"));
    queue(writeArmature("b"));
    ASSERT_TRUE(reported(1));
    EXPECT_FLOAT_EQ(0.5f, target->reports[0].progress);
    // The batch grows from two files to three after its first report, so the sequence is 1/2, 2/3,
    // 3/3.
    queue(writeArmature("c"));
    ASSERT_TRUE(reported(3));
    EXPECT_FLOAT_EQ(2.0f / 3.0f, target->reports[1].progress);
    EXPECT_FLOAT_EQ(1.0f, target->reports[2].progress);
}

TEST_F(AsyncArmatureLoading, TheSheetsAFileNamesAreLoadedJustBeforeItsReport)
{
    armaturekit::writeSheet(dir, "anim/hero0");
    armaturekit::writeSheet(dir, "anim/hero1");
    // The sheets are named relative to the export file, and their frames appear under "anim/". The
    // target watches hero1, the last sheet listed, so a true flag means the list had been worked
    // through.
    queue(writeArmature("hero", ", \"config_file_path\": [\"hero0.png\", \"hero1.png\"]"));
    ASSERT_TRUE(reported(1));
    EXPECT_TRUE(target->reports[0].sheetLoaded);
    EXPECT_NE(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("anim/hero0.png"));
}

TEST_F(AsyncArmatureLoading, ARequestWithoutCallbackIsStillReadAndCounted)
{
    testkit::LogCapture log;
    queue(writeArmature("quiet"), false);
    // A missing file and an empty XML file still count as finished. With the silent first file
    // making 1/3, these two report 2/3 and 3/3.
    queue(dir.pathOf("anim/missing.ExportJson"));
    queue(dir.writeFile("anim/broken.xml", ""));
    ASSERT_TRUE(reported(2));
    EXPECT_FLOAT_EQ(2.0f / 3.0f, target->reports[0].progress);
    EXPECT_FLOAT_EQ(1.0f, target->reports[1].progress);
    EXPECT_NE(nullptr, manager()->getArmatureData("quiet"));
    EXPECT_FALSE(isScheduled());
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: XML error  or  XML is empty."));
}

TEST_F(AsyncArmatureLoading, PurgingWhileFilesArePendingDropsThemAndTheirTargets)
{
    for (int i = 0; i < 20; ++i)
    {
        queue(writeArmature("pending" + std::to_string(i)));
    }
    // One frame delivers one file at most, so the greater part of the twenty is still pending when
    // the purge comes.
    step();
    CCArmatureDataManager::purge();
    EXPECT_EQ(1u, target->retainCount());
    // Whether that one step brought a report depends on the loader's speed, so the later checks
    // are relative to this count.
    const size_t reports = target->reports.size();
    for (int i = 0; i < 3; ++i)
    {
        step();
    }
    EXPECT_EQ(reports, target->reports.size());

    // A new loader starts from nothing.
    queue(writeArmature("after"));
    ASSERT_TRUE(reported(reports + 1));
    // A single file gives 1/1; files left over from the purged batch would have made this a
    // smaller fraction.
    EXPECT_FLOAT_EQ(1.0f, target->reports.back().progress);
}

TEST_F(AsyncArmatureLoading, AReportMayPurgeTheRegistry)
{
    // The purge runs from inside the delivery of the first report, so the reader has to cope with
    // being released while its own step is still on the stack.
    target->afterReport = [] { CCArmatureDataManager::purge(); };
    for (const char* name : {"a", "b", "c"})
    {
        queue(writeArmature(name));
    }
    ASSERT_TRUE(reported(1));
    // Cleared so that a stray report during the next frames would only be counted and would not
    // purge again.
    target->afterReport = nullptr;
    for (int i = 0; i < 3; ++i)
    {
        step();
    }
    EXPECT_EQ(1u, target->reports.size());
    EXPECT_EQ(nullptr, manager()->getArmatureData("a"));
}

TEST_F(AsyncArmatureLoading, MainThreadLookupsRunBesideTheLoader)
{
    for (int i = 0; i < 10; ++i)
    {
        queue(writeArmature("busy" + std::to_string(i)));
    }
    // The condition runs before each frame, so lookups and removals on the main thread interleave
    // with the loader's work until the tenth report is in.
    ASSERT_TRUE(runUntil([this] {
        manager()->getArmatureData("busy9");
        manager()->removeArmatureData("busy0");
        return target->reports.size() == 10;
    }));
    EXPECT_NE(nullptr, manager()->getArmatureData("busy9"));
}

} // namespace

namespace {

// A synchronous read of a file still on the loader thread returns with the file's records
// and the report of every file queued up to it, in queue order; later files stay queued.
TEST_F(AsyncArmatureLoading, ASynchronousReadOfAPendingFileWaitsForIt)
{
    const std::string first = writeArmature("first");
    const std::string second = writeArmature("second");
    const std::string third = writeArmature("third");
    for (const std::string& path : {first, second, third})
    {
        queue(path);
    }
    // No frame is run here, so both reports come from within this call: the first file at 1/3,
    // then the second at 2/3.
    manager()->addArmatureFileInfo(second.c_str());
    EXPECT_NE(nullptr, manager()->getArmatureData("second"));
    ASSERT_EQ(2u, target->reports.size());
    EXPECT_FLOAT_EQ(1.0f / 3.0f, target->reports[0].progress);
    EXPECT_FLOAT_EQ(2.0f / 3.0f, target->reports[1].progress);
    ASSERT_TRUE(reported(3));
    EXPECT_EQ(3u, target->reports.size());
    // The file has been read by now, and a synchronous request brings no report of its own, so the
    // count stays at three.
    manager()->addArmatureFileInfo(second.c_str());
    EXPECT_EQ(3u, target->reports.size());
}

} // namespace
