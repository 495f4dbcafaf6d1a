/*
 * Builds the text keys of a chapter and its stages from their running numbers. The chapter's name
 * uses its own number, while the stage texts first go through StageNumberOf, which checks k and
 * fetches the stage's number.
 */
#include "Game/Record/rows/cLevelItem.h"

#include <cstdio>

#include "Common/StringManager.h"
#include "platform/CCCommon.h"

namespace {

const char* const kNoStage = "cLevelItem: chapter %d has no stage %d";

// Every record owns two keys: its name at 2r - 1 and its description at 2r.
std::string textOfKey(long long number)
{
    char key[32];
    std::snprintf(key, sizeof(key), "C%lld", number);
    return StringManager::GetSingletonPtr()->GetString(key);
}

} // namespace

cLevelItem::cLevelItem(int32_t chapterId, int32_t running)
    : runningNumber(running)
{
    // Set in the body because a constructor's initializer list cannot name members of the base
    // class.
    id = chapterId;
    stageNumber = 0;
}

std::string cLevelItem::GetText() const
{
    return textOfKey(2LL * runningNumber - 1);
}

std::string cLevelItem::GetText(int k) const
{
    int32_t running = 0;
    return StageNumberOf(k, running) ? textOfKey(2LL * running - 1) : std::string();
}

std::string cLevelItem::GetTextDetail(int k) const
{
    int32_t running = 0;
    return StageNumberOf(k, running) ? textOfKey(2LL * running) : std::string();
}

std::string cLevelItem::GetTextMaxMess(int k) const
{
    int32_t running = 0;
    // 2r - 2 is the description key of record r - 1. For a chapter numbered 5 whose first stage is
    // 6, this gives "C10", the chapter's description.
    return StageNumberOf(k, running) ? textOfKey(2LL * running - 2) : std::string();
}

bool cLevelItem::StageNumberOf(int k, int32_t& running) const
{
    // The test for k below 1 comes first, so a negative k never reaches the unsigned cast.
    if (k < 1 || static_cast<size_t>(k) > stages.size())
    {
        engine2d::CCLog(kNoStage, id, k);
        return false;
    }
    running = stages[static_cast<size_t>(k) - 1].runningNumber;
    return true;
}
