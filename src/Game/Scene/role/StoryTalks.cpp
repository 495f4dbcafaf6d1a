/*
 * Turns an opening step or a chapter story id into the finished rows a TalkLayer shows. The tables
 * hold only speaker, box and text number; introRows and chapterRows pick the entries, and introRow
 * and chapterRow build the string keys and look the words up on each call. Nothing is kept between
 * calls, and a number without lines gives an empty vector.
 */
#include "Game/Scene/role/StoryTalks.h"

#include <string>

#include "Common/StringManager.h"
#include "Game/Scene/role/StoryLayer.h"

namespace {

// The two box values go unchanged into talk_data_t::lower: L is the low box, U the high one.
constexpr bool L = true;
constexpr bool U = false;
// Below -1, the first hero's id, so TalkLayer::showSpeaker reaches its last case and hides the
// picture frame.
constexpr int kNoSpeaker = -2;
// The name key of an opening line is its text key's number plus this.
constexpr int kIntroNameOffset = 100;

// Speaker, box and the number of the text key.
struct Line
{
    int speaker;
    bool lower;
    int text;
};

struct IntroStep
{
    int step;
    std::vector<Line> lines;
};

// Found by the step number, not by position, so a step without a talk simply has no entry. Texts
// 28 to 31 are absent because they stand in kChosenHeroLines.
const IntroStep kIntroSteps[] = {
    {1,
     {{28, L, 1}, {97, L, 2}, {168, L, 3}, {244, L, 4}, {0, L, 5}, {0, L, 6}, {0, L, 7}, {0, L, 8}, {28, L, 9},
      {97, L, 10}, {168, L, 11}, {244, L, 12}}},
    {2, {{8000, U, 13}, {8001, U, 14}, {8002, U, 15}, {0, L, 16}, {28, L, 17}, {97, L, 18}, {168, L, 19}, {244, L, 20}}},
    {4, {{8000, U, 21}, {8000, U, 22}, {97, L, 23}, {168, L, 24}}},
    {5, {{1, L, 25}, {0, L, 26}}},
    {7, {{1, L, 27}}},
    {9, {{1, L, 32}, {0, L, 33}, {0, L, 34}, {0, L, 35}}},
    {10, {{1, L, 36}}},
    {12, {{3, L, 37}, {0, L, 38}, {3, L, 39}, {0, L, 40}, {3, L, 41}}},
};

// Step 0 is the one line without a speaker or name.
constexpr int kBlackStep = 0;
constexpr int kBlackStepText = 61;

// Step 9 opens with the chosen first hero's own line.
const Line kChosenHeroLines[] = {{28, L, 28}, {97, L, 29}, {168, L, 30}, {244, L, 31}};

// Chapter stories in id order (10001, 10101, ...): the player's first hero against one
// hero, whose name key follows from the id.
const std::vector<Line> kChapters[StoryTalks::kChapterCount] = {
    {{-1, L, 1}, {258, U, 2}, {-1, L, 3}, {258, U, 4}, {-1, L, 5}, {258, U, 6}, {-1, L, 7}},
    {{-1, L, 9}, {224, U, 10}, {-1, L, 11}, {224, U, 12}, {-1, L, 13}},
    {{-1, L, 15}, {78, U, 16}, {-1, L, 17}, {78, U, 18}, {-1, L, 19}, {78, U, 20}},
    {{-1, L, 22}, {78, U, 23}, {-1, L, 24}, {78, U, 25}},
    {{218, L, 27}, {-1, U, 28}, {218, L, 29}, {-1, U, 30}},
    {{-1, L, 32}, {92, U, 33}, {-1, L, 34}, {92, U, 35}, {-1, L, 36}},
    {{-1, L, 38}, {240, U, 39}, {-1, L, 40}, {240, U, 41}, {-1, L, 42}},
    {{218, L, 44}, {-1, U, 45}, {218, L, 46}, {-1, U, 47}, {218, L, 48}, {-1, U, 49}},
    {{-1, L, 51}, {240, U, 52}, {-1, L, 53}, {240, U, 54}, {-1, L, 55}},
    {{218, U, 57}, {-1, L, 58}, {218, U, 59}, {-1, L, 60}},
    {{78, U, 62}, {-1, L, 63}, {78, U, 64}, {-1, L, 65}, {78, U, 66}},
    {{-1, L, 68}, {78, U, 69}, {-1, L, 70}, {78, U, 71}, {-1, L, 72}, {78, U, 73}, {-1, L, 74}},
    {{-1, L, 76}, {91, U, 77}, {-1, L, 78}, {91, U, 79}, {-1, L, 80}, {91, U, 81}},
    {{10, U, 83}, {-1, L, 84}, {10, U, 85}, {-1, L, 86}},
    {{-1, L, 88}, {232, U, 89}, {-1, L, 90}, {232, U, 91}, {-1, L, 92}, {232, U, 93}},
    {{-1, L, 95}, {232, U, 96}, {-1, L, 97}, {232, U, 98}, {-1, L, 99}, {232, U, 100}, {-1, L, 101}},
    {{-1, L, 103}, {78, U, 104}, {-1, L, 105}, {78, U, 106}, {-1, L, 107}},
    {{-1, L, 109}, {160, U, 110}, {-1, L, 111}, {160, U, 112}},
    {{-1, L, 114}, {168, U, 115}, {-1, L, 116}},
    {{-1, L, 118}, {78, U, 119}, {-1, L, 120}, {78, U, 121}},
};

std::string text(const std::string& key)
{
    return StringManager::GetSingletonPtr()->GetString(key.c_str());
}

// Both keys come from one number: text 13 reads X_13 and its name X_113. TalkLayer does not use
// the name looked up for speaker 0, as it builds the player's name from the record.
talk_data_t introRow(const Line& line)
{
    talk_data_t row;
    row.id = line.speaker;
    row.lower = line.lower;
    row.text = text("X_" + std::to_string(line.text));
    row.name = text("X_" + std::to_string(line.text + kIntroNameOffset));
    return row;
}

// A hero's name key is "J" and twice its id less one.
talk_data_t chapterRow(const Line& line)
{
    talk_data_t row;
    row.id = line.speaker;
    row.lower = line.lower;
    row.text = text("R" + std::to_string(line.text));
    // Speaker 258 reads name key J515. For -1 and 0 the name stays empty, since TalkLayer finds
    // those names itself.
    if (line.speaker > 0)
    {
        row.name = text("J" + std::to_string(2 * line.speaker - 1));
    }
    return row;
}

} // namespace

