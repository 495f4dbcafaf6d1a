// Notice texts: a format from the hot-updatable string table filled with a player name and
// item ids from the server. The input is split at zero bytes into the format, the name and
// the item id texts; the first byte chooses which arguments are numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "Game/SLayer/shared/NoticeText.h"

namespace {

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The cut keeps a prefix of at most the limit and never ends where the rest of the text
// continues a character.
void checkCut(const std::string& text, size_t limit)
{
    std::string cut = text;
    NoticeText::CutAtBoundary(cut, limit);
    if (cut.size() > limit || text.compare(0, cut.size(), cut) != 0)
    {
        __builtin_trap();
    }
    if (!cut.empty() && cut.size() < text.size() && isContinuationByte(text[cut.size()]))
    {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const uint8_t numbers = data[0];
    std::vector<std::string> parts = fuzzkit::splitAtZeros(data + 1, size - 1);
    const std::string format = parts[0];
    std::vector<NoticeArgument> arguments;
    for (size_t i = 1; i < parts.size() && i <= 8; ++i)
    {
        const bool isNumber = (numbers >> (i - 1)) & 1;
        arguments.push_back(NoticeArgument{isNumber, parts[i], NoticeText::ItemId(parts[i])});
    }
    std::string text;
    const bool matched = NoticeText::Format(format, arguments, text);
    if (text.size() > NoticeText::kMaxBytes || (!matched && !text.empty()))
    {
        __builtin_trap();
    }
    checkCut(format, numbers);
    return 0;
}
