// The design tables, which can arrive with a hot update: the first byte picks one of the
// twelve binary tables or the eight XML tables, the rest is the file. Every table is then
// loaded (the others missing) and every lookup is asked about the rows it holds.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <sys/stat.h>

#include "FuzzLog.h"
#include "DesignTableInput.h"
#include "FuzzResourceRoot.h"
#include "platform/CCCommon.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_design_tables");
    mkdir(fuzzkit::resourcePath("res").c_str(), 0700);
    mkdir(fuzzkit::resourcePath("res/xml").c_str(), 0700);
    fuzzkit::silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* file = designfuzz::tableFileOf(data, size);
    if (!file)
    {
        return 0;
    }
    fuzzkit::writeResource(file, data + 1, size - 1);
    designfuzz::walkDesignTables();
    // The next input starts from missing tables again.
    std::remove(fuzzkit::resourcePath(file).c_str());
    return 0;
}
