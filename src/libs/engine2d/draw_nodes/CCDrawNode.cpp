/*
 * Turns segments and polygons into coloured triangles in a CPU array and sends that array to a GL
 * buffer for drawing. Each shape reserves its room through ensureCapacity, writes through append
 * and sets m_bDirty; the next render uploads the array if the flag is set and then draws from the
 * buffer. init has to succeed first, because it makes the array and the GL objects that render
 * relies on. Where vertex array objects exist the attribute layout is recorded once in init,
 * otherwise render describes it again for each draw.
 */
#include "draw_nodes/CCDrawNode.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

#include "CCDirector.h"
#include "ccMacros.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

static_assert(sizeof(ccV2F_C4B_T2F) == 20, "the draw node's vertex must match its GL layout");

namespace {

const unsigned int kInitialCapacity = 512;
// Six triangles: two for the square at each end and two for the body between them.
const unsigned int kVerticesPerSegment = 18;
const unsigned int kMinPolygonPoints = 3;
const float kFringeWidth = 0.5f;
const GLsizei kVertexStride = sizeof(ccV2F_C4B_T2F);

ccVertex2F v2fadd(const ccVertex2F& a, const ccVertex2F& b)
{
    return vertex2(a.x + b.x, a.y + b.y);
}

ccVertex2F v2fsub(const ccVertex2F& a, const ccVertex2F& b)
{
    return vertex2(a.x - b.x, a.y - b.y);
}

ccVertex2F v2fmult(const ccVertex2F& v, float s)
{
    return vertex2(v.x * s, v.y * s);
}

ccVertex2F v2fneg(const ccVertex2F& v)
{
    return vertex2(-v.x, -v.y);
}

float v2fdot(const ccVertex2F& a, const ccVertex2F& b)
{
    return a.x * b.x + a.y * b.y;
}

// A quarter turn counter-clockwise with y upward: (1, 0) becomes (0, 1).
ccVertex2F v2fperp(const ccVertex2F& v)
{
    return vertex2(-v.y, v.x);
}

ccVertex2F v2fnormalize(const ccVertex2F& v)
{
    const CCPoint n = ccpNormalize(CCPoint(v.x, v.y));
    return vertex2(n.x, n.y);
}

ccVertex2F v2f(const CCPoint& p)
{
    return vertex2(p.x, p.y);
}

ccTex2F t2f(const ccVertex2F& v)
{
    return tex2(v.x, v.y);
}

// Each channel times 255, cut toward zero, its low eight bits kept.
ccColor4B colorBytes(const ccColor4F& c)
{
    // Half intensity gives 0.5 * 255 = 127.5, which is stored as 127.
    return ccc4(static_cast<GLubyte>(static_cast<int>(c.r * 255)), static_cast<GLubyte>(static_cast<int>(c.g * 255)),
                static_cast<GLubyte>(static_cast<int>(c.b * 255)), static_cast<GLubyte>(static_cast<int>(c.a * 255)));
}

ccV2F_C4B_T2F makeVertex(const ccVertex2F& position, const ccColor4B& color, const ccVertex2F& texCoord)
{
    ccV2F_C4B_T2F vertex = {position, color, t2f(texCoord)};
    return vertex;
}

void logDroppedShape(uint64_t vertices)
{
    CCLog("engine2d: CCDrawNode: no room for %llu vertices; the shape is dropped",
          static_cast<unsigned long long>(vertices));
}

// How far each corner of a polygon moves to push its edges out by one unit, and the outward
// normal of the edge that starts there.
struct Extrusion
{
    // Longer than one unit at a bend, so that both edges meeting there still move by exactly one.
    ccVertex2F offset;
    ccVertex2F normal;
};

} // namespace

// The zero names and null buffer let the destructor run on a node whose init failed or was never
// called.
CCDrawNode::CCDrawNode()
    : m_uVao(0)
    , m_uVbo(0)
    , m_uBufferCapacity(0)
    , m_nBufferCount(0)
    , m_pBuffer(nullptr)
    , m_sBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}
    , m_bDirty(false)
{
}

CCDrawNode::~CCDrawNode()
{
    free(m_pBuffer);
    m_pBuffer = nullptr;
    if (m_uVbo)
    {
        glDeleteBuffers(1, &m_uVbo);
    }
    if (m_uVao)
    {
        glDeleteVertexArraysOES(1, &m_uVao);
        // render leaves its array object bound, and GL may hand out a deleted name again, so the
        // binding is reset through the same wrapper that render uses.
        ccGLBindVAO(0);
    }
}

