/*
 * Builds and draws the piece of a sprite's quad that matches a percentage, as a triangle fan for
 * the radial type and as one or two strips for the bar. Shapes are worked out in a unit square,
 * with (0, 0) at the quad's bottom left and (1, 1) at its top right, and setVertex maps them to
 * positions and texture coordinates. A percentage change runs updateProgress, which fills the
 * vertex buffer that draw later submits. The buffer is kept between changes while its vertex count
 * fits; setters that alter the sprite, type or direction throw it away, and nothing is drawn until
 * a new percentage rebuilds it.
 */
#include "misc_nodes/CCProgressTimer.h"

#include <cfloat>
#include <cstddef>
#include <cstdlib>

#include "CCDirector.h"
#include "ccMacros.h"
#include "platform/CCGLDispatch.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

const int kProgressTextureCoordsCount = 4;
// The corners of the sweep, two bits (x, y) each: top right, bottom right, bottom left, top left.
const char kProgressTextureCoords = 0x4b;
const float kTwoPi = 6.2831855f;
const int kBarVertexCount = 4;
const int kReversedBarVertexCount = 8;
const char* const kNoMemory = "CCProgressTimer. Not enough memory";
const GLubyte kFullOpacity = 255;
// Has static lifetime because getColor returns it by reference.
const ccColor3B kWhite = {255, 255, 255};

CCPoint quadCorner(const ccV3F_C4B_T2F& corner)
{
    return ccp(corner.vertices.x, corner.vertices.y);
}

} // namespace

CCProgressTimer::CCProgressTimer()
    : m_eType(kCCProgressTimerTypeRadial)
    , m_fPercentage(0.0f)
    , m_pSprite(nullptr)
    , m_nVertexDataCount(0)
    , m_pVertexData(nullptr)
    , m_tMidpoint(0, 0)
    , m_tBarChangeRate(0, 0)
    , m_bReverseDirection(false)
{
}

CCProgressTimer::~CCProgressTimer()
{
    CC_SAFE_FREE(m_pVertexData);
    CC_SAFE_RELEASE(m_pSprite);
}

