/*
 * Parses JSON text with jsoncpp and answers typed questions about one value inside the parsed
 * tree. Lookups go through member or arrayElement, which give null for a missing key, a wrong kind
 * of value or a bad index, and the getters turn that null into a default. Dictionaries made by
 * below point into the same tree and hold it through the shared m_document, so their m_value stays
 * valid after the parent is deleted or given a new text.
 */
#include "Editor/Json/CSJsonDictionary.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include <json/reader.h>

namespace cs {

namespace {

bool isNumber(const Json::Value& value)
{
    return value.isIntegral() || value.isDouble() || value.isBool();
}

// A JSON null passes as an empty container, so getSubDictionary gives a dictionary without members
// for it and getArrayItemCount gives 0.
bool isContainer(const Json::Value& value)
{
    return value.isObject() || value.isArray() || value.isNull();
}

// jsoncpp refuses (by throwing) to narrow a number that does not fit; file values that do
// not fit are brought to the nearest int instead.
int toInt(const Json::Value& value)
{
    // 3.0 passes isInt and is taken as it is; 3.7 goes on as a double and is cut to 3, and 1e12
    // ends as INT_MAX.
    if (value.isInt())
    {
        return value.asInt();
    }
    const double number = value.asDouble();
    if (std::isnan(number))
    {
        return 0;
    }
    if (number >= static_cast<double>(INT_MAX))
    {
        return INT_MAX;
    }
    if (number <= static_cast<double>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<int>(number);
}

} // namespace

CSJsonDictionary::CSJsonDictionary() : m_value(&Json::Value::nullSingleton())
{
}

void CSJsonDictionary::initWithDescription(const char* pszDescription)
{
    initWithDescription(pszDescription, pszDescription ? std::strlen(pszDescription) : 0);
}

void CSJsonDictionary::initWithDescription(const char* pszDescription, size_t length)
{
    // Dropping the document may free the tree m_value points into, so m_value moves to the null
    // value at once. Null or empty text leaves it there, without a parse error.
    m_document.reset();
    m_value = &Json::Value::nullSingleton();
    m_bParseError = false;
    if (pszDescription == nullptr || length == 0)
    {
        return;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // A fresh document: dictionaries below the previous text keep reading that one.
    auto document = std::make_shared<Json::Value>();
    m_bParseError = !reader->parse(pszDescription, pszDescription + length, document.get(), &errors);
    // Taken before the move below, which leaves document empty.
    m_value = document.get();
    m_document = std::move(document);
}

// The caller deletes the result. The value must lie inside m_document, since that is what the new
// dictionary keeps alive.
CSJsonDictionary* CSJsonDictionary::below(const Json::Value& value) const
{
    CSJsonDictionary* dictionary = new CSJsonDictionary();
    dictionary->m_document = m_document;
    dictionary->m_value = &value;
    return dictionary;
}

const Json::Value* CSJsonDictionary::member(const char* pszKey) const
{
    // jsoncpp's find throws on an array or a plain value, so those are answered here.
    if (pszKey == nullptr || !m_value->isObject())
    {
        return nullptr;
    }
    return m_value->find(pszKey, pszKey + std::strlen(pszKey));
}

const Json::Value* CSJsonDictionary::arrayElement(const char* pszKey, int nIndex) const
{
    const Json::Value* array = member(pszKey);
    // The sign is tested before the cast, because -1 would become a huge unsigned index.
    if (array == nullptr || !array->isArray() || nIndex < 0 || static_cast<Json::ArrayIndex>(nIndex) >= array->size())
    {
        return nullptr;
    }
    return &(*array)[static_cast<Json::ArrayIndex>(nIndex)];
}

bool CSJsonDictionary::isKeyValidate(const char* pszKey) const
{
    return member(pszKey) != nullptr;
}

int CSJsonDictionary::getItemIntValue(const char* pszKey, int nDefaultValue) const
{
    const Json::Value* value = member(pszKey);
    return value && isNumber(*value) ? toInt(*value) : nDefaultValue;
}

double CSJsonDictionary::getItemFloatValue(const char* pszKey, double fDefaultValue) const
{
    const Json::Value* value = member(pszKey);
    return value && isNumber(*value) ? value->asDouble() : fDefaultValue;
}

const char* CSJsonDictionary::getItemStringValue(const char* pszKey) const
{
    const Json::Value* value = member(pszKey);
    return value && value->isString() ? value->asCString() : nullptr;
}

bool CSJsonDictionary::getItemBoolvalue(const char* pszKey, bool bDefaultValue) const
{
    const Json::Value* value = member(pszKey);
    // Only true and false count here; a member holding 1 gives the default.
    return value && value->isBool() ? value->asBool() : bDefaultValue;
}

CSJsonDictionary* CSJsonDictionary::getSubDictionary(const char* pszKey) const
{
    const Json::Value* value = member(pszKey);
    if (value == nullptr || !isContainer(*value))
    {
        return nullptr;
    }
    return below(*value);
}

int CSJsonDictionary::getArrayItemCount(const char* pszKey) const
{
    const Json::Value* value = member(pszKey);
    // An object answers with its number of members, though arrayElement finds no elements in it.
    return value && isContainer(*value) ? static_cast<int>(value->size()) : 0;
}

const char* CSJsonDictionary::getStringValueFromArray(const char* pszKey, int nIndex) const
{
    const Json::Value* element = arrayElement(pszKey, nIndex);
    return element && element->isString() ? element->asCString() : nullptr;
}

CSJsonDictionary* CSJsonDictionary::getSubItemFromArray(const char* pszKey, int nIndex) const
{
    const Json::Value* element = arrayElement(pszKey, nIndex);
    // A null element gives no dictionary, unlike a null member in getSubDictionary.
    if (element == nullptr || !(element->isObject() || element->isArray()))
    {
        return nullptr;
    }
    return below(*element);
}

bool CSJsonDictionary::isObject() const
{
    return m_value->isObject();
}

} // namespace cs