std::vector<talk_data_t> StoryTalks::introRows(int step, int heroId)
{
    std::vector<talk_data_t> rows;
    if (step == kBlackStep)
    {
        talk_data_t row;
        row.id = kNoSpeaker;
        row.lower = L;
        row.text = text("X_" + std::to_string(kBlackStepText));
        rows.push_back(row);
        return rows;
    }
    // The chosen hero's line must go in before the shared lines of step 9 are added below. Hero 97
    // gets X_29 and then X_32 to X_35; an id outside the four gets only the last four.
    if (step == StoryLayer::kAfterHeroChoice)
    {
        for (const Line& line : kChosenHeroLines)
        {
            if (line.speaker == heroId)
            {
                rows.push_back(introRow(line));
            }
        }
    }
    for (const IntroStep& intro : kIntroSteps)
    {
        if (intro.step != step)
        {
            continue;
        }
        for (const Line& line : intro.lines)
        {
            rows.push_back(introRow(line));
        }
    }
    return rows;
}

bool StoryTalks::isChapter(int storyId)
{
    // Without this check 9901 would pass: its offset of -100 divides evenly and -1 is below the
    // count.
    if (storyId < kFirstChapter)
    {
        return false;
    }
    const int offset = storyId - kFirstChapter;
    // 10101 has offset 100 and is chapter index 1. 10150 fails on the remainder, and 12001 fails
    // because its index 20 is past the last one, 19.
    return offset % kChapterSpacing == 0 && offset / kChapterSpacing < kChapterCount;
}

std::vector<talk_data_t> StoryTalks::chapterRows(int storyId)
{
    std::vector<talk_data_t> rows;
    // This check keeps the index below within 0 to 19; 10301, for example, reads kChapters[3].
    if (!isChapter(storyId))
    {
        return rows;
    }
    for (const Line& line : kChapters[(storyId - kFirstChapter) / kChapterSpacing])
    {
        rows.push_back(chapterRow(line));
    }
    return rows;
}
