/*
 * Checks how bitmap font descriptions are parsed, cached and refused. Tests write small .fnt texts
 * as resources, load them with FNTConfigLoadFile and inspect the configuration that comes back.
 * The loader returns the cached object for a name it has seen, until FNTConfigRemoveCache is
 * called. Files that cannot be used give null and log lines, first from the loader and then from a
 * label made with the same file.
 */
#include <gtest/gtest.h>

#include <string>

#include "LabelTestKit.h"
#include "LogCapture.h"
#include "label_nodes/CCBMFontConfiguration.h"
#include "label_nodes/CCLabelBMFont.h"

using namespace engine2d;

namespace {

// Character 65 is defined twice with different numbers to show which one counts, and the kerning
// line has double spaces between its keys.
const char* const kDuplicateAndKerning =
    "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\n"
    "page id=0 file=\"x.png\"\n"
    "chars count=2\n"
    "char id=65 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=2 xadvance=5 page=0\n"
    "char id=65 x=5 y=6 width=7 height=8 xoffset=1 yoffset=-2 xadvance=9 page=0\n"
    "kernings count=1\n"
    "kerning first=65  second=86  amount=-2\n";

std::string withCarriageReturns(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '\n')
        {
            out += '\r';
        }
        out += c;
    }
    return out;
}

class BMFontConfigurationTest : public labelkit::LabelTest
{
protected:
    void expectDuplicateAndKerning(CCBMFontConfiguration* conf)
    {
        // A fatal assertion leaves only this helper, which is enough to keep the lines below from
        // using a null configuration.
        ASSERT_NE(nullptr, conf);
        EXPECT_EQ(10, conf->getCommonHeight());
        EXPECT_EQ(1u, conf->getCharacterSet()->size());
        EXPECT_EQ(1u, conf->getCharacterSet()->count(65));
        const _BMFontDef* def = conf->fontDefForCharacter(65);
        ASSERT_NE(nullptr, def);
        // The numbers come from the second line for 65, so a later definition replaces the earlier
        // one and the set still has one entry.
        EXPECT_TRUE(def->rect.equals(CCRect(5, 6, 7, 8)));
        EXPECT_EQ(1, def->xOffset);
        EXPECT_EQ(-2, def->yOffset);
        EXPECT_EQ(9, def->xAdvance);
        // The key has the first character in the upper 16 bits and the second in the lower: 65 *
        // 65536 + 86 = 4259926. Kerning depends on the order, so the swapped pair gives 0.
        EXPECT_EQ(-2, conf->kerningAmountForKey(65u * 65536u + 86u));
        EXPECT_EQ(0, conf->kerningAmountForKey(86u * 65536u + 65u));
        // Beside the font file, as named to the file utilities, which resolve it when loading.
        EXPECT_STREQ("fonts/x.png", conf->getAtlasName());
    }
};

TEST_F(BMFontConfigurationTest, LineFeedAndCarriageReturnFilesParseAlike)
{
    writeResource("fonts/lf.fnt", kDuplicateAndKerning);
    writeResource("fonts/crlf.fnt", withCarriageReturns(kDuplicateAndKerning));
    expectDuplicateAndKerning(FNTConfigLoadFile("fonts/lf.fnt"));
    expectDuplicateAndKerning(FNTConfigLoadFile("fonts/crlf.fnt"));
}

TEST_F(BMFontConfigurationTest, TheCacheKeepsOneConfigurationPerNameUntilRemoved)
{
    writeResource("a.fnt", kDuplicateAndKerning);
    CCBMFontConfiguration* first = FNTConfigLoadFile("a.fnt");
    EXPECT_EQ(first, FNTConfigLoadFile("a.fnt"));

    // Keeps the first configuration alive past the cache removal; the comparisons below read it,
    // and a freed address could be reused by the new object.
    first->retain();
    FNTConfigRemoveCache();
    CCBMFontConfiguration* again = FNTConfigLoadFile("a.fnt");
    EXPECT_NE(first, again);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(first->getCommonHeight(), again->getCommonHeight());
    EXPECT_EQ(*first->getCharacterSet(), *again->getCharacterSet());
    first->release();
}

