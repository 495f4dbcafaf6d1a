// Armature export files in the XML encoding: the reader decodes whatever text it is
// handed and registers the records; emptying the registry afterwards frees them all.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLog.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/Armature/utils/CCDataReaderHelper.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCDataReaderHelper::addDataFromCache(std::string(reinterpret_cast<const char*>(data), size));
    CCArmatureDataManager::sharedArmatureDataManager()->removeAll();
    return 0;
}
