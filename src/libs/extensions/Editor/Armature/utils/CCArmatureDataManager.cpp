/*
 * Keeps armature, animation and texture records in three dictionaries keyed by name, and hands
 * file loading on to the data reader and the sprite frame helper. Adding goes through store and
 * looking up through lookUp, which share the name check and the locking. The load methods set
 * autoLoadSheets before they call the reader, because the reader samples that flag to decide
 * whether an export file's own sheet list counts.
 */
#include "Editor/Armature/utils/CCArmatureDataManager.h"

#include <mutex>
#include <string>

#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/datas/CCTextureData.h"
#include "Editor/Armature/utils/CCDataReaderHelper.h"
#include "Editor/Armature/utils/CCSpriteFrameCacheHelper.h"
#include "ccMacros.h"
#include "cocoa/CCDictionary.h"

NS_CC_EXT_BEGIN

namespace {

CCArmatureDataManager* s_pArmatureDataManager = nullptr;

// The mutex is recursive because the reader already holds it when it registers a record, and store
// then takes it again on the same thread.
typedef std::lock_guard<std::recursive_mutex> AddLockGuard;

// The retain keeps the dictionary beyond the autorelease pool. A null result is passed on for init
// to assert on.
CCDictionary* createOwnedDictionary()
{
    CCDictionary* dictionary = CCDictionary::create();
    if (dictionary)
    {
        dictionary->retain();
    }
    return dictionary;
}

// The dictionaries refuse empty keys by assertion; an empty name simply matches nothing.
bool isUsableName(const char* id)
{
    return id != nullptr && id[0] != '\0';
}

// A null dictionary, unusable name or null record makes this a silent no-op.
void store(CCDictionary* dictionary, const char* id, CCObject* record)
{
    if (dictionary && isUsableName(id) && record)
    {
        AddLockGuard lock(CCDataReaderHelper::addLock());
        dictionary->setObject(record, id);
    }
}

// The result is borrowed and the lock is gone on return. A caller that needs the record to stay
// registered must hold the add lock around both the lookup and the use, as the reader's XML
// animation decoder does.
CCObject* lookUp(CCDictionary* dictionary, const char* id)
{
    if (dictionary == nullptr || !isUsableName(id))
    {
        return nullptr;
    }
    AddLockGuard lock(CCDataReaderHelper::addLock());
    return dictionary->objectForKey(std::string(id));
}

} // namespace

CCArmatureDataManager* CCArmatureDataManager::sharedArmatureDataManager()
{
    if (s_pArmatureDataManager == nullptr)
    {
        s_pArmatureDataManager = new CCArmatureDataManager();
        if (!s_pArmatureDataManager->init())
        {
            CC_SAFE_DELETE(s_pArmatureDataManager);
        }
    }
    return s_pArmatureDataManager;
}

void CCArmatureDataManager::purge()
{
    CCSpriteFrameCacheHelper::purge();
    // The reader's purge joins the loader thread, so it has to come before the release below;
    // otherwise the loader could still be registering records into a manager that is going away.
    CCDataReaderHelper::purge();
    CC_SAFE_RELEASE_NULL(s_pArmatureDataManager);
}

CCArmatureDataManager::CCArmatureDataManager()
    : m_pArmarureDatas(nullptr)
    , m_pAnimationDatas(nullptr)
    , m_pTextureDatas(nullptr)
    , autoLoadSheets(false)
{
}

CCArmatureDataManager::~CCArmatureDataManager()
{
    emptyDictionaries();
    CCDataReaderHelper::clear();
    CC_SAFE_RELEASE(m_pAnimationDatas);
    CC_SAFE_RELEASE(m_pArmarureDatas);
    CC_SAFE_RELEASE(m_pTextureDatas);
}

bool CCArmatureDataManager::init()
{
    m_pArmarureDatas = createOwnedDictionary();
    CCAssert(m_pArmarureDatas, "create CCArmatureDataManager::m_pArmarureDatas fail!");
    m_pAnimationDatas = createOwnedDictionary();
    CCAssert(m_pAnimationDatas, "create CCArmatureDataManager::m_pAnimationDatas fail!");
    m_pTextureDatas = createOwnedDictionary();
    CCAssert(m_pTextureDatas, "create CCArmatureDataManager::m_pTextureDatas fail!");
    return true;
}

void CCArmatureDataManager::emptyDictionaries()
{
    AddLockGuard lock(CCDataReaderHelper::addLock());
    for (CCDictionary* dictionary : {m_pAnimationDatas, m_pArmarureDatas, m_pTextureDatas})
    {
        if (dictionary)
        {
            dictionary->removeAllObjects();
        }
    }
}

void CCArmatureDataManager::addArmatureData(const char* id, CCArmatureData* armatureData)
{
    store(m_pArmarureDatas, id, armatureData);
}

CCArmatureData* CCArmatureDataManager::getArmatureData(const char* id)
{
    return static_cast<CCArmatureData*>(lookUp(m_pArmarureDatas, id));
}

void CCArmatureDataManager::removeArmatureData(const char* id)
{
    if (m_pArmarureDatas && isUsableName(id))
    {
        AddLockGuard lock(CCDataReaderHelper::addLock());
        m_pArmarureDatas->removeObjectForKey(id);
    }
}

void CCArmatureDataManager::addAnimationData(const char* id, CCAnimationData* animationData)
{
    store(m_pAnimationDatas, id, animationData);
}

CCAnimationData* CCArmatureDataManager::getAnimationData(const char* id)
{
    return static_cast<CCAnimationData*>(lookUp(m_pAnimationDatas, id));
}

void CCArmatureDataManager::addTextureData(const char* id, CCTextureData* textureData)
{
    store(m_pTextureDatas, id, textureData);
}

CCTextureData* CCArmatureDataManager::getTextureData(const char* id)
{
    return static_cast<CCTextureData*>(lookUp(m_pTextureDatas, id));
}

void CCArmatureDataManager::removeAll()
{
    emptyDictionaries();
    // The reader remembers the paths it has read. Without this step, loading a file again after
    // the dictionaries were emptied would return early and register nothing.
    CCDataReaderHelper::clear();
}

void CCArmatureDataManager::addArmatureFileInfo(const char* configFilePath)
{
    // Set before the call, since the reader looks at the flag while it decodes.
    autoLoadSheets = true;
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(configFilePath);
}

void CCArmatureDataManager::addArmatureFileInfo(const char* imagePath, const char* plistPath,
                                                const char* configFilePath)
{
    autoLoadSheets = false;
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(configFilePath);
    // The parameter order differs between the two calls: this method takes the image first, the
    // helper takes the plist first.
    CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->addSpriteFrameFromFile(plistPath, imagePath);
}

void CCArmatureDataManager::addArmatureFileInfoAsync(const char* configFilePath, CCObject* target,
                                                     SEL_SCHEDULE selector)
{
    // The reader copies the flag into the queued request, so a later load that changes it does not
    // affect this one.
    autoLoadSheets = true;
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFileAsync(configFilePath, target, selector);
}

void CCArmatureDataManager::addSpriteFrameFromFile(const char* plistPath, const char* imagePath)
{
    CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->addSpriteFrameFromFile(plistPath, imagePath);
}

bool CCArmatureDataManager::isAutoLoadSpriteFile()
{
    return autoLoadSheets;
}

NS_CC_EXT_END
