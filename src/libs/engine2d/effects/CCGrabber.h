#ifndef ENGINE2D_EFFECTS_CCGRABBER_H
#define ENGINE2D_EFFECTS_CCGRABBER_H

#include "cocoa/CCObject.h"
#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

class CCTexture2D;

// A framebuffer that redirects drawing into a grid's texture between beforeRender and
// afterRender, putting back the framebuffer and clear colour it found.
class CCGrabber : public CCObject
{
public:
    CCGrabber();
    virtual ~CCGrabber();

    void grab(CCTexture2D* pTexture);
    void beforeRender(CCTexture2D* pTexture);
    void afterRender(CCTexture2D* pTexture);

private:
    GLuint m_FBO;
    GLint m_oldFBO;
    GLfloat m_oldClearColor[4];
};

NS_CC_END

#endif
