#include "LuaEngineBindingGuards.h"

#include <cstring>
#include <string>

#include "LuaBindingHelpers.h"
#include "platform/CCCommon.h"
#include "support/ccUtils.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kDataArgument = 2;
const char* const kEngineMemory = "engine memory";
const std::size_t kImageBytesPerPixel = 4;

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

void releaseData(CCTexture2D*, lua_State* L, void*)
{
    script_argumentError(L, kDataArgument, "releaseData", kEngineMemory);
}

void setTexParameters(CCTexture2D* texture, const ccTexParams& texParams)
{
    ccTexParams copy = texParams;
    texture->setTexParameters(&copy);
}

void setQuads(CCTextureAtlas* atlas, ccV3F_C4B_T2F_Quad* quads)
{
    if (!quads || atlas->getCapacity() == 0)
    {
        return;
    }
    atlas->getQuads()[0] = *quads;
    atlas->setDirty(true);
}

const char* getData(CCImage* image)
{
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

} // namespace script_guard
