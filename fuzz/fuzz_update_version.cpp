// The body of the resource server's version file, whatever its bytes, is the version: the
// update records it as installed and compares the next start's body with what it reads
// back, so the record must give back exactly the body it was given, or every start would
// download and unpack the same package again. A body the record could not hold is refused
// by the version check itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Common/ResourceManager.h"
#include "FuzzLog.h"
#include "FuzzResourceRoot.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;

namespace {

void forgetRecords()
{
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefaultStore::purgeSharedStore();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_update_version");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    if (!ResourceManager::isRecordableVersion(body))
    {
        return 0;
    }
    const char* key = ResourceManager::currentVersionKey(ResourceManager::kResourceTypeConfig);
    CCUserDefault::sharedUserDefault()->setStringForKey(key, body);
    CCUserDefault::sharedUserDefault()->flush();
    forgetRecords();
    const std::string recorded = CCUserDefault::sharedUserDefault()->getStringForKey(key);
    forgetRecords();
    std::remove(fuzzkit::resourcePath(CCUserDefaultStore::kFileName).c_str());
    if (recorded != body)
    {
        std::abort();
    }
    return 0;
}
