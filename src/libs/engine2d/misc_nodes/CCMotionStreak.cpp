/*
 * Turns the positions a moving point passes through into a textured triangle strip that fades from
 * its tail. Data enters through setPosition, which only records the latest head; update then ages
 * the stored points, drops the dead ones, may append the head, and refreshes the texture
 * coordinates when the count changes. The point, life, vertex, colour and texture arrays share one
 * point index and a fixed capacity set in initWithFade, so that must run before update fills them.
 * draw submits the arrays as they stand.
 */
#include "misc_nodes/CCMotionStreak.h"

#include <cstddef>
#include <cstdlib>

#include "CCDirector.h"
#include "ccMacros.h"
#include "platform/CCGLDispatch.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "support/CCPointExtension.h"
#include "support/CCVertex.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

// The streak appends at most one point a frame at this rate over its fade time.
const float kPointsPerSecond = 60.0f;
const unsigned int kSparePoints = 2;
const float kMinSegFromStroke = -1.0f;
const float kStrokeToMinSeg = 5.0f;
const int kBytesPerColour = 4;
const char* const kNoFade = "fade time must be greater than 0";

float distanceSquared(const CCPoint& a, const CCPoint& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Zero-filled memory from calloc, which the destructor gives back through CC_SAFE_FREE, so both
// ends must stay in the malloc family.
template <typename T>
T* allocArray(unsigned int count)
{
    return static_cast<T*>(calloc(count, sizeof(T)));
}

} // namespace

// The null arrays let the destructor run on a streak whose initWithFade was never called.
CCMotionStreak::CCMotionStreak()
    : m_bFastMode(false)
    , m_bStartingPositionInitialized(false)
    , m_pTexture(nullptr)
    , m_tPositionR(CCPointZero)
    , m_fStroke(0.0f)
    , m_fFadeDelta(0.0f)
    , m_fMinSeg(0.0f)
    , m_uMaxPoints(0)
    , m_uNuPoints(0)
    , m_uPreviousNuPoints(0)
    , m_pPointVertexes(nullptr)
    , m_pPointState(nullptr)
    , m_pVertices(nullptr)
    , m_pColorPointer(nullptr)
    , m_pTexCoords(nullptr)
{
    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
}

CCMotionStreak::~CCMotionStreak()
{
    CC_SAFE_RELEASE(m_pTexture);
    CC_SAFE_FREE(m_pPointState);
    CC_SAFE_FREE(m_pPointVertexes);
    CC_SAFE_FREE(m_pVertices);
    CC_SAFE_FREE(m_pColorPointer);
    CC_SAFE_FREE(m_pTexCoords);
}

CCMotionStreak* CCMotionStreak::create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                       const char* path)
{
    CCAssert(path != nullptr, "Invalid filename");
    CCAssert(fade > 0.0f, kNoFade);
    CCMotionStreak* pRet = new CCMotionStreak();
    if (pRet->initWithFade(fade, minSeg, stroke, color, path))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCMotionStreak* CCMotionStreak::create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                       CCTexture2D* texture)
{
    // Checked before allocating too, so an assertion a script survives leaks nothing.
    CCAssert(fade > 0.0f, kNoFade);
    CCMotionStreak* pRet = new CCMotionStreak();
    if (pRet->initWithFade(fade, minSeg, stroke, color, texture))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCMotionStreak::initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color, const char* path)
{
    CCAssert(path != nullptr, "Invalid filename");
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path);
    return initWithFade(fade, minSeg, stroke, color, texture);
}

