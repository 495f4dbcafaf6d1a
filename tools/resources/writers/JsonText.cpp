/*
 * Turns a jsoncpp value into indented text with a closing newline, leaving non-ASCII characters
 * unescaped.
 */
#include "JsonText.h"

#include <json/writer.h>

namespace resgen {

std::string JsonText::of(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}

} // namespace resgen
