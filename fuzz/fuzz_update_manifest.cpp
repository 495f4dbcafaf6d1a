// Update manifests as a resource server could send them (the signature is checked first, but
// whoever holds the key may still publish a damaged one). A manifest that is read gives back
// exactly its lines, and versions are ordered consistently: the two first lines of any input,
// when both are versions, compare the same either way round, and one is newer than the other
// only when it follows it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Common/UpdateManifest.h"
#include "FuzzLog.h"

namespace {

std::string hexOf(const std::string& bytes)
{
    std::string hex;
    char digits[3];
    for (unsigned char byte : bytes)
    {
        std::snprintf(digits, sizeof(digits), "%02x", byte);
        hex += digits;
    }
    return hex;
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
    {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

void checkManifest(const std::string& text)
{
    UpdateManifest manifest;
    if (!manifest.parse(text))
    {
        return;
    }
    const std::string lines = "version " + manifest.version() + "\nsha256 " + hexOf(manifest.digest()) + "\n";
    if (lines != lowerCase(text))
    {
        std::abort();
    }
    if (!UpdateManifest::isVersion(manifest.version()) || UpdateManifest::isNewer(manifest.version(), manifest.version()))
    {
        std::abort();
    }
}

void checkOrder(const std::string& text)
{
    const size_t end = text.find('\n');
    if (end == std::string::npos)
    {
        return;
    }
    const std::string first = text.substr(0, end);
    const std::string second = text.substr(end + 1, text.find('\n', end + 1) - end - 1);
    if (!UpdateManifest::isVersion(first) || !UpdateManifest::isVersion(second))
    {
        return;
    }
    const int order = UpdateManifest::compareVersions(first, second);
    if (order != -UpdateManifest::compareVersions(second, first) || order < -1 || order > 1
        || UpdateManifest::isNewer(first, second) != (order > 0) || UpdateManifest::compareVersions(first, first) != 0)
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkManifest(text);
    checkOrder(text);
    return 0;
}
