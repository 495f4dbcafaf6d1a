#ifndef GAME_COMMON_LOADINGRUNNER_H
#define GAME_COMMON_LOADINGRUNNER_H

namespace engine2d {
class CCSprite;
}

// The little runner of the waiting screens: the twelve frames of "run.plist" played for ever.
class LoadingRunner
{
public:
    static const char kFirstFrame[];

    // An autoreleased sprite already running; null when the sheet lacks its first frame.
    static engine2d::CCSprite* create(float frameTime);
};

#endif
