/*
 * Keeps one scene reader, made on the first request; a purge deletes it, and a later request then
 * makes a new one.
 */
#include "Editor/Reader/CCSSceneReader.h"

#include "Editor/Json/DictionaryHelper.h"

NS_CC_EXT_BEGIN

namespace {

CCSSceneReader* sharedReader = nullptr;

} // namespace

CCSSceneReader* CCSSceneReader::sharedSceneReader()
{
    if (sharedReader == nullptr)
    {
        sharedReader = new CCSSceneReader();
    }
    return sharedReader;
}

void CCSSceneReader::purgeSceneReader()
{
    delete sharedReader;
    sharedReader = nullptr;
    DictionaryHelper::purgeDictionaryHelper();
}

NS_CC_EXT_END
