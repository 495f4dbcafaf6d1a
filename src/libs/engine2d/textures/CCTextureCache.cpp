/*
 * Loads textures from files or from decoded images and hands back the stored one when the same key
 * comes again. addImage resolves the name to a full path, looks in the dictionary, then branches
 * to the compressed loaders or to addDecodedImage, which prefers a picture that decodeAhead asked
 * for earlier. The entries live in one dictionary that holds a reference to its textures, and the
 * sweep reads the reference counts to find those held by the cache alone. A separate set remembers
 * keys of textures made from memory, so that textureForKey can skip the path search. A failed load
 * returns null and leaves no entry behind.
 */
#include "textures/CCTextureCache.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <sys/stat.h>

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "label_nodes/CCLabelTextureCache.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "textures/CCImageDecodeAhead.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

// Null before the first use and again after a purge. The constructor asserts that it is null, so
// it can be assigned only once construction has finished.
CCTextureCache* g_sharedTextureCache = nullptr;

const unsigned long kBytesPerKilobyte = 1024;
const double kBytesPerMegabyte = 1024.0 * 1024.0;

struct ExtensionFormat
{
    const char* extension;
    CCImage::EImageFormat format;
};

// First match wins; the image class sniffs everything but WebP from the bytes anyway.
const ExtensionFormat kImageFormats[] = {
    {".png", CCImage::kFmtPng},   {".jpg", CCImage::kFmtJpg},   {".jpeg", CCImage::kFmtJpg},
    {".tif", CCImage::kFmtTiff},  {".tiff", CCImage::kFmtTiff}, {".webp", CCImage::kFmtWebp},
};

// The lambda takes an unsigned char because tolower is undefined for negative values, which the
// bytes of a non-ASCII path can be as plain char.
std::string lowerCase(const std::string& text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return lower;
}

// Only a file that could be read can have failed to decode: a missing path, a directory or a
// special file has been reported by the file utilities already.
bool isRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// PVR and ETC files are uploaded as they are stored, never decoded.
bool isCompressed(const std::string& lowerPath)
{
    return contains(lowerPath, ".pvr") || contains(lowerPath, ".pkm");
}

// The extension may stand anywhere in the path and table order decides, so "a.png.webp" yields
// PNG. An unknown result stops decodeAhead from asking, while decodedImage still passes it on to
// the image class.
CCImage::EImageFormat imageFormatFor(const std::string& lowerPath)
{
    for (const ExtensionFormat& entry : kImageFormats)
    {
        if (contains(lowerPath, entry.extension))
        {
            return entry.format;
        }
    }
    return CCImage::kFmtUnKnown;
}

std::string fullPathOf(const char* name)
{
    return CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
}

// Follows the link stored inside the element itself, so the element must still be alive; a walk
// that removes elements has to collect them first.
CCDictElement* nextElement(CCDictElement* element)
{
    return static_cast<CCDictElement*>(element->hh.next);
}

} // namespace

CCTextureCache::CCTextureCache()
    : m_decodeAhead(new CCImageDecodeAhead())
{
    CCAssert(g_sharedTextureCache == nullptr, "Attempted to allocate a second instance of a singleton.");
    m_pTextures = new CCDictionary();
}

// Defined here, where CCImageDecodeAhead is a complete type, because the unique_ptr member needs
// that to delete it.
CCTextureCache::~CCTextureCache()
{
    CC_SAFE_RELEASE(m_pTextures);
}

// Creates the cache on first use, and a fresh one on the first call after a purge. Creation takes
// no lock.
CCTextureCache* CCTextureCache::sharedTextureCache()
{
    if (!g_sharedTextureCache)
    {
        g_sharedTextureCache = new CCTextureCache();
    }
    return g_sharedTextureCache;
}

// The label cache is cleared first, while the texture cache still exists. The release drops just
// the singleton's own reference, so textures retained elsewhere outlive the purge.
void CCTextureCache::purgeSharedTextureCache()
{
    CCLabelTextureCache::shared().clear();
    CC_SAFE_RELEASE_NULL(g_sharedTextureCache);
}

CCTexture2D* CCTextureCache::addImage(const char* fileimage)
{
    CCAssert(fileimage != nullptr, "TextureCache: fileimage MUST not be NULL");
    const std::string fullPath = fullPathOf(fileimage);
    if (fullPath.empty())
    {
        return nullptr;
    }
    CCTexture2D* texture = static_cast<CCTexture2D*>(m_pTextures->objectForKey(fullPath));
    if (texture)
    {
        return texture;
    }
    // The lower-cased copy serves only to pick the loader; the file is opened and keyed by its
    // path in the original case.
    const std::string lowerPath = lowerCase(fullPath);
    if (contains(lowerPath, ".pvr"))
    {
        return addPVRImage(fullPath.c_str());
    }
    if (contains(lowerPath, ".pkm"))
    {
        return addETCImage(fullPath.c_str());
    }
    return addDecodedImage(fileimage, fullPath);
}

