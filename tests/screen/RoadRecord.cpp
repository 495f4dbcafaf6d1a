/*
 * Keeps one walk's timeline and hands out screenshot paths in the same folder; scenes, steps and
 * server lines all go through write(), which appends one line each.
 */
#include "RoadRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace screentest {

RoadRecord::RoadRecord(const std::string& folder)
    : m_folder(folder)
    , m_timeline(folder + "/timeline.txt")
{
    // The folder is wiped whole, so no two walks may share one; it must exist again before the
    // timeline opens.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(m_timeline) << "frame  scene  event\n";
}

void RoadRecord::scene(int frame, int state)
{
    write(frame, state, "scene " + std::to_string(state) + " is up");
}

void RoadRecord::step(int frame, int state, const std::string& what)
{
    write(frame, state, "step: " + what);
}

void RoadRecord::serverLines(int frame, int state, const standin::ServerLog& log)
{
    // The counter is both the starting point and the argument linesAfter moves on; nothing else
    // here advances it.
    for (const std::string& line : log.linesAfter(m_serverLinesSeen, m_serverLinesSeen))
    {
        write(frame, state, "server: " + line);
    }
}

std::string RoadRecord::shotPath(const std::string& name)
{
    char number[8];
    // Counting up first makes the first shot "01-".
    std::snprintf(number, sizeof(number), "%02d-", ++m_shots);
    return m_folder + "/" + number + name + ".png";
}

void RoadRecord::write(int frame, int state, const std::string& text)
{
    char head[32];
    std::snprintf(head, sizeof(head), "%5d  %5d  ", frame, state);
    // The temporary stream closes with the statement, so each line reaches the file at once.
    std::ofstream(m_timeline, std::ios::app) << head << text << "\n";
}

} // namespace screentest
