/*
 * Loads a world file as text and adds a line of refining props to it, leaving the caller's text
 * unchanged.
 */
#include "RefiningPropWorld.h"

#include <fstream>
#include <sstream>

namespace testkit {

namespace {

// The veteran's first prop in the checked-in world; the refining props follow it.
const char kVeteranProp[] = "props { id: \"p1\"";

} // namespace

std::string refiningPropWorld(const std::string& worldText, int count)
{
    const size_t at = worldText.find(kVeteranProp);
    // A missing prop passes npos on, so one check covers both a missing prop and a missing line
    // break.
    const size_t lineEnd = at == std::string::npos ? at : worldText.find('\n', at);
    if (lineEnd == std::string::npos)
    {
        return std::string();
    }
    std::string text = worldText;
    return text.insert(lineEnd + 1, "  props { id: \"p9\" prop_type: " + std::to_string(kRefiningPropType) +
                                        " num: " + std::to_string(count) + " }\n");
}

std::string worldFileText(const std::string& worldFile)
{
    std::ifstream in(worldFile);
    std::stringstream buffer;
    // A file that cannot be opened yields empty text, for which refiningPropWorld also returns an
    // empty string.
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace testkit
