/*
 * Defines a tagged value that holds a number, boolean, string, engine object, or a dictionary or
 * array of further values, so data can nest. A static factory makes the value, and getType() tells
 * which getter carries its payload. Strings and containers come back by reference, so they are not
 * copied on reading.
 */
#ifndef ENGINE2D_LUA_CCLUAVALUE_H
#define ENGINE2D_LUA_CCLUAVALUE_H

#include <list>
#include <map>
#include <memory>
#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCLuaValue;

// Visited in ascending key order.
typedef std::map<std::string, CCLuaValue> CCLuaValueDict;
typedef std::list<CCLuaValue> CCLuaValueArray;

enum CCLuaValueType {
    CCLuaValueTypeInt = 0,
    CCLuaValueTypeFloat = 1,
    CCLuaValueTypeBoolean = 2,
    CCLuaValueTypeString = 3,
    CCLuaValueTypeDict = 4,
    CCLuaValueTypeArray = 5,
    CCLuaValueTypeCCObject = 6,
};

// A native value on its way to a script. Values never change after they are made, so
// copies share their nested dictionary or array; an object value keeps its object retained.
class CCLuaValue
{
public:
    static CCLuaValue intValue(int intValue);
    static CCLuaValue floatValue(float floatValue);
    static CCLuaValue booleanValue(bool booleanValue);
    static CCLuaValue stringValue(const std::string& stringValue);
    static CCLuaValue dictValue(const CCLuaValueDict& dictValue);
    static CCLuaValue arrayValue(const CCLuaValueArray& arrayValue);
    static CCLuaValue ccobjectValue(CCObject* ccobjectValue, const char* objectTypename);

    CCLuaValue();
    CCLuaValue(const CCLuaValue& rhs);
    CCLuaValue& operator=(const CCLuaValue& rhs);
    ~CCLuaValue();

    CCLuaValueType getType() const { return m_type; }
    const std::string& getObjectTypename() const { return m_objectTypename; }

    // No getter checks the type: a value made by floatValue(2.5f) gives 0 from intValue(), the
    // default left by the constructor.
    int intValue() const { return m_int; }
    float floatValue() const { return m_float; }
    bool booleanValue() const { return m_boolean; }
    const std::string& stringValue() const { return m_string; }
    // For a dictionary value, the reference stays valid only while some value still shares the
    // container.
    const CCLuaValueDict& dictValue() const;
    const CCLuaValueArray& arrayValue() const;
    CCObject* ccobjectValue() const { return m_object; }

private:
    CCLuaValueType m_type;
    int m_int;
    float m_float;
    bool m_boolean;
    std::string m_string;
    std::shared_ptr<const CCLuaValueDict> m_dict;
    std::shared_ptr<const CCLuaValueArray> m_array;
    // Null for other types, and also for an object value made from a null pointer.
    CCObject* m_object;
    std::string m_objectTypename;
};

NS_CC_END

#endif
