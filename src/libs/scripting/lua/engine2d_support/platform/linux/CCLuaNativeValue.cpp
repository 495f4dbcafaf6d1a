/*
 * Stores a bridge value as a kind plus the field that kind uses: one double for booleans, ints and
 * floats, a string, or a shared pointer to a dictionary or array. The factories start from the
 * null value and fill in just their own field, so the readers can fall back to 0 or to an empty
 * constant when asked for another kind.
 */
#include "CCLuaNativeValue.h"

#include <cmath>
#include <limits>
#include <sstream>

NS_CC_BEGIN

namespace {

// The readers return references, so the empty answers must be objects that outlive the call.
const CCLuaNativeValue::Dictionary kNoEntries;
const CCLuaNativeValue::Array kNoElements;
const std::string kNoText;

// Converting a double outside the range of int is undefined in C++, so the limits are tested
// before the cast. For example 3e9 gives 2147483647, -2.7 is cut to -2 and NaN gives 0.
int saturatedInt(double number)
{
    if (std::isnan(number))
    {
        return 0;
    }
    if (number <= static_cast<double>(std::numeric_limits<int>::min()))
    {
        return std::numeric_limits<int>::min();
    }
    if (number >= static_cast<double>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(number);
}

} // namespace

CCLuaNativeValue::CCLuaNativeValue()
    : m_type(kNull)
    , m_number(0)
{
}

CCLuaNativeValue CCLuaNativeValue::booleanValue(bool value)
{
    CCLuaNativeValue result;
    result.m_type = kBoolean;
    result.m_number = value ? 1 : 0;
    return result;
}

CCLuaNativeValue CCLuaNativeValue::intValue(int value)
{
    CCLuaNativeValue result;
    result.m_type = kInt;
    // A double holds an int or a float exactly, so one field serves the three number kinds without
    // loss.
    result.m_number = value;
    return result;
}

CCLuaNativeValue CCLuaNativeValue::floatValue(float value)
{
    CCLuaNativeValue result;
    result.m_type = kFloat;
    result.m_number = value;
    return result;
}

CCLuaNativeValue CCLuaNativeValue::stringValue(const std::string& value)
{
    CCLuaNativeValue result;
    result.m_type = kString;
    result.m_string = value;
    return result;
}

CCLuaNativeValue CCLuaNativeValue::dictionaryValue(const Dictionary& value)
{
    CCLuaNativeValue result;
    result.m_type = kDictionary;
    // The entries are copied once here; copies of the value then share them, which the const
    // element type makes possible without one copy changing another.
    result.m_dictionary = std::make_shared<const Dictionary>(value);
    return result;
}

CCLuaNativeValue CCLuaNativeValue::arrayValue(const Array& value)
{
    CCLuaNativeValue result;
    result.m_type = kArray;
    result.m_array = std::make_shared<const Array>(value);
    return result;
}

bool CCLuaNativeValue::toBoolean() const
{
    return m_number != 0;
}

int CCLuaNativeValue::toInt() const
{
    return saturatedInt(m_number);
}

float CCLuaNativeValue::toFloat() const
{
    return static_cast<float>(m_number);
}

const std::string& CCLuaNativeValue::toString() const
{
    return m_type == kString ? m_string : kNoText;
}

const CCLuaNativeValue::Dictionary& CCLuaNativeValue::toDictionary() const
{
    // Only dictionaryValue sets this pointer, so testing it also tests the kind.
    return m_dictionary ? *m_dictionary : kNoEntries;
}

const CCLuaNativeValue::Array& CCLuaNativeValue::toArray() const
{
    return m_array ? *m_array : kNoElements;
}

// Nested values are described by recursion, and dictionary entries come in key order. With a = 1
// and b an array of "x" and 2 the text is "{a = 1; b = (x, 2); }". A boolean appears as 1 or 0.
std::string CCLuaNativeValue::description() const
{
    std::ostringstream text;
    switch (m_type)
    {
    case kNull: text << "<null>"; break;
    case kBoolean:
    case kInt: text << toInt(); break;
    case kFloat: text << toFloat(); break;
    case kString: text << m_string; break;
    case kDictionary:
        text << "{";
        for (const auto& entry : toDictionary())
        {
            text << entry.first << " = " << entry.second.description() << "; ";
        }
        text << "}";
        break;
    case kArray:
    {
        text << "(";
        // Empty before the first element and a comma from then on, so none trails at the end.
        const char* separator = "";
        for (const CCLuaNativeValue& element : toArray())
        {
            text << separator << element.description();
            separator = ", ";
        }
        text << ")";
        break;
    }
    }
    return text.str();
}

NS_CC_END
