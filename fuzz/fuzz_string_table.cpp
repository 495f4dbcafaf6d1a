// The string table file, which can arrive with a hot update: the input is the whole file.
// A table that is refused must leave the table in use as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzLog.h"
#include "Common/StringManager.h"
#include "FuzzResourceRoot.h"
#include "platform/CCCommon.h"

namespace {

const char kTableName[] = "CH_string.res";
const char kKeptKey[] = "fuzz-kept-key";
const char kKeptText[] = "kept";
const char kMissingKey[] = "fuzz-missing-key";

// The table in use before each input: one entry.
void loadKeptTable(StringManager* strings)
{
    const std::string key(kKeptKey);
    const std::string text(kKeptText);
    std::string bytes;
    for (int32_t value : {1, static_cast<int32_t>(key.size())})
    {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
    }
    bytes += key;
    const int32_t textLength = static_cast<int32_t>(text.size());
    bytes.append(reinterpret_cast<const char*>(&textLength), sizeof(textLength));
    bytes += text;
    fuzzkit::writeResource(kTableName, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (strings->Read(kTableName) != 1)
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_string_table");
    fuzzkit::silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The kept table is loaded again only after an input replaced it.
    static bool keptTableInUse = false;
    StringManager* strings = StringManager::GetSingletonPtr();
    if (!keptTableInUse)
    {
        loadKeptTable(strings);
        keptTableInUse = true;
    }
    fuzzkit::writeResource(kTableName, data, size);
    if (strings->Read(kTableName) == 1)
    {
        strings->GetString(kMissingKey);
        strings->GetString("");
        keptTableInUse = false;
    }
    else if (std::strcmp(strings->GetString(kKeptKey), kKeptText) != 0)
    {
        std::abort();
    }
    return 0;
}