bool CCMotionStreak::initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  CCTexture2D* texture)
{
    // A fade of 0 gives an infinite fade rate and a point capacity taken from it.
    CCAssert(fade > 0.0f, kNoFade);
    // Qualified on purpose: this class's own setPosition would move the ribbon's head and leave
    // the node where it is.
    CCNode::setPosition(CCPointZero);
    setAnchorPoint(CCPointZero);
    ignoreAnchorPointForPosition(true);
    m_bStartingPositionInitialized = false;
    m_tPositionR = CCPointZero;

    // Exactly -1 derives the length from the width: a stroke of 10 gives 2. The square, here 4, is
    // what gets stored, so shouldAppend can compare distances without a square root.
    if (minSeg == kMinSegFromStroke)
    {
        minSeg = stroke / kStrokeToMinSeg;
    }
    m_fMinSeg = minSeg * minSeg;
    m_fStroke = stroke;
    m_fFadeDelta = 1.0f / fade;

    // A fade of 0.5 seconds gives 30 + 2 = 32 points, hence 64 vertices and 256 colour bytes. The
    // arrays never grow after this; shouldAppend enforces the limit.
    m_uMaxPoints = static_cast<unsigned int>(fade * kPointsPerSecond) + kSparePoints;
    m_uNuPoints = 0;
    m_pPointState = allocArray<float>(m_uMaxPoints);
    m_pPointVertexes = allocArray<CCPoint>(m_uMaxPoints);
    m_pVertices = allocArray<ccVertex2F>(m_uMaxPoints * 2);
    m_pTexCoords = allocArray<ccTex2F>(m_uMaxPoints * 2);
    m_pColorPointer = allocArray<GLubyte>(m_uMaxPoints * 2 * kBytesPerColour);

    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    setTexture(texture);
    setColor(color);
    scheduleUpdate();
    return true;
}

// Records the head without adding a point: update samples it, so of several calls between two
// updates only the last one counts. The first call also lets update start working.
void CCMotionStreak::setPosition(const CCPoint& position)
{
    m_bStartingPositionInitialized = true;
    m_tPositionR = position;
}

// setColor alone leaves the points already laid down in their old colour, so both vertices of each
// live point are rewritten here. The alpha bytes are skipped because they hold the point's fade.
void CCMotionStreak::tintWithColor(const ccColor3B& colors)
{
    setColor(colors);
    for (unsigned int i = 0; i < m_uNuPoints * 2; ++i)
    {
        GLubyte* c = m_pColorPointer + i * kBytesPerColour;
        c[0] = colors.r;
        c[1] = colors.g;
        c[2] = colors.b;
    }
}

CCTexture2D* CCMotionStreak::getTexture()
{
    return m_pTexture;
}

void CCMotionStreak::setTexture(CCTexture2D* texture)
{
    if (m_pTexture != texture)
    {
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pTexture);
        m_pTexture = texture;
    }
}

void CCMotionStreak::setBlendFunc(ccBlendFunc blendFunc)
{
    m_tBlendFunc = blendFunc;
}

ccBlendFunc CCMotionStreak::getBlendFunc()
{
    return m_tBlendFunc;
}

void CCMotionStreak::setOpacity(GLubyte opacity)
{
    CC_UNUSED_PARAM(opacity);
    CCAssert(false, "Set opacity no supported");
}

GLubyte CCMotionStreak::getOpacity()
{
    CCAssert(false, "Opacity no supported");
    return 0;
}

void CCMotionStreak::setOpacityModifyRGB(bool bValue)
{
    CC_UNUSED_PARAM(bValue);
}

bool CCMotionStreak::isOpacityModifyRGB()
{
    return false;
}

// Dropping the count is enough, since entries past it are not read and appendHead overwrites them.
// The head position stays, so the next update can start a new ribbon from it.
void CCMotionStreak::reset()
{
    m_uNuPoints = 0;
}

