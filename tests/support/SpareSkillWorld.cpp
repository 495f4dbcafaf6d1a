/*
 * Splices four skill lines into the world text right after the veteran's own, found by text search
 * rather than by parsing.
 */
#include "SpareSkillWorld.h"

#include <fstream>
#include <sstream>

namespace testkit {

namespace {

// The veteran's one skill in the checked-in world; the spare ones follow it.
const char kVeteranSkill[] = "skills { id: \"k1\"";

// The star is not written: the record carries only id, level, type, position and exp.
std::string skillLine(const SpareSkill& skill)
{
    std::ostringstream line;
    line << "  skills { id: \"" << skill.id << "\" level: " << skill.level << " skill_type: " << skill.type
         << " position: 0 exp: " << skill.exp << " }\n";
    return line.str();
}

} // namespace

const SpareSkill kSpareTarget = {"k5", 1025, 3, 2, 10.0f};
const SpareSkill kSpareFeeds[3] = {{"k2", 1002, 3, 1, 0.0f}, {"k3", 1012, 2, 3, 300.0f}, {"k4", 1003, 4, 1, 0.0f}};

std::string spareSkillWorld(const std::string& worldFile)
{
    std::ifstream in(worldFile);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const size_t at = text.find(kVeteranSkill);
    // A failed search hands npos on, so an unreadable file, a missing skill and a last line
    // without a newline all end in the empty result.
    const size_t lineEnd = at == std::string::npos ? at : text.find('\n', at);
    if (lineEnd == std::string::npos)
    {
        return std::string();
    }
    std::string spare = skillLine(kSpareTarget);
    for (const SpareSkill& skill : kSpareFeeds)
    {
        spare += skillLine(skill);
    }
    return text.insert(lineEnd + 1, spare);
}

} // namespace testkit
