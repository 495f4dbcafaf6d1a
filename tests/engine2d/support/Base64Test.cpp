/*
 * Checks the Base64 decoder at two levels: base64Decode, which allocates the output and leaves the
 * caller to free it with delete[], and _base64Decode, which fills a caller's buffer and returns an
 * error code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/base64.h"

namespace {

// When decoded is false, the output pointer must stay null and the length 0.
struct DecodeCase
{
    const char* input;
    bool decoded;
    std::string expected;
};

TEST(Base64Test, DecodeTable)
{
    // An unpadded last group is dropped, so "TWE" gives nothing and "TWFuTWE" just "Man". Padding
    // after a single character is an error. The row with zero bytes passes its length, since a
    // plain literal would end at the first one.
    const DecodeCase cases[] = {
        {"TWFu", true, "Man"},
        {"TWE=", true, "Ma"},
        {"TQ==", true, "M"},
        {"TWE", true, ""},
        {"TWFuTWE", true, "Man"},
        {"TW\nFu\r\n TQ==", true, "ManM"},
        {"", true, ""},
        {"=", true, ""},
        {"T=", false, ""},
        {"TWFuT=", false, ""},
        {"AP8A/w==", true, std::string("\x00\xff\x00\xff", 4)},
        {"+/+/", true, "\xfb\xff\xbf"},
    };
    for (const DecodeCase& c : cases)
    {
        unsigned char* out = nullptr;
        const int length = base64Decode(reinterpret_cast<const unsigned char*>(c.input),
                                        static_cast<unsigned int>(std::strlen(c.input)), &out);
        if (c.decoded)
        {
            ASSERT_NE(nullptr, out) << '"' << c.input << '"';
            EXPECT_EQ(c.expected, std::string(reinterpret_cast<char*>(out), static_cast<size_t>(length)))
                << '"' << c.input << '"';
        }
        else
        {
            EXPECT_EQ(nullptr, out) << '"' << c.input << '"';
            EXPECT_EQ(0, length) << '"' << c.input << '"';
        }
        delete[] out;
    }
}

TEST(Base64Test, LowLevelDecoderReportsItsLengthAndErrors)
{
    unsigned char buffer[8] = {};
    // Starts at a wrong value to prove that the decoder sets it.
    unsigned int length = 99;
    EXPECT_EQ(0, engine2d::_base64Decode(reinterpret_cast<const unsigned char*>("YWJj"), 4, buffer, &length));
    EXPECT_EQ(3u, length);
    EXPECT_EQ(0, std::memcmp("abc", buffer, 3));
    EXPECT_EQ(1, engine2d::_base64Decode(reinterpret_cast<const unsigned char*>("YWJjZ="), 6, buffer, &length));
    // The full group before the error still counts.
    EXPECT_EQ(3u, length);
}

TEST(Base64Test, InputLengthBoundsTheRead)
{
    unsigned char* out = nullptr;
    // Only 4 of the 8 characters are offered, so one "Man" comes out.
    const int length = base64Decode(reinterpret_cast<const unsigned char*>("TWFuTWFu"), 4, &out);
    EXPECT_EQ("Man", std::string(reinterpret_cast<char*>(out), static_cast<size_t>(length)));
    delete[] out;
}

} // namespace
