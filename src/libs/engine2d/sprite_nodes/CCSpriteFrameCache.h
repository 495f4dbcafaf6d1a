#ifndef ENGINE2D_SPRITE_NODES_CCSPRITEFRAMECACHE_H
#define ENGINE2D_SPRITE_NODES_CCSPRITEFRAMECACHE_H

#include <set>
#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

// The process-wide registry of named sprite frames. It reads sprite sheets (property
// lists in formats 0 to 3 that name regions of one texture), keeps one frame per name,
// answers alias names, and remembers which sheets it has read so that a second load of
// the same sheet costs nothing.
class CCSpriteFrameCache : public CCObject
{
public:
    ~CCSpriteFrameCache() override;

    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    bool init();

    // Finds the texture from the sheet's metadata, or next to the sheet as a ".png".
    void addSpriteFramesWithFile(const char* pszPlist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* pszPlist, CCTexture2D* pobTexture);
    void addSpriteFramesWithDictionary(CCDictionary* pobDictionary, CCTexture2D* pobTexture);
    void addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName);

    // The frame under the name or under the frame name the alias maps to; null otherwise.
    CCSpriteFrame* spriteFrameByName(const char* pszName);

    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* pszName);
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromDictionary(CCDictionary* dictionary);
    void removeSpriteFramesFromTexture(CCTexture2D* texture);

private:
    CCSpriteFrameCache();

    CCDictionary* readSheet(const char* plist);
    // False, after the report, when the sheet's format is not one this cache reads.
    bool addFrames(CCDictionary* sheet, CCTexture2D* texture);
    void addAliases(CCDictionary* frameDict, const char* frameName);

    CCDictionary* m_pSpriteFrames;
    CCDictionary* m_pSpriteFramesAliases;
    std::set<std::string>* m_pLoadedFileNames;

    static CCSpriteFrameCache* s_pSharedSpriteFrameCache;
};

NS_CC_END

#endif
