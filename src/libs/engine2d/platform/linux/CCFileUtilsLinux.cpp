/*
 * Finds game files below a resource root, names the directory for saved data, and converts
 * property lists to engine objects and back. Reading parses the XML with tinyxml2 and builds
 * dictionaries, arrays and strings recursively; writing walks the same kinds of object into a
 * document, prints it to memory and passes the text to the atomic writer. Script access rules are
 * checked before either touches a file. The two directories are process-wide statics, in which an
 * empty string selects the default.
 */
#include "platform/linux/CCFileUtilsLinux.h"

#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <tinyxml2.h>

#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"
#include "platform/ScriptFileAccess.h"
#include "platform/linux/CCAtomicFileWriter.h"
#include "platform/linux/CCXmlText.h"

NS_CC_BEGIN

namespace {

// Both texts lack their outer brackets because tinyxml2 adds them when printing: "<?" and "?>"
// around a declaration, "<!" and ">" around an unknown node.
const char kPlistDeclaration[] = "xml version=\"1.0\" encoding=\"UTF-8\"";
const char kPlistDoctype[] =
    "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";
const char kDefaultDataHomeBelowHome[] = "/.local/share";
const mode_t kPlistFileMode = 0666;

std::string s_resourceRoot;
std::string s_writableDirectory;

std::string withTrailingSlash(std::string path)
{
    // An empty path becomes "/"; "data" becomes "data/" and "data/" stays as it is.
    if (path.empty() || path.back() != '/')
    {
        path += "/";
    }
    return path;
}

std::string absolutePath(const std::string& path)
{
    // The error_code overload reports failure without throwing. The normalising step then folds
    // "." and ".." by text alone, so "/game/bin/../data" becomes "/game/data" without a look at
    // symbolic links.
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return absolute.lexically_normal().string();
}

std::string workingDirectory()
{
    std::error_code ignored;
    return std::filesystem::current_path(ignored).string();
}

std::string homeDirectory()
{
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. The user database is asked next, and /tmp serves when it has
    // no entry for this user.
    if (home && home[0] != '\0')
    {
        return home;
    }
    struct passwd* entry = getpwuid(getuid());
    return entry ? entry->pw_dir : "/tmp";
}

std::string defaultWritableDirectory()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; a relative or empty one falls back to the directory
    // below home.
    std::string base = (dataHome && dataHome[0] == '/') ? std::string(dataHome)
                                                        : homeDirectory() + kDefaultDataHomeBelowHome;
    // The last part is glibc's name for the running program: argv[0] without its directories.
    // Starting the program under another name therefore changes the default save directory.
    return base + "/" + program_invocation_short_name;
}

bool pathExists(const std::string& path)
{
    struct stat info;
    // stat follows symbolic links and succeeds for directories too, so a directory counts as
    // existing and a dangling link does not.
    return stat(path.c_str(), &info) == 0;
}

// Property-list numbers and booleans arrive as text: integers as plain decimal digits,
// reals as a decimal text that reads back to the same double, booleans as 1 and 0.
std::string integerText(const char* text)
{
    // Parsing and printing again normalises the text: " +007" becomes "7" and "12abc" becomes
    // "12". Missing or non-numeric text gives "0", and values out of range are clamped to the
    // limits of long long.
    return std::to_string(std::strtoll(text ? text : "", nullptr, 10));
}

std::string realText(const char* text)
{
    double value = std::strtod(text ? text : "", nullptr);
    char buffer[40];
    // Fifteen digits keep short decimals short, so 0.1 stays "0.1". When that text does not read
    // back to the same double, seventeen digits are used: 0.30000000000000004 would first print as
    // "0.3", which is a different value.
    std::snprintf(buffer, sizeof(buffer), "%.15g", value);
    if (std::strtod(buffer, nullptr) != value)
    {
        std::snprintf(buffer, sizeof(buffer), "%.17g", value);
    }
    return buffer;
}

bool isNamed(const tinyxml2::XMLElement* element, const char* name)
{
    return std::string(element->Name()) == name;
}

const char* textOf(const tinyxml2::XMLElement* element)
{
    // GetText is null for an element without text, such as <string/>; that becomes an empty string
    // here.
    const char* text = element->GetText();
    return text ? text : "";
}

// Declared ahead because containers nest: the object builder calls these two, and they call it
// again for each value.
void addValueToCCDict(const std::string& key, const tinyxml2::XMLElement* value, CCDictionary* dict);
void addItemToCCArray(const tinyxml2::XMLElement* item, CCArray* array);

