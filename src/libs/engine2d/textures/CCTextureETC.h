#ifndef ENGINE2D_TEXTURES_CCTEXTUREETC_H
#define ENGINE2D_TEXTURES_CCTEXTUREETC_H

#include "cocoa/CCObject.h"
#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

// The loader for ETC (".pkm") files. This platform uploads no ETC data, so it refuses
// every file and its fields stay zero.
class CCTextureETC : public CCObject
{
public:
    CCTextureETC();

    bool initWithFile(const char* file);

    GLuint getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }

private:
    GLuint m_uName;
    unsigned int m_uWidth;
    unsigned int m_uHeight;
};

NS_CC_END

#endif
