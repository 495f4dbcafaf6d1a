/*
 * Forwards typed lookups to a CSJsonDictionary and answers for a null one with 0, false or null. A
 * null result of one lookup can thus be the root of the next, and a chain through a missing
 * section ends in the default. The shared helper holds no data of its own.
 */
#include "Editor/Json/DictionaryHelper.h"

NS_CC_EXT_BEGIN

namespace {

DictionaryHelper* sharedHelper = nullptr;

} // namespace

// Created on the first call and kept until purgeDictionaryHelper; a call after that creates a new
// one.
DictionaryHelper* DictionaryHelper::shareHelper()
{
    if (sharedHelper == nullptr)
    {
        sharedHelper = new DictionaryHelper();
    }
    return sharedHelper;
}

void DictionaryHelper::purgeDictionaryHelper()
{
    delete sharedHelper;
    // Without this reset shareHelper would hand out the deleted object.
    sharedHelper = nullptr;
}

cs::CSJsonDictionary* DictionaryHelper::getSubDictionary_json(cs::CSJsonDictionary* root, const char* key)
{
    return root ? root->getSubDictionary(key) : nullptr;
}

int DictionaryHelper::getIntValue_json(cs::CSJsonDictionary* root, const char* key)
{
    return root ? root->getItemIntValue(key, 0) : 0;
}

float DictionaryHelper::getFloatValue_json(cs::CSJsonDictionary* root, const char* key)
{
    // The JSON number is read as a double and narrowed here, so digits beyond float precision are
    // lost.
    return root ? static_cast<float>(root->getItemFloatValue(key, 0.0)) : 0.0f;
}

const char* DictionaryHelper::getStringValue_json(cs::CSJsonDictionary* root, const char* key)
{
    return root ? root->getItemStringValue(key) : nullptr;
}

bool DictionaryHelper::getBooleanValue_json(cs::CSJsonDictionary* root, const char* key)
{
    return root ? root->getItemBoolvalue(key, false) : false;
}

int DictionaryHelper::getArrayCount_json(cs::CSJsonDictionary* root, const char* key)
{
    return root ? root->getArrayItemCount(key) : 0;
}

const char* DictionaryHelper::getStringValueFromArray_json(cs::CSJsonDictionary* root, const char* arrayKey, int idx)
{
    return root ? root->getStringValueFromArray(arrayKey, idx) : nullptr;
}

cs::CSJsonDictionary* DictionaryHelper::getDictionaryFromArray_json(cs::CSJsonDictionary* root, const char* arrayKey,
                                                                    int idx)
{
    return root ? root->getSubItemFromArray(arrayKey, idx) : nullptr;
}

bool DictionaryHelper::checkObjectExist_json(cs::CSJsonDictionary* root, const char* key)
{
    return root ? root->isKeyValidate(key) : false;
}

NS_CC_EXT_END
