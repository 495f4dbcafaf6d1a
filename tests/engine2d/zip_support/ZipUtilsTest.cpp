/*
 * Exercises decompression of zlib and gzip data, gzip files and CCZ containers, including
 * containers scrambled with a configured key. Helpers deflate reproducible text, put a header in
 * front and, for scrambled files, run the engine's own cipher over the words. Tests pass these
 * bytes in memory or through a resource file, then compare length, text and captured log lines.
 * The key lives in the shared configuration, so it must be set before a file is scrambled or read.
 * Output buffers belong to the caller, who releases them with free.
 */
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "ResourceTreeFixture.h"
#include "AssertCatcher.h"
#include "CCConfiguration.h"
#include "LogCapture.h"
#include "support/zip_support/ZipUtils.h"

using namespace engine2d;

namespace {

// 32 hex digits are read as four words of eight digits each. None of the words may be zero,
// because a zero word counts as not set.
const char kTestKey[] = "1a2b3c4d5e6f70819a8b7c6d5e4f3021";
const char kOtherKey[] = "0badc0de0badc0de0badc0de0badc0de";
const unsigned int kDefaultHint = 256 * 1024;
const int kZlibWindowBits = 15;
// Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
// wrapper.
const int kGzipWindowBits = 15 + 16;

// The fixed seed makes the text reproducible, and using just the letters a to g makes it
// compressible without being uniform. The unsigned arithmetic wraps, which is well defined.
std::string patternedBytes(size_t size)
{
    std::string bytes(size, '\0');
    unsigned int seed = 12345;
    for (size_t i = 0; i < size; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<char>('a' + (seed >> 16) % 7);
    }
    return bytes;
}

std::string deflateBytes(const std::string& plain, int windowBits)
{
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // One deflate call with Z_FINISH completes only if the whole stream fits, so the buffer starts
    // at zlib's upper bound plus a margin and is cut to total_out afterwards.
    std::string out(deflateBound(&stream, plain.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Writes the low width bytes, highest first: width 2 uses shifts 8 and 0, so 0x0102 gives 01 02.
void appendBigEndian(std::string* bytes, uint32_t value, int width)
{
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
    {
        bytes->push_back(static_cast<char>(value >> shift));
    }
}

// Puts a 16-byte header before the stream: signature 4, compression 2, version 2, four zero bytes
// and length 4. Nothing is validated, so tests can pass a wrong signature or a length that
// disagrees with the stream.
std::string cczFile(const std::string& signature, uint16_t compression, uint16_t version, uint32_t length,
                    const std::string& stream)
{
    std::string bytes = signature;
    appendBigEndian(&bytes, compression, 2);
    appendBigEndian(&bytes, version, 2);
    appendBigEndian(&bytes, 0, 4);
    appendBigEndian(&bytes, length, 4);
    return bytes + stream;
}

// The bytes 01 02 03 04 become 0x04030201 whatever the host's byte order. One to three bytes after
// the last full word are dropped.
std::vector<unsigned int> littleEndianWords(const std::string& bytes)
{
    std::vector<unsigned int> words(bytes.size() / 4);
    for (size_t i = 0; i < words.size(); ++i)
    {
        for (int b = 3; b >= 0; --b)
        {
            words[i] = (words[i] << 8) | static_cast<unsigned char>(bytes[4 * i + b]);
        }
    }
    return words;
}

// Overwrites in place, so the string must already hold four bytes per word; a shorter tail behind
// them is kept.
void storeLittleEndianWords(const std::vector<unsigned int>& words, std::string* bytes)
{
    for (size_t i = 0; i < words.size(); ++i)
    {
        for (int b = 0; b < 4; ++b)
        {
            (*bytes)[4 * i + b] = static_cast<char>(words[i] >> (8 * b));
        }
    }
}

class ZipUtilsTest : public ResourceTreeFixture
{
protected:
    void TearDown() override
    {
        CCConfiguration::purgeConfiguration();
        ResourceTreeFixture::TearDown();
    }

    // Purging first removes the key of an earlier call, so a test can switch keys halfway.
    void useKey(const std::string& key)
    {
        CCConfiguration::purgeConfiguration();
        resources.writeFile("key.plist", "<plist><dict><key>" + std::string(ZipUtils::kEncryptionKeySetting) +
                                             "</key><string>" + key + "</string></dict></plist>");
        ASSERT_TRUE(CCConfiguration::sharedConfiguration()->loadConfigFile("key.plist"));
    }

    // A "CCZp" container of the plain text, scrambled with the key in use.
    std::string scrambledCCZ(const std::string& plain)
    {
        // Cutting 12 bytes leaves the length field and the deflate stream, the part that is
        // checksummed and scrambled.
        std::string payload = cczFile("CCZp", 0, 0, static_cast<uint32_t>(plain.size()),
                                      deflateBytes(plain, kZlibWindowBits)).substr(12);
        std::vector<unsigned int> words = littleEndianWords(payload);
        // The checksum covers the unscrambled words, so it is taken before the next call changes
        // them. The cipher is its own inverse, which is why the decode routine can scramble here.
        unsigned int checksum = ZipUtils::ccChecksumPvr(words.data(), static_cast<int>(words.size()));
        ZipUtils::ccDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
        storeLittleEndianWords(words, &payload);
        std::string header = "CCZp";
        appendBigEndian(&header, 0, 2);
        appendBigEndian(&header, 0, 2);
        // The checksum sits where a plain container has four zero bytes. These 12 bytes and the
        // payload's length field again make a 16-byte header.
        appendBigEndian(&header, checksum, 4);
        return header + payload;
    }

    // Copies the text out before freeing the buffer. A null buffer becomes a marker text, which
    // keeps a failure apart from an empty result.
    int inflateCCZ(const std::string& name, std::string* plain)
    {
        unsigned char* out = nullptr;
        int length = ZipUtils::ccInflateCCZFile(name.c_str(), &out);
        *plain = out ? std::string(reinterpret_cast<char*>(out), length) : std::string("<null>");
        std::free(out);
        return length;
    }

    testkit::LogCapture log;
};

// 300 KB is 307200 bytes, more than the default hint of 262144, so the buffer must double to
// 524288. A hint of 0 has to grow as well, or the 100 bytes would have nowhere to go.
TEST_F(ZipUtilsTest, InflateKeepsTheHintAndDoublesWhenOutputDoesNotFit)
{
    struct Case { const char* name; size_t plainSize; int windowBits; unsigned int hint; size_t minBuffer; };
    const Case cases[] = {
        {"well below the hint", 1000, kZlibWindowBits, 4096, 4096},
        {"300 KB with the default hint", 300 * 1024, kZlibWindowBits, kDefaultHint, 512 * 1024},
        {"gzip header detected", 5000, kGzipWindowBits, kDefaultHint, kDefaultHint},
        {"exactly the hint", 4096, kZlibWindowBits, 4096, 4096},
        {"hint of zero", 100, kZlibWindowBits, 0, 100},
    };
    for (const Case& c : cases)
    {
        std::string plain = patternedBytes(c.plainSize);
        std::string packed = deflateBytes(plain, c.windowBits);
        unsigned char* out = nullptr;
        int length = c.hint == kDefaultHint
            ? ZipUtils::ccInflateMemory(reinterpret_cast<unsigned char*>(&packed[0]),
                                        static_cast<unsigned int>(packed.size()), &out)
            : ZipUtils::ccInflateMemoryWithHint(reinterpret_cast<unsigned char*>(&packed[0]),
                                                static_cast<unsigned int>(packed.size()), &out, c.hint);
        ASSERT_NE(nullptr, out) << c.name;
        EXPECT_EQ(static_cast<int>(c.plainSize), length) << c.name;
        EXPECT_EQ(plain, std::string(reinterpret_cast<char*>(out), length)) << c.name;
        // malloc_usable_size may report more than was requested, so the check is a lower bound.
        EXPECT_GE(malloc_usable_size(out), c.minBuffer) << c.name;
        std::free(out);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ZipUtilsTest, CorruptOrTruncatedInputFailsWithOneLogLine)
{
    std::string packed = deflateBytes(patternedBytes(100000), kZlibWindowBits);
    std::string corrupt = packed;
    // The low four bits of a zlib stream's first byte name the method and must be 8; 0x11 has 1
    // there, so the header is refused.
    corrupt[0] = 0x11;
    struct Case { const char* name; std::string input; unsigned int hint; std::string line; };
    // Half a stream with a hint of 16 runs out of input while the buffer is still growing. Without
    // its last 8 bytes a stream runs out near the end, in a buffer large enough for the text, and
    // must fail all the same.
    const Case cases[] = {
        {"corrupt header", corrupt, kDefaultHint, "Engine2d: ZipUtils: Incorrect zlib compressed data!"},
        {"truncated, small hint", packed.substr(0, packed.size() / 2), 16,
         "Engine2d: ZipUtils: Unknown error while decompressing map data!"},
        {"truncated, large hint", packed.substr(0, packed.size() - 8), kDefaultHint,
         "Engine2d: ZipUtils: Unknown error while decompressing map data!"},
        {"empty", "", 64, "Engine2d: ZipUtils: Unknown error while decompressing map data!"},
    };
    for (const Case& c : cases)
    {
        log.clear();
        std::string input = c.input;
        // A non-null start value, which is not dereferenced, proves that a failure sets the
        // pointer to null.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(0, ZipUtils::ccInflateMemoryWithHint(reinterpret_cast<unsigned char*>(&input[0]),
                                                       static_cast<unsigned int>(input.size()), &out, c.hint))
            << c.name;
        EXPECT_EQ(nullptr, out) << c.name;
        EXPECT_EQ(std::vector<std::string>{c.line}, log.lines()) << c.name;
    }
}

TEST_F(ZipUtilsTest, InnerInflateReportsTheTruncationCode)
{
    std::string packed = deflateBytes(patternedBytes(10000), kZlibWindowBits);
    unsigned char* out = nullptr;
    unsigned int length = 0;
    // This overload returns zlib's own code and hands the length back through a parameter.
    EXPECT_EQ(Z_BUF_ERROR, ZipUtils::ccInflateMemoryWithHint(reinterpret_cast<unsigned char*>(&packed[0]), 20,
                                                             &out, &length, 8));
    EXPECT_EQ(nullptr, out);
}

// A gzip file of empty text is valid: its length is 0, but the buffer must not be null.
TEST_F(ZipUtilsTest, GzipFileIsReadInDoublingChunks)
{
    for (size_t size : {size_t(0), size_t(1000), size_t(512 * 1024), size_t(2 * 1024 * 1024 + 3)})
    {
        std::string plain = patternedBytes(size);
        std::string path = resources.writeFile("data.gz", deflateBytes(plain, kGzipWindowBits));
        unsigned char* out = nullptr;
        EXPECT_EQ(static_cast<int>(size), ZipUtils::ccInflateGZipFile(path.c_str(), &out)) << size;
        ASSERT_NE(nullptr, out);
        EXPECT_EQ(plain, std::string(reinterpret_cast<char*>(out), size)) << size;
        std::free(out);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ZipUtilsTest, MissingGzipFileIsLogged)
{
    unsigned char* out = nullptr;
    std::string path = resources.pathOf("none.gz");
    EXPECT_EQ(-1, ZipUtils::ccInflateGZipFile(path.c_str(), &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(std::vector<std::string>{"Engine2d: ZipUtils: error open gzip file: " + path}, log.lines());
}

TEST_F(ZipUtilsTest, CCZHeaderIsCheckedBeforeInflating)
{
    const std::string plain = patternedBytes(3000);
    const std::string stream = deflateBytes(plain, kZlibWindowBits);
    const uint32_t size = static_cast<uint32_t>(plain.size());
    struct Case { const char* name; std::string file; int result; std::string line; };
    // The rows built by cczFile share one good stream, so the header decides their outcome. A
    // declared length of 2999 is too small for 3000 bytes and fails, while 3100 passes and the
    // real 3000 is returned. The plain signature accepts version 2, but the scrambled one already
    // refuses version 1.
    const Case cases[] = {
        {"version 0", cczFile("CCZ!", 0, 0, size, stream), 3000, ""},
        {"version 2", cczFile("CCZ!", 0, 2, size, stream), 3000, ""},
        {"version 3", cczFile("CCZ!", 0, 3, size, stream), -1, "Unsupported CCZ header format"},
        {"scrambled version 1", cczFile("CCZp", 0, 1, size, stream), -1, "Unsupported CCZ header format"},
        {"compression 1", cczFile("CCZ!", 1, 0, size, stream), -1, "CCZ Unsupported compression method"},
        {"fourth byte", cczFile("CCZx", 0, 0, size, stream), -1, "Invalid CCZ file"},
        {"shorter than the header", std::string("CCZ!\0\0\0\0\0\0", 10), -1, "Invalid CCZ file"},
        {"more than announced", cczFile("CCZ!", 0, 0, size - 1, stream), -1, "CCZ: Failed to uncompress data"},
        {"fewer than announced", cczFile("CCZ!", 0, 0, size + 100, stream), 3000, ""},
        {"empty file", "", -1, "Error loading CCZ compressed file"},
    };
    for (const Case& c : cases)
    {
        log.clear();
        resources.writeFile("tex.ccz", c.file);
        std::string out;
        EXPECT_EQ(c.result, inflateCCZ("tex.ccz", &out)) << c.name;
        if (c.result < 0)
        {
            EXPECT_EQ("<null>", out) << c.name;
            EXPECT_EQ(std::vector<std::string>{"Engine2d: " + c.line}, log.lines()) << c.name;
        }
        else
        {
            EXPECT_EQ(plain, out.substr(0, plain.size())) << c.name;
            EXPECT_TRUE(log.lines().empty()) << c.name;
        }
    }
}

// A huge length field does not spoil a good stream: the reader returns the 3000 bytes it really
// found. The damaged string is built with an explicit length because it contains zero bytes.
TEST_F(ZipUtilsTest, CCZHeaderClaimingGigabytesReservesOnlyWhatTheStreamCanHold)
{
    const std::string plain = patternedBytes(3000);
    const std::string stream = deflateBytes(plain, kZlibWindowBits);
    // A 35-byte damaged file whose header claims 2.8 GB.
    const std::string damaged("CCZ!\0\0\0\0\x98\x02\0\xcd\xab\x89\x2c\x49"
                              "IU(\xceHM-Q\xc8\x18\0\x98\x0c\x42\0\x26\x1f\x39!", 35);
    struct Case { const char* name; std::string file; int result; };
    const Case cases[] = {
        {"valid stream", cczFile("CCZ!", 0, 0, 0xFFFFFFF0u, stream), 3000},
        {"damaged stream", damaged, -1},
    };
    for (const Case& c : cases)
    {
        resources.writeFile("tex.ccz", c.file);
        unsigned char* out = nullptr;
        EXPECT_EQ(c.result, ZipUtils::ccInflateCCZFile("tex.ccz", &out)) << c.name;
        if (out)
        {
            EXPECT_EQ(plain, std::string(reinterpret_cast<char*>(out), plain.size())) << c.name;
        }
        std::free(out);
    }
}

// The cap is (stream + 1) * 1032, close to deflate's highest expansion ratio. For 50 bytes that is
// 51 * 1032 = 52632, so a claim of 3000 stays as it is; an empty stream caps 4096 at 1032, and a
// claim of 0 stays 0.
TEST_F(ZipUtilsTest, CCZReservationIsTheDeclaredLengthCappedByWhatTheStreamCanHold)
{
    struct Case { const char* name; unsigned int declared; size_t stream; unsigned int reserved; };
    const Case cases[] = {
        {"gigabytes claimed for 50 bytes", 0xFFFFFFF0u, 50, 51 * 1032},
        {"claim within reach", 3000, 50, 3000},
        {"claim exactly at reach", 51 * 1032, 50, 51 * 1032},
        {"empty stream", 4096, 0, 1032},
        {"nothing claimed", 0, 50, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.reserved, ZipUtils::ccCCZOutputCapacity(c.declared, c.stream)) << c.name;
    }
}

// A missing file logs the failed read before the loader's error, whereas an empty file logs the
// loader's error alone.
TEST_F(ZipUtilsTest, MissingCCZFileIsLogged)
{
    std::string out;
    EXPECT_EQ(-1, inflateCCZ("none.ccz", &out));
    EXPECT_EQ((std::vector<std::string>{"Engine2d: Get data from file(none.ccz) failed!",
                                        "Engine2d: Error loading CCZ compressed file"}),
              log.lines());
}

TEST_F(ZipUtilsTest, ScrambledCCZReadsWithTheConfiguredKey)
{
    // The key comes first because scrambledCCZ encodes with the key in use.
    useKey(kTestKey);
    std::string plain = patternedBytes(5000);
    resources.writeFile("tex.ccz", scrambledCCZ(plain));
    std::string out;
    EXPECT_EQ(5000, inflateCCZ("tex.ccz", &out));
    EXPECT_EQ(plain, out);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ZipUtilsTest, ScrambledCCZWithAWrongKeyIsRejected)
{
    useKey(kTestKey);
    resources.writeFile("tex.ccz", scrambledCCZ(patternedBytes(5000)));
    // Switching keys between writing and reading garbles the descrambled words, so their checksum
    // no longer matches the stored one.
    useKey(kOtherKey);
    std::string out;
    EXPECT_EQ(-1, inflateCCZ("tex.ccz", &out));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: Can't decrypt image file. Is the decryption key valid?"},
              log.lines());
}

TEST_F(ZipUtilsTest, ScrambledCCZWithoutAKeyFailsWithoutStopping)
{
    useKey(kTestKey);
    resources.writeFile("tex.ccz", scrambledCCZ(patternedBytes(100)));
    // An empty key, one with non-hex characters and one whose first word is zero all count as no
    // key.
    for (const char* key : {"", "not hex at all, but 32 chars...", "00000000aaaaaaaabbbbbbbbcccccccc"})
    {
        useKey(key);
        log.clear();
        // To the file reader a missing key is an ordinary error, reported by -1 and a log line,
        // while a direct call to ccDecodeEncodedPvr asserts.
        testkit::AssertCatcher noAssertion;
        std::string out;
        EXPECT_NO_THROW(EXPECT_EQ(-1, inflateCCZ("tex.ccz", &out))) << key;
        EXPECT_EQ(std::vector<std::string>{"Engine2d: CCZ file is encrypted but no decryption key is set "
                                           "(engine2d.ccz.encryption_key)"},
                  log.lines())
            << key;
    }
}

TEST_F(ZipUtilsTest, DescramblingWithoutAKeyWordAsserts)
{
    struct Case { const char* key; const char* message; };
    // Eight digits make one part, so digits 9 to 16 are part 1 and the last eight are part 3. With
    // the empty key, part 0 is the one reported.
    const Case cases[] = {
        {"", "Engine2D: CCZ file is encrypted but key part 0 is not set. "
             "Did you call ZipUtils::ccSetPvrEncryptionKeyPart(...)?"},
        {"11111111000000002222222233333333", "Engine2D: CCZ file is encrypted but key part 1 is not set. "
                                             "Did you call ZipUtils::ccSetPvrEncryptionKeyPart(...)?"},
        {"11111111222222223333333300000000", "Engine2D: CCZ file is encrypted but key part 3 is not set. "
                                             "Did you call ZipUtils::ccSetPvrEncryptionKeyPart(...)?"},
    };
    for (const Case& c : cases)
    {
        useKey(c.key);
        unsigned int words[4] = {1, 2, 3, 4};
        EXPECT_ENGINE_ASSERT(ZipUtils::ccDecodeEncodedPvr(words, 4), c.message);
    }
}

// Starting from zeros, a non-zero word was scrambled and a zero word was skipped. Past index 511
// the touched words are 512, 576 and 640. The second run restores the zeros, so both runs must
// apply the same key stream.
TEST_F(ZipUtilsTest, ScramblingCoversTheFirst512WordsThenEvery64thAndIsItsOwnInverse)
{
    useKey(kTestKey);
    std::vector<unsigned int> words(700, 0);
    ZipUtils::ccDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
    for (int i : {0, 1, 255, 511, 512, 576, 640})
    {
        EXPECT_NE(0u, words[i]) << i;
    }
    for (int i : {513, 550, 575, 577, 639, 641, 699})
    {
        EXPECT_EQ(0u, words[i]) << i;
    }
    ZipUtils::ccDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
    EXPECT_EQ(std::vector<unsigned int>(700, 0), words);
}

// The factor is odd, so the product is non-zero for i above 0 even after wrapping, and reading a
// 129th word would change the XOR. A smaller count is used as it is, and a count of 0 gives 0.
TEST_F(ZipUtilsTest, ChecksumCoversAtMost128Words)
{
    std::vector<unsigned int> words(200);
    unsigned int expected = 0;
    for (unsigned int i = 0; i < words.size(); ++i)
    {
        words[i] = i * 2654435761u;
        if (i < 128)
        {
            expected ^= words[i];
        }
    }
    EXPECT_EQ(expected, ZipUtils::ccChecksumPvr(words.data(), 200));
    EXPECT_EQ(0u, ZipUtils::ccChecksumPvr(words.data(), 0));
    EXPECT_EQ(words[0] ^ words[1], ZipUtils::ccChecksumPvr(words.data(), 2));
}

} // namespace
