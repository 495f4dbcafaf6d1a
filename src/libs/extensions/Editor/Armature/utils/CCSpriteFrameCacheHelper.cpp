/*
 * Passes sheet files straight to the shared sprite-frame cache and finds atlases in a dictionary
 * keyed by texture name, through one instance that is built on first use.
 */
#include "Editor/Armature/utils/CCSpriteFrameCacheHelper.h"

#include "cocoa/CCDictionary.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

NS_CC_EXT_BEGIN

namespace {

const unsigned int kAtlasCapacity = 4;

CCSpriteFrameCacheHelper* s_pSpriteFrameCacheHelper = nullptr;

} // namespace

CCSpriteFrameCacheHelper* CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()
{
    if (s_pSpriteFrameCacheHelper == nullptr)
    {
        s_pSpriteFrameCacheHelper = new CCSpriteFrameCacheHelper();
    }
    return s_pSpriteFrameCacheHelper;
}

// Pointers obtained earlier dangle after this; resetting the static lets the next shared call
// build a fresh helper with no atlases.
void CCSpriteFrameCacheHelper::purge()
{
    delete s_pSpriteFrameCacheHelper;
    s_pSpriteFrameCacheHelper = nullptr;
}

CCSpriteFrameCacheHelper::CCSpriteFrameCacheHelper()
    : atlasByTexture(new CCDictionary())
{
}

CCSpriteFrameCacheHelper::~CCSpriteFrameCacheHelper()
{
    atlasByTexture->release();
}

void CCSpriteFrameCacheHelper::addSpriteFrameFromFile(const char* plistPath, const char* imagePath)
{
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plistPath, imagePath);
}

// The texture must not be null, since its name is read at once.
CCTextureAtlas* CCSpriteFrameCacheHelper::getTexureAtlasWithTexture(CCTexture2D* texture)
{
    const int key = static_cast<int>(texture->getName());
    CCTextureAtlas* atlas = static_cast<CCTextureAtlas*>(atlasByTexture->objectForKey(key));
    if (atlas == nullptr)
    {
        // The dictionary retains the autoreleased atlas, so it outlives the current pool.
        atlas = CCTextureAtlas::createWithTexture(texture, kAtlasCapacity);
        atlasByTexture->setObject(atlas, key);
    }
    return atlas;
}

NS_CC_EXT_END