// A new engine object (one reference) for a property-list value, or null for the kinds
// the engine does not carry (data, date).
CCObject* createCCObjectFromPlistValue(const tinyxml2::XMLElement* value)
{
    if (isNamed(value, "dict"))
    {
        CCDictionary* dict = new CCDictionary();
        // Children are taken in pairs, a key and the element after it, and the cursor then jumps
        // past both. A pair whose first element is not <key> is dropped, and a last key without a
        // value ends the loop.
        for (const tinyxml2::XMLElement* key = value->FirstChildElement(); key; )
        {
            const tinyxml2::XMLElement* entry = key->NextSiblingElement();
            if (!entry)
            {
                break;
            }
            if (isNamed(key, "key"))
            {
                addValueToCCDict(textOf(key), entry, dict);
            }
            key = entry->NextSiblingElement();
        }
        return dict;
    }
    if (isNamed(value, "string"))
    {
        return new CCString(textOf(value));
    }
    if (isNamed(value, "integer"))
    {
        return new CCString(integerText(value->GetText()));
    }
    if (isNamed(value, "real"))
    {
        return new CCString(realText(value->GetText()));
    }
    if (isNamed(value, "true") || isNamed(value, "false"))
    {
        return new CCString(isNamed(value, "true") ? "1" : "0");
    }
    if (isNamed(value, "array"))
    {
        CCArray* array = new CCArray();
        array->init();
        for (const tinyxml2::XMLElement* item = value->FirstChildElement(); item; item = item->NextSiblingElement())
        {
            addItemToCCArray(item, array);
        }
        return array;
    }
    return nullptr;
}

void addValueToCCDict(const std::string& key, const tinyxml2::XMLElement* value, CCDictionary* dict)
{
    if (key.empty())
    {
        // The engine's dictionaries refuse an empty key; a damaged file must not stop the program.
        CCLog("engine2d: CCFileUtils: property list entry with an empty key skipped");
        return;
    }
    CCObject* object = createCCObjectFromPlistValue(value);
    if (object)
    {
        // The dictionary takes its own reference, so the one from creation is released here;
        // without that the object would never be freed.
        dict->setObject(object, key);
        object->release();
    }
}

void addItemToCCArray(const tinyxml2::XMLElement* item, CCArray* array)
{
    CCObject* object = createCCObjectFromPlistValue(item);
    if (object)
    {
        array->addObject(object);
        object->release();
    }
}

// The root value of a property-list file: the element inside <plist>, or null when the
// file is missing or is not well-formed XML.
const tinyxml2::XMLElement* loadPlistRoot(tinyxml2::XMLDocument* doc, const std::string& fullPath)
{
    // The access check comes first, so a refused path is not opened. The returned element belongs
    // to doc, which must outlive every use of it.
    if (!ScriptFileAccess::mayRead(fullPath) || doc->LoadFile(fullPath.c_str()) != tinyxml2::XML_SUCCESS)
    {
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc->RootElement();
    // A root that is not <plist> is itself taken as the value. An empty <plist> gives null.
    if (root && isNamed(root, "plist"))
    {
        root = root->FirstChildElement();
    }
    return root;
}

void addCCObjectToNSDict(const char* key, CCObject* object, tinyxml2::XMLElement* plistDict);
void addCCObjectToNSArray(CCObject* object, tinyxml2::XMLElement* plistArray);

// The property-list element for an engine object, or null for the classes a property
// list does not carry (value boxes among them).
tinyxml2::XMLElement* createPlistValue(CCObject* object, tinyxml2::XMLDocument* doc)
{
    if (CCDictionary* dict = dynamic_cast<CCDictionary*>(object))
    {
        tinyxml2::XMLElement* element = doc->NewElement("dict");
        // Follows the uthash list links, so entries are written in the order in which they were
        // added.
        for (CCDictElement* entry = dict->m_pElementTable; entry;
             entry = static_cast<CCDictElement*>(entry->hh.next))
        {
            addCCObjectToNSDict(entry->getStrKey(), entry->getObject(), element);
        }
        return element;
    }
    if (CCString* text = dynamic_cast<CCString*>(object))
    {
        // Numbers and booleans were turned into strings when read, so they are written back as
        // <string>: an <integer> 7 that is loaded and saved comes out as <string>7</string>.
        tinyxml2::XMLElement* element = doc->NewElement("string");
        element->SetText(CCXmlText::escape(text->getCString()).c_str());
        return element;
    }
    if (CCArray* array = dynamic_cast<CCArray*>(object))
    {
        tinyxml2::XMLElement* element = doc->NewElement("array");
        for (unsigned int i = 0; i < array->count(); ++i)
        {
            addCCObjectToNSArray(array->objectAtIndex(i), element);
        }
        return element;
    }
    return nullptr;
}

void addCCObjectToNSDict(const char* key, CCObject* object, tinyxml2::XMLElement* plistDict)
{
    tinyxml2::XMLDocument* doc = plistDict->GetDocument();
    // The value is built before the key. An object of an unsupported class then leaves no lone
    // <key> behind, which would break the key and value pairing that the reader relies on.
    tinyxml2::XMLElement* value = createPlistValue(object, doc);
    if (value)
    {
        tinyxml2::XMLElement* keyElement = doc->NewElement("key");
        keyElement->SetText(CCXmlText::escape(key).c_str());
        plistDict->InsertEndChild(keyElement);
        plistDict->InsertEndChild(value);
    }
}

void addCCObjectToNSArray(CCObject* object, tinyxml2::XMLElement* plistArray)
{
    tinyxml2::XMLElement* value = createPlistValue(object, plistArray->GetDocument());
    if (value)
    {
        plistArray->InsertEndChild(value);
    }
}

} // namespace

