/*
 * Stands between script calls and the engine's textures, images, atlases and stored settings. A
 * function checks or copies the script's values first and then makes the engine call. What fails a
 * check ends in one of two ways: a Lua error, which leaves the function at once so that the engine
 * call after it is not reached, or a plain false, null or return. The checks measure data by the
 * Lua string on the stack, so they depend on the argument positions of the script's call.
 */
#include "LuaEngineBindingGuards.h"

#include <cstring>
#include <string>

#include "LuaBindingHelpers.h"
#include "platform/CCCommon.h"
#include "support/ccUtils.h"
#include "textures/CCTextureCache.h"
#include "textures/ScriptTextureBudget.h"

extern "C" {
#include "lauxlib.h"
#include "lua.h"
}

using namespace engine2d;

namespace {

// Stack positions count the object itself as 1. For initWithImageData that makes the data 2, the
// length 3, the format 4 and the width 5.
const int kDataArgument = 2;
const int kLengthArgument = 3;
const int kWidthArgument = 5;
const char* const kEngineMemory = "engine memory";
const char* const kLengthWithinData = "a length within the data";
const char* const kPixelsWithinData = "a size whose pixels the data holds";
const int kKeyArgument = 2;
const char* const kKeyScriptsMayWrite = "a key scripts may write";
const std::size_t kImageBytesPerPixel = 4;

// Returns only when the key may be written, so the setters call it before they touch the store.
void refuseKeptKey(lua_State* L, const char* key, const char* function)
{
    if (CCUserDefault::isKeptFromScripts(key))
    {
        // Logged first, because raising the error does not come back here.
        CCLog("engine2d: CCUserDefault: a script may not write %s", key);
        script_argumentError(L, kKeyArgument, function, kKeyScriptsMayWrite);
    }
}

// True means refused, and a null path counts as refused. Callers negate the result and so skip the
// engine's write.
bool refusedName(const char* owner, const char* path)
{
    if (path && !ccFileNameClimbsOut(path))
    {
        return false;
    }
    CCLog("engine2d: %s: refused file name %s", owner, path ? path : "(null)");
    return true;
}

} // namespace

namespace script_guard {

void releaseData(CCTexture2D*, lua_State* L, const char*)
{
    script_argumentError(L, kDataArgument, "releaseData", kEngineMemory);
}

int keepData(CCTexture2D*, lua_State*, const char*, unsigned int)
{
    return kDataArgument;
}

bool initWithImageData(CCImage* image, lua_State* L, const char* data, int length, int format, int width, int height,
                       int bitsPerComponent)
{
    // Nil data counts as 0 bytes, so any length above 0 is refused with it.
    const std::size_t available = data ? lua_objlen(L, kDataArgument) : 0;
    if (length < 0 || static_cast<std::size_t>(length) > available)
    {
        script_argumentError(L, kLengthArgument, "initWithImageData", kLengthWithinData);
    }
    // Raw pixels carry no size of their own, so the given one must fit: 10 x 10 needs 400 bytes.
    // The signs are tested before the casts, since -1 x -1 would wrap round to 1 pixel and pass as
    // 4 bytes.
    if (format == CCImage::kFmtRawData
        && (width <= 0 || height <= 0
            || static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kImageBytesPerPixel
                > static_cast<std::size_t>(length)))
    {
        script_argumentError(L, kWidthArgument, "initWithImageData", kPixelsWithinData);
    }
    // Nil data gets this far only with length 0 and a format other than raw; it gives false and
    // leaves the image untouched.
    return data && image->initWithImageData(const_cast<char*>(data), length, static_cast<CCImage::EImageFormat>(format),
                                            width, height, bitsPerComponent);
}

void setTexParameters(CCTexture2D* texture, const ccTexParams& texParams)
{
    // The engine gets the address of a copy, so the script's own value cannot change through it.
    // The copy lasts only for this call.
    ccTexParams copy = texParams;
    texture->setTexParameters(&copy);
}

void setQuads(CCTextureAtlas* atlas, ccV3F_C4B_T2F_Quad* quads)
{
    // With a capacity of 0 there is no first slot to write to.
    if (!quads || atlas->getCapacity() == 0)
    {
        return;
    }
    atlas->getQuads()[0] = *quads;
    // The slot was written directly, so the atlas has to be told that its quads changed.
    atlas->setDirty(true);
}

const char* getData(CCImage* image)
{
    // Static, so that the returned pointer outlives the call. One buffer serves all images: asking
    // a second image replaces the first one's text.
    static std::string s_text;
    const char* pixels = reinterpret_cast<const char*>(image->getData());
    if (!pixels)
    {
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(image->getWidth()) * image->getHeight() * kImageBytesPerPixel;
    s_text.assign(pixels, strnlen(pixels, bytes));
    return s_text.c_str();
}

int getDataLen(CCImage* image)
{
    return image->getWidth() * image->getHeight();
}

bool saveToFile(CCImage* image, const char* path, bool toRGB)
{
    return !refusedName("CCImage", path) && image->saveToFile(path, toRGB);
}

bool saveToFile(CCRenderTexture* texture, const char* path)
{
    return !refusedName("CCRenderTexture", path) && texture->saveToFile(path);
}

void reloadAllTextures()
{
    CCTextureCache::sharedTextureCache()->reloadAllTextures();
}

CCRenderTexture* createRenderTexture(lua_State* L, int width, int height, CCTexture2DPixelFormat format,
                                     unsigned int depthStencilFormat)
{
    // Drops a refusal left by an earlier call, so that the check below sees only one caused by
    // this creation.
    ScriptTextureBudget::takeRefusal();
    CCRenderTexture* texture = CCRenderTexture::create(width, height, format, depthStencilFormat);
    if (!texture && ScriptTextureBudget::takeRefusal())
    {
        // The byte counts go in as text because Lua's message formatting has no size_t conversion,
        // and %d takes only an int.
        luaL_error(L, "the render texture would pass the budget of scripts' textures: %s of %s bytes in use (%s)",
                   std::to_string(ScriptTextureBudget::bytesInUse()).c_str(),
                   std::to_string(ScriptTextureBudget::limit()).c_str(), ScriptTextureBudget::kLimitSetting);
    }
    return texture;
}

void setBoolForKey(CCUserDefault* store, lua_State* L, const char* key, bool value)
{
    refuseKeptKey(L, key, "setBoolForKey");
    store->setBoolForKey(key, value);
}

void setIntegerForKey(CCUserDefault* store, lua_State* L, const char* key, int value)
{
    refuseKeptKey(L, key, "setIntegerForKey");
    store->setIntegerForKey(key, value);
}

void setFloatForKey(CCUserDefault* store, lua_State* L, const char* key, float value)
{
    refuseKeptKey(L, key, "setFloatForKey");
    store->setFloatForKey(key, value);
}

void setDoubleForKey(CCUserDefault* store, lua_State* L, const char* key, double value)
{
    refuseKeptKey(L, key, "setDoubleForKey");
    store->setDoubleForKey(key, value);
}

void setStringForKey(CCUserDefault* store, lua_State* L, const char* key, const std::string& value)
{
    refuseKeptKey(L, key, "setStringForKey");
    store->setStringForKey(key, value);
}

} // namespace script_guard
