// Property lists from resource files: dictionaries, arrays and the filename lookup file.
// The first byte picks the loader; the rest is the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzResourceRoot.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCFileUtils.h"

using namespace engine2d;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_plist");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    uint8_t mode = data[0] % 3;
    fuzzkit::writeResource("input.plist", data + 1, size - 1);
    CCPoolManager::sharedPoolManager()->push();
    if (mode == 0)
    {
        CCDictionary::createWithContentsOfFile("input.plist");
    }
    else if (mode == 1)
    {
        CCArray::createWithContentsOfFile("input.plist");
    }
    else
    {
        CCFileUtils::sharedFileUtils()->loadFilenameLookupDictionaryFromFile("input.plist");
        CCFileUtils::sharedFileUtils()->fullPathForFilename("a.png");
        CCFileUtils::purgeFileUtils();
    }
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
