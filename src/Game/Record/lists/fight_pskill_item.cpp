#include "Game/Record/lists/fight_pskill_item.h"

#include <cstring>

namespace {

bool continuesCharacter(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

void fight_pskill_item::setName(const std::string& text)
{
    size_t length = text.size() < kNameSize - 1 ? text.size() : kNameSize - 1;
    // A cut inside a character would leave half of it for the label to draw.
    while (length > 0 && length < text.size() && continuesCharacter(static_cast<unsigned char>(text[length])))
    {
        --length;
    }
    std::memcpy(name, text.data(), length);
    name[length] = '\0';
}
