/*
 * Serves typed settings from CCUserDefaultStore while emptying an older XML file key by key. A
 * getter looks in the XML file first; a value found there is stored through the matching setter,
 * flushed and returned, and otherwise the store answers. A setter takes the key's element out of
 * the XML file and writes the value to the store. sharedUserDefault() computes the XML path that
 * these lookups read, so it has to run before them. While the XML file exists, each lookup of a
 * key parses it in full.
 */
#include "support/user_default/CCUserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <tinyxml2.h>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCAtomicFileWriter.h"
#include "platform/linux/CCUserDefaultStore.h"

NS_CC_BEGIN

namespace {

const char kLegacyFileName[] = "UserDefault.xml";
// Read and write for the file's owner alone, passed along whenever the shortened document is
// written back.
const mode_t kLegacyFileMode = 0600;

// The legacy document and, when the key is in it, the key's element. The document is
// freed with the lookup, whatever path the caller takes.
struct LegacyLookup
{
    std::unique_ptr<tinyxml2::XMLDocument> document;
    tinyxml2::XMLElement* node = nullptr;
};

LegacyLookup getXMLNodeForKey(const char* pKey)
{
    LegacyLookup found;
    if (!pKey || !CCUserDefault::isXMLFileExist())
    {
        return found;
    }
    // Entities such as &amp; are decoded, and runs of spaces inside a value are kept rather than
    // collapsed, so strings come back as they were written.
    found.document.reset(new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE));
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(
        CCFileUtils::sharedFileUtils()->getFileData(CCUserDefault::legacyFilePath().c_str(), "rb", &size));
    if (!data)
    {
        CCLog("can not read xml file");
        return found;
    }
    found.document->Parse(reinterpret_cast<const char*>(data.get()), size);
    tinyxml2::XMLElement* root = found.document->RootElement();
    if (!root)
    {
        CCLog("read root node error");
        return found;
    }
    if (!root->FirstChildElement())
    {
        // No elements are left, so the file has served its purpose. Taking out the last key leaves
        // an empty root behind; the next lookup deletes the file here, and later ones stop at
        // isXMLFileExist().
        std::remove(CCUserDefault::legacyFilePath().c_str());
        return found;
    }
    for (tinyxml2::XMLElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (std::string(child->Value()) == pKey)
        {
            found.node = child;
            break;
        }
    }
    return found;
}

void deleteNode(LegacyLookup* found)
{
    if (!found->node)
    {
        return;
    }
    found->document->DeleteNode(found->node);
    // DeleteNode() has freed the element, so the pointer must not survive it. The file is then
    // rewritten from the document in memory.
    found->node = nullptr;
    tinyxml2::XMLPrinter printer;
    found->document->Print(&printer);
    if (!CCAtomicFileWriter::write(CCUserDefault::legacyFilePath(), printer.CStr(), kLegacyFileMode))
    {
        CCLog("engine2d: CCUserDefault: cannot save %s", CCUserDefault::legacyFilePath().c_str());
    }
}

void deleteNodeByKey(const char* pKey)
{
    LegacyLookup found = getXMLNodeForKey(pKey);
    deleteNode(&found);
}

// The match is exact: "TRUE" or "1" reads as false.
bool legacyTextIsTrue(const std::string& text)
{
    return text == "true";
}

// Moves the key's value from the legacy file into the store: converts the element's
// text, stores and flushes it, then removes the element. An element without text is
// removed too, but leaves the answer to the store. True when a value was moved.
template <typename T, typename Convert, typename StoreAndFlush>
bool migrateLegacyValue(const char* pKey, Convert convert, StoreAndFlush storeAndFlush, T* value)
{
    LegacyLookup found = getXMLNodeForKey(pKey);
    bool hasText = found.node && found.node->FirstChild();
    if (hasText)
    {
        *value = convert(std::string(found.node->FirstChild()->Value()));
        // The setter called in here parses the file again and removes the element from that second
        // document. The one in `found` is a separate copy, so its node is still valid below.
        storeAndFlush(*value);
    }
    // For an element without text no setter has run, so this call is what takes it out of the
    // file. Without a node it does nothing.
    deleteNode(&found);
    return hasText;
}

// atoi() stops at the first character that cannot belong to the number: "12abc" gives 12, and text
// that does not start with a number gives 0.
int legacyInteger(const std::string& text)
{
    return std::atoi(text.c_str());
}

float legacyFloat(const std::string& text)
{
    return static_cast<float>(std::atof(text.c_str()));
}

double legacyDouble(const std::string& text)
{
    return std::atof(text.c_str());
}

std::string legacyString(const std::string& text)
{
    return text;
}

// The set is built on the first call, so keys can be registered even while other static objects
// are still being initialised.
std::set<std::string>& keysKeptFromScripts()
{
    static std::set<std::string> s_keys;
    return s_keys;
}

} // namespace

CCUserDefault* CCUserDefault::m_spUserDefault = nullptr;
std::string CCUserDefault::m_sFilePath;
bool CCUserDefault::m_sbIsFilePathInitialized = false;

CCUserDefault::CCUserDefault()
{
}

CCUserDefault::~CCUserDefault()
{
}

CCUserDefault* CCUserDefault::sharedUserDefault()
{
    initXMLFilePath();
    if (!m_spUserDefault)
    {
        m_spUserDefault = new CCUserDefault();
    }
    return m_spUserDefault;
}

void CCUserDefault::purgeSharedUserDefault()
{
    CC_SAFE_DELETE(m_spUserDefault);
    // Clearing the flag makes the next sharedUserDefault() ask for the writable path again; until
    // then m_sFilePath keeps its old text.
    m_sbIsFilePathInitialized = false;
}

