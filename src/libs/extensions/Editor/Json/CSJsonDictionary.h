#ifndef EXTENSIONS_EDITOR_JSON_CSJSONDICTIONARY_H
#define EXTENSIONS_EDITOR_JSON_CSJSONDICTIONARY_H

#include <memory>

#include <json/value.h>

namespace cs {

// One parsed JSON value with typed, default-giving questions about its members. Members
// of a value that is not an object read as absent, so any text can be asked anything.
// Dictionaries below a parsed text share its document instead of copying their part of it:
// reading a layout walks every widget's part, and copies made that walk cost more than the
// parse. A shared document stays as it was parsed for as long as any of them holds it.
class CSJsonDictionary
{
public:
    CSJsonDictionary();

    void initWithDescription(const char* pszDescription);
    // The same for text that is not terminated: exactly the bytes given are parsed.
    void initWithDescription(const char* pszDescription, size_t length);

    bool isKeyValidate(const char* pszKey) const;
    int getItemIntValue(const char* pszKey, int nDefaultValue) const;
    double getItemFloatValue(const char* pszKey, double fDefaultValue) const;
    // Owned by this dictionary; null when the member is not a string.
    const char* getItemStringValue(const char* pszKey) const;
    bool getItemBoolvalue(const char* pszKey, bool bDefaultValue) const;
    // New dictionaries below belong to the caller; they stay readable after this one goes.
    CSJsonDictionary* getSubDictionary(const char* pszKey) const;
    int getArrayItemCount(const char* pszKey) const;
    const char* getStringValueFromArray(const char* pszKey, int nIndex) const;
    CSJsonDictionary* getSubItemFromArray(const char* pszKey, int nIndex) const;

    // Whether the held value is a JSON object (an array element may be anything).
    bool isObject() const;
    // Whether the last text given stopped parsing early; what came before the error is kept.
    bool hasParseError() const { return m_bParseError; }

private:
    const Json::Value* member(const char* pszKey) const;
    const Json::Value* arrayElement(const char* pszKey, int nIndex) const;
    CSJsonDictionary* below(const Json::Value& value) const;

    std::shared_ptr<const Json::Value> m_document;
    const Json::Value* m_value;
    bool m_bParseError = false;
};

} // namespace cs

#endif
