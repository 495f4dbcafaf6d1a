/*
 * Decides whether a rectangle or quad lies wholly outside the region open to drawing. A stack of
 * windows tracks that region: narrowTo and openWhole push, restore pops, and the tests read the
 * top, so each push needs its matching restore. A table keyed by exact class tells where a node
 * draws; a caller takes the rectangle from drawnArea and tests it with rectOutside under the
 * matrix from currentTransform. The stack, the table and the enabled flag are static and unlocked,
 * shared by all callers.
 */
#include "base_nodes/CCDrawCulling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base_nodes/CCNode.h"
#include "base_nodes/CCNodeRGBA.h"
#include "kazmath/GL/matrix.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCLayerGradient.h"
#include "layers_scenes_transitions_nodes/CCLayerRGBA.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

namespace {

// The range of x and y that the GL keeps after the divide by w.
const CCDrawCulling::Window kWholeClipVolume = {-1.0f, 1.0f, -1.0f, 1.0f};

bool s_enabled = true;

// Drawing nests scissor boxes and off-screen targets; the innermost window is in force.
std::vector<CCDrawCulling::Window>& windows()
{
    static std::vector<CCDrawCulling::Window> stack{kWholeClipVolume};
    return stack;
}

// Depth is left out because the tests concern just the four sides.
struct ClipPoint
{
    float x;
    float y;
    float w;
};

ClipPoint toClipSpace(const kmMat4& m4, float x, float y, float z)
{
    // The matrix is stored column by column, so m[12], m[13] and m[15] hold the translation terms.
    // The row for z, m[2] to m[14], is skipped.
    const float* m = m4.mat;
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[3] * x + m[7] * y + m[11] * z + m[15]};
}

// Points beyond a window edge fill no pixel inside it: the GL covers a pixel only when its
// centre, half a pixel within the edge, lies in the primitive. A corner at or behind the eye
// leaves the answer to the GL.
bool cornersOutside(const ClipPoint (&corners)[4])
{
    const CCDrawCulling::Window& open = CCDrawCulling::window();
    bool left = true;
    bool right = true;
    bool below = true;
    bool above = true;
    for (const ClipPoint& c : corners)
    {
        // Written as a negated comparison so that a NaN w also ends here and counts as not
        // outside.
        if (!(c.w > 0.0f))
        {
            return false;
        }
        // Comparing with the edge times w avoids a division, and keeps its direction because w is
        // positive. With left = -1 and w = 2, an x of -3 is beyond -2. All four corners must be
        // beyond the same side; a quad with corners past different sides may still cross the
        // window.
        left = left && c.x < open.left * c.w;
        right = right && c.x > open.right * c.w;
        below = below && c.y < open.bottom * c.w;
        above = above && c.y > open.top * c.w;
    }
    return left || right || below || above;
}

float toDeviceX(GLint x, const GLint viewport[4])
{
    // Maps the viewport's span to -1..1: in a viewport starting at 0 and 800 wide, pixel 200
    // becomes 0.25 * 2 - 1 = -0.5. The caller has to rule out a zero width.
    return static_cast<float>(x - viewport[0]) / static_cast<float>(viewport[2]) * 2.0f - 1.0f;
}

float toDeviceY(GLint y, const GLint viewport[4])
{
    return static_cast<float>(y - viewport[1]) / static_cast<float>(viewport[3]) * 2.0f - 1.0f;
}

struct Description
{
    const std::type_info* type;
    CCDrawCulling::AreaOf areaOf;
};

CCDrawnArea drawsNothingItself(CCNode*, CCRect&)
{
    // The rectangle stays empty as drawnArea set it, while the children are still judged for
    // themselves.
    return CCDrawnArea::kOwnRect;
}

CCDrawnArea colourLayerArea(CCNode* node, CCRect& rect)
{
    rect = CCRect(0.0f, 0.0f, node->getContentSize().width, node->getContentSize().height);
    return CCDrawnArea::kOwnRect;
}

// The quad's corners, as a sprite standing alone places them.
CCDrawnArea spriteArea(CCNode* node, CCRect& rect)
{
    CCSprite* sprite = static_cast<CCSprite*>(node);
    // The corners computed below hold for a sprite drawing itself, so one that belongs to a batch
    // node gets no bound.
    if (sprite->getBatchNode())
    {
        return CCDrawnArea::kUnknown;
    }
    const CCPoint& corner = sprite->getOffsetPosition();
    const CCSize& size = sprite->getTextureRect().size;
    rect = CCRect(corner.x, corner.y, size.width, size.height);
    return CCDrawnArea::kOwnRect;
}

// A text not drawn yet has only been measured: its quad is widened by a font size for an
// outline or a shadow the measure might have left out.
CCDrawnArea labelArea(CCNode* node, CCRect& rect)
{
    const CCDrawnArea area = spriteArea(node, rect);
    // A font size of 20 turns a width of 100 into 140, with the origin moved by 20 on both axes.
    // The absolute value keeps a negative size from shrinking the rectangle.
    const float margin = std::fabs(static_cast<CCLabelTTF*>(node)->getFontSize());
    rect = CCRect(rect.origin.x - margin, rect.origin.y - margin, rect.size.width + 2.0f * margin,
                  rect.size.height + 2.0f * margin);
    return area;
}

