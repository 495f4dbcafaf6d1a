#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCSPRITEFRAMECACHEHELPER_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCSPRITEFRAMECACHEHELPER_H

#include "ExtensionMacros.h"

namespace engine2d {
class CCDictionary;
class CCTexture2D;
class CCTextureAtlas;
}

NS_CC_EXT_BEGIN

// Loads the sprite sheets of armature files into the sprite-frame cache and keeps one
// texture atlas per texture for the armatures' batching.
class CCSpriteFrameCacheHelper
{
public:
    static CCSpriteFrameCacheHelper* sharedSpriteFrameCacheHelper();
    static void purge();

    ~CCSpriteFrameCacheHelper();

    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath);
    CCTextureAtlas* getTexureAtlasWithTexture(CCTexture2D* texture);

private:
    CCSpriteFrameCacheHelper();

    CCDictionary* atlasByTexture;
};

NS_CC_EXT_END

#endif
