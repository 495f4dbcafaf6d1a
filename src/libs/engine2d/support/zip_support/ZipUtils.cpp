/*
 * Inflates zlib and gzip data from memory, gzip files and CCZ containers into malloc'd buffers
 * that the caller frees. A CCZ file is loaded whole, its 16-byte header checked, its payload
 * descrambled when the fourth byte is 'p', and the rest handed to zlib. Descrambling XORs the
 * payload with a keystream derived from the configured key; key and keystream are file-level
 * state, kept between calls and derived again when the setting changes. On failure the memory
 * functions return 0 or a zlib code and the file functions -1.
 */
#include "support/zip_support/ZipUtils.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "CCConfiguration.h"
#include "ccMacros.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

NS_CC_BEGIN

const char* const ZipUtils::kEncryptionKeySetting = "engine2d.ccz.encryption_key";

namespace {

const unsigned int kDefaultInflateHint = 256 * 1024;
// In zlib's convention 15 is the largest window, and adding 32 makes inflate detect a zlib or gzip
// header by itself.
const int kZlibOrGzipWindowBits = 15 + 32;
const unsigned int kGzipFirstChunk = 512 * 1024;

const size_t kCCZHeaderSize = 16;
// Descrambling starts at the length field in bytes 12 to 15, not at the compressed stream, so that
// length is readable only afterwards.
const size_t kCCZScrambledOffset = 12;
const unsigned int kCCZMaxPlainVersion = 2;
const unsigned int kCCZMaxScrambledVersion = 0;
const unsigned int kCCZCompressionZlib = 0;
// No deflate stream expands further than this per input byte (a 258-byte match in two bits).
const uint64_t kDeflateMaxExpansion = 1032;

const int kKeyWords = 4;
const size_t kKeyHexDigits = 32;
const int kKeystreamWords = 1024;
const int kFullyScrambledWords = 512;
const int kSparseScrambleStride = 64;
const int kChecksumWords = 128;
const uint32_t kXxteaDelta = 0x9E3779B9u;

unsigned int s_uEncryptedPvrKeyParts[kKeyWords] = {0, 0, 0, 0};
unsigned int s_uEncryptionKey[kKeystreamWords];
bool s_bEncryptionKeyIsValid = false;

const char* const kKeyPartNotSet[kKeyWords] = {
    "Engine2D: CCZ file is encrypted but key part 0 is not set. Did you call ZipUtils::ccSetPvrEncryptionKeyPart(...)?",
    "Engine2D: CCZ file is encrypted but key part 1 is not set. Did you call ZipUtils::ccSetPvrEncryptionKeyPart(...)?",
    "Engine2D: CCZ file is encrypted but key part 2 is not set. Did you call ZipUtils::ccSetPvrEncryptionKeyPart(...)?",
    "Engine2D: CCZ file is encrypted but key part 3 is not set. Did you call ZipUtils::ccSetPvrEncryptionKeyPart(...)?",
};

// Assembles the value byte by byte, so neither the machine's byte order nor the alignment of the
// pointer matters. Bytes 01 02 give 258.
uint32_t readBigEndian16(const unsigned char* bytes)
{
    return (uint32_t(bytes[0]) << 8) | uint32_t(bytes[1]);
}

uint32_t readBigEndian32(const unsigned char* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

uint32_t readLittleEndian32(const unsigned char* bytes)
{
    return (uint32_t(bytes[3]) << 24) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[1]) << 8) | uint32_t(bytes[0]);
}

