#include "support/user_default/CCUserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <tinyxml2.h>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCAtomicFileWriter.h"
#include "platform/linux/CCUserDefaultStore.h"

NS_CC_BEGIN

namespace {

const char kLegacyFileName[] = "UserDefault.xml";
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
    found.document.reset(new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE));
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(
        CCFileUtils::sharedFileUtils()->getFileData(CCUserDefault::getXMLFilePath().c_str(), "rb", &size));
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
        std::remove(CCUserDefault::getXMLFilePath().c_str());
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
    found->node = nullptr;
    tinyxml2::XMLPrinter printer;
    found->document->Print(&printer);
    if (!CCAtomicFileWriter::write(CCUserDefault::getXMLFilePath(), printer.CStr(), kLegacyFileMode))
    {
        CCLog("engine2d: CCUserDefault: cannot save %s", CCUserDefault::getXMLFilePath().c_str());
    }
}

void deleteNodeByKey(const char* pKey)
{
    LegacyLookup found = getXMLNodeForKey(pKey);
    deleteNode(&found);
}

bool legacyTextIsTrue(const std::string& text)
{
    return text == "true";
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
    m_sbIsFilePathInitialized = false;
}

void CCUserDefault::initXMLFilePath()
{
    if (!m_sbIsFilePathInitialized)
    {
        m_sFilePath = CCFileUtils::sharedFileUtils()->getWritablePath() + kLegacyFileName;
        m_sbIsFilePathInitialized = true;
    }
}

const std::string& CCUserDefault::getXMLFilePath()
{
    return m_sFilePath;
}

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

// Takes the key's text out of the legacy file. An element without text is removed too,
// but leaves the value to the store.
bool CCUserDefault::takeLegacyText(const char* pKey, std::string* text)
{
    LegacyLookup found = getXMLNodeForKey(pKey);
    bool hasText = found.node && found.node->FirstChild();
    if (hasText)
    {
        *text = found.node->FirstChild()->Value();
    }
    deleteNode(&found);
    return hasText;
}

bool CCUserDefault::getBoolForKey(const char* pKey)
{
    return getBoolForKey(pKey, false);
}

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue)
{
    std::string legacy;
    if (takeLegacyText(pKey, &legacy))
    {
        bool value = legacyTextIsTrue(legacy);
        setBoolForKey(pKey, value);
        flush();
        return value;
    }
    return CCUserDefaultStore::sharedStore()->getBool(pKey, defaultValue);
}

int CCUserDefault::getIntegerForKey(const char* pKey)
{
    return getIntegerForKey(pKey, 0);
}

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue)
{
    std::string legacy;
    if (takeLegacyText(pKey, &legacy))
    {
        int value = std::atoi(legacy.c_str());
        setIntegerForKey(pKey, value);
        flush();
        return value;
    }
    return CCUserDefaultStore::sharedStore()->getInteger(pKey, defaultValue);
}

float CCUserDefault::getFloatForKey(const char* pKey)
{
    return getFloatForKey(pKey, 0.0f);
}

float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue)
{
    std::string legacy;
    if (takeLegacyText(pKey, &legacy))
    {
        float value = static_cast<float>(std::atof(legacy.c_str()));
        setFloatForKey(pKey, value);
        flush();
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
    std::string legacy;
    if (takeLegacyText(pKey, &legacy))
    {
        double value = std::atof(legacy.c_str());
        setDoubleForKey(pKey, value);
        flush();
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
    std::string legacy;
    if (takeLegacyText(pKey, &legacy))
    {
        setStringForKey(pKey, legacy);
        flush();
        return legacy;
    }
    return CCUserDefaultStore::sharedStore()->getString(pKey, defaultValue);
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value)
{
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setBool(pKey, value);
}

void CCUserDefault::setIntegerForKey(const char* pKey, int value)
{
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setInteger(pKey, value);
}

void CCUserDefault::setFloatForKey(const char* pKey, float value)
{
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setFloat(pKey, value);
}

void CCUserDefault::setDoubleForKey(const char* pKey, double value)
{
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setDouble(pKey, value);
}

void CCUserDefault::setStringForKey(const char* pKey, const std::string& value)
{
    deleteNodeByKey(pKey);
    CCUserDefaultStore::sharedStore()->setString(pKey, value);
}

bool CCUserDefault::flush()
{
    return CCUserDefaultStore::sharedStore()->flush();
}

NS_CC_END
