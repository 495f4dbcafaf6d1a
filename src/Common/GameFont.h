#ifndef GAME_COMMON_GAMEFONT_H
#define GAME_COMMON_GAMEFONT_H

// The two fonts the game's code sets on texts.
namespace GameFont {

// Headings and button titles.
constexpr const char* kHeading = "DFPKanTingLiuW9";
// Body texts and labels.
constexpr const char* kBody = "迷你简粗圆";

} // namespace GameFont

#endif
