/*
 * Replaces the first number mark in a text by plain string search, treating a null text as empty.
 */
#include "Game/SLayer/PanelText.h"

namespace {

const char kNumberMark[] = "%d";

} // namespace

std::string PanelText::withNumber(const char* text, int number)
{
    std::string out(text ? text : "");
    const size_t mark = out.find(kNumberMark);
    if (mark != std::string::npos)
    {
        out.replace(mark, sizeof(kNumberMark) - 1, std::to_string(number));
    }
    return out;
}
