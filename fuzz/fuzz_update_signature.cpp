// Package signatures as a resource server could send them: the first byte gives the
// signature's length, the signature's bytes follow, the rest is the package. Only the one
// package the key's holder signed (the "signed" seed) may ever be accepted.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/PackageSignature.h"
#include "platform/CCCommon.h"

namespace {

const char kPublicKey[] = "fd2565d3ba11aad5923ad3529eb34e2afa76196de853690b5ba31fc5d29859aa";
const char kSignedPackage[] = "a package";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready)
    {
        engine2d::CCLogSetSink([](const char*) {});
        ready = true;
    }
    if (size == 0)
    {
        return 0;
    }
    const size_t signatureLength = data[0] < size - 1 ? data[0] : size - 1;
    const std::string signature(reinterpret_cast<const char*>(data + 1), signatureLength);
    const std::string package(reinterpret_cast<const char*>(data + 1 + signatureLength), size - 1 - signatureLength);
    if (PackageSignature::verify(package, signature, kPublicKey) && package != kSignedPackage)
    {
        std::abort();
    }
    return 0;
}
