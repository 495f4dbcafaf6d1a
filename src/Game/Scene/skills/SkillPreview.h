#ifndef GAME_GAME_SCENE_SKILLPREVIEW_H
#define GAME_GAME_SCENE_SKILLPREVIEW_H

class Skill;

// What a skill would become with a running experience total: the levels and the bar both
// upgrade screens show while skills are fed to it. Pure arithmetic over the skill level
// table; nothing is drawn here.
struct SkillPreview
{
    static constexpr int kLowestStar = 2;
    static constexpr int kHighestStar = 6;
    // A bar shorter than this would vanish on screen.
    static constexpr int kLeastPercent = 5;
    static constexpr float kOwnExpShare = 0.8f;

    int currentLevel = 0;
    // The level the total reaches.
    int reachedLevel = 0;
    // The level shown as the next one: one above the current when the total reaches no more
    // than the current.
    int nextLevel = 0;
    // Experience within the reached level, and what that level spans (0 at the top).
    int progress = 0;
    int span = 0;
    int percent = 0;

    // Only stars the level table knows have a preview, and only such skills may be fed.
    static bool hasTable(int star);
    // What feeding the skill adds: its row's feed experience, or 0.8 of its own experience
    // when that is greater. 0 for a skill without a design row.
    static float gainOf(const Skill& fed);
    static SkillPreview of(int currentLevel, float total, int star);

private:
    // The whole experience past the level's floor, kept within 0 and the int range.
    static int progressWithin(float total, int floor);
};

#endif
