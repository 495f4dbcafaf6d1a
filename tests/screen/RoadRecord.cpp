#include "RoadRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace screentest {

RoadRecord::RoadRecord(const std::string& folder)
    : m_folder(folder)
    , m_timeline(folder + "/timeline.txt")
{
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

void RoadRecord::serverLines(int frame, int state, const std::vector<std::string>& allLines)
{
    // The stand-in keeps only its latest lines: after a trim, the new ones are the tail.
    if (allLines.size() < m_serverLinesSeen)
    {
        m_serverLinesSeen = 0;
    }
    for (size_t i = m_serverLinesSeen; i < allLines.size(); ++i)
    {
        write(frame, state, "server: " + allLines[i]);
    }
    m_serverLinesSeen = allLines.size();
}

std::string RoadRecord::shotPath(const std::string& name)
{
    char number[8];
    std::snprintf(number, sizeof(number), "%02d-", ++m_shots);
    return m_folder + "/" + number + name + ".png";
}

void RoadRecord::write(int frame, int state, const std::string& text)
{
    char head[32];
    std::snprintf(head, sizeof(head), "%5d  %5d  ", frame, state);
    const std::string line = head + text;
    m_lines.push_back(line);
    std::ofstream(m_timeline, std::ios::app) << line << "\n";
}

} // namespace screentest
