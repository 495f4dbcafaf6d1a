// The invitation text: a format from the hot-updatable string table filled with the friend
// count and the level. The first eight bytes are the two numbers, the rest is the format.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Common/InviteText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int numbers[2] = {0, 0};
    const size_t numberBytes = sizeof(numbers) < size ? sizeof(numbers) : size;
    std::memcpy(numbers, data, numberBytes);
    const std::string format(reinterpret_cast<const char*>(data) + numberBytes, size - numberBytes);
    InviteText::compose(format, numbers[0], numbers[1]);
    return 0;
}
