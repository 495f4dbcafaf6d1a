#ifndef ENGINE2D_TEXTURES_CCTEXTUREPVR_H
#define ENGINE2D_TEXTURES_CCTEXTUREPVR_H

#include <cstdint>

#include "cocoa/CCObject.h"
#include "platform/CCGLDispatch.h"
#include "textures/CCTexture2DPixelFormat.h"

NS_CC_BEGIN

// The most mipmap levels a PVR file may carry.
#define CC_PVRMIPMAP_MAX 16

struct CCPVRMipmap
{
    unsigned char* address;
    unsigned int len;
};

// How the pixels of one PVR pixel type go to GL.
struct ccPVRTexturePixelFormatInfo
{
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    uint32_t bpp;
    bool compressed;
    bool alpha;
    CCTexture2DPixelFormat ccPixelFormat;
};

// Loads a PowerVR texture file (version 2 or 3, plain, gzip or CCZ) with its mipmap
// levels into one GL texture. Lives for one load: a texture takes over its GL name.
class CCTexturePVR : public CCObject
{
public:
    CCTexturePVR();
    ~CCTexturePVR() override;

    // True when the file was read, understood and uploaded. On failure the loader
    // releases itself.
    bool initWithContentsOfFile(const char* path);

    GLuint getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }
    CCTexture2DPixelFormat getFormat() const { return m_eFormat; }
    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    // A retained name outlives the loader: the destructor leaves the GL texture alone.
    void setRetainName(bool retainName) { m_bRetainName = retainName; }

    bool unpackPVRv2Data(unsigned char* data, unsigned int len);
    bool unpackPVRv3Data(unsigned char* dataPointer, unsigned int dataLength);
    bool createGLTexture();

private:
    CCTexturePVR(const CCTexturePVR&) = delete;
    CCTexturePVR& operator=(const CCTexturePVR&) = delete;

    void resetLevels();
    // Records one level from a block geometry, cut to the bytes available; false when the
    // table is full or GL would read past the level's bytes.
    bool addLevel(unsigned char* address, uint64_t available, unsigned int width, unsigned int height,
                  const char* tableFullMessage);

    CCPVRMipmap m_asMipmaps[CC_PVRMIPMAP_MAX];
    unsigned int m_uNumberOfMipmaps;
    unsigned int m_uWidth;
    unsigned int m_uHeight;
    GLuint m_uName;
    bool m_bRetainName;
    CCTexture2DPixelFormat m_eFormat;
    const ccPVRTexturePixelFormatInfo* m_pPixelFormatInfo;
};

NS_CC_END

#endif
