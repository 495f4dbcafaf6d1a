#ifndef EXTENSIONS_EDITOR_JSON_DICTIONARYHELPER_H
#define EXTENSIONS_EDITOR_JSON_DICTIONARYHELPER_H

#include "ExtensionMacros.h"
#include "Editor/Json/CSJsonDictionary.h"

NS_CC_EXT_BEGIN

// Typed reads of a JSON dictionary that also accept a missing one, so a reader can chain
// lookups through optional sections without testing each step.
class DictionaryHelper
{
public:
    static DictionaryHelper* shareHelper();
    static void purgeDictionaryHelper();

    // New dictionaries below belong to the caller.
    cs::CSJsonDictionary* getSubDictionary_json(cs::CSJsonDictionary* root, const char* key);
    int getIntValue_json(cs::CSJsonDictionary* root, const char* key);
    float getFloatValue_json(cs::CSJsonDictionary* root, const char* key);
    const char* getStringValue_json(cs::CSJsonDictionary* root, const char* key);
    bool getBooleanValue_json(cs::CSJsonDictionary* root, const char* key);
    int getArrayCount_json(cs::CSJsonDictionary* root, const char* key);
    const char* getStringValueFromArray_json(cs::CSJsonDictionary* root, const char* arrayKey, int idx);
    cs::CSJsonDictionary* getDictionaryFromArray_json(cs::CSJsonDictionary* root, const char* arrayKey, int idx);
    bool checkObjectExist_json(cs::CSJsonDictionary* root, const char* key);

private:
    DictionaryHelper() = default;
};

NS_CC_EXT_END

#endif
