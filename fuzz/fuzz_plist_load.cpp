// Property lists from resource files: dictionaries, arrays and the filename lookup file.
// The first byte picks the loader; the rest is the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;

namespace {

std::string s_root;

void writeFile(const std::string& name, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen((s_root + name).c_str(), "wb");
    if (!file)
    {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/fuzz_plist_XXXXXX";
    s_root = std::string(mkdtemp(pattern)) + "/";
    CCFileUtilsLinux::setResourceRoot(s_root);
    CCFileUtilsLinux::setWritableDirectory(s_root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    uint8_t mode = data[0] % 3;
    writeFile("input.plist", data + 1, size - 1);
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
