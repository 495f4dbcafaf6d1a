/*
 * Keeps one root path for the process, ending in a slash so names can simply be appended. It is
 * empty until useTemporaryResourceRoot has run, so that call comes first.
 */
#include "FuzzResourceRoot.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/linux/CCFileUtilsLinux.h"

namespace fuzzkit {

namespace {

std::string s_root;

} // namespace

void useTemporaryResourceRoot(const char* prefix)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "_XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real directory name.
    if (!mkdtemp(&pattern[0]))
    {
        std::abort();
    }
    s_root = pattern + "/";
    engine2d::CCFileUtilsLinux::setResourceRoot(s_root);
    engine2d::CCFileUtilsLinux::setWritableDirectory(s_root);
}

std::string resourcePath(const std::string& name)
{
    return s_root + name;
}

void writeResource(const std::string& name, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(resourcePath(name).c_str(), "wb");
    if (!file)
    {
        std::abort();
    }
    // An empty input still leaves an empty file.
    if (size > 0)
    {
        std::fwrite(data, 1, size, file);
    }
    std::fclose(file);
}

} // namespace fuzzkit
