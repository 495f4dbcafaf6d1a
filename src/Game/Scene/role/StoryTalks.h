#ifndef GAME_GAME_SCENE_STORYTALKS_H
#define GAME_GAME_SCENE_STORYTALKS_H

#include <vector>

#include "Game/Scene/role/TalkLayer.h"

// The lines of the opening story's talk steps and of the campaign's chapter stories, with
// their texts looked up in the string table.
class StoryTalks
{
public:
    static constexpr int kFirstChapter = TalkLayer::kFirstChapterStory;
    static constexpr int kChapterSpacing = 100;
    static constexpr int kChapterCount = 20;

    // The lines of an opening step; heroId picks the first line of step 9 (none for an id
    // that is not one of the four first heroes). Empty for steps without a talk.
    static std::vector<talk_data_t> introRows(int step, int heroId);
    static bool isChapter(int storyId);
    // Empty for an id that is not a chapter story.
    static std::vector<talk_data_t> chapterRows(int storyId);
};

#endif