// Queues nothing for a null or unresolvable name, a texture already cached, a missing file or an
// unknown extension. Compressed files are left out with the same tests addImage uses: "a.pvr.png"
// goes to the PVR loader there, so a picture decoded for it would not be taken.
void CCTextureCache::decodeAhead(const char* fileimage)
{
    const std::string fullPath = fileimage ? fullPathOf(fileimage) : std::string();
    if (fullPath.empty() || m_pTextures->objectForKey(fullPath)
        || !CCFileUtils::sharedFileUtils()->isFileExist(fullPath))
    {
        return;
    }
    const std::string lowerPath = lowerCase(fullPath);
    const CCImage::EImageFormat format = imageFormatFor(lowerPath);
    if (!isCompressed(lowerPath) && format != CCImage::kFmtUnKnown)
    {
        m_decodeAhead->request(fullPath, format);
    }
}

bool CCTextureCache::isDecodingAhead(const char* fileimage)
{
    const std::string fullPath = fileimage ? fullPathOf(fileimage) : std::string();
    return !fullPath.empty() && m_decodeAhead->isRequested(fullPath);
}

// The picture decoded ahead when there is one, else decoded now; null when it cannot be.
// A file that cannot be read is reported by the file utilities; one that is read but does not
// decode is named here, or a damaged picture would vanish from the screen without a word.
CCImage* CCTextureCache::decodedImage(const char* path, const std::string& fullPath)
{
    // Taking the picture passes its reference to the caller, just as the new image below does, so
    // addDecodedImage releases both in the same way.
    if (CCImage* image = m_decodeAhead->take(fullPath))
    {
        return image;
    }
    CCImage* image = new CCImage();
    if (!image->initWithImageFile(fullPath.c_str(), imageFormatFor(lowerCase(fullPath))))
    {
        if (isRegularFile(fullPath))
        {
            CCLog("engine2d: Couldn't decode image file:%s in CCTextureCache", path);
        }
        image->release();
        return nullptr;
    }
    return image;
}

// Takes two spellings of the file: path appears in the messages, fullPath is the key.
CCTexture2D* CCTextureCache::addDecodedImage(const char* path, const std::string& fullPath)
{
    CCImage* image = decodedImage(path, fullPath);
    CCTexture2D* texture = nullptr;
    if (image)
    {
        texture = new CCTexture2D();
        if (texture->initWithImage(image))
        {
            m_pTextures->setObject(texture, fullPath);
            // The dictionary has retained the texture, so giving up the creating reference leaves
            // the cache as sole owner. The returned pointer therefore lasts only as long as its
            // entry, and a caller that keeps it must retain it before the next sweep.
            texture->release();
        }
        else
        {
            CCLog("engine2d: Couldn't create texture for file:%s in CCTextureCache", path);
            texture->release();
            texture = nullptr;
        }
    }
    // The pixels are no longer needed once the upload was tried, whether it succeeded or not.
    CC_SAFE_RELEASE(image);
    return texture;
}

CCTexture2D* CCTextureCache::addPVRImage(const char* filename)
{
    return addCompressedImage(filename, &CCTexture2D::initWithPVRFile,
                              "engine2d: Couldn't add PVRImage:%s in CCTextureCache");
}

CCTexture2D* CCTextureCache::addETCImage(const char* filename)
{
    return addCompressedImage(filename, &CCTexture2D::initWithETCFile,
                              "engine2d: Couldn't add ETCImage:%s in CCTextureCache");
}

// Shared body of the PVR and ETC loaders, which differ in the member function that reads the file
// and in the message. The failure format must hold exactly one %s, for the path. The entry is
// stored under path as given; addImage passes the full path, so its next lookup finds it.
CCTexture2D* CCTextureCache::addCompressedImage(const char* path, FileInitialiser initialiser,
                                                const char* failureFormat)
{
    CCAssert(path != nullptr, "TextureCache: fileimage MUST not be nil");
    CCTexture2D* texture = static_cast<CCTexture2D*>(m_pTextures->objectForKey(path));
    if (texture)
    {
        return texture;
    }
    const std::string fullPath = fullPathOf(path);
    texture = new CCTexture2D();
    if ((texture->*initialiser)(fullPath.c_str()))
    {
        m_pTextures->setObject(texture, path);
        // Autoreleasing keeps a second reference until the pool drains, so a sweep before then
        // does not take the texture for unused.
        texture->autorelease();
        return texture;
    }
    CCLog(failureFormat, path);
    texture->release();
    return nullptr;
}

