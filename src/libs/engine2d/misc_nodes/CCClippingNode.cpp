/*
 * Draws a node's subtree only where a stencil node has drawn or, for an inverted clip, where it
 * has not. visit decides whether clipping applies and claims one stencil bit per nesting level
 * through s_nLayer. visitClipped draws the stencil node into that bit, draws the subtree with a
 * test against it and the outer bits, and puts the saved GL state back. The stencil is retained
 * but is not a child, so enter, exit and transition calls are passed on to it by hand.
 */
#include "misc_nodes/CCClippingNode.h"

#include <cstdio>

#include "cocoa/CCArray.h"
#include "draw_nodes/CCDrawingPrimitives.h"
#include "kazmath/GL/matrix.h"
#include "platform/CCCommon.h"
#include "platform/CCGLDispatch.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"

NS_CC_BEGIN

namespace {

// Bits of the stencil buffer, read once by the first clipping node initialised.
GLint g_sStencilBits = -1;
// The innermost stencil bit in use while clipping nodes are drawn; -1 outside them.
int s_nLayer = -1;
bool s_bStencilBitsUnread = true;
bool s_bNestingWarningUnlogged = true;

// A threshold below this switches the stencil to the alpha-test program; the default equals it and
// leaves the stencil's programs alone.
const GLfloat kNoAlphaTest = 1.0f;
const size_t kNestingWarningLength = 200;

// The stencil settings found on entry, kept so that an outer clip's test is in force again once an
// inner clip is done. Most fields are GLint because glGetIntegerv writes that type.
struct StencilState
{
    GLboolean testEnabled;
    GLint writeMask;
    GLint func;
    GLint ref;
    GLint valueMask;
    GLint fail;
    GLint passDepthFail;
    GLint passDepthPass;
};

StencilState saveStencilState()
{
    StencilState state;
    state.testEnabled = glIsEnabled(GL_STENCIL_TEST);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &state.writeMask);
    glGetIntegerv(GL_STENCIL_FUNC, &state.func);
    glGetIntegerv(GL_STENCIL_REF, &state.ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &state.valueMask);
    glGetIntegerv(GL_STENCIL_FAIL, &state.fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &state.passDepthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &state.passDepthPass);
    return state;
}

void restoreStencilState(const StencilState& state)
{
    glStencilFunc(static_cast<GLenum>(state.func), state.ref, static_cast<GLuint>(state.valueMask));
    glStencilOp(static_cast<GLenum>(state.fail), static_cast<GLenum>(state.passDepthFail),
                static_cast<GLenum>(state.passDepthPass));
    glStencilMask(static_cast<GLuint>(state.writeMask));
    // The caller has turned the test on, so only the off case needs a call.
    if (!state.testEnabled)
    {
        glDisable(GL_STENCIL_TEST);
    }
}

// Starts the layer's bit outside the clip everywhere (inside it for an inverted clip). A clear
// with that value does what a screen-sized rectangle failing the stencil test would, without
// rasterising a screen of fragments; the clear value in force is kept for others.
void resetLayer(GLint maskLayer, bool inverted)
{
    GLint clearValue = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &clearValue);
    // For layer 2 the mask is 4, so an inverted clip clears to 4 and a normal one to 0.
    glClearStencil(inverted ? maskLayer : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(clearValue);
}

// Covers the descendants as well, because a node draws with its own program and not its parent's.
void setProgramDepthFirst(CCNode* node, CCGLProgram* program)
{
    node->setShaderProgram(program);
    CCArray* children = node->getChildren();
    if (!children)
    {
        return;
    }
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        setProgramDepthFirst(static_cast<CCNode*>(children->objectAtIndex(i)), program);
    }
}

// visit can run every frame, so without the flag a nesting that is too deep would flood the log.
void logNestingOnce()
{
    if (!s_bNestingWarningUnlogged)
    {
        return;
    }
    s_bNestingWarningUnlogged = false;
    char warning[kNestingWarningLength];
    snprintf(warning, sizeof(warning),
             "Nesting more than %d stencils is not supported. Everything will be drawn without stencil for this "
             "node and its childs.",
             g_sStencilBits);
    CCLog("%s", warning);
}

} // namespace

CCClippingNode::CCClippingNode()
    : m_pStencil(nullptr)
    , m_fAlphaThreshold(0.0f)
    , m_bInverted(false)
{
}

CCClippingNode::~CCClippingNode()
{
    CC_SAFE_RELEASE(m_pStencil);
}