// Takes delta from the life of each point and closes the gaps left by dead ones in place.
// Survivors move only to lower indices and keep their order, so no entry is overwritten before it
// has been read, and the newest point stays last.
void CCMotionStreak::ageAndCompact(float delta)
{
    unsigned int newIdx = 0;
    unsigned int mov = 0;
    for (unsigned int i = 0; i < m_uNuPoints; ++i)
    {
        m_pPointState[i] -= delta;
        if (m_pPointState[i] <= 0)
        {
            ++mov;
            continue;
        }
        newIdx = i - mov;
        if (mov > 0)
        {
            m_pPointState[newIdx] = m_pPointState[i];
            m_pPointVertexes[newIdx] = m_pPointVertexes[i];
            m_pVertices[newIdx * 2] = m_pVertices[i * 2];
            m_pVertices[newIdx * 2 + 1] = m_pVertices[i * 2 + 1];
            // The alpha bytes are written below from the point's remaining life.
            for (unsigned int side = 0; side < 2; ++side)
            {
                GLubyte* to = m_pColorPointer + (newIdx * 2 + side) * kBytesPerColour;
                const GLubyte* from = m_pColorPointer + (i * 2 + side) * kBytesPerColour;
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
        // Life runs from 1 down to 0 and maps straight to alpha: half a life gives 127. Bytes 3
        // and 7 are the alphas of the point's two vertices.
        const GLubyte alpha = static_cast<GLubyte>(m_pPointState[newIdx] * 255.0f);
        m_pColorPointer[newIdx * 8 + 3] = alpha;
        m_pColorPointer[newIdx * 8 + 7] = alpha;
    }
    m_uNuPoints -= mov;
}

// Tells whether the head is far enough from the stored points to become a new one. A full streak
// refuses new points until ageing frees a slot.
bool CCMotionStreak::shouldAppend() const
{
    if (m_uNuPoints >= m_uMaxPoints)
    {
        return false;
    }
    if (m_uNuPoints > 0)
    {
        if (distanceSquared(m_pPointVertexes[m_uNuPoints - 1], m_tPositionR) < m_fMinSeg)
        {
            return false;
        }
        // Keeps the ribbon from folding back on itself. With a minimum length of 2 and points at x
        // = 0 and x = 2, a head back at x = 0 is 2 away from the last point and passes the first
        // test, but its squared distance of 0 to the point before is below 8.
        if (m_uNuPoints > 1 && distanceSquared(m_pPointVertexes[m_uNuPoints - 2], m_tPositionR) < m_fMinSeg * 2.0f)
        {
            return false;
        }
    }
    return true;
}

// Writes the head at index n and counts it only at the end. The caller must have checked
// shouldAppend, as the capacity is not tested here.
void CCMotionStreak::appendHead()
{
    const unsigned int n = m_uNuPoints;
    m_pPointVertexes[n] = m_tPositionR;
    m_pPointState[n] = 1.0f;
    for (unsigned int side = 0; side < 2; ++side)
    {
        GLubyte* c = m_pColorPointer + (n * 2 + side) * kBytesPerColour;
        c[0] = _displayedColor.r;
        c[1] = _displayedColor.g;
        c[2] = _displayedColor.b;
        c[3] = 255;
    }
    // A single point has no direction, so its vertices wait until the second one arrives and both
    // pairs are built together. After that only the new pair is computed.
    if (n == 1)
    {
        ccVertexLineToPolygon(m_pPointVertexes, m_fStroke, m_pVertices, 0, 2);
    }
    else if (n > 1)
    {
        ccVertexLineToPolygon(m_pPointVertexes, m_fStroke, m_pVertices, n, 1);
    }
    m_uNuPoints = n + 1;
}

void CCMotionStreak::update(float delta)
{
    // Until a position is given there is no head to append, and the default origin must not become
    // a point.
    if (!m_bStartingPositionInitialized)
    {
        return;
    }
    // Ageing comes first so that a slot freed in this frame can take the new head. The rate turns
    // seconds into a share of life: with a fade of 2 seconds, a delta of 0.5 removes 0.25.
    ageAndCompact(delta * m_fFadeDelta);
    if (shouldAppend())
    {
        appendHead();
    }
    // The coordinates depend only on index and count, so they stay valid when one point dies and
    // another is appended in the same frame.
    if (m_uNuPoints && m_uPreviousNuPoints != m_uNuPoints)
    {
        for (unsigned int i = 0; i < m_uNuPoints; ++i)
        {
            // Four points get 0, 0.25, 0.5 and 0.75, the oldest at 0.
            const float v = 1.0f / m_uNuPoints * i;
            m_pTexCoords[i * 2] = tex2(0, v);
            m_pTexCoords[i * 2 + 1] = tex2(1, v);
        }
        m_uPreviousNuPoints = m_uNuPoints;
    }
}

void CCMotionStreak::draw()
{
    // One point has no vertices built for it yet, and a strip needs two pairs to cover an area.
    if (m_uNuPoints <= 1)
    {
        return;
    }
    CC_NODE_DRAW_SETUP();
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    ccGLBindTexture2D(m_pTexture ? m_pTexture->getName() : 0);

    // These pointers are client memory, so no GL_ARRAY_BUFFER may be bound when they are set.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pVertices);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_pTexCoords);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, m_pColorPointer);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(m_uNuPoints * 2));
    g_uNumberOfDraws++;
}

NS_CC_END