CCDrawNode* CCDrawNode::create()
{
    CCDrawNode* pRet = new CCDrawNode();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCDrawNode::init()
{
    m_sBlendFunc.src = GL_ONE;
    m_sBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionLengthTexureColor));

    // Comes before the GL objects because it sets m_pBuffer and m_uBufferCapacity, which size the
    // first upload. A failure here leaves no GL name to delete.
    if (!ensureCapacity(kInitialCapacity))
    {
        return false;
    }

    const bool withVAO = usesVertexArrayObject();
    if (withVAO)
    {
        glGenVertexArraysOES(1, &m_uVao);
        ccGLBindVAO(m_uVao);
    }
    glGenBuffers(1, &m_uVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_uVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kVertexStride) * m_uBufferCapacity, m_pBuffer,
                 GL_STREAM_DRAW);
    // The array object stores the enabled attributes and, with each pointer, the buffer bound at
    // that moment, so m_uVbo must already be bound here. Unbinding it afterwards does not disturb
    // what was recorded.
    if (withVAO)
    {
        glEnableVertexAttribArray(kCCVertexAttrib_Position);
        glEnableVertexAttribArray(kCCVertexAttrib_Color);
        glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
        describeVertexAttributes();
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (withVAO)
    {
        ccGLBindVAO(0);
    }
    CHECK_GL_ERROR_DEBUG();

    m_bDirty = true;
    return true;
}

// All three entry points are needed: init generates and binds, and the destructor deletes. With
// one absent, m_uVao stays zero and render takes its other path.
bool CCDrawNode::usesVertexArrayObject() const
{
    const CCGLDispatch& gl = ccGLDispatch();
    return gl.GenVertexArraysOES && gl.BindVertexArrayOES && gl.DeleteVertexArraysOES;
}

// The pointers are byte offsets into the bound array buffer, so callers bind m_uVbo first. GL_TRUE
// on the colour maps bytes 0 to 255 onto 0 to 1 for the program.
void CCDrawNode::describeVertexAttributes()
{
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                          reinterpret_cast<const GLvoid*>(offsetof(ccV2F_C4B_T2F, vertices)));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                          reinterpret_cast<const GLvoid*>(offsetof(ccV2F_C4B_T2F, colors)));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                          reinterpret_cast<const GLvoid*>(offsetof(ccV2F_C4B_T2F, texCoords)));
}

bool CCDrawNode::ensureCapacity(unsigned int count)
{
    // Summed in 64 bits so that a large count cannot wrap around and appear to fit.
    const uint64_t needed = static_cast<uint64_t>(m_nBufferCount) + count;
    if (needed <= m_uBufferCapacity)
    {
        return true;
    }
    // Doubles the capacity, or adds count when that is more. From 512 vertices, a request for 18
    // that does not fit leads to 1024, while a request for 2000 leads to 2512. Since no more than
    // the old capacity is in use, the result holds the request.
    const uint64_t capacity = static_cast<uint64_t>(m_uBufferCapacity) + std::max(m_uBufferCapacity, count);
    // The vertex count is a signed 32-bit number and the byte size must fit size_t; the smaller
    // limit wins.
    const uint64_t maxCapacity = std::min<uint64_t>(std::numeric_limits<int32_t>::max(),
                                                    std::numeric_limits<size_t>::max() / sizeof(ccV2F_C4B_T2F));
    void* grown = capacity <= maxCapacity ? realloc(m_pBuffer, static_cast<size_t>(capacity) * sizeof(ccV2F_C4B_T2F))
                                          : nullptr;
    // A failed realloc leaves the old block valid, so m_pBuffer is replaced only after success and
    // the shapes already stored survive.
    if (!grown)
    {
        logDroppedShape(count);
        return false;
    }
    m_pBuffer = static_cast<ccV2F_C4B_T2F*>(grown);
    m_uBufferCapacity = static_cast<uint32_t>(capacity);
    return true;
}

// Does no bounds check: the caller must have reserved the room with ensureCapacity. Writing in
// threes keeps the buffer a whole number of triangles.
void CCDrawNode::append(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b, const ccV2F_C4B_T2F& c)
{
    m_pBuffer[m_nBufferCount++] = a;
    m_pBuffer[m_nBufferCount++] = b;
    m_pBuffer[m_nBufferCount++] = c;
}

