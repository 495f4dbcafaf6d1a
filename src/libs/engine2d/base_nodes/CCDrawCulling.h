#ifndef ENGINE2D_BASE_NODES_CCDRAWCULLING_H
#define ENGINE2D_BASE_NODES_CCDRAWCULLING_H

#include <typeinfo>

#include "ccTypes.h"
#include "cocoa/CCGeometry.h"
#include "kazmath/mat4.h"
#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

class CCNode;

// What a node's visit draws, as far as passing over it unseen can rely on.
enum class CCDrawnArea {
    // The visit draws and changes nothing: a hidden or disabled node.
    kNothing,
    // `draw` stays inside the rectangle (empty when it draws nothing) and the children are
    // visited as a plain node visits them.
    kOwnRect,
    // As `kOwnRect`, with the children's drawing cut to a clip of the node's.
    kOwnRectClipped,
    // The node and everything below it draw inside the rectangle; what lies below is the
    // node's own business, passed over with it.
    kWholeRect,
    // No bound is known: the node is always visited.
    kUnknown,
};

// Lets a frame pass over what cannot reach a pixel: subtrees whose every drawing lies wholly
// beyond the part of the clip volume that the scissor boxes in force leave open. Only what a
// node can bound is ever passed over; anything else is drawn as it always was.
class CCDrawCulling
{
public:
    // The open part of the clip volume, in normalised device coordinates.
    struct Window
    {
        float left;
        float right;
        float bottom;
        float top;
    };

    // On by default; tests draw a scene both ways to show that culling changes no pixel.
    static void setEnabled(bool enabled);
    static bool isEnabled();

    static const Window& window();
    // Narrows the window to a scissor box of the viewport, both in window pixels, until
    // `restore`.
    static void narrowTo(const GLint box[4], const GLint viewport[4]);
    // Opens the whole clip volume, for drawing that lands in another target, until `restore`.
    static void openWhole();
    static void restore();

    // Projection times model-view, as the vertex shader applies them.
    static void currentTransform(kmMat4& out);
    // True when every corner, under the transform, lies beyond one side of the window.
    static bool rectOutside(const kmMat4& transform, const CCRect& rect);
    static bool quadOutside(const kmMat4& transform, const ccV3F_C4B_T2F_Quad& quad);

    // Where a node of exactly this class draws, in its own space. A class answers only for
    // its own exact type, so a subclass that draws differently stays unknown until it is
    // described too.
    using AreaOf = CCDrawnArea (*)(CCNode* node, CCRect& rect);
    static void describe(const std::type_info& type, AreaOf areaOf);
    static CCDrawnArea drawnArea(CCNode* node, CCRect& rect);
};

NS_CC_END

#endif
