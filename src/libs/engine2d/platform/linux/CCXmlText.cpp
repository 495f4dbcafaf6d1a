/*
 * Escapes text one character at a time: markup characters become entities, and a scan beforehand
 * decides whether white space needs numeric references too.
 */
#include "platform/linux/CCXmlText.h"

#include <algorithm>
#include <cctype>

NS_CC_BEGIN

namespace {

const char kCarriageReturn = '\r';

bool isBlank(char c)
{
    // isspace() is undefined for most negative values, which a plain char can hold.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string characterReference(char c)
{
    return "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
}

} // namespace

std::string CCXmlText::escape(const std::string& text)
{
    const bool blankOnly = !text.empty() && std::all_of(text.begin(), text.end(), isBlank);
    std::string escaped;
    for (char c : text)
    {
        switch (c)
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default:
            // A space and a line feed alone become "&#32;&#10;", while "a b" keeps its space.
            escaped += (blankOnly || c == kCarriageReturn) ? characterReference(c) : std::string(1, c);
            break;
        }
    }
    return escaped;
}

NS_CC_END