void CCDrawNode::drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color)
{
    if (!ensureCapacity(kVerticesPerSegment))
    {
        return;
    }
    const ccVertex2F a = v2f(from);
    const ccVertex2F b = v2f(to);
    // n is the unit normal of the segment and t, a further quarter turn, points from b back
    // towards a. From (0, 0) to (10, 0), n is (0, 1) and t is (-1, 0).
    const ccVertex2F n = v2fnormalize(v2fperp(v2fsub(b, a)));
    const ccVertex2F t = v2fperp(n);
    const ccVertex2F nw = v2fmult(n, radius);
    const ccVertex2F tw = v2fmult(t, radius);
    // c0 to c3 surround the end at b and c4 to c7 the end at a, with the outer corners one radius
    // beyond the end points. For that segment with radius 2, c0 is (12, -2), c3 is (10, 2) and c7
    // is (-2, 2).
    const ccVertex2F c0 = v2fsub(b, v2fadd(nw, tw));
    const ccVertex2F c1 = v2fadd(b, v2fsub(nw, tw));
    const ccVertex2F c2 = v2fsub(b, nw);
    const ccVertex2F c3 = v2fadd(b, nw);
    const ccVertex2F c4 = v2fsub(a, nw);
    const ccVertex2F c5 = v2fadd(a, nw);
    const ccVertex2F c6 = v2fsub(a, v2fsub(nw, tw));
    const ccVertex2F c7 = v2fadd(a, v2fadd(nw, tw));
    const ccColor4B c = colorBytes(color);

    // Two triangles for the end at b, two for the body, two for the end at a. The outer corners
    // carry vectors of length 1.41 and the body's corners vectors of length 1, so the cut at 1
    // trims the square ends to half circles.
    append(makeVertex(c0, c, v2fneg(v2fadd(n, t))), makeVertex(c1, c, v2fsub(n, t)), makeVertex(c2, c, v2fneg(n)));
    append(makeVertex(c3, c, n), makeVertex(c1, c, v2fsub(n, t)), makeVertex(c2, c, v2fneg(n)));
    append(makeVertex(c3, c, n), makeVertex(c4, c, v2fneg(n)), makeVertex(c2, c, v2fneg(n)));
    append(makeVertex(c3, c, n), makeVertex(c4, c, v2fneg(n)), makeVertex(c5, c, n));
    append(makeVertex(c6, c, v2fsub(t, n)), makeVertex(c4, c, v2fneg(n)), makeVertex(c5, c, n));
    append(makeVertex(c6, c, v2fsub(t, n)), makeVertex(c7, c, v2fadd(n, t)), makeVertex(c5, c, n));

    m_bDirty = true;
}