void CCFileUtilsLinux::setResourceRoot(const std::string& directory)
{
    s_resourceRoot = directory.empty() ? std::string() : withTrailingSlash(absolutePath(directory));
    // Paths found below the old root may be cached, so they are dropped. Before the shared object
    // exists there is nothing to purge.
    if (s_sharedFileUtils)
    {
        s_sharedFileUtils->purgeCachedEntries();
    }
}

std::string CCFileUtilsLinux::getResourceRoot()
{
    // While no root is set, the working directory is asked for on each call, so a change of
    // directory moves the root.
    return s_resourceRoot.empty() ? withTrailingSlash(workingDirectory()) : s_resourceRoot;
}

void CCFileUtilsLinux::setWritableDirectory(const std::string& directory)
{
    // Stored without an added slash; getWritablePath appends it. The directory is not created
    // until then.
    s_writableDirectory = directory.empty() ? std::string() : absolutePath(directory);
}

CCFileUtilsLinux::CCFileUtilsLinux()
{
}

CCFileUtilsLinux::~CCFileUtilsLinux()
{
}

std::string CCFileUtilsLinux::getWritablePath()
{
    std::string directory = s_writableDirectory.empty() ? defaultWritableDirectory() : s_writableDirectory;
    std::error_code ignored;
    // A failure to create the directory is not reported: the path is returned all the same, so
    // callers learn of it only when they use the path.
    std::filesystem::create_directories(directory, ignored);
    return withTrailingSlash(directory);
}

bool CCFileUtilsLinux::isFileExist(const std::string& strFilePath)
{
    if (strFilePath.empty())
    {
        return false;
    }
    // Relative names are tried directly below the resource root.
    return pathExists(isAbsolutePath(strFilePath) ? strFilePath : getResourceRoot() + strFilePath);
}

std::string CCFileUtilsLinux::getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                                 const std::string& strFilename)
{
    // The parts are joined without a separator, so strDirectory has to end in "/": "fonts/" and
    // "a.ttf" give "fonts/a.ttf" below the root. An empty result means that the file was not
    // found.
    std::string directory = isAbsolutePath(strDirectory) ? strDirectory : getResourceRoot() + strDirectory;
    std::string candidate = directory + strFilename;
    return pathExists(candidate) ? candidate : std::string();
}

CCDictionary* CCFileUtilsLinux::createCCDictionaryWithContentsOfFile(const std::string& filename)
{
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = loadPlistRoot(&doc, fullPathForFilename(filename.c_str()));
    // The root must be a <dict> for the cast below to hold. The caller receives the one reference
    // made at creation and has to release it.
    if (!root || !isNamed(root, "dict"))
    {
        return nullptr;
    }
    return static_cast<CCDictionary*>(createCCObjectFromPlistValue(root));
}

CCArray* CCFileUtilsLinux::createCCArrayWithContentsOfFile(const std::string& filename)
{
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = loadPlistRoot(&doc, fullPathForFilename(filename.c_str()));
    if (root && isNamed(root, "array"))
    {
        return static_cast<CCArray*>(createCCObjectFromPlistValue(root));
    }
    // A missing, malformed or non-array file gives an empty array where the dictionary loader
    // gives null. Here too the caller owns the reference.
    CCArray* empty = new CCArray();
    empty->init();
    return empty;
}

bool CCFileUtilsLinux::writeToFile(CCDictionary* dict, const std::string& fullPath)
{
    if (!dict || !ScriptFileAccess::mayWrite(fullPath))
    {
        return false;
    }
    // Keys and strings arrive escaped (CCXmlText), so the document leaves them as they are.
    tinyxml2::XMLDocument doc(false);
    doc.InsertEndChild(doc.NewDeclaration(kPlistDeclaration));
    doc.InsertEndChild(doc.NewUnknown(kPlistDoctype));
    tinyxml2::XMLElement* plist = doc.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    doc.InsertEndChild(plist);
    // A dictionary always yields an element, so this is not null; values it cannot carry are left
    // out of it without making the write fail.
    plist->InsertEndChild(createPlistValue(dict, &doc));

    // Printing to memory first gives the writer the complete text in one call.
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return CCAtomicFileWriter::write(fullPath, printer.CStr(), kPlistFileMode);
}

NS_CC_END
