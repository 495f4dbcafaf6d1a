#include "sprite_nodes/CCClipVolume.h"

#include "kazmath/GL/matrix.h"
#include "kazmath/mat4.h"

NS_CC_BEGIN

namespace {

// Where the vertex shader puts a quad corner, before the division by w.
struct ClipPoint
{
    float x;
    float y;
    float w;
};

ClipPoint toClipSpace(const kmMat4& mvp, const ccVertex3F& v)
{
    const float* m = mvp.mat;
    return { m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
             m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] };
}

// True when all four corners lie beyond one side of the clip volume: the GL would clip the
// whole quad away, so it covers no pixel. A corner behind the eye is left to the GL.
bool quadOutsideClipVolume(const kmMat4& mvp, const ccV3F_C4B_T2F_Quad& quad)
{
    const ClipPoint corners[] = { toClipSpace(mvp, quad.bl.vertices), toClipSpace(mvp, quad.br.vertices),
                                  toClipSpace(mvp, quad.tl.vertices), toClipSpace(mvp, quad.tr.vertices) };
    bool left = true;
    bool right = true;
    bool below = true;
    bool above = true;
    for (const ClipPoint& c : corners)
    {
        if (c.w <= 0)
        {
            return false;
        }
        left = left && c.x < -c.w;
        right = right && c.x > c.w;
        below = below && c.y < -c.w;
        above = above && c.y > c.w;
    }
    return left || right || below || above;
}

} // namespace

bool ccQuadOutsideClipVolume(const ccV3F_C4B_T2F_Quad& quad)
{
    kmMat4 projection;
    kmMat4 modelView;
    kmMat4 mvp;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    kmMat4Multiply(&mvp, &projection, &modelView);
    return quadOutsideClipVolume(mvp, quad);
}

NS_CC_END
