/*
 * Turns a flat run of records into chapters that hold their stages. It reads by its own loop
 * instead of ReadRecords, because the stage number in each record's head decides whether the
 * record ends there or a stage's fields follow.
 */
#include "Game/Record/tables/cLevel.h"

#include <memory>

#include "platform/CCCommon.h"

namespace {

const char* const kStageWithoutChapter = "cLevel: stage %d comes before any chapter in %s, it is skipped";

} // namespace

int cLevel::Read(const char* path)
{
    RecordReader in(path);
    // Every record of the file, chapter or stage, takes the next running number.
    int32_t running = 1;
    cLevelItem* chapter = nullptr;
    while (in.BeginRecord())
    {
        cDataItem head;
        if (!in.ReadFields(head.id, head.stageNumber))
        {
            break;
        }
        if (head.stageNumber == 0)
        {
            std::shared_ptr<cLevelItem> row = std::make_shared<cLevelItem>(head.id, running++);
            // Taken before the move; the table then owns the chapter, so the pointer stays good
            // while later stages are added to it.
            chapter = row.get();
            AddRow(head.id, std::move(row));
            continue;
        }
        subLevel stage;
        stage.id = head.id;
        stage.stageNumber = head.stageNumber;
        // Chapters count too: chapter, stage, stage, chapter get 1, 2, 3, 4.
        stage.runningNumber = running++;
        if (!ReadStage(in, stage))
        {
            break;
        }
        // Checked only after the stage is read in full, so that skipping it leaves the reader at
        // the next record's head.
        if (!chapter)
        {
            engine2d::CCLog(kStageWithoutChapter, stage.id, path);
            continue;
        }
        chapter->stages.push_back(stage);
    }
    return 1;
}

int cLevel::GetType() const
{
    return 7;
}

bool cLevel::ReadStage(RecordReader& in, subLevel& stage)
{
    return in.ReadFields(stage.exp, stage.coin, stage.times) &&
           in.ReadIdList(stage.dropIds, subLevel::kMaxDrops, stage.dropCount) &&
           in.ReadIdList(stage.secondIds, subLevel::kMaxSeconds, stage.secondCount) &&
           in.ReadFields(stage.recommendedLevel);
}