CCProgressTimer* CCProgressTimer::create(CCSprite* sp)
{
    CCProgressTimer* pRet = new CCProgressTimer();
    if (pRet->initWithSprite(sp))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCProgressTimer::initWithSprite(CCSprite* sp)
{
    // No vertices exist after this: draw shows nothing until a percentage other than 0 is set.
    setPercentage(0.0f);
    discardVertexData();
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    setMidpoint(ccp(0.5f, 0.5f));
    setBarChangeRate(ccp(1, 1));
    setSprite(sp);
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

void CCProgressTimer::discardVertexData()
{
    CC_SAFE_FREE(m_pVertexData);
    m_nVertexDataCount = 0;
}

// Returns true when the buffer was replaced. It is then zeroed, so the caller must write the
// vertices it otherwise leaves alone, and the colours too. If allocation fails the count is 0 and
// the pointer null, which callers test before writing.
bool CCProgressTimer::ensureVertexData(int count)
{
    if (m_pVertexData && m_nVertexDataCount == count)
    {
        return false;
    }
    discardVertexData();
    m_pVertexData = static_cast<ccV2F_C4B_T2F*>(calloc(static_cast<size_t>(count), sizeof(ccV2F_C4B_T2F)));
    CCAssert(m_pVertexData, kNoMemory);
    m_nVertexDataCount = m_pVertexData ? count : 0;
    return true;
}

void CCProgressTimer::setPercentage(float fPercentage)
{
    if (m_fPercentage != fPercentage)
    {
        // Values outside the range are stored as its nearest end, so 150 reads back as 100.
        m_fPercentage = clampf(fPercentage, 0, 100);
        updateProgress();
    }
}

void CCProgressTimer::setSprite(CCSprite* pSprite)
{
    if (m_pSprite == pSprite)
    {
        return;
    }
    CC_SAFE_RETAIN(pSprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = pSprite;
    setContentSize(m_pSprite->getContentSize());
    // The old vertices hold positions and texture coordinates taken from the previous sprite's
    // quad.
    discardVertexData();
}

void CCProgressTimer::setType(CCProgressTimerType type)
{
    if (type != m_eType)
    {
        // A fan and a strip order their vertices differently, so a buffer of the same size must
        // not carry over.
        discardVertexData();
        m_eType = type;
    }
}

void CCProgressTimer::setReverseProgress(bool reverse)
{
    if (m_bReverseDirection != reverse)
    {
        m_bReverseDirection = reverse;
        discardVertexData();
    }
}

// The direction decides how many vertices a bar needs, so the old ones cannot be reused.
void CCProgressTimer::setReverseDirection(bool value)
{
    setReverseProgress(value);
}

// The colour and opacity are the sprite's: a timer without one shows nothing, answers white
// and full opacity, and keeps nothing it is given.
void CCProgressTimer::setColor(const ccColor3B& color)
{
    if (!m_pSprite)
    {
        return;
    }
    // The sprite has to take the colour first, because updateColor copies it back from the
    // sprite's quad.
    m_pSprite->setColor(color);
    updateColor();
}

const ccColor3B& CCProgressTimer::getColor()
{
    return m_pSprite ? m_pSprite->getColor() : kWhite;
}

void CCProgressTimer::setOpacity(GLubyte opacity)
{
    if (!m_pSprite)
    {
        return;
    }
    m_pSprite->setOpacity(opacity);
    updateColor();
}

GLubyte CCProgressTimer::getOpacity()
{
    return m_pSprite ? m_pSprite->getOpacity() : kFullOpacity;
}

CCPoint CCProgressTimer::getMidpoint()
{
    return m_tMidpoint;
}

// Keeps the midpoint inside the unit square, which the edge search in updateRadial relies on.
void CCProgressTimer::setMidpoint(CCPoint point)
{
    m_tMidpoint = ccpClamp(point, CCPointZero, ccp(1, 1));
}

CCPoint CCProgressTimer::getBarChangeRate()
{
    return m_tBarChangeRate;
}

void CCProgressTimer::setBarChangeRate(CCPoint rate)
{
    m_tBarChangeRate = rate;
}

ccTex2F CCProgressTimer::textureCoordFromAlphaPoint(CCPoint alpha)
{
    ccTex2F ret = {0.0f, 0.0f};
    if (!m_pSprite)
    {
        return ret;
    }
    ccV3F_C4B_T2F_Quad quad = m_pSprite->getQuad();
    CCPoint min = ccp(quad.bl.texCoords.u, quad.bl.texCoords.v);
    CCPoint max = ccp(quad.tr.texCoords.u, quad.tr.texCoords.v);
    // A frame stored rotated in its sheet runs its texture axes the other way round.
    if (m_pSprite->isTextureRectRotated())
    {
        alpha = ccp(alpha.y, alpha.x);
    }
    return tex2(min.x * (1.f - alpha.x) + max.x * alpha.x, min.y * (1.f - alpha.y) + max.y * alpha.y);
}

// The same blend for positions: a quad from x = 0 to 80 puts alpha 0.25 at 20. No axis swap is
// needed here, as a rotated frame changes only where the texture is read.
ccVertex2F CCProgressTimer::vertexFromAlphaPoint(CCPoint alpha)
{
    ccVertex2F ret = {0.0f, 0.0f};
    if (!m_pSprite)
    {
        return ret;
    }
    ccV3F_C4B_T2F_Quad quad = m_pSprite->getQuad();
    CCPoint min = quadCorner(quad.bl);
    CCPoint max = quadCorner(quad.tr);
    ret.x = min.x * (1.f - alpha.x) + max.x * alpha.x;
    ret.y = min.y * (1.f - alpha.y) + max.y * alpha.y;
    return ret;
}

void CCProgressTimer::setVertex(int index, const CCPoint& alpha)
{
    m_pVertexData[index].texCoords = textureCoordFromAlphaPoint(alpha);
    m_pVertexData[index].vertices = vertexFromAlphaPoint(alpha);
}

// Gives all vertices the colour of the quad's top left corner, so a sprite with differing corner
// colours is shown in that one.
void CCProgressTimer::updateColor()
{
    if (!m_pSprite || !m_pVertexData)
    {
        return;
    }
    ccColor4B sc = m_pSprite->getQuad().tl.colors;
    for (int i = 0; i < m_nVertexDataCount; ++i)
    {
        m_pVertexData[i].colors = sc;
    }
}

void CCProgressTimer::updateProgress()
{
    switch (m_eType)
    {
    case kCCProgressTimerTypeRadial:
        updateRadial();
        break;
    case kCCProgressTimerTypeBar:
        updateBar();
        break;
    default:
        break;
    }
}

// Corner number index of the sweep, clockwise from the top right. In reverse the bit pairs are
// read from the high end, giving top left, bottom left, bottom right, top right. Forward index 1
// reads bits 3 and 2 of 0x4b, 1 and 0, which is (1, 0).
CCPoint CCProgressTimer::boundaryTexCoord(char index)
{
    if (index >= kProgressTextureCoordsCount)
    {
        return CCPointZero;
    }
    const int xBit = m_bReverseDirection ? 7 - (index << 1) : (index << 1) + 1;
    const int yBit = m_bReverseDirection ? 6 - (index << 1) : index << 1;
    return ccp(static_cast<float>((kProgressTextureCoords >> xBit) & 1),
               static_cast<float>((kProgressTextureCoords >> yBit) & 1));
}

// Casts a ray from the midpoint at the angle of the percentage and finds where it leaves the unit
// square. The fan is then the midpoint, the top point above it, the corners already passed, and
// the hit. Forward at 25% with a centred midpoint, the ray meets the right edge at (1, 0.5) after
// one corner, which makes four vertices.
void CCProgressTimer::updateRadial()
{
    if (!m_pSprite)
    {
        return;
    }
    const float alpha = m_fPercentage / 100.f;
    // ccpRotateByAngle turns counterclockwise, so the forward, clockwise sweep uses the remainder:
    // 25% becomes a turn of 270 degrees.
    const float angle = kTwoPi * (m_bReverseDirection ? alpha : 1.0f - alpha);
    const CCPoint topMid = ccp(m_tMidpoint.x, 1.f);
    const CCPoint percentagePt = ccpRotateByAngle(topMid, m_tMidpoint, angle);

    int index = 0;
    CCPoint hit = CCPointZero;
    // At both ends the ray points straight up, where the two halves of the top edge meet, so the
    // search could not tell empty from full. Index 0 gives a fan without area, index 4 one that
    // passes all the corners.
    if (alpha == 0.f)
    {
        hit = topMid;
        index = 0;
    }
    else if (alpha == 1.f)
    {
        hit = topMid;
        index = 4;
    }
    else
    {
        float min_t = FLT_MAX;
        for (int i = 0; i <= kProgressTextureCoordsCount; ++i)
        {
            const int pIndex = (i + (kProgressTextureCoordsCount - 1)) % kProgressTextureCoordsCount;
            CCPoint edgePtA = boundaryTexCoord(static_cast<char>(i % kProgressTextureCoordsCount));
            CCPoint edgePtB = boundaryTexCoord(static_cast<char>(pIndex));
            // The top edge is split at the midpoint: its halves open and close the sweep.
            if (i == 0)
            {
                edgePtB = ccpLerp(edgePtA, edgePtB, 1 - m_tMidpoint.x);
            }
            else if (i == 4)
            {
                edgePtA = ccpLerp(edgePtA, edgePtB, 1 - m_tMidpoint.x);
            }
            float s = 0;
            float t = 0;
            if (!ccpLineIntersect(edgePtA, edgePtB, m_tMidpoint, percentagePt, &s, &t))
            {
                continue;
            }
            // Both halves of the top edge lie on one line and give the same t, so only s tells
            // which half was hit. The other edges need no such test: from inside the square, the
            // nearest line ahead is the one the ray leaves through.
            if ((i == 0 || i == 4) && !(0.f <= s && s <= 1.f))
            {
                continue;
            }
            // A negative t is a crossing behind the midpoint. The loop number of the nearest edge
            // equals the number of corners passed before it.
            if (t >= 0.f && t < min_t)
            {
                min_t = t;
                index = i;
            }
        }
        hit = ccpAdd(m_tMidpoint, ccpMult(ccpSub(percentagePt, m_tMidpoint), min_t));
    }

    // Three vertices besides the corners: the midpoint, the top point and the hit.
    const bool rebuilt = ensureVertexData(index + 3);
    if (!m_pVertexData)
    {
        return;
    }
    updateColor();
    // While the hit stays on the same edge only the last vertex moves. With a centred midpoint,
    // going from 20% to 30% stays on the right edge and reuses the other three.
    if (rebuilt)
    {
        setVertex(0, m_tMidpoint);
        setVertex(1, topMid);
        for (int i = 0; i < index; ++i)
        {
            setVertex(i + 2, boundaryTexCoord(static_cast<char>(i)));
        }
    }
    setVertex(m_nVertexDataCount - 1, hit);
}

// Computes the revealed rectangle, min to max, in the unit square. An axis with change rate 1
// grows with the percentage, while one with rate 0 keeps its full extent.
void CCProgressTimer::updateBar()
{
    if (!m_pSprite)
    {
        return;
    }
    const float alpha = m_fPercentage / 100.0f;
    // Half the size on each axis. At 40% with rate (1, 0) it is (0.2, 0.5), so a centred midpoint
    // gives x from 0.3 to 0.7 over the full height.
    CCPoint alphaOffset = ccpMult(ccp(1.0f * (1.0f - m_tBarChangeRate.x) + alpha * m_tBarChangeRate.x,
                                      1.0f * (1.0f - m_tBarChangeRate.y) + alpha * m_tBarChangeRate.y),
                                  0.5f);
    CCPoint min = ccpSub(m_tMidpoint, alphaOffset);
    CCPoint max = ccpAdd(m_tMidpoint, alphaOffset);
    // A bar that reaches an edge slides inward instead of shrinking.
    if (min.x < 0.f)
    {
        // With the midpoint at x = 0 the same 40% starts as -0.2 to 0.2 and becomes 0 to 0.4, so
        // the bar grows from the left edge at its full width.
        max.x += -min.x;
        min.x = 0.f;
    }
    if (max.x > 1.f)
    {
        min.x -= max.x - 1.f;
        max.x = 1.f;
    }
    if (min.y < 0.f)
    {
        max.y += -min.y;
        min.y = 0.f;
    }
    if (max.y > 1.f)
    {
        min.y -= max.y - 1.f;
        max.y = 1.f;
    }

    if (!m_bReverseDirection)
    {
        ensureVertexData(kBarVertexCount);
        if (!m_pVertexData)
        {
            return;
        }
        // Zigzag order, top then bottom on each side, as a triangle strip requires.
        setVertex(0, ccp(min.x, max.y));
        setVertex(1, ccp(min.x, min.y));
        setVertex(2, ccp(max.x, max.y));
        setVertex(3, ccp(max.x, min.y));
    }
    else
    {
        // In reverse the rectangle is the gap: one strip runs from the left edge to min, the other
        // from max to the right edge. At 40% with rate (1, 0) and a centred midpoint, 0 to 0.3 and
        // 0.7 to 1 stay visible. The four outer vertices do not depend on the percentage, so they
        // are written only into a new buffer.
        if (ensureVertexData(kReversedBarVertexCount))
        {
            setVertex(0, ccp(0, 1));
            setVertex(1, ccp(0, 0));
            setVertex(6, ccp(1, 1));
            setVertex(7, ccp(1, 0));
        }
        if (!m_pVertexData)
        {
            return;
        }
        setVertex(2, ccp(min.x, max.y));
        setVertex(3, ccp(min.x, min.y));
        setVertex(4, ccp(max.x, max.y));
        setVertex(5, ccp(max.x, min.y));
    }
    // Needed after each rebuild, since a fresh buffer has zero colours and would draw fully
    // transparent under alpha blending.
    updateColor();
}

void CCProgressTimer::draw()
{
    if (!m_pVertexData || !m_pSprite)
    {
        return;
    }
    CC_NODE_DRAW_SETUP();

    ccBlendFunc blend = m_pSprite->getBlendFunc();
    ccGLBlendFunc(blend.src, blend.dst);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    ccGLBindTexture2D(m_pSprite->getTexture() ? m_pSprite->getTexture()->getName() : 0);

    // Position, texture coordinates and colour are interleaved in one client-side array, so each
    // pointer is the base plus a byte offset and no GL_ARRAY_BUFFER may be bound.
    const GLsizei stride = sizeof(ccV2F_C4B_T2F);
    const char* base = reinterpret_cast<const char*>(m_pVertexData);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV2F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV2F_C4B_T2F, texCoords));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(ccV2F_C4B_T2F, colors));

    if (m_eType == kCCProgressTimerTypeRadial)
    {
        glDrawArrays(GL_TRIANGLE_FAN, 0, m_nVertexDataCount);
        g_uNumberOfDraws++;
    }
    else if (m_eType == kCCProgressTimerTypeBar)
    {
        if (!m_bReverseDirection)
        {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, m_nVertexDataCount);
            g_uNumberOfDraws++;
        }
        else
        {
            // Two separate calls, because a single strip of eight vertices would also fill the gap
            // between the halves. The second starts at vertex 4, and both count as draws.
            glDrawArrays(GL_TRIANGLE_STRIP, 0, m_nVertexDataCount / 2);
            glDrawArrays(GL_TRIANGLE_STRIP, 4, m_nVertexDataCount / 2);
            g_uNumberOfDraws += 2;
        }
    }
}

NS_CC_END
