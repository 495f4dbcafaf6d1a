/*
 * Reads a PVR texture file, plain or packed as ccz or gzip, and uploads its mipmap levels to a new
 * GL texture. initWithContentsOfFile loads the bytes, tries the version 2 header and then the
 * version 3 one, and calls createGLTexture when either is accepted. The unpackers choose a row of
 * the format table and record, through addLevel, where each level lies inside the loaded buffer.
 * Those records point into the buffer instead of copying it, so the upload has to finish before
 * the bytes are freed. Both unpackers and the upload halve the sides in the same way, which keeps
 * recorded lengths and GL sizes in step.
 */
#include "textures/CCTexturePVR.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "CCConfiguration.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "shaders/ccGLStateCache.h"
#include "support/ccUtils.h"
#include "support/zip_support/ZipUtils.h"

NS_CC_BEGIN

namespace {

// GLES names the BGRA layout only through an extension, which wants it as the internal
// format too.
const GLenum kGLBGRA = 0x80E1;
const GLenum kGLCompressedRGBPVRTC4 = 0x8C00;
const GLenum kGLCompressedRGBPVRTC2 = 0x8C01;
const GLenum kGLCompressedRGBAPVRTC4 = 0x8C02;
const GLenum kGLCompressedRGBAPVRTC2 = 0x8C03;

// Indexes kPVRTableFormats, so both must keep the same order; a row added to one needs its
// counterpart at the same place in the other.
enum PVRRow
{
    kRowBGRA8888,
    kRowRGBA8888,
    kRowRGBA4444,
    kRowRGBA5551,
    kRowRGB565,
    kRowRGB888,
    kRowA8,
    kRowL8,
    kRowLA88,
    kRowPVRTC2RGB,
    kRowPVRTC2RGBA,
    kRowPVRTC4RGB,
    kRowPVRTC4RGBA,
};

// The compressed rows fill format and type with 0xFFFFFFFF because glCompressedTexImage2D takes
// only the internal format; createGLTexture does not read those two fields for them.
const ccPVRTexturePixelFormatInfo kPVRTableFormats[] = {
    {kGLBGRA, kGLBGRA, GL_UNSIGNED_BYTE, 32, false, true, kCCTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true, kCCTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true, kCCTexture2DPixelFormat_RGBA4444},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true, kCCTexture2DPixelFormat_RGB5A1},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false, kCCTexture2DPixelFormat_RGB565},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false, kCCTexture2DPixelFormat_RGB888},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false, kCCTexture2DPixelFormat_A8},
    {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false, kCCTexture2DPixelFormat_I8},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true, kCCTexture2DPixelFormat_AI88},
    {kGLCompressedRGBPVRTC2, 0xFFFFFFFF, 0xFFFFFFFF, 2, true, false, kCCTexture2DPixelFormat_PVRTC2},
    {kGLCompressedRGBAPVRTC2, 0xFFFFFFFF, 0xFFFFFFFF, 2, true, true, kCCTexture2DPixelFormat_PVRTC2},
    {kGLCompressedRGBPVRTC4, 0xFFFFFFFF, 0xFFFFFFFF, 4, true, false, kCCTexture2DPixelFormat_PVRTC4},
    {kGLCompressedRGBAPVRTC4, 0xFFFFFFFF, 0xFFFFFFFF, 4, true, true, kCCTexture2DPixelFormat_PVRTC4},
};

struct V2Format
{
    uint32_t pixelType;
    PVRRow row;
};

// Search order; the PVRTC entries come last and count only where the device has PVRTC.
const V2Format v2_pixel_formathash[] = {
    {0x1A, kRowBGRA8888}, {0x12, kRowRGBA8888}, {0x10, kRowRGBA4444}, {0x11, kRowRGBA5551},
    {0x13, kRowRGB565},   {0x15, kRowRGB888},   {0x1B, kRowA8},       {0x16, kRowL8},
    {0x17, kRowLA88},     {0x18, kRowPVRTC2RGBA}, {0x19, kRowPVRTC4RGBA},
};
// Length of the part searched without PVRTC support. It must equal the number of entries before
// the first PVRTC one, so a new plain format goes in front of those and raises this count.
const int kV2PlainFormats = 9;

struct V3Format
{
    uint32_t low;
    uint32_t high;
    PVRRow row;
};