void writeLittleEndian32(uint32_t value, unsigned char* bytes)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Four key words from the setting's 32 hexadecimal digits; false for any other text.
bool parseKey(const std::string& text, unsigned int words[kKeyWords])
{
    // Checked before converting because strtoul() would also accept spaces, signs and a 0x prefix.
    // On rejection words is left untouched.
    if (text.size() != kKeyHexDigits || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    {
        return false;
    }
    for (int i = 0; i < kKeyWords; ++i)
    {
        // Each word takes eight digits, most significant first: "0000000A" becomes 10, and word 1
        // starts at digit 8.
        words[i] = static_cast<unsigned int>(std::strtoul(text.substr(i * 8, 8).c_str(), nullptr, 16));
    }
    return true;
}

// Takes the key from the configuration; a key that differs from the one in use makes
// the keystream be derived again. True when all four words are set.
bool loadEncryptionKey()
{
    const char* setting = CCConfiguration::sharedConfiguration()->getCString(ZipUtils::kEncryptionKeySetting, "");
    unsigned int words[kKeyWords] = {0, 0, 0, 0};
    // A rejected text leaves the words at zero, so it ends up reported as a missing key. A
    // well-formed key with one zero word is refused in the same way.
    parseKey(setting, words);
    if (std::memcmp(words, s_uEncryptedPvrKeyParts, sizeof(words)) != 0)
    {
        std::memcpy(s_uEncryptedPvrKeyParts, words, sizeof(words));
        s_bEncryptionKeyIsValid = false;
    }
    return words[0] != 0 && words[1] != 0 && words[2] != 0 && words[3] != 0;
}

// Corrected block TEA (XXTEA) encipherment of the words in place.
void encipherXxtea(uint32_t* v, int n, const uint32_t key[kKeyWords])
{
    // Shorter blocks get more rounds: 52 words would give 7, while the 1024 used here give 6. n
    // must be at least 2 for the mixing of neighbours to mean anything.
    int rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    uint32_t y;
    do
    {
        sum += kXxteaDelta;
        uint32_t e = (sum >> 2) & 3;
        int p;
        for (p = 0; p < n - 1; p++)
        {
            y = v[p + 1];
            z = v[p] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
        }
        // The last word's right-hand neighbour is the first one, which closes the ring. p has left
        // the loop as n - 1 and still selects the key word, which is why it is declared outside.
        y = v[0];
        z = v[n - 1] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
    } while (--rounds);
}

void deriveKeystream()
{
    // The keystream is the encipherment of a zeroed block. After a key change the buffer still
    // holds the previous keystream, so it has to be cleared first.
    std::memset(s_uEncryptionKey, 0, sizeof(s_uEncryptionKey));
    encipherXxtea(s_uEncryptionKey, kKeystreamWords, s_uEncryptedPvrKeyParts);
    s_bEncryptionKeyIsValid = true;
}

void logInflateFailure(int code)
{
    switch (code)
    {
    case Z_MEM_ERROR:
        CCLog("engine2d: ZipUtils: Out of memory while decompressing map data!");
        break;
    case Z_VERSION_ERROR:
        CCLog("engine2d: ZipUtils: Incompatible zlib version!");
        break;
    case Z_DATA_ERROR:
        CCLog("engine2d: ZipUtils: Incorrect zlib compressed data!");
        break;
    // Z_BUF_ERROR, the code for input that ends too early, is reported here as well.
    default:
        CCLog("engine2d: ZipUtils: Unknown error while decompressing map data!");
        break;
    }
}

// Checks the container header; logs and answers false when the file cannot be read.
bool checkCCZHeader(const unsigned char* data, size_t length)
{
    // The length test comes first, so the reads of the header fields below stay inside the buffer.
    if (length < kCCZHeaderSize || std::memcmp(data, "CCZ", 3) != 0 || (data[3] != '!' && data[3] != 'p'))
    {
        CCLog("engine2d: Invalid CCZ file");
        return false;
    }
    // The fourth byte picks the version limit: '!' files may have versions 0 to 2, 'p' files only
    // 0.
    uint32_t maxVersion = data[3] == '!' ? kCCZMaxPlainVersion : kCCZMaxScrambledVersion;
    if (readBigEndian16(data + 6) > maxVersion)
    {
        CCLog("engine2d: Unsupported CCZ header format");
        return false;
    }
    if (readBigEndian16(data + 4) != kCCZCompressionZlib)
    {
        CCLog("engine2d: CCZ Unsupported compression method");
        return false;
    }
    return true;
}

// Descrambles everything after the first 12 bytes and checks it against the header.
bool descrambleCCZ(unsigned char* data, size_t length)
{
    if (!loadEncryptionKey())
    {
        CCLog("engine2d: CCZ file is encrypted but no decryption key is set (%s)", ZipUtils::kEncryptionKeySetting);
        return false;
    }
    // The header check guarantees 16 bytes, so there is at least one word. Up to three trailing
    // bytes that do not fill a word stay as they are: 30 bytes past the offset give 7 words and 2
    // untouched bytes.
    std::vector<unsigned int> words((length - kCCZScrambledOffset) / 4);
    unsigned char* payload = data + kCCZScrambledOffset;
    for (size_t i = 0; i < words.size(); ++i)
    {
        words[i] = readLittleEndian32(payload + 4 * i);
    }
    ZipUtils::ccDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
    for (size_t i = 0; i < words.size(); ++i)
    {
        writeLittleEndian32(words[i], payload + 4 * i);
    }
    // The expected checksum sits in bytes 8 to 11, ahead of the scrambled part, and can be read
    // directly. A wrong key normally shows up here, before anything is inflated.
    if (ZipUtils::ccChecksumPvr(words.data(), static_cast<int>(words.size())) != readBigEndian32(data + 8))
    {
        CCLog("engine2d: Can't decrypt image file. Is the decryption key valid?");
        return false;
    }
    return true;
}

} // namespace

