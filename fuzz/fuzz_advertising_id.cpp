// The advertising identifier's file in the writable directory, whatever it holds: the
// identifier given is always a UUID, the kept one when the file's first line is one, and
// the same on the next request.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/AdvertisingIdentifier.h"
#include "FuzzLog.h"
#include "FuzzResourceRoot.h"

namespace {

const size_t kUUIDLength = 36;

bool isUUID(const std::string& text)
{
    if (text.size() != kUUIDLength)
    {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = std::string("0123456789ABCDEFabcdef").find(text[i]) != std::string::npos;
        if (dash ? text[i] != '-' : !hex)
        {
            return false;
        }
    }
    return true;
}

std::string firstLine(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    return text.substr(0, text.find('\n'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_advertising_id");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource(AdvertisingIdentifier::kFileName, data, size);
    const std::string given = AdvertisingIdentifier::uuidString();
    const std::string kept = firstLine(data, size);
    if (!isUUID(given) || (isUUID(kept) && given != kept) || AdvertisingIdentifier::uuidString() != given)
    {
        std::abort();
    }
    return 0;
}
