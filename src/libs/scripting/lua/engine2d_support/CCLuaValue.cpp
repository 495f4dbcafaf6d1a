/*
 * Builds, copies and destroys the tagged values passed to scripts. Each factory starts from a
 * default value, sets the type tag and fills in what that type needs, so the other fields keep
 * their defaults. Copying shares nested containers by pointer but takes a new retain on a held
 * object, which the destructor gives back.
 */
#include "CCLuaValue.h"

NS_CC_BEGIN

CCLuaValue CCLuaValue::intValue(int intValue)
{
    CCLuaValue value;
    value.m_type = CCLuaValueTypeInt;
    value.m_int = intValue;
    return value;
}

CCLuaValue CCLuaValue::floatValue(float floatValue)
{
    CCLuaValue value;
    value.m_type = CCLuaValueTypeFloat;
    value.m_float = floatValue;
    return value;
}

CCLuaValue CCLuaValue::booleanValue(bool booleanValue)
{
    CCLuaValue value;
    value.m_type = CCLuaValueTypeBoolean;
    value.m_boolean = booleanValue;
    return value;
}

CCLuaValue CCLuaValue::stringValue(const std::string& stringValue)
{
    CCLuaValue value;
    value.m_type = CCLuaValueTypeString;
    value.m_string = stringValue;
    return value;
}

CCLuaValue CCLuaValue::dictValue(const CCLuaValueDict& dictValue)
{
    CCLuaValue value;
    value.m_type = CCLuaValueTypeDict;
    // Copies the caller's map, so later edits to that map do not reach this value.
    value.m_dict = std::make_shared<const CCLuaValueDict>(dictValue);
    return value;
}

CCLuaValue CCLuaValue::arrayValue(const CCLuaValueArray& arrayValue)
{
    CCLuaValue value;
    value.m_type = CCLuaValueTypeArray;
    value.m_array = std::make_shared<const CCLuaValueArray>(arrayValue);
    return value;
}

CCLuaValue CCLuaValue::ccobjectValue(CCObject* ccobjectValue, const char* objectTypename)
{
    CCLuaValue value;
    value.m_type = CCLuaValueTypeCCObject;
    value.m_object = ccobjectValue;
    // A null type name becomes an empty string, since building a std::string from a null pointer
    // is undefined.
    value.m_objectTypename = objectTypename ? objectTypename : "";
    if (ccobjectValue)
    {
        ccobjectValue->retain();
    }
    return value;
}

CCLuaValue::CCLuaValue()
    : m_type(CCLuaValueTypeInt)
    , m_int(0)
    , m_float(0.0f)
    , m_boolean(false)
    , m_object(nullptr)
{
}

CCLuaValue::CCLuaValue(const CCLuaValue& rhs)
    : m_type(rhs.m_type)
    , m_int(rhs.m_int)
    , m_float(rhs.m_float)
    , m_boolean(rhs.m_boolean)
    , m_string(rhs.m_string)
    , m_dict(rhs.m_dict)
    , m_array(rhs.m_array)
    , m_object(rhs.m_object)
    , m_objectTypename(rhs.m_objectTypename)
{
    if (m_object)
    {
        m_object->retain();
    }
}

CCLuaValue& CCLuaValue::operator=(const CCLuaValue& rhs)
{
    if (this != &rhs)
    {
        // The copy retains the new object before the old one is released, so the count cannot
        // reach zero midway when both values hold the same object. After the swaps, copy holds the
        // old contents and its destructor releases them.
        CCLuaValue copy(rhs);
        std::swap(m_type, copy.m_type);
        std::swap(m_int, copy.m_int);
        std::swap(m_float, copy.m_float);
        std::swap(m_boolean, copy.m_boolean);
        std::swap(m_string, copy.m_string);
        std::swap(m_dict, copy.m_dict);
        std::swap(m_array, copy.m_array);
        std::swap(m_object, copy.m_object);
        std::swap(m_objectTypename, copy.m_objectTypename);
    }
    return *this;
}

CCLuaValue::~CCLuaValue()
{
    if (m_object)
    {
        m_object->release();
    }
}

const CCLuaValueDict& CCLuaValue::dictValue() const
{
    // A value of another type has no dictionary; a static empty one lets the getter return a valid
    // reference.
    static const CCLuaValueDict kEmpty;
    return m_dict ? *m_dict : kEmpty;
}

const CCLuaValueArray& CCLuaValue::arrayValue() const
{
    static const CCLuaValueArray kEmpty;
    return m_array ? *m_array : kEmpty;
}

NS_CC_END
