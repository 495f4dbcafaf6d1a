#ifndef TOOLS_RESOURCES_WRITERS_JSONTEXT_H
#define TOOLS_RESOURCES_WRITERS_JSONTEXT_H

#include <json/value.h>

#include <string>

namespace resgen {

// JSON text of a value: keys in sorted order and a fixed indentation, so equal values
// always give equal bytes.
class JsonText
{
public:
    static std::string of(const Json::Value& value);
};

} // namespace resgen

#endif