int ZipUtils::ccInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int* outLength, unsigned int outLengthHint)
{
    // A hint of 0 must not give an empty buffer, because doubling would never make it grow.
    unsigned int bufferSize = outLengthHint > 0 ? outLengthHint : 1;
    *out = static_cast<unsigned char*>(std::malloc(bufferSize));
    if (!*out)
    {
        return Z_MEM_ERROR;
    }
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    stream.next_in = in;
    stream.avail_in = inLength;
    stream.next_out = *out;
    stream.avail_out = bufferSize;

    int err = inflateInit2(&stream, kZlibOrGzipWindowBits);
    // Inflates until the stream ends, doubling the buffer each time it fills. With a hint of 4 and
    // 10 bytes of output, the size goes 4, 8, 16; 6 bytes are left over at the end, so the length
    // is 16 - 6 = 10.
    while (err == Z_OK)
    {
        err = inflate(&stream, Z_NO_FLUSH);
        if (err == Z_STREAM_END)
        {
            *outLength = bufferSize - stream.avail_out;
            return inflateEnd(&stream);
        }
        if (err == Z_NEED_DICT)
        {
            // There is no preset dictionary to supply, so such a stream is treated as bad data.
            err = Z_DATA_ERROR;
        }
        // Z_BUF_ERROR is not final yet: it can simply mean that the output is full, which the next
        // test decides.
        if (err != Z_OK && err != Z_BUF_ERROR)
        {
            break;
        }
        // With room left in the output, inflate stopped because the input ran out before
        // the end of the stream: growing the buffer would never help.
        if (stream.avail_out > 0)
        {
            err = Z_BUF_ERROR;
            break;
        }
        // The limit keeps bufferSize * 2 from overflowing. The result goes to a separate pointer
        // because *out must still be freed if realloc fails.
        unsigned char* grown = bufferSize <= UINT_MAX / 2
            ? static_cast<unsigned char*>(std::realloc(*out, bufferSize * 2)) : nullptr;
        if (!grown)
        {
            CCLog("engine2d: ZipUtils: realloc failed");
            err = Z_MEM_ERROR;
            break;
        }
        *out = grown;
        // Output resumes right after the old contents; the block may have moved, so the position
        // is computed from the new address. The added half is as large as the old buffer.
        stream.next_out = *out + bufferSize;
        stream.avail_out = bufferSize;
        bufferSize *= 2;
        err = Z_OK;
    }
    inflateEnd(&stream);
    std::free(*out);
    *out = nullptr;
    return err;
}

int ZipUtils::ccInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int outLengthHint)
{
    unsigned int outLength = 0;
    int err = ccInflateMemoryWithHint(in, inLength, out, &outLength, outLengthHint);
    // An empty stream succeeds and returns 0 as well; a caller can tell it from a failure by *out,
    // which is null only after the failure.
    if (err == Z_OK && *out)
    {
        return static_cast<int>(outLength);
    }
    logInflateFailure(err);
    std::free(*out);
    *out = nullptr;
    return 0;
}

int ZipUtils::ccInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out)
{
    return ccInflateMemoryWithHint(in, inLength, out, kDefaultInflateHint);
}

int ZipUtils::ccInflateGZipFile(const char* path, unsigned char** out)
{
    CCAssert(out != nullptr, "");
    // gzopen() also accepts files that are not compressed, and gzread() then delivers their bytes
    // unchanged.
    gzFile file = gzopen(path, "rb");
    if (!file)
    {
        CCLog("engine2d: ZipUtils: error open gzip file: %s", path);
        return -1;
    }
    unsigned int chunk = kGzipFirstChunk;
    unsigned int total = chunk;
    unsigned int offset = 0;
    *out = static_cast<unsigned char*>(std::malloc(total));
    if (!*out)
    {
        CCLog("engine2d: ZipUtils: out of memory");
        gzclose(file);
        return -1;
    }
    for (;;)
    {
        int count = gzread(file, *out + offset, chunk);
        if (count < 0)
        {
            CCLog("engine2d: ZipUtils: error in gzread");
            std::free(*out);
            *out = nullptr;
            gzclose(file);
            return -1;
        }
        offset += static_cast<unsigned int>(count);
        // A read shorter than requested means the end of the file. A file that exactly fills the
        // buffer takes one more round, in which count is 0.
        if (count == 0 || static_cast<unsigned int>(count) < chunk)
        {
            break;
        }
        // chunk is the size of the next read and total that of the buffer: after the first full
        // 512 KB, chunk is 1 MB and total 1.5 MB, so the free part always matches chunk.
        chunk *= 2;
        total += chunk;
        unsigned char* grown = static_cast<unsigned char*>(std::realloc(*out, total));
        if (!grown)
        {
            CCLog("engine2d: ZipUtils: out of memory");
            std::free(*out);
            *out = nullptr;
            gzclose(file);
            return -1;
        }
        *out = grown;
    }
    // A failed close is only logged; the data already read is still returned.
    if (gzclose(file) != Z_OK)
    {
        CCLog("engine2d: ZipUtils: gzclose failed");
    }
    return static_cast<int>(offset);
}

