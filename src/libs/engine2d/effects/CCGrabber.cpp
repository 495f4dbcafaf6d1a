/*
 * Attaches a texture to a private framebuffer in grab, then points drawing at it from beforeRender
 * until afterRender. grab has to come first, and not between the other two, because it saves the
 * current binding in the same m_oldFBO that afterRender restores.
 */
#include "effects/CCGrabber.h"

#include "ccMacros.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

CCGrabber::CCGrabber()
    : m_FBO(0)
    , m_oldFBO(0)
    , m_oldClearColor{0.0f, 0.0f, 0.0f, 0.0f}
{
    glGenFramebuffers(1, &m_FBO);
}

CCGrabber::~CCGrabber()
{
    glDeleteFramebuffers(1, &m_FBO);
}

void CCGrabber::grab(CCTexture2D* pTexture)
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_FBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pTexture->getName(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        CCAssert(0, "Frame Grabber: could not attach texture to framebuffer");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
}

void CCGrabber::beforeRender(CCTexture2D* pTexture)
{
    CC_UNUSED_PARAM(pTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_FBO);
    // The clear colour is global GL state, so it is saved before being set to transparent black,
    // which leaves undrawn parts of the texture empty.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_oldClearColor);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CCGrabber::afterRender(CCTexture2D* pTexture)
{
    CC_UNUSED_PARAM(pTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    glClearColor(m_oldClearColor[0], m_oldClearColor[1], m_oldClearColor[2], m_oldClearColor[3]);
}

NS_CC_END