TEST_F(BMFontConfigurationTest, ThePaddingIsLoggedFromTheInfoLine)
{
    writeResource("a.fnt", labelkit::kFontText);
    testkit::LogCapture log;
    ASSERT_NE(nullptr, FNTConfigLoadFile("a.fnt"));
    EXPECT_TRUE(log.contains("Engine2d: padding: 0,0,0,0"));
}

TEST_F(BMFontConfigurationTest, LinesMissingTheirKeysLoadWhatTheyHave)
{
    // Each line lacks something: the padding has one value, the file name has no quotes, the
    // characters lack most keys or even the id, and the last line is indented.
    writeResource("a.fnt",
                  "info face=\"x\" padding=7\n"
                  "common lineHeight=3\n"
                  "page id=0 file=x.png\n"
                  "char id=66 x=1\n"
                  "char\n"
                  "kerning first=66\n"
                  "   char id=67 x=1\n");
    CCBMFontConfiguration* conf = FNTConfigLoadFile("a.fnt");
    ASSERT_NE(nullptr, conf);
    EXPECT_EQ(3, conf->getCommonHeight());
    EXPECT_EQ(std::string(), conf->getAtlasName());
    ASSERT_NE(nullptr, conf->fontDefForCharacter(66));
    // Only x was given, so the other numbers are 0.
    EXPECT_TRUE(conf->fontDefForCharacter(66)->rect.equals(CCRect(1, 0, 0, 0)));
    EXPECT_EQ(0, conf->fontDefForCharacter(66)->xAdvance);
    // The leading blanks keep the line for 67 from being read as a character.
    EXPECT_EQ(nullptr, conf->fontDefForCharacter(67));
    EXPECT_EQ(0, conf->kerningAmountForKey(66u << 16));
}

struct UnusableFont
{
    const char* name;
    const char* text;  // null: no file at all
    // Text of the assertion expected in the log.
    const char* report;
};

class UnusableFontTest : public labelkit::LabelTest, public ::testing::WithParamInterface<UnusableFont>
{
};

TEST_P(UnusableFontTest, FailsWithItsReportAndTheLabelWarns)
{
    const UnusableFont& font = GetParam();
    if (font.text)
    {
        writeResource("bad.fnt", font.text);
    }
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, FNTConfigLoadFile("bad.fnt"));
    EXPECT_TRUE(log.contains(std::string("Engine2d: Assert failed: ") + font.report));
    EXPECT_TRUE(log.contains("Engine2d: Error parsing FNTfile bad.fnt"));

    // Drops the loader's output so that the warning below can only come from creating the label.
    log.clear();
    EXPECT_EQ(nullptr, CCLabelBMFont::create("A", "bad.fnt"));
    EXPECT_TRUE(log.contains(
        "Engine2d: WARNING. CCLabelBMFont: Impossible to create font. Please check file: 'bad.fnt'"));
}

const UnusableFont kUnusableFonts[] = {
    {"MissingFile", nullptr, "CCBMFontConfiguration::parseConfigFile | Open file error."},
    {"TwoPages", "common lineHeight=4 scaleW=8 scaleH=8 pages=2\n", "CCBitfontAtlas: only supports 1 page"},
    {"SecondPage", "page id=1 file=\"x.png\"\n", "LabelBMFont file could not be found"},
    {"PageWiderThanTextures", "common lineHeight=4 scaleW=1000000 scaleH=8 pages=1\n",
     "CCLabelBMFont: page can't be larger than supported"},
};

INSTANTIATE_TEST_SUITE_P(Fonts, UnusableFontTest, ::testing::ValuesIn(kUnusableFonts),
                         [](const ::testing::TestParamInfo<UnusableFont>& info) { return info.param.name; });

} // namespace