// The header's length, but never more than the stream could inflate to: a damaged or
// hostile header must not make us reserve gigabytes for a few bytes of input.
unsigned int ZipUtils::ccCCZOutputCapacity(unsigned int declaredLength, size_t streamLength)
{
    // Computed in 64 bits to avoid overflow. With 99 bytes of stream and a header claiming
    // 4000000000, reachable is 100 * 1032 = 103200 and becomes the capacity; a claim of 50000
    // would be taken as it is.
    uint64_t reachable = (static_cast<uint64_t>(streamLength) + 1) * kDeflateMaxExpansion;
    return reachable < declaredLength ? static_cast<unsigned int>(reachable) : declaredLength;
}

int ZipUtils::ccInflateCCZFile(const char* path, unsigned char** out)
{
    CCAssert(out != nullptr, "");
    unsigned long fileLength = 0;
    std::unique_ptr<unsigned char[]> data(
        CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &fileLength));
    if (!data || fileLength == 0)
    {
        CCLog("engine2d: Error loading CCZ compressed file");
        return -1;
    }
    // The header is checked before descrambling, which relies on its minimum length, and both come
    // before the output length is read from byte 12.
    if (!checkCCZHeader(data.get(), fileLength) || (data[3] == 'p' && !descrambleCCZ(data.get(), fileLength)))
    {
        return -1;
    }
    uint32_t length = ccCCZOutputCapacity(readBigEndian32(data.get() + kCCZScrambledOffset),
                                        fileLength - kCCZHeaderSize);
    *out = static_cast<unsigned char*>(std::malloc(length > 0 ? length : 1));
    if (!*out)
    {
        CCLog("engine2d: CCZ: Failed to allocate memory for texture");
        return -1;
    }
    uLongf destLength = length;
    // destLength goes in as the capacity and comes back as the bytes written. A stream longer than
    // the capacity makes uncompress() fail instead of being cut off.
    int err = uncompress(*out, &destLength, data.get() + kCCZHeaderSize, fileLength - kCCZHeaderSize);
    if (err != Z_OK)
    {
        CCLog("engine2d: CCZ: Failed to uncompress data");
        std::free(*out);
        *out = nullptr;
        return -1;
    }
    // A stream shorter than its header claims leaves the rest of the buffer unwritten:
    // callers get only the bytes that were inflated.
    return static_cast<int>(destLength);
}

void ZipUtils::ccDecodeEncodedPvr(unsigned int* data, int len)
{
    // Loaded here too, since this function can be called without going through descrambleCCZ(). A
    // changed key clears the valid flag, and the keystream is then rebuilt below.
    loadEncryptionKey();
    for (int part = 0; part < kKeyWords; ++part)
    {
        CCAssert(s_uEncryptedPvrKeyParts[part] != 0, kKeyPartNotSet[part]);
    }
    if (!s_bEncryptionKeyIsValid)
    {
        deriveKeystream();
    }
    int keyIndex = 0;
    int i = 0;
    for (; i < len && i < kFullyScrambledWords; ++i)
    {
        data[i] ^= s_uEncryptionKey[keyIndex];
        keyIndex = (keyIndex + 1) % kKeystreamWords;
    }
    // Past the first 512 words only every 64th is touched, while the keystream still advances one
    // word at a time. For len 1000 that is words 512, 576 and so on to 960, using keystream words
    // 512 to 519. XOR undoes itself, so a second pass restores the input.
    for (; i < len; i += kSparseScrambleStride)
    {
        data[i] ^= s_uEncryptionKey[keyIndex];
        keyIndex = (keyIndex + 1) % kKeystreamWords;
    }
}

unsigned int ZipUtils::ccChecksumPvr(const unsigned int* data, int len)
{
    unsigned int checksum = 0;
    // Only the first 128 words count, or all of them when there are fewer. Damage further on is
    // left for zlib to detect.
    int count = len < kChecksumWords ? len : kChecksumWords;
    for (int i = 0; i < count; ++i)
    {
        checksum ^= data[i];
    }
    return checksum;
}

NS_CC_END