void CCDrawNode::drawPolygon(CCPoint* verts, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                             const ccColor4F& borderColor)
{
    if (!verts || count < kMinPolygonPoints)
    {
        return;
    }
    // The fan takes 3 * (count - 2) vertices and the edges 6 * count, so a square needs 6 + 24 =
    // 30. The 64-bit product cannot wrap, and the check below keeps the later cast from losing
    // bits.
    const uint64_t vertexCount = 9 * static_cast<uint64_t>(count) - 6;
    if (vertexCount > std::numeric_limits<unsigned int>::max())
    {
        logDroppedShape(vertexCount);
        return;
    }
    if (!ensureCapacity(static_cast<unsigned int>(vertexCount)))
    {
        return;
    }
    // Allocated before anything is appended, so running out of memory drops the whole shape and
    // leaves no half of it in the buffer.
    std::unique_ptr<Extrusion[]> extrusions(new (std::nothrow) Extrusion[count]());
    if (!extrusions)
    {
        logDroppedShape(vertexCount);
        return;
    }

    for (unsigned int i = 0; i < count; ++i)
    {
        // Adding count before subtracting keeps the unsigned index from going below zero: for
        // point 0 of 4 it gives 3.
        const ccVertex2F v0 = v2f(verts[(i + count - 1) % count]);
        const ccVertex2F v1 = v2f(verts[i]);
        const ccVertex2F v2 = v2f(verts[(i + 1) % count]);
        // This normal lies to the left of the edge's direction, which is outward when the points
        // run clockwise with y upward.
        const ccVertex2F n1 = v2fnormalize(v2fperp(v2fsub(v1, v0)));
        const ccVertex2F n2 = v2fnormalize(v2fperp(v2fsub(v2, v1)));
        const ccVertex2F sum = v2fadd(n1, n2);
        // The sum of two unit normals reaches 1 + n1.n2 along either of them, so dividing by that
        // makes the offset move both edges by one unit. Normals (1, 0) and (0, 1) give (1, 1); two
        // equal normals give back that normal.
        const double scale = 1.0 / (static_cast<double>(v2fdot(n1, n2)) + 1.0);
        extrusions[i].offset = vertex2(static_cast<float>(sum.x * scale), static_cast<float>(sum.y * scale));
        extrusions[i].normal = n2;
    }

    const bool outline = borderColor.a > 0.0f && borderWidth > 0.0f;
    // Without a border the fill shrinks by half a unit to where the fringe begins. With one it
    // runs to the points themselves, and the border, appended later, is drawn over its rim.
    const float inset = outline ? 0.0f : kFringeWidth;
    const ccColor4B fill = colorBytes(fillColor);
    const ccVertex2F zero = vertex2(0.0f, 0.0f);

    // Makes count - 2 triangles; for a square they are 0, 1, 2 and 0, 2, 3.
    for (unsigned int j = 0; j + 2 < count; ++j)
    {
        const ccVertex2F f0 = v2fsub(v2f(verts[0]), v2fmult(extrusions[0].offset, inset));
        const ccVertex2F f1 = v2fsub(v2f(verts[j + 1]), v2fmult(extrusions[j + 1].offset, inset));
        const ccVertex2F f2 = v2fsub(v2f(verts[j + 2]), v2fmult(extrusions[j + 2].offset, inset));
        append(makeVertex(f0, fill, zero), makeVertex(f1, fill, zero), makeVertex(f2, fill, zero));
    }

    // Applied to both sides of the edge, so a border width of 2 makes a band 4 units across.
    const float width = outline ? borderWidth : kFringeWidth;
    const ccColor4B edgeColor = outline ? colorBytes(borderColor) : fill;
    for (unsigned int i = 0; i < count; ++i)
    {
        const unsigned int k = (i + 1) % count;
        const ccVertex2F normal = extrusions[i].normal;
        const ccVertex2F innerI = v2fsub(v2f(verts[i]), v2fmult(extrusions[i].offset, width));
        const ccVertex2F innerK = v2fsub(v2f(verts[k]), v2fmult(extrusions[k].offset, width));
        const ccVertex2F outerI = v2fadd(v2f(verts[i]), v2fmult(extrusions[i].offset, width));
        const ccVertex2F outerK = v2fadd(v2f(verts[k]), v2fmult(extrusions[k].offset, width));
        // With a border the vector runs from length 1 through zero to length 1, softening both
        // rims. The fringe starts from zero at the fill and softens only towards the outside.
        const ccVertex2F inner = outline ? v2fneg(normal) : zero;
        append(makeVertex(innerI, edgeColor, inner), makeVertex(innerK, edgeColor, inner),
               makeVertex(outerK, edgeColor, normal));
        append(makeVertex(innerI, edgeColor, inner), makeVertex(outerI, edgeColor, normal),
               makeVertex(outerK, edgeColor, normal));
    }

    m_bDirty = true;
}

void CCDrawNode::clear()
{
    m_nBufferCount = 0;
    m_bDirty = true;
}

// Program, matrices and blending must be set before render, which sets none of them itself.
void CCDrawNode::draw()
{
    CC_NODE_DRAW_SETUP();
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    render();
}

void CCDrawNode::render()
{
    if (m_bDirty)
    {
        glBindBuffer(GL_ARRAY_BUFFER, m_uVbo);
        // Specifies the storage anew at full capacity, because the array may have grown since the
        // last upload.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kVertexStride) * m_uBufferCapacity, m_pBuffer,
                     GL_STREAM_DRAW);
        m_bDirty = false;
    }
    if (m_uVao)
    {
        ccGLBindVAO(m_uVao);
    }
    else
    {
        // Other drawing changes the shared attribute state, so without an array object it has to
        // be set up again before each draw.
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
        glBindBuffer(GL_ARRAY_BUFFER, m_uVbo);
        describeVertexAttributes();
    }
    glDrawArrays(GL_TRIANGLES, 0, m_nBufferCount);
    // Drawing from client memory needs no buffer bound, or GL would read its pointers as offsets
    // into this one.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    g_uNumberOfDraws++;
    CHECK_GL_ERROR_DEBUG();
}

NS_CC_END
