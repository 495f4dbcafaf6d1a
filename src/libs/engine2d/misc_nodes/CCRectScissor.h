#ifndef ENGINE2D_MISC_NODES_CCRECTSCISSOR_H
#define ENGINE2D_MISC_NODES_CCRECTSCISSOR_H

#include "cocoa/CCGeometry.h"
#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

// Cuts drawing to a rectangle of the current model-view space with the GL scissor box, when
// the matrices in force bring the rectangle onto the window as an axis-aligned box. The box
// keeps exactly the pixels that filling the rectangle as a polygon would cover, so it can
// stand in for a stencil of that shape at a fraction of its cost. A box already in force is
// intersected, and put back by `end`.
class CCRectScissor
{
public:
    // False, with nothing changed, when the rectangle is empty or reaches the window turned,
    // skewed or in perspective: only a stencil can follow it then.
    bool begin(const CCRect& rect);
    void end();

    // The window pixels [x, y, width, height] the rectangle covers under the current
    // matrices and viewport, or false as for `begin`.
    static bool windowBox(const CCRect& rect, GLint box[4]);

private:
    GLboolean m_bWasEnabled = GL_FALSE;
    GLint m_savedBox[4] = {0, 0, 0, 0};
};

NS_CC_END

#endif
