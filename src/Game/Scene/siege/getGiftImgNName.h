#ifndef GAME_GAME_SCENE_GETGIFTIMGNNAME_H
#define GAME_GAME_SCENE_GETGIFTIMGNNAME_H

#include <string>

// The picture and the shown name of a granted item type: gold, silver, a skill, a piece of
// equipment or a prop. Any other type leaves both as they were. Returns 1; the int between is
// not read.
int getGiftImgNName(int type, int unused, std::string& image, std::string& name);

#endif
