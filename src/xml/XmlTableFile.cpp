/*
 * Opens the XML tables for the loaders and reads attributes with fallbacks, so a loader needs no
 * checks beyond a null root.
 */
#include "xml/XmlTableFile.h"

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

namespace {

const char* const kFolder = "res/xml/";
const char* const kLoadFailed = "load %s failed.";

} // namespace

// The root belongs to the caller's document and is valid only while that lives. A failed load and
// a file without an element both log and give null.
const tinyxml2::XMLElement* XmlTableFile::Open(const char* name, tinyxml2::XMLDocument& document)
{
    const std::string path =
        engine2d::CCFileUtils::sharedFileUtils()->fullPathForFilename((std::string(kFolder) + name).c_str());
    const tinyxml2::XMLElement* root = nullptr;
    if (document.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS)
    {
        root = document.FirstChildElement();
    }
    if (!root)
    {
        engine2d::CCLog(kLoadFailed, name);
    }
    return root;
}

int XmlTableFile::IntOf(const tinyxml2::XMLElement* element, const char* attribute)
{
    // A missing or non-numeric attribute gives 0.
    return element->IntAttribute(attribute, 0);
}

std::string XmlTableFile::TextOf(const tinyxml2::XMLElement* element, const char* attribute)
{
    const char* text = element->Attribute(attribute);
    return text ? text : std::string();
}
