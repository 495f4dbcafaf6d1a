/*
 * Checks the reading of a two-line update manifest, the ordering of version strings and the digest
 * of a file. A table of texts goes through parse, which either yields a version and a digest of
 * raw bytes or refuses the whole text. Version pairs are compared in both directions, and separate
 * checks cover versions that can't be read. The last test joins the parts: a parsed digest equals
 * the one computed from a file with the same contents.
 */
#include <string>

#include <gtest/gtest.h>

#include "Common/UpdateManifest.h"
#include "TempDir.h"

namespace {

// The SHA-256 digest of "abc".
const char kAbcDigestHex[] = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

struct ManifestCase
{
    // Becomes the last part of the test name.
    const char* label;
    // A std::string and not a char pointer, because one of the texts holds a zero byte.
    std::string text;
    // The version read; none for a refused text.
    const char* version;
};

class UpdateManifestTest : public ::testing::TestWithParam<ManifestCase>
{
};

TEST_P(UpdateManifestTest, ReadsOnlyAVersionLineAndADigestLine)
{
    UpdateManifest manifest;
    const bool read = manifest.parse(GetParam().text);
    // A null version marks a text that must be refused, so parse has to succeed exactly when a
    // version is given.
    EXPECT_EQ(GetParam().version != nullptr, read);
    if (read)
    {
        EXPECT_EQ(GetParam().version, manifest.version());
        // Asserted before the bytes are indexed up to 31.
        ASSERT_EQ(UpdateManifest::kDigestBytes, manifest.digest().size());
        // The first hex pair, ba, and the last, ad, come out as single bytes. The upper-case
        // digest must give the same ones.
        EXPECT_EQ('\xba', manifest.digest()[0]);
        EXPECT_EQ('\xad', manifest.digest()[31]);
    }
}

// Includes the final newline, which the NoLastNewline case cuts off again.
const std::string kDigestLine = std::string("sha256 ") + kAbcDigestHex + "\n";

// Accepted texts have the version line first and the digest line second, each ended by a bare
// newline, with nothing after them. ShortDigest drops one hex pair and leaves 62 digits.
// NulInVersion passes its length of 13 because the literal would otherwise end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, UpdateManifestTest,
    ::testing::Values(
        ManifestCase{"Plain", "version 1.0.2\n" + kDigestLine, "1.0.2"},
        ManifestCase{"UpperCaseDigest", "version 7\nsha256 BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\n", "7"},
        ManifestCase{"NoLastNewline", "version 1.0.2\n" + kDigestLine.substr(0, kDigestLine.size() - 1), nullptr},
        ManifestCase{"LinesSwapped", kDigestLine + "version 1.0.2\n", nullptr},
        ManifestCase{"LineMore", "version 1.0.2\n" + kDigestLine + "signed-by me\n", nullptr},
        ManifestCase{"CarriageReturns", "version 1.0.2\r\n" + kDigestLine, nullptr},
        ManifestCase{"VersionWithText", "version 1.0.2-beta\n" + kDigestLine, nullptr},
        ManifestCase{"EmptyNumber", "version 1..2\n" + kDigestLine, nullptr},
        ManifestCase{"TrailingDot", "version 1.2.\n" + kDigestLine, nullptr},
        ManifestCase{"NoVersion", "version \n" + kDigestLine, nullptr},
        ManifestCase{"ShortDigest", "version 1\nsha256 " + std::string(kAbcDigestHex).substr(2) + "\n", nullptr},
        ManifestCase{"DigestNotHex", "version 1\nsha256 " + std::string(64, 'g') + "\n", nullptr},
        ManifestCase{"NulInVersion", std::string("version 1\0.2\n", 13) + kDigestLine, nullptr},
        ManifestCase{"Overlong", "version " + std::string(2000, '1') + "\n" + kDigestLine, nullptr},
        ManifestCase{"Empty", "", nullptr}),
    [](const ::testing::TestParamInfo<ManifestCase>& info) { return std::string(info.param.label); });

struct OrderCase
{
    const char* first;
    const char* second;
    int order;
};

TEST(UpdateVersionOrderTest, NumbersCompareOneByOneAndMissingOnesAreZero)
{
    // Parts compare as numbers, not as text, so 1.10 follows 1.9 and leading zeros don't count.
    // 1.2 equals 1.2.0 because the missing part is zero. The number of twenty nines exceeds 64
    // bits, so a plain integer conversion would not do.
    const OrderCase cases[] = {
        {"1.0.1", "1.0.2", -1}, {"1.10", "1.9", 1},     {"1.2", "1.2.0", 0},   {"01.002", "1.2", 0},
        {"2", "1.99.99", 1},    {"0", "0.0.0.1", -1},   {"10", "9", 1},        {"99999999999999999999", "1", 1},
        {"1.0.0.0.1", "1", 1},  {"3.4.5", "3.4.5", 0},
    };
    for (const OrderCase& row : cases)
    {
        EXPECT_EQ(row.order, UpdateManifest::compareVersions(row.first, row.second)) << row.first << " " << row.second;
        // Swapping the two versions must flip the sign, and equal versions must stay at 0.
        EXPECT_EQ(-row.order, UpdateManifest::compareVersions(row.second, row.first)) << row.second << " " << row.first;
    }
}

TEST(UpdateVersionOrderTest, OnlyAVersionFollowingTheInstalledOneIsNewer)
{
    EXPECT_TRUE(UpdateManifest::isNewer("1.0.2", "1.0.1"));
    EXPECT_FALSE(UpdateManifest::isNewer("1.0.1", "1.0.1"));
    EXPECT_FALSE(UpdateManifest::isNewer("1.0.0", "1.0.1"));
    // An installed version that is empty or can't be read, such as one with a stray newline, gives
    // way to any valid new one.
    EXPECT_TRUE(UpdateManifest::isNewer("0.1", ""));
    EXPECT_TRUE(UpdateManifest::isNewer("0.1", "1.0.1\n"));
    // The offered version must itself be valid: 2.0-beta is refused although 2 is greater than 1,
    // and an empty one is never newer.
    EXPECT_FALSE(UpdateManifest::isNewer("2.0-beta", "1.0"));
    EXPECT_FALSE(UpdateManifest::isNewer("", ""));
}

TEST(UpdateManifestDigestTest, FileDigestIsTheSha256OfItsBytes)
{
    testkit::TempDir dir;
    UpdateManifest manifest;
    ASSERT_TRUE(manifest.parse(std::string("version 1\n") + kDigestLine));
    std::string digest;
    // The file holds the three bytes whose digest the manifest line carries, so both sides must
    // agree byte for byte.
    ASSERT_TRUE(UpdateManifest::fileDigest(dir.writeFile("abc", "abc"), digest));
    EXPECT_EQ(manifest.digest(), digest);
    EXPECT_FALSE(UpdateManifest::fileDigest(dir.pathOf("missing"), digest));
}

} // namespace
