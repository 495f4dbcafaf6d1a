#ifndef GAME_XML_XMLTABLEFILE_H
#define GAME_XML_XMLTABLEFILE_H

#include <string>

#include <tinyxml2.h>

// What the XML design tables share: each file under "res/xml/" has a root element whose
// children are the entries, with their values in attributes.
class XmlTableFile
{
public:
    // Loads the file through the file lookup into the document and returns its root; on
    // failure logs "load <name> failed." and returns null.
    static const tinyxml2::XMLElement* Open(const char* name, tinyxml2::XMLDocument& document);

    // An integer attribute; 0 when it is missing or not an integer.
    static int IntOf(const tinyxml2::XMLElement* element, const char* attribute);
    // A text attribute as it stands; empty when missing.
    static std::string TextOf(const tinyxml2::XMLElement* element, const char* attribute);
};

#endif
