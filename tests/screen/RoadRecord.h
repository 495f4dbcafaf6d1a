#ifndef TESTS_SCREEN_ROADRECORD_H
#define TESTS_SCREEN_ROADRECORD_H

#include <string>

#include "ServerLog.h"

namespace screentest {

// The record of one walk along the road, kept in the build tree so that a failure shows
// where the road broke: a text timeline ("timeline.txt", one line per event: the frame, the
// scene state and what happened) and the step screenshots, numbered in the order taken.
// The timeline is written as it grows, so a crash still leaves it whole up to that point.
class RoadRecord
{
public:
    // Empties the folder of an earlier run of the same walk.
    explicit RoadRecord(const std::string& folder);

    // A scene came up.
    void scene(int frame, int state);
    // A step of the walk, as the test names it.
    void step(int frame, int state, const std::string& what);
    // The stand-in's new log lines (requests with their verdicts, faults) since the last call.
    void serverLines(int frame, int state, const standin::ServerLog& log);
    // Where the next screenshot of that name goes ("03-login.png").
    std::string shotPath(const std::string& name);

    const std::string& timelinePath() const { return m_timeline; }

private:
    void write(int frame, int state, const std::string& text);

    std::string m_folder;
    std::string m_timeline;
    size_t m_serverLinesSeen = 0;
    int m_shots = 0;
};

} // namespace screentest

#endif
