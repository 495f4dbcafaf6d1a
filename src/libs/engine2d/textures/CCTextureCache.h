#ifndef ENGINE2D_TEXTURES_CCTEXTURECACHE_H
#define ENGINE2D_TEXTURES_CCTEXTURECACHE_H

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCDictionary;
class CCImage;
class CCImageDecodeAhead;
class CCTexture2D;

// The process-wide store of textures, keyed by the full path of their file, so that each
// image is decoded and uploaded once. The cache holds one reference to every texture;
// a texture nobody else holds is unused and goes in the next sweep.
class CCTextureCache : public CCObject
{
public:
    CCTextureCache();
    ~CCTextureCache() override;

    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    // ".pvr" anywhere in the name loads a PVR file, ".pkm" an ETC file; anything else is
    // decoded as an image.
    CCTexture2D* addImage(const char* fileimage);
    // Starts decoding a picture file on another thread, so that its later addImage only
    // uploads it; a picture never added is let go with the unused textures.
    void decodeAhead(const char* fileimage);
    // Whether the picture was asked for ahead and has not been added or let go since.
    bool isDecodingAhead(const char* fileimage);
    CCTexture2D* addPVRImage(const char* filename);
    CCTexture2D* addETCImage(const char* filename);
    // Without a key the texture is not cached and belongs to the caller.
    CCTexture2D* addUIImage(CCImage* image, const char* key);

    CCTexture2D* textureForKey(const char* key);
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* textureKeyName);
    void removeAllTextures();
    void removeUnusedTextures();
    // Textures are never lost with the GL context on this platform.
    void reloadAllTextures();
    void dumpCachedTextureInfo();

private:
    CCTextureCache(const CCTextureCache&) = delete;
    CCTextureCache& operator=(const CCTextureCache&) = delete;

    typedef bool (CCTexture2D::*FileInitialiser)(const char*);
    CCTexture2D* addCompressedImage(const char* path, FileInitialiser initialiser, const char* failureFormat);
    CCTexture2D* addDecodedImage(const char* path, const std::string& fullPath);

    CCTexture2D* textureForFullKey(const std::string& fullKey);

    CCImage* decodedImage(const char* path, const std::string& fullPath);

    CCDictionary* m_pTextures;
    std::unique_ptr<CCImageDecodeAhead> m_decodeAhead;
    // Keys of textures made from memory that named no file when added: every sprite made
    // without a picture asks for the blank texture, and searching the paths for it each
    // time touched the file system once per search path.
    std::set<std::string, std::less<>> m_memoryKeys;
};

NS_CC_END

#endif
