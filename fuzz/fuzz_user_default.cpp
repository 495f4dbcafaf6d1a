// Settings files in the writable directory: the store's property list and the legacy XML
// file the user defaults empty into the store. The first byte picks the file; the rest is
// its text. Every key the seeds use is read as every type, then the store is written and
// read back.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzResourceRoot.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;

namespace {

const char kLegacyFileName[] = "UserDefault.xml";
const char* const kKeys[] = {"flag", "count", "ratio", "name", "value"};

void readEveryType(CCUserDefault* defaults)
{
    for (const char* key : kKeys)
    {
        defaults->getBoolForKey(key);
        defaults->getIntegerForKey(key);
        defaults->getFloatForKey(key);
        defaults->getDoubleForKey(key);
        defaults->getStringForKey(key);
    }
}

void forgetEverything()
{
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefaultStore::purgeSharedStore();
    std::remove(fuzzkit::resourcePath(CCUserDefaultStore::kFileName).c_str());
    std::remove(fuzzkit::resourcePath(kLegacyFileName).c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_user_default");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const char* fileName = data[0] % 2 == 0 ? CCUserDefaultStore::kFileName : kLegacyFileName;
    fuzzkit::writeResource(fileName, data + 1, size - 1);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    readEveryType(defaults);
    defaults->flush();
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefaultStore::purgeSharedStore();
    readEveryType(CCUserDefault::sharedUserDefault());
    forgetEverything();
    return 0;
}
