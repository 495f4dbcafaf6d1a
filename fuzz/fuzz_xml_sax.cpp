// XML from resource files and the settings files in the writable directory: the SAX
// front end with a delegator that reads everything it is given, the settings store, and
// the legacy settings file that is migrated key by key. The first byte picks the reader.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzResourceRoot.h"
#include "platform/CCFileUtils.h"
#include "platform/CCSAXParser.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;

namespace {

// Touches every byte it is handed, so a string that outlives its call or runs past its
// length shows up under the address sanitizer.
class ReadingDelegator : public CCSAXDelegator
{
public:
    void startElement(void*, const char* name, const char** atts) override
    {
        m_total += std::strlen(name);
        for (int i = 0; atts && atts[i]; ++i)
        {
            m_total += std::strlen(atts[i]);
        }
    }
    void endElement(void*, const char* name) override
    {
        m_total += std::strlen(name);
    }
    void textHandler(void*, const char* s, int len) override
    {
        for (int i = 0; i < len; ++i)
        {
            m_total += static_cast<unsigned char>(s[i]);
        }
    }

private:
    size_t m_total = 0;
};

void parseWithSax(const uint8_t* data, size_t size)
{
    ReadingDelegator delegator;
    CCSAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&delegator);
    parser.parse(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
}

void readEveryType(CCUserDefault* defaults)
{
    defaults->getBoolForKey("flag");
    defaults->getIntegerForKey("count");
    defaults->getFloatForKey("ratio");
    defaults->getDoubleForKey("precise");
    defaults->getStringForKey("name");
}

void loadSettings(const uint8_t* data, size_t size)
{
    std::remove(fuzzkit::resourcePath("UserDefault.xml").c_str());
    fuzzkit::writeResource(CCUserDefaultStore::kFileName, data, size);
    CCUserDefaultStore::purgeSharedStore();
    CCUserDefault::purgeSharedUserDefault();
    readEveryType(CCUserDefault::sharedUserDefault());
    CCUserDefaultStore::purgeSharedStore();
    CCUserDefault::purgeSharedUserDefault();
}

void migrateLegacy(const uint8_t* data, size_t size)
{
    std::remove(fuzzkit::resourcePath(CCUserDefaultStore::kFileName).c_str());
    fuzzkit::writeResource("UserDefault.xml", data, size);
    CCUserDefaultStore::purgeSharedStore();
    CCUserDefault::purgeSharedUserDefault();
    readEveryType(CCUserDefault::sharedUserDefault());
    CCUserDefaultStore::purgeSharedStore();
    CCUserDefault::purgeSharedUserDefault();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    uint8_t mode = data[0] % 3;
    data++;
    size--;
    if (mode == 0)
    {
        parseWithSax(data, size);
    }
    else if (mode == 1)
    {
        loadSettings(data, size);
    }
    else
    {
        migrateLegacy(data, size);
    }
    return 0;
}