// Both words must match: the low word 0x61626772 occurs in three entries that only the high word
// tells apart. As in the version 2 table, the PVRTC entries come last.
const V3Format v3_pixel_formathash[] = {
    {0x61726762, 0x08080808, kRowBGRA8888}, {0x61626772, 0x08080808, kRowRGBA8888},
    {0x61626772, 0x04040404, kRowRGBA4444}, {0x61626772, 0x01050505, kRowRGBA5551},
    {0x00626772, 0x00050605, kRowRGB565},   {0x00626772, 0x00080808, kRowRGB888},
    {0x00000061, 0x00000008, kRowA8},       {0x0000006C, 0x00000008, kRowL8},
    {0x0000616C, 0x00000808, kRowLA88},     {0, 0, kRowPVRTC2RGB},
    {1, 0, kRowPVRTC2RGBA},                 {2, 0, kRowPVRTC4RGB},
    {3, 0, kRowPVRTC4RGBA},
};
// Counts the entries ahead of the PVRTC ones here, under the same rule as kV2PlainFormats.
const int kV3PlainFormats = 9;

// Thirteen 4-byte words. The highest word offset used below is 12, which ends at byte 52, so one
// length check against this value covers the header reads of both versions.
const unsigned int kHeaderLength = 52;
const char gPVRTexIdentifier[5] = "PVR!";
const uint32_t kPVRv3Version = 0x50565203;
const uint32_t kPVRv2FlipFlag = 0x10000;
const uint32_t kPVRv2PixelTypeMask = 0xFF;

// Word offsets of the two headers.
const int kV2Height = 1;
const int kV2Width = 2;
const int kV2Flags = 4;
const int kV2DataLength = 5;
const int kV2Tag = 11;
const int kV3Version = 0;
const int kV3FormatLow = 2;
const int kV3FormatHigh = 3;
const int kV3Height = 6;
const int kV3Width = 7;
const int kV3MipmapCount = 11;
const int kV3MetadataLength = 12;

const char kV2TableFull[] = "TexturePVR: Maximum number of mipmaps reached. Increase the CC_PVRMIPMAP_MAX value";
const char kV3TableFull[] = "TexturePVR: Maximum number of mimpaps reached. Increate the CC_PVRMIPMAP_MAX value";
const char kInvalidLength[] = "CCTexurePVR: Invalid lenght";