CCClippingNode* CCClippingNode::create()
{
    CCClippingNode* pRet = new CCClippingNode();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCClippingNode* CCClippingNode::create(CCNode* pStencil)
{
    CCClippingNode* pRet = new CCClippingNode();
    if (pRet->init(pStencil))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCClippingNode::init()
{
    return init(nullptr);
}

bool CCClippingNode::init(CCNode* pStencil)
{
    CC_SAFE_RELEASE(m_pStencil);
    m_pStencil = pStencil;
    CC_SAFE_RETAIN(m_pStencil);

    m_fAlphaThreshold = kNoAlphaTest;
    m_bInverted = false;

    if (s_bStencilBitsUnread)
    {
        s_bStencilBitsUnread = false;
        // Needs a current GL context, so the first clipping node must be initialised after the
        // context exists.
        glGetIntegerv(GL_STENCIL_BITS, &g_sStencilBits);
        // Not a failure: init still succeeds, and visit draws such nodes unclipped.
        if (g_sStencilBits <= 0)
        {
            CCLog("Stencil buffer is not enabled.");
        }
    }
    return true;
}

void CCClippingNode::onEnter()
{
    CCNode::onEnter();
    if (m_pStencil)
    {
        // Lets actions and timers on the stencil run, so a clip shape can be animated.
        m_pStencil->onEnter();
    }
}

void CCClippingNode::onEnterTransitionDidFinish()
{
    CCNode::onEnterTransitionDidFinish();
    if (m_pStencil)
    {
        m_pStencil->onEnterTransitionDidFinish();
    }
}

void CCClippingNode::onExitTransitionDidStart()
{
    // Leaving mirrors entering: the stencil goes first, then the node itself.
    if (m_pStencil)
    {
        m_pStencil->onExitTransitionDidStart();
    }
    CCNode::onExitTransitionDidStart();
}

void CCClippingNode::onExit()
{
    if (m_pStencil)
    {
        m_pStencil->onExit();
    }
    CCNode::onExit();
}

void CCClippingNode::setStencil(CCNode* pStencil)
{
    // Retained first, so that passing the stencil already held does not free it.
    CC_SAFE_RETAIN(pStencil);
    CC_SAFE_RELEASE(m_pStencil);
    m_pStencil = pStencil;
}

void CCClippingNode::setAlphaThreshold(GLfloat fAlphaThreshold)
{
    m_fAlphaThreshold = fAlphaThreshold;
}

void CCClippingNode::setInverted(bool bInverted)
{
    m_bInverted = bInverted;
}

void CCClippingNode::visit()
{
    // Also true for -1, the value before the bits have been read.
    if (g_sStencilBits < 1)
    {
        CCNode::visit();
        return;
    }
    if (!m_pStencil || !m_pStencil->isVisible())
    {
        // Nothing is cut out of an inverted clip; nothing is let through a normal one.
        if (m_bInverted)
        {
            CCNode::visit();
        }
        return;
    }
    // Layers run from 0 to g_sStencilBits - 1. With 8 bits, a ninth nested clip arrives with
    // s_nLayer at 7, and 7 + 1 == 8 sends it here. Its own stencil is ignored, but the tests of
    // the outer clips still apply.
    if (s_nLayer + 1 == g_sStencilBits)
    {
        logNestingOnce();
        CCNode::visit();
        return;
    }

    // Stays raised during the visit, so a clipping node inside the subtree takes the next bit. The
    // decrement must match it, or later clips would start at the wrong layer.
    s_nLayer++;
    visitClipped(s_nLayer);
    s_nLayer--;
}

void CCClippingNode::visitClipped(int layer)
{
    const GLint maskLayer = 1 << layer;
    // For layer 2, 100 | 011 in binary gives 111: this layer's bit and those of the clips around
    // it.
    const GLint maskLayerAndBelow = maskLayer | (maskLayer - 1);
    const StencilState saved = saveStencilState();

    glEnable(GL_STENCIL_TEST);
    CHECK_GL_ERROR_DEBUG();
    // Must come before resetLayer, since the write mask confines its clear to this bit and keeps
    // the outer layers' bits.
    glStencilMask(static_cast<GLuint>(maskLayer));
    resetLayer(maskLayer, m_bInverted);

    GLboolean depthWriteMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask);
    glDepthMask(GL_FALSE);

    // GL_NEVER keeps every fragment off the screen; only the fail operation writes.
    glStencilFunc(GL_NEVER, maskLayer, static_cast<GLuint>(maskLayer));
    // On layer 0 a normal clip starts at 0 and gets 1 where the stencil draws; an inverted one
    // starts at 1 and gets 0 there. The depth operations are not reached, as no fragment passes
    // the stencil test.
    glStencilOp(m_bInverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    drawStencil();

    // Put back before the subtree is visited, so its nodes write depth as they would without the
    // clip.
    glDepthMask(depthWriteMask);

    // A fragment passes when this bit and the outer bits are all set, so nested clips show their
    // overlap. On layer 2 the value 111 passes, while 101 fails because the middle clip excludes
    // it.
    glStencilFunc(GL_EQUAL, maskLayerAndBelow, static_cast<GLuint>(maskLayerAndBelow));
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    CCNode::visit();

    restoreStencilState(saved);
}

void CCClippingNode::drawStencil()
{
    // A textured quad would otherwise mark its whole rectangle. The alpha-test program discards
    // fragments that do not pass the threshold, so transparent parts stay out of the stencil.
    if (m_fAlphaThreshold < kNoAlphaTest)
    {
        CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColorAlphaTest);
        GLint alphaValueLocation = glGetUniformLocation(program->getProgram(), kCCUniformAlphaTestValue);
        // A uniform reaches only the program in use.
        program->use();
        program->setUniformLocationWith1f(alphaValueLocation, m_fAlphaThreshold);
        setProgramDepthFirst(m_pStencil, program);
    }

    // The stencil is drawn outside CCNode::visit, so this node's transform is applied here to line
    // it up with the subtree. The pop undoes it before CCNode::visit applies the transform itself.
    kmGLPushMatrix();
    transform();
    m_pStencil->visit();
    kmGLPopMatrix();
}

NS_CC_END