std::vector<Description>& descriptions()
{
    // Storing addresses is sound because type_info objects live until the program ends.
    static std::vector<Description> known{
        {&typeid(CCNode), drawsNothingItself},       {&typeid(CCNodeRGBA), drawsNothingItself},
        {&typeid(CCLayer), drawsNothingItself},      {&typeid(CCLayerRGBA), drawsNothingItself},
        {&typeid(CCScene), drawsNothingItself},      {&typeid(CCLayerColor), colourLayerArea},
        {&typeid(CCLayerGradient), colourLayerArea}, {&typeid(CCSprite), spriteArea},
        {&typeid(CCLabelTTF), labelArea},
    };
    return known;
}

} // namespace

void CCDrawCulling::setEnabled(bool enabled)
{
    // The outside tests do not look at this flag; a caller that wants culling off has to ask
    // isEnabled.
    s_enabled = enabled;
}

bool CCDrawCulling::isEnabled()
{
    return s_enabled;
}

const CCDrawCulling::Window& CCDrawCulling::window()
{
    return windows().back();
}

void CCDrawCulling::narrowTo(const GLint box[4], const GLint viewport[4])
{
    // Starting from the window in force means a nested box can shrink it but never widen it.
    Window narrowed = window();
    if (s_enabled && viewport[2] > 0 && viewport[3] > 0)
    {
        narrowed.left = std::max(narrowed.left, toDeviceX(box[0], viewport));
        narrowed.right = std::min(narrowed.right, toDeviceX(box[0] + box[2], viewport));
        narrowed.bottom = std::max(narrowed.bottom, toDeviceY(box[1], viewport));
        narrowed.top = std::min(narrowed.top, toDeviceY(box[1] + box[3], viewport));
    }
    // Pushed even when nothing was narrowed, so that the matching restore does not remove an outer
    // window. That covers culling switched off and an empty viewport, whose size would be a
    // divisor.
    windows().push_back(narrowed);
}

void CCDrawCulling::openWhole()
{
    windows().push_back(kWholeClipVolume);
}

void CCDrawCulling::restore()
{
    // The bottom entry always stays, because window() reads the top without checking for an empty
    // stack.
    if (windows().size() > 1)
    {
        windows().pop_back();
    }
}

void CCDrawCulling::currentTransform(kmMat4& out)
{
    kmMat4 projection;
    kmMat4 modelView;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    kmMat4Multiply(&out, &projection, &modelView);
}

bool CCDrawCulling::rectOutside(const kmMat4& transform, const CCRect& rect)
{
    const float x0 = rect.origin.x;
    const float y0 = rect.origin.y;
    const float x1 = x0 + rect.size.width;
    const float y1 = y0 + rect.size.height;
    // The rectangle lies in the node's own z = 0 plane; tilt and perspective come in through the
    // transform.
    const ClipPoint corners[4] = {toClipSpace(transform, x0, y0, 0.0f), toClipSpace(transform, x1, y0, 0.0f),
                                  toClipSpace(transform, x1, y1, 0.0f), toClipSpace(transform, x0, y1, 0.0f)};
    return cornersOutside(corners);
}

bool CCDrawCulling::quadOutside(const kmMat4& transform, const ccV3F_C4B_T2F_Quad& quad)
{
    const auto corner = [&transform](const ccV3F_C4B_T2F& v) {
        return toClipSpace(transform, v.vertices.x, v.vertices.y, v.vertices.z);
    };
    // The vertices bring their own z, so quads already moved in depth are tested where they stand.
    const ClipPoint corners[4] = {corner(quad.bl), corner(quad.br), corner(quad.tl), corner(quad.tr)};
    return cornersOutside(corners);
}

void CCDrawCulling::describe(const std::type_info& type, AreaOf areaOf)
{
    for (Description& known : descriptions())
    {
        // Compares the type_info objects, not their addresses, since one type may have several
        // such objects. A match replaces the function, so describing a class twice leaves one
        // entry.
        if (*known.type == type)
        {
            known.areaOf = areaOf;
            return;
        }
    }
    descriptions().push_back({&type, areaOf});
}

CCDrawnArea CCDrawCulling::drawnArea(CCNode* node, CCRect& rect)
{
    rect = CCRectZero;
    // Gives the run-time class of the node, so a subclass of CCSprite does not match CCSprite's
    // entry. The node must not be null.
    const std::type_info& type = typeid(*node);
    for (const Description& known : descriptions())
    {
        if (*known.type == type)
        {
            return known.areaOf(node, rect);
        }
    }
    return CCDrawnArea::kUnknown;
}

NS_CC_END
