#ifndef TOOLS_RESOURCES_WRITERS_PLISTWRITER_H
#define TOOLS_RESOURCES_WRITERS_PLISTWRITER_H

#include "PlistValue.h"

#include <string>

namespace resgen {

// Writes XML property lists (sprite sheets, particle files, armature sheets).
class PlistWriter
{
public:
    static std::string bytes(const PlistValue& root);

private:
    static void writeValue(const PlistValue& value, const std::string& indent, std::string& out);
};

} // namespace resgen

#endif
