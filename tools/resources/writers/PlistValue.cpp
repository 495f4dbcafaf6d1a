/*
 * Builds property-list trees in memory. Scalars are kept as the text that will be written, whereas
 * arrays and dictionaries leave that text empty and fill their own list through push() or set(),
 * which throw on the wrong kind.
 */
#include "PlistValue.h"

#include <cstdio>
#include <stdexcept>

namespace resgen {

PlistValue::PlistValue(Kind kind, const std::string& scalar)
    : m_kind(kind)
    , m_scalar(scalar)
{
}

PlistValue PlistValue::string(const std::string& text)
{
    return PlistValue(String, text);
}

PlistValue PlistValue::integer(long long value)
{
    return PlistValue(Integer, std::to_string(value));
}

PlistValue PlistValue::real(double value)
{
    char text[32];
    // Nine significant digits: 0.1 gives "0.1" and 2.0 gives "2"; the longest result still fits
    // the 32 characters.
    std::snprintf(text, sizeof(text), "%.9g", value);
    return PlistValue(Real, text);
}

PlistValue PlistValue::boolean(bool value)
{
    return PlistValue(Boolean, value ? "true" : "false");
}

PlistValue PlistValue::array()
{
    return PlistValue(Array, std::string());
}

PlistValue PlistValue::dictionary()
{
    return PlistValue(Dictionary, std::string());
}

PlistValue& PlistValue::set(const std::string& key, const PlistValue& value)
{
    if (m_kind != Dictionary)
    {
        throw std::logic_error("only a dictionary has keys");
    }
    for (auto& entry : m_entries)
    {
        if (entry.first == key)
        {
            // The key keeps its first position; only the value changes.
            entry.second = value;
            return *this;
        }
    }
    m_entries.emplace_back(key, value);
    return *this;
}

PlistValue& PlistValue::push(const PlistValue& value)
{
    if (m_kind != Array)
    {
        throw std::logic_error("only an array has items");
    }
    m_items.push_back(value);
    return *this;
}

} // namespace resgen
