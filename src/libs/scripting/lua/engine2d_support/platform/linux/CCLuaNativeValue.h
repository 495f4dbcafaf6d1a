#ifndef ENGINE2D_LUA_CCLUANATIVEVALUE_H
#define ENGINE2D_LUA_CCLUANATIVEVALUE_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// A value crossing the native-call bridge: what scripts hand to a native class method and
// what the method gives back. Numbers keep the kind they were made with (a boolean, an int
// or a float), which decides the Lua value they come back as.
class CCLuaNativeValue
{
public:
    enum Type
    {
        kNull,
        kBoolean,
        kInt,
        kFloat,
        kString,
        kDictionary,
        kArray,
    };
    using Dictionary = std::map<std::string, CCLuaNativeValue>;
    using Array = std::vector<CCLuaNativeValue>;

    // The null value.
    CCLuaNativeValue();

    static CCLuaNativeValue booleanValue(bool value);
    static CCLuaNativeValue intValue(int value);
    static CCLuaNativeValue floatValue(float value);
    static CCLuaNativeValue stringValue(const std::string& value);
    static CCLuaNativeValue dictionaryValue(const Dictionary& value);
    static CCLuaNativeValue arrayValue(const Array& value);

    Type getType() const { return m_type; }

    // Numbers and booleans read as one another (true for any non-zero number); other kinds
    // read as false or 0.
    bool toBoolean() const;
    int toInt() const;
    float toFloat() const;
    // The text of a string; empty for other kinds.
    const std::string& toString() const;
    // The entries of a dictionary or the elements of an array; empty for other kinds.
    const Dictionary& toDictionary() const;
    const Array& toArray() const;

    // Text for display: numbers as written, a string as itself, "(a, b)" for an array,
    // "{key = value; }" for a dictionary and "<null>" for null.
    std::string description() const;

private:
    Type m_type;
    double m_number;
    std::string m_string;
    std::shared_ptr<const Dictionary> m_dictionary;
    std::shared_ptr<const Array> m_array;
};

NS_CC_END

#endif
