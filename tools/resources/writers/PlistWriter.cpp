/*
 * Renders a tree of property-list values as XML by walking it depth first and appending to one
 * string. Each value is indented by its depth, four spaces a level, and the root starts at the
 * left margin, level with the plist tags.
 */
#include "PlistWriter.h"

#include "XmlTableWriter.h"

namespace resgen {

namespace {

const char* const kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
const char* const kFooter = "</plist>\n";
const char* const kIndent = "    ";

// Text is escaped here, for keys and scalars alike; the tag is written as it stands.
std::string element(const std::string& tag, const std::string& text)
{
    return "<" + tag + ">" + XmlTableWriter::escape(text) + "</" + tag + ">";
}

} // namespace

std::string PlistWriter::bytes(const PlistValue& root)
{
    std::string out = kHeader;
    writeValue(root, "", out);
    out += kFooter;
    return out;
}

void PlistWriter::writeValue(const PlistValue& value, const std::string& indent, std::string& out)
{
    switch (value.kind())
    {
    case PlistValue::String: out += indent + element("string", value.scalar()) + "\n"; break;
    case PlistValue::Integer: out += indent + element("integer", value.scalar()) + "\n"; break;
    case PlistValue::Real: out += indent + element("real", value.scalar()) + "\n"; break;
    // A boolean's scalar is itself the tag name, true or false, so there is no text to escape.
    case PlistValue::Boolean: out += indent + "<" + value.scalar() + "/>\n"; break;
    case PlistValue::Array:
        out += indent + "<array>\n";
        for (const PlistValue& item : value.items())
        {
            writeValue(item, indent + kIndent, out);
        }
        out += indent + "</array>\n";
        break;
    case PlistValue::Dictionary:
        out += indent + "<dict>\n";
        for (const auto& entry : value.entries())
        {
            // Each key line is followed at once by its value, which is how a plist pairs them.
            out += indent + kIndent + element("key", entry.first) + "\n";
            writeValue(entry.second, indent + kIndent, out);
        }
        out += indent + "</dict>\n";
        break;
    }
}

} // namespace resgen