// A key already in use wins: the cached texture is returned and the new image is ignored. With a
// key the result is autoreleased and the cache keeps its own reference; without one the caller
// receives the creating reference and must release it.
CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key)
{
    CCAssert(image != nullptr, "TextureCache: image MUST not be nil");
    std::string fullKey;
    if (key)
    {
        fullKey = fullPathOf(key);
        CCTexture2D* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(fullKey));
        if (cached)
        {
            return cached;
        }
    }
    CCTexture2D* texture = new CCTexture2D();
    // An image that cannot become a texture must not leave an empty texture in the cache.
    if (!texture->initWithImage(image))
    {
        CCLog("engine2d: Couldn't add UIImage in CCTextureCache");
        texture->release();
        return nullptr;
    }
    if (!key)
    {
        CCLog("engine2d: Couldn't add UIImage in CCTextureCache");
        return texture;
    }
    m_pTextures->setObject(texture, fullKey);
    // The path search gave the key back unchanged, so later lookups may try it directly without
    // searching again.
    if (fullKey == key)
    {
        m_memoryKeys.insert(fullKey);
    }
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::textureForFullKey(const std::string& fullKey)
{
    return static_cast<CCTexture2D*>(m_pTextures->objectForKey(fullKey));
}

// Tries the memory keys first. A key stays in that set after its texture was removed, so the
// dictionary has the last word, and a miss there falls through to the path search.
CCTexture2D* CCTextureCache::textureForKey(const char* key)
{
    if (!key)
    {
        return nullptr;
    }
    const auto memoryKey = m_memoryKeys.find(key);
    if (memoryKey != m_memoryKeys.end())
    {
        if (CCTexture2D* texture = textureForFullKey(*memoryKey))
        {
            return texture;
        }
    }
    return textureForFullKey(fullPathOf(key));
}

// One texture can be stored under several keys, so the entries are found by object and removed
// together.
void CCTextureCache::removeTexture(CCTexture2D* texture)
{
    if (!texture)
    {
        return;
    }
    m_pTextures->removeObjectsForKeys(m_pTextures->allKeysForObject(texture));
}

void CCTextureCache::removeTextureForKey(const char* textureKeyName)
{
    if (!textureKeyName)
    {
        return;
    }
    m_pTextures->removeObjectForKey(fullPathOf(textureKeyName));
}

// Also lets go of pictures decoded ahead, which would otherwise keep their memory although no
// texture uses them yet.
void CCTextureCache::removeAllTextures()
{
    m_decodeAhead->drop();
    m_pTextures->removeAllObjects();
}

void CCTextureCache::removeUnusedTextures()
{
    m_decodeAhead->drop();
    if (m_pTextures->count() == 0)
    {
        return;
    }
    // Removal destroys the element and with it the link the walk follows, so unused entries are
    // gathered first and removed in a second loop.
    std::vector<CCDictElement*> unused;
    for (CCDictElement* element = m_pTextures->m_pElementTable; element; element = nextElement(element))
    {
        CCLog("engine2d: CCTextureCache: texture: %s", element->getStrKey());
        // A count of one is the cache's own reference. A texture with an autorelease pending still
        // counts two and survives this sweep.
        if (element->getObject()->retainCount() == 1)
        {
            unused.push_back(element);
        }
    }
    for (CCDictElement* element : unused)
    {
        CCLog("engine2d: CCTextureCache: removing unused texture: %s", element->getStrKey());
        m_pTextures->removeObjectForElememt(element);
    }
}

void CCTextureCache::reloadAllTextures()
{
}

void CCTextureCache::dumpCachedTextureInfo()
{
    unsigned long count = 0;
    unsigned long totalBytes = 0;
    for (CCDictElement* element = m_pTextures->m_pElementTable; element; element = nextElement(element))
    {
        CCTexture2D* texture = static_cast<CCTexture2D*>(element->getObject());
        const unsigned int bitsPerPixel = texture->bitsPerPixelForFormat();
        // Widening the first factor makes the whole product unsigned long. A 512 x 512 texture at
        // 16 bits per pixel gives 512 * 512 * 16 / 8 = 524288 bytes, printed as 512 KB; the
        // division drops fractions, so 1536 bytes print as 1 KB.
        const unsigned long bytes =
            static_cast<unsigned long>(texture->getPixelsWide()) * texture->getPixelsHigh() * bitsPerPixel / 8;
        totalBytes += bytes;
        ++count;
        CCLog("engine2d: \"%s\" rc=%lu id=%lu %lu x %lu @ %ld bpp => %lu KB", element->getStrKey(),
              static_cast<unsigned long>(texture->retainCount()), static_cast<unsigned long>(texture->getName()),
              static_cast<unsigned long>(texture->getPixelsWide()), static_cast<unsigned long>(texture->getPixelsHigh()),
              static_cast<long>(bitsPerPixel), bytes / kBytesPerKilobyte);
    }
    CCLog("engine2d: CCTextureCache dumpDebugInfo: %ld textures, for %lu KB (%.2f MB)", static_cast<long>(count),
          totalBytes / kBytesPerKilobyte, totalBytes / kBytesPerMegabyte);
}

NS_CC_END
