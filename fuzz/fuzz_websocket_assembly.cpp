// Pieces of push-channel messages as a server may send them: fragments and transport
// chunks with any first, final and binary flags, against a small size limit. A message is
// delivered exactly when its pieces since the first stayed within the limit, and then it
// holds those pieces in order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "network/WsMessageAssembler.h"

namespace {

const uint8_t kFirst = 1;
const uint8_t kFinal = 2;
const uint8_t kBinary = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::FuzzInput in(data, size);
    const size_t limit = in.byte();
    engine2d::extension::WsMessageAssembler assembler(limit);
    std::string expected;
    bool dropped = false;
    bool binary = false;
    while (in.more())
    {
        const uint8_t flags = in.byte();
        const std::string piece = in.bytes(in.byte());
        if (flags & kFirst)
        {
            expected.clear();
            dropped = false;
            binary = (flags & kBinary) != 0;
        }
        if (!dropped && expected.size() + piece.size() > limit)
        {
            dropped = true;
            expected.clear();
        }
        if (!dropped)
        {
            expected += piece;
        }
        const bool complete = assembler.append(piece.data(), piece.size(), flags & kFirst, flags & kFinal, flags & kBinary);
        const std::string message(assembler.message().begin(), assembler.message().end());
        if (complete != ((flags & kFinal) && !dropped) || (complete && (message != expected || assembler.isBinary() != binary))
            || message.size() > limit)
        {
            std::abort();
        }
        if (flags & kFinal)
        {
            dropped = false;
        }
    }
    return 0;
}
