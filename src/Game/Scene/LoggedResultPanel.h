#ifndef GAME_GAME_SCENE_LOGGEDRESULTPANEL_H
#define GAME_GAME_SCENE_LOGGEDRESULTPANEL_H

#include <string>

#include "Common/UIModalLayer.h"

// Stands in for a result panel that follows a fight until the real one is installed: a
// modal layer with one close button. Made, it logs "result panel stand-in: " and what it
// stands for; closed, it leaves the screen and pushes the next queued follow-up event, as
// every result panel does.
class LoggedResultPanel : public UIModalLayer
{
public:
    static const char kCloseButton[];

    static LoggedResultPanel* create(const char* standsFor);

    void onClose(engine2d::CCObject* sender);
    const std::string& standsFor() const { return m_standsFor; }

private:
    bool initFor(const char* standsFor);

    std::string m_standsFor;
};

#endif