// Builds the little-endian value byte by byte, so neither the alignment of data nor the byte order
// of the machine matters. The casts come before the shifts because a byte shifted by 24 could
// overflow a signed int. The caller checks that the word lies inside the data.
uint32_t readWord(const unsigned char* data, int index)
{
    const unsigned char* bytes = data + index * 4;
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
         | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Used for the version word alone, whose constant is written in the order the bytes have in the
// file: 0x50, 0x56, 0x52, 0x03.
uint32_t readBigEndianWord(const unsigned char* data, int index)
{
    const unsigned char* bytes = data + index * 4;
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16
         | static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

// ccNextPOT rounds up to a power of two, so a value it leaves unchanged is one already: 64 stays
// 64, while 48 becomes 64.
bool isPowerOfTwo(unsigned int value)
{
    return ccNextPOT(value) == value;
}

// Next mipmap side, held at 1 so that the longer side can go on shrinking: 8 x 2 is followed by 4
// x 1, 2 x 1 and 1 x 1.
unsigned int halved(unsigned int side)
{
    return std::max(side / 2, 1u);
}

// Bytes the file gives a level: whole blocks, at least two of them each way.
uint64_t blockedLevelSize(const ccPVRTexturePixelFormatInfo& info, unsigned int width, unsigned int height)
{
    uint64_t blockSize = 1;
    uint64_t widthBlocks = width;
    uint64_t heightBlocks = height;
    if (info.compressed && info.bpp == 2)
    {
        blockSize = 32;
        widthBlocks = width / 8;
        heightBlocks = height / 4;
    }
    else if (info.compressed)
    {
        blockSize = 16;
        widthBlocks = width / 4;
        heightBlocks = height / 4;
    }
    widthBlocks = std::max<uint64_t>(widthBlocks, 2);
    heightBlocks = std::max<uint64_t>(heightBlocks, 2);
    // The last factor is the bytes per block: 32 * 2 / 8 or 16 * 4 / 8, both 8, for PVRTC, and the
    // pixel size otherwise. A 64 x 64 level at 4 bits gives 16 * 16 * 8 = 2048 bytes. An 8 x 8
    // level at 2 bits has 1 x 2 blocks, raised to 2 x 2, hence 32 bytes.
    return widthBlocks * heightBlocks * (blockSize * info.bpp / 8);
}

// Bytes GL takes for a level: whole blocks when compressed, every pixel otherwise.
uint64_t bytesReadByGL(const ccPVRTexturePixelFormatInfo& info, unsigned int width, unsigned int height)
{
    if (info.compressed)
    {
        return blockedLevelSize(info, width, height);
    }
    return static_cast<uint64_t>(width) * height * info.bpp / 8;
}

bool bgraSupported()
{
    CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
    if (configuration->supportsBGRA8888())
    {
        return true;
    }
    CCLog("engine2d: TexturePVR. BGRA8888 not supported on this device");
    return false;
}

// Carries its deleter along because the buffers come from different allocators, and freeing one
// with the wrong function is undefined.
typedef std::unique_ptr<unsigned char, void (*)(unsigned char*)> LoadedBytes;

void freeMalloced(unsigned char* bytes)
{
    free(bytes);
}

void deleteArray(unsigned char* bytes)
{
    delete[] bytes;
}

std::string lowerCase(const char* text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return lower;
}

// Picks the reader by a case-blind search for ".ccz" and then ".gz" anywhere in the path. The
// inflated buffers are released with free, the plain file's with delete[]. The length is negative
// when unpacking failed.
LoadedBytes loadFile(const char* path, long& length)
{
    const std::string lower = lowerCase(path);
    unsigned char* bytes = nullptr;
    if (lower.find(".ccz") != std::string::npos)
    {
        length = ZipUtils::ccInflateCCZFile(path, &bytes);
        return LoadedBytes(bytes, freeMalloced);
    }
    if (lower.find(".gz") != std::string::npos)
    {
        length = ZipUtils::ccInflateGZipFile(path, &bytes);
        return LoadedBytes(bytes, freeMalloced);
    }
    unsigned long size = 0;
    bytes = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
    length = static_cast<long>(size);
    return LoadedBytes(bytes, deleteArray);
}

} // namespace

CCTexturePVR::CCTexturePVR()
    : m_uNumberOfMipmaps(0)
    , m_uWidth(0)
    , m_uHeight(0)
    , m_uName(0)
    , m_bRetainName(false)
    , m_eFormat(kCCTexture2DPixelFormat_Default)
    , m_pPixelFormatInfo(nullptr)
{
    memset(m_asMipmaps, 0, sizeof(m_asMipmaps));
}

// With m_bRetainName set the GL texture outlives this object, and whoever took the name has to
// delete it.
CCTexturePVR::~CCTexturePVR()
{
    if (m_uName != 0 && !m_bRetainName)
    {
        ccGLDeleteTexture(m_uName);
    }
}

// Leaves the old entries of m_asMipmaps in place; with the count at zero they are not read again.
void CCTexturePVR::resetLevels()
{
    m_uNumberOfMipmaps = 0;
    m_uName = 0;
    m_uWidth = 0;
    m_uHeight = 0;
    m_pPixelFormatInfo = nullptr;
    m_bRetainName = false;
}

// On failure the object releases itself, so a caller that gets false must not use it or release it
// again.
bool CCTexturePVR::initWithContentsOfFile(const char* path)
{
    long length = 0;
    LoadedBytes bytes = loadFile(path, length);
    if (length < 0)
    {
        release();
        return false;
    }
    resetLevels();
    unsigned char* data = bytes.get();
    const unsigned int size = static_cast<unsigned int>(length);
    // The version 2 reader declines without a message when its tag is missing, and the data passes
    // on to the version 3 reader. A version 2 file refused for another reason is tried there too,
    // so a version mismatch warning can follow the message that matters.
    const bool unpacked = data && (unpackPVRv2Data(data, size) || unpackPVRv3Data(data, size));
    const bool created = unpacked && createGLTexture();
    // The level addresses point into this buffer, so it may go only after createGLTexture has
    // handed them to GL.
    bytes.reset();
    if (!created)
    {
        release();
    }
    return created;
}

// Records the next level, which starts at address with available bytes left. m_pPixelFormatInfo
// must be set beforehand. The caller advances by the recorded length, which is neither zero nor
// more than available, so its offset grows with each level and stays inside the data.
bool CCTexturePVR::addLevel(unsigned char* address, uint64_t available, unsigned int width, unsigned int height,
                            const char* tableFullMessage)
{
    if (m_uNumberOfMipmaps >= CC_PVRMIPMAP_MAX)
    {
        CCLog("%s", tableFullMessage);
        return false;
    }
    // The blocked size may exceed what is left at the end of a chain, so it is cut to that and
    // then checked against what GL will read. A 1 x 1 RGBA8888 level has a blocked size of 2 * 2 *
    // 4 = 16 bytes; with 4 bytes left it is accepted, since GL reads 4, and with 3 it is refused.
    const uint64_t length = std::min(blockedLevelSize(*m_pPixelFormatInfo, width, height), available);
    if (length == 0 || length < bytesReadByGL(*m_pPixelFormatInfo, width, height))
    {
        CCLog("%s", kInvalidLength);
        return false;
    }
    m_asMipmaps[m_uNumberOfMipmaps].address = address;
    m_asMipmaps[m_uNumberOfMipmaps].len = static_cast<unsigned int>(length);
    ++m_uNumberOfMipmaps;
    return true;
}

// Accepts data whose tag word matches, then picks the format from the low byte of the flags. This
// header's level count is not consulted: levels are cut from the data until its stated length is
// used up.
bool CCTexturePVR::unpackPVRv2Data(unsigned char* data, unsigned int len)
{
    if (len < kHeaderLength || memcmp(data + kV2Tag * 4, gPVRTexIdentifier, 4) != 0)
    {
        return false;
    }
    const uint32_t flags = readWord(data, kV2Flags);
    if (flags & kPVRv2FlipFlag)
    {
        CCLog("engine2d: WARNING: Image is flipped. Regenerate it using PVRTexTool");
    }
    unsigned int width = readWord(data, kV2Width);
    unsigned int height = readWord(data, kV2Height);
    if (!CCConfiguration::sharedConfiguration()->supportsNPOT() && (!isPowerOfTwo(width) || !isPowerOfTwo(height)))
    {
        CCLog("engine2d: ERROR: Loading an NPOT texture (%dx%d) but is not supported on this device", static_cast<int>(width),
              static_cast<int>(height));
        return false;
    }
    const uint32_t pixelType = flags & kPVRv2PixelTypeMask;
    // Without PVRTC support the search ends before those entries, so such a file is reported as an
    // unsupported format instead of failing at upload.
    const int searched = CCConfiguration::sharedConfiguration()->supportsPVRTC()
                             ? static_cast<int>(sizeof(v2_pixel_formathash) / sizeof(v2_pixel_formathash[0]))
                             : kV2PlainFormats;
    const V2Format* found = nullptr;
    for (int i = 0; i < searched && !found; ++i)
    {
        found = v2_pixel_formathash[i].pixelType == pixelType ? &v2_pixel_formathash[i] : nullptr;
    }
    if (!found)
    {
        CCLog("engine2d: WARNING: Unsupported PVR Pixel Format: 0x%2x. Re-encode it with a OpenGL pixel format variant",
              pixelType);
        return false;
    }
    m_pPixelFormatInfo = &kPVRTableFormats[found->row];
    m_uNumberOfMipmaps = 0;
    m_uWidth = width;
    m_uHeight = height;
    m_eFormat = m_pPixelFormatInfo->ccPixelFormat;

    const uint64_t dataLength = readWord(data, kV2DataLength);
    // The header's data length must not promise more bytes than the file holds.
    if (dataLength > len - kHeaderLength)
    {
        CCLog("%s", kInvalidLength);
        return false;
    }
    uint64_t offset = 0;
    // A 4 x 4 RGBA8888 image with 84 data bytes yields 64 bytes for 4 x 4, 16 for 2 x 2 and the
    // last 4 for 1 x 1, after which offset is 84 and the loop ends.
    while (offset < dataLength)
    {
        if (found->row == kRowBGRA8888 && !bgraSupported())
        {
            return false;
        }
        if (!addLevel(data + kHeaderLength + offset, dataLength - offset, width, height, kV2TableFull))
        {
            return false;
        }
        offset += m_asMipmaps[m_uNumberOfMipmaps - 1].len;
        width = halved(width);
        height = halved(height);
    }
    return true;
}

// Unlike version 2, the header states the number of levels, and the pixels start after a metadata
// block of variable length.
bool CCTexturePVR::unpackPVRv3Data(unsigned char* dataPointer, unsigned int dataLength)
{
    if (dataLength < kHeaderLength)
    {
        return false;
    }
    if (readBigEndianWord(dataPointer, kV3Version) != kPVRv3Version)
    {
        CCLog("engine2d: WARNING: pvr file version mismatch");
        return false;
    }
    const uint32_t low = readWord(dataPointer, kV3FormatLow);
    const uint32_t high = readWord(dataPointer, kV3FormatHigh);
    const int searched = CCConfiguration::sharedConfiguration()->supportsPVRTC()
                             ? static_cast<int>(sizeof(v3_pixel_formathash) / sizeof(v3_pixel_formathash[0]))
                             : kV3PlainFormats;
    const V3Format* found = nullptr;
    for (int i = 0; i < searched && !found; ++i)
    {
        const V3Format& entry = v3_pixel_formathash[i];
        found = (entry.low == low && entry.high == high) ? &entry : nullptr;
    }
    if (!found)
    {
        CCLog("engine2d: WARNING: unsupported pvr pixelformat: %lx", static_cast<unsigned long>(low));
        return false;
    }
    m_pPixelFormatInfo = &kPVRTableFormats[found->row];
    m_eFormat = m_pPixelFormatInfo->ccPixelFormat;
    unsigned int width = readWord(dataPointer, kV3Width);
    unsigned int height = readWord(dataPointer, kV3Height);
    m_uWidth = width;
    m_uHeight = height;
    // Summed in 64 bits, since a metadata length near the 32-bit limit would otherwise wrap to a
    // small offset and pass the check below.
    uint64_t offset = kHeaderLength + static_cast<uint64_t>(readWord(dataPointer, kV3MetadataLength));
    if (offset > dataLength)
    {
        CCLog("%s", kInvalidLength);
        return false;
    }
    const uint32_t mipmapCount = readWord(dataPointer, kV3MipmapCount);
    m_uNumberOfMipmaps = 0;
    // The count comes straight from the file, but addLevel fails once the table is full or the
    // data runs out, so a huge value ends the loop early.
    for (uint32_t level = 0; level < mipmapCount; ++level)
    {
        if (found->row == kRowBGRA8888 && !bgraSupported())
        {
            return false;
        }
        if (!addLevel(dataPointer + offset, dataLength - offset, width, height, kV3TableFull))
        {
            return false;
        }
        offset += m_asMipmaps[m_uNumberOfMipmaps - 1].len;
        width = halved(width);
        height = halved(height);
    }
    return true;
}

// Uploads the recorded levels from the largest down. After a GL error it returns false and leaves
// the name set; the caller then releases the object, and the destructor deletes the texture.
bool CCTexturePVR::createGLTexture()
{
    if (m_uNumberOfMipmaps > 0)
    {
        if (m_uName != 0)
        {
            ccGLDeleteTexture(m_uName);
        }
        // Rows are packed without padding. With GL's default alignment of 4, a 3-pixel RGB888 row
        // of 9 bytes would be read as 12 and the image would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glGenTextures(1, &m_uName);
        ccGLBindTexture2D(m_uName);
        // A mipmap filter on a texture that has just one level makes it incomplete, and it would
        // not sample properly, so a single level gets plain linear filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        m_uNumberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // GLES 2 requires clamping for textures whose sides are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    CHECK_GL_ERROR_DEBUG();

    unsigned int width = m_uWidth;
    unsigned int height = m_uHeight;
    const ccPVRTexturePixelFormatInfo* info = m_pPixelFormatInfo;
    for (unsigned int level = 0; level < m_uNumberOfMipmaps; ++level)
    {
        const CCPVRMipmap& mipmap = m_asMipmaps[level];
        if (info->compressed)
        {
            glCompressedTexImage2D(GL_TEXTURE_2D, level, info->internalFormat, width, height, 0, mipmap.len,
                                   mipmap.address);
        }
        else
        {
            glTexImage2D(GL_TEXTURE_2D, level, info->internalFormat, width, height, 0, info->format, info->type,
                         mipmap.address);
        }
        // This is a warning only: the level has been handed to GL, and the loop goes on unless GL
        // reports an error.
        if (level > 0 && (width != height || !isPowerOfTwo(width)))
        {
            CCLog("engine2d: TexturePVR. WARNING. Mipmap level %u is not squared. Texture won't render correctly. "
                  "width=%u != height=%u",
                  level, width, height);
        }
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR)
        {
            CCLog("engine2d: TexturePVR: Error uploading compressed texture level: %u . glError: 0x%04X", level, error);
            return false;
        }
        // Must shrink exactly as the unpackers do, or the size given to GL would no longer fit the
        // recorded length of the next level.
        width = halved(width);
        height = halved(height);
    }
    return true;
}

NS_CC_END
