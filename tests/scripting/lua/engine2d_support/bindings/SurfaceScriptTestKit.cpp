/*
 * Gives script tests a headless surface, a temporary resource root and an autorelease pool. SetUp
 * and TearDown mirror each other around gl.ready(), and the helpers move strings, files and object
 * pointers between the test and its scripts.
 */
#include "SurfaceScriptTestKit.h"

#include "CCConfiguration.h"
#include "DirectorWindow.h"
#include "ParticleTestKit.h"
#include "SpriteTestKit.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "tolua++.h"

using namespace engine2d;

namespace surfacekit {

const char* const kFontText =
    "info face=\"Probe\" size=4 bold=0 italic=0 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=4 base=3 scaleW=8 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"glyphs.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=2 page=0 chnl=15\n"
    "char id=66 x=2 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=2 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=2 page=0 chnl=15\n";

void SurfaceScriptTest::SetUp()
{
    LuaStackTest::SetUp();
    REQUIRE_HEADLESS_GL(gl);
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    testkit::showDirectorOn(kSurfaceSide, kSurfaceSide);
    CCFileUtilsLinux::setResourceRoot(resources.path());
    // Comes after the GL check, so TearDown pops the pool only when the surface was ready.
    CCPoolManager::sharedPoolManager()->push();
}

void SurfaceScriptTest::TearDown()
{
    // Objects left in the pool are released while the Lua engine still exists, before the base
    // class tears it down.
    if (gl.ready())
        CCPoolManager::sharedPoolManager()->pop();
    LuaStackTest::TearDown();
    if (gl.ready())
    {
        spritekit::purgeSpriteSingletons();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        CCDirectorCaller::destroy();
    }
}

std::vector<std::string> SurfaceScriptTest::run(const std::string& snippet)
{
    // Emptied so that an error logged by an earlier snippet is not held against this one.
    log.clear();
    std::vector<std::string> results = runChunk(snippet);
    EXPECT_EQ(std::vector<std::string>(), linesContaining("[LUA ERROR]")) << snippet;
    return results;
}

void SurfaceScriptTest::setGlobalString(const char* name, const std::string& text)
{
    // The explicit length keeps zero bytes inside the text.
    lua_pushlstring(L(), text.data(), text.size());
    lua_setglobal(L(), name);
}

void SurfaceScriptTest::writeSolidPng(const std::string& name, unsigned int side, ccColor4B colour)
{
    const imagefixtures::Bytes png = particlekit::solidPng(side, colour);
    resources.writeFile(name, std::string(png.begin(), png.end()));
}

void SurfaceScriptTest::writeFont()
{
    // The page is solid white, so each glyph rectangle of the font shows as a plain white block.
    writeSolidPng("glyphs.png", 8, ccc4(255, 255, 255, 255));
    resources.writeFile("font.fnt", kFontText);
}

void* SurfaceScriptTest::globalPointer(const char* name)
{
    lua_getglobal(L(), name);
    // A global that is nil, a number or any other non-userdata reads as null.
    void* pointer = lua_isuserdata(L(), -1) ? tolua_tousertype(L(), -1, nullptr) : nullptr;
    lua_pop(L(), 1);
    return pointer;
}

} // namespace surfacekit
