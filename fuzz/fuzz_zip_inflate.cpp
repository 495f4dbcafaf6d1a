// Compressed bytes from resource files and update packages: zlib and gzip streams in
// memory and on disk, CCZ containers (plain and scrambled) and zip archives. The first
// byte picks the entry point; the rest is the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzResourceRoot.h"
#include "CCConfiguration.h"
#include "platform/CCFileUtils.h"
#include "support/zip_support/ZipUtils.h"

using namespace engine2d;

namespace {

// The same key text serves every run, so a scrambled container in the seeds can be made to match
// it.
const char kTestKeySettings[] =
    "<plist><dict><key>engine2d.ccz.encryption_key</key>"
    "<string>0123456789abcdef0123456789abcdef</string></dict></plist>";
const unsigned int kSmallHint = 16;

// Purging first drops the key a previous input may have loaded; otherwise an input meant to run
// without a key would depend on the inputs before it.
void useKey(bool withKey)
{
    CCConfiguration::purgeConfiguration();
    if (withKey)
    {
        CCConfiguration::sharedConfiguration()->loadConfigFile("key.plist");
    }
}

// Odd modes pass the size hint, so any output over 16 bytes exceeds it. If nothing is allocated,
// out stays null and free does nothing.
void inflateMemory(const uint8_t* data, size_t size, uint8_t mode)
{
    unsigned char* out = nullptr;
    unsigned char* in = const_cast<unsigned char*>(data);
    unsigned int length = static_cast<unsigned int>(size);
    if (mode & 1)
    {
        ZipUtils::ccInflateMemoryWithHint(in, length, &out, kSmallHint);
    }
    else
    {
        ZipUtils::ccInflateMemory(in, length, &out);
    }
    std::free(out);
}

// Mode 2 reads a gzip file, 3 a CCZ container without the key and 4 one with it.
void inflateFile(const uint8_t* data, size_t size, uint8_t mode)
{
    fuzzkit::writeResource("input.bin", data, size);
    unsigned char* out = nullptr;
    if (mode == 2)
    {
        ZipUtils::ccInflateGZipFile(fuzzkit::resourcePath("input.bin").c_str(), &out);
    }
    else
    {
        useKey(mode == 4);
        ZipUtils::ccInflateCCZFile("input.bin", &out);
    }
    std::free(out);
}

void readFromZip(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource("input.zip", data, size);
    unsigned long length = 0;
    unsigned char* out = CCFileUtils::sharedFileUtils()->getFileDataFromZip(
        fuzzkit::resourcePath("input.zip").c_str(), "a.txt", &length);
    // This buffer is released with delete[], unlike the inflated ones above, which go to free.
    delete[] out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_zip");
    const uint8_t* key = reinterpret_cast<const uint8_t*>(kTestKeySettings);
    // The size leaves out the literal's terminating zero, so the file holds only the XML text.
    fuzzkit::writeResource("key.plist", key, sizeof(kTestKeySettings) - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    // A first byte of 10 gives 10 % 6 = 4, a CCZ container read with the key. What follows that
    // byte may be empty.
    uint8_t mode = data[0] % 6;
    data++;
    size--;
    if (mode < 2)
    {
        inflateMemory(data, size, mode);
    }
    else if (mode < 5)
    {
        inflateFile(data, size, mode);
    }
    else
    {
        readFromZip(data, size);
    }
    return 0;
}
