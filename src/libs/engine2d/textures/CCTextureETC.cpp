/*
 * Fails every load at once, without opening the file or calling GL.
 */
#include "textures/CCTextureETC.h"

NS_CC_BEGIN

CCTextureETC::CCTextureETC()
    : m_uName(0)
    , m_uWidth(0)
    , m_uHeight(0)
{
}

bool CCTextureETC::initWithFile(const char* file)
{
    CC_UNUSED_PARAM(file);
    return false;
}

NS_CC_END