// Runs on each sharedUserDefault() call, but the flag limits the path computation to the first one
// after start or purge.
void CCUserDefault::initXMLFilePath()
{
    if (!m_sbIsFilePathInitialized)
    {
        m_sFilePath = CCFileUtils::sharedFileUtils()->getWritablePath() + kLegacyFileName;
        m_sbIsFilePathInitialized = true;
    }
}

const std::string& CCUserDefault::legacyFilePath()
{
    return m_sFilePath;
}

const std::string& CCUserDefault::getXMLFilePath()
{
    return CCUserDefaultStore::sharedStore()->getFilePath();
}

// pKey must not be null, because it is turned into a std::string. Registering the same key twice
// has no further effect.
void CCUserDefault::keepFromScripts(const char* pKey)
{
    keysKeptFromScripts().insert(pKey);
}

bool CCUserDefault::isKeptFromScripts(const char* pKey)
{
    return pKey && keysKeptFromScripts().count(pKey) != 0;
}

// Tests by opening for reading, so a file that exists but cannot be read counts as absent too.
bool CCUserDefault::isXMLFileExist()
{
    FILE* fp = std::fopen(m_sFilePath.c_str(), "r");
    if (!fp)
    {
        return false;
    }
    std::fclose(fp);
    return true;
}

bool CCUserDefault::getBoolForKey(const char* pKey)
{
    return getBoolForKey(pKey, false);
}

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue)
{
    if (!pKey)
    {
        return defaultValue;
    }
    bool value{};
    auto storeAndFlush = [this, pKey](bool v) {
        setBoolForKey(pKey, v);
        flush();
    };
    // A legacy value takes precedence over the store. Setters remove the legacy element, so one
    // that is still there has not been replaced by a newer value.
    if (migrateLegacyValue(pKey, legacyTextIsTrue, storeAndFlush, &value))
    {
        return value;
    }
    return CCUserDefaultStore::sharedStore()->getBool(pKey, defaultValue);
}

int CCUserDefault::getIntegerForKey(const char* pKey)
{
    return getIntegerForKey(pKey, 0);
}

// With <lives>3</lives> in the legacy file, the first call for "lives" stores 3, flushes and
// returns it. The next call finds no element and gets 3 from the store, whatever the default.
int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue)
{
    if (!pKey)
    {
        return defaultValue;
    }
    int value{};
    auto storeAndFlush = [this, pKey](int v) {
        setIntegerForKey(pKey, v);
        flush();
    };
    if (migrateLegacyValue(pKey, legacyInteger, storeAndFlush, &value))
    {
        return value;
    }
    return CCUserDefaultStore::sharedStore()->getInteger(pKey, defaultValue);
}

float CCUserDefault::getFloatForKey(const char* pKey)
{
    return getFloatForKey(pKey, 0.0f);
}

// The default is used only for a null key or as the store's fallback; it is not written back.
float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue)
{
    if (!pKey)
    {
        return defaultValue;
    }
    float value{};
    auto storeAndFlush = [this, pKey](float v) {
        setFloatForKey(pKey, v);
        flush();
    };
    if (migrateLegacyValue(pKey, legacyFloat, storeAndFlush, &value))
    {
        return value;
    }
    return CCUserDefaultStore::sharedStore()->getFloat(pKey, defaultValue);
}

double CCUserDefault::getDoubleForKey(const char* pKey)
{
    return getDoubleForKey(pKey, 0.0);
}

double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue)
{
    if (!pKey)
    {
        return defaultValue;
    }
    double value{};
    // Goes through the public setter, so a migrated value follows the same path as one set by the
    // game, with a flush added.
    auto storeAndFlush = [this, pKey](double v) {
        setDoubleForKey(pKey, v);
        flush();
    };
    if (migrateLegacyValue(pKey, legacyDouble, storeAndFlush, &value))
    {
        return value;
    }
    return CCUserDefaultStore::sharedStore()->getDouble(pKey, defaultValue);
}

std::string CCUserDefault::getStringForKey(const char* pKey)
{
    return getStringForKey(pKey, std::string());
}

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue)
{
    if (!pKey)
    {
        return defaultValue;
    }
    std::string value{};
    auto storeAndFlush = [this, pKey](const std::string& v) {
        setStringForKey(pKey, v);
        flush();
    };
    // An element without text does not yield an empty string here: migration reports false and the
    // store or the default decides.
    if (migrateLegacyValue(pKey, legacyString, storeAndFlush, &value))
    {
        return value;
    }
    return CCUserDefaultStore::sharedStore()->getString(pKey, defaultValue);
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value)
{
    if (!pKey)
    {
        return;
    }
    // The legacy element has to go, or the next getter would find it and put the old value over
    // the new one.
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setBool(pKey, value);
}

void CCUserDefault::setIntegerForKey(const char* pKey, int value)
{
    if (!pKey)
    {
        return;
    }
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setInteger(pKey, value);
}

void CCUserDefault::setFloatForKey(const char* pKey, float value)
{
    if (!pKey)
    {
        return;
    }
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setFloat(pKey, value);
}

void CCUserDefault::setDoubleForKey(const char* pKey, double value)
{
    if (!pKey)
    {
        return;
    }
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setDouble(pKey, value);
}

// As in the other setters, a null key is ignored without a log message, and the value waits in the
// store for a flush.
void CCUserDefault::setStringForKey(const char* pKey, const std::string& value)
{
    if (!pKey)
    {
        return;
    }
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setString(pKey, value);
}

// The setters do not call this themselves; a getter does so only when it has just migrated a
// value.
bool CCUserDefault::flush()
{
    return CCUserDefaultStore::sharedStore()->flush();
}

NS_CC_END
