/*
 * Gives each label test a resource directory of its own and fills it on request with a small
 * bitmap font and its page image. SetUp() points the file utilities at that directory, and the
 * write helpers put files there for the engine to load by name.
 */
#include "LabelTestKit.h"

#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;

namespace labelkit {

const char* const kFontText =
    "info face=\"Probe\" size=4 bold=0 italic=0 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=4 base=3 scaleW=8 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"pattern.png\"\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=2 page=0 chnl=15\n"
    "char id=66 x=2 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=2 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=2 page=0 chnl=15\n"
    "char id=87 x=4 y=0 width=4 height=2 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-1\n";

void LabelTest::SetUp()
{
    spritekit::GLTest::SetUp();
    CCFileUtilsLinux::setResourceRoot(resources.path());
}

void LabelTest::TearDown()
{
    // The base class takes its part down first, while the resource root is still set; only then
    // are the shared file utilities purged and the root changed.
    spritekit::GLTest::TearDown();
    CCFileUtils::purgeFileUtils();
    CCFileUtilsLinux::setResourceRoot("");
}

void LabelTest::writeResource(const std::string& name, const std::string& text)
{
    resources.writeFile(name, text);
}

void LabelTest::writePattern(const std::string& name)
{
    // Only the part before the last slash is a directory: "maps/a/p.png" makes "maps/a", and a
    // plain "p.png" makes none.
    const std::string::size_type slash = name.rfind('/');
    if (slash != std::string::npos)
    {
        resources.makeDir(name.substr(0, slash));
    }
    ASSERT_TRUE(spritekit::writePatternPng(resources.pathOf(name)));
}

void LabelTest::writeFont()
{
    writePattern("pattern.png");
    writeResource("font.fnt", kFontText);
}

} // namespace labelkit
