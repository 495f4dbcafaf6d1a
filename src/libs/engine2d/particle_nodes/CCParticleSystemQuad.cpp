/*
 * Turns particles into four-vertex quads and brings them to OpenGL in one of two ways, chosen by
 * whether m_pBatchNode is set. Alone, a step writes the quads into m_pQuads, postStep uploads that
 * array and draw issues one indexed call over the first m_uParticleIdx quads. Batched, the step
 * writes into the batch node's atlas from m_uAtlasIndex on, and the system gives up its own arrays
 * and buffers. Setup has a fixed order, allocMemory, initIndices, setupVBOandVAO, because the
 * buffers are filled from the finished arrays. setBatchNode converts a system between the two
 * states.
 */
#include "particle_nodes/CCParticleSystemQuad.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "ccMacros.h"
#include "particle_nodes/CCParticleBatchNode.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

NS_CC_BEGIN

namespace {

// Two triangles of three indices each, laid over the four vertices of a quad by initIndices.
const unsigned int kIndicesPerQuad = 6;
const GLsizei kVertexStride = sizeof(ccV3F_C4B_T2F);
// Only x and y go to the shader, so the writers below leave z alone; the stride still steps over
// the whole vertex.
const GLint kPositionComponents = 2;
const float kDegreesToRadians = 0.017453292f;

const GLvoid* bufferOffset(size_t bytes)
{
    // With a buffer bound, OpenGL reads the pointer argument as a byte offset into that buffer.
    return reinterpret_cast<const GLvoid*>(static_cast<uintptr_t>(bytes));
}

bool usesVertexArrayObject()
{
    const CCGLDispatch& gl = ccGLDispatch();
    // All three entry points must exist, since setup generates and binds the object and
    // deleteBuffers deletes it. Otherwise draw binds the buffers and attributes itself.
    return gl.GenVertexArraysOES && gl.BindVertexArrayOES && gl.DeleteVertexArraysOES;
}

// Channels drift only within 0..1 in a sound system; anything else (a file's nonsense
// values) is held to what a byte can show instead of overflowing the conversion.
GLubyte colourByte(float channel)
{
    const float scaled = channel * 255.0f;
    // Negated so that NaN, which is not greater than anything, also comes out as 0.
    if (!(scaled > 0.0f))
    {
        return 0;
    }
    // The cast cuts the fraction: 0.5 gives 127.5 and so 127, while 1.0 gives exactly 255.
    return scaled >= 255.0f ? 255 : static_cast<GLubyte>(scaled);
}

unsigned int cappedParticleCount(unsigned int count)
{
    // 16384 quads of four vertices use the indices 0 to 65535, the full range of a GLushort; a
    // request for 20000 comes back as 16384.
    if (count <= kCCParticleSystemQuadMaxParticles)
    {
        return count;
    }
    CCLog("engine2d: CCParticleSystemQuad: %u particles capped at %u, what 16-bit indices can address",
          count, kCCParticleSystemQuadMaxParticles);
    return kCCParticleSystemQuadMaxParticles;
}

// Shrinks the quad to a point: it draws nothing until a particle is written into it.
void collapse(ccV3F_C4B_T2F_Quad* quad)
{
    quad->bl.vertices.x = quad->bl.vertices.y = 0;
    quad->br.vertices.x = quad->br.vertices.y = 0;
    quad->tl.vertices.x = quad->tl.vertices.y = 0;
    quad->tr.vertices.x = quad->tr.vertices.y = 0;
}

inline void writeGeometry(ccV3F_C4B_T2F_Quad* quad, const tCCParticle* particle, const CCPoint& position)
{
    const float half = particle->size / 2;
    const float x = position.x;
    const float y = position.y;
    // Unrotated particles skip the sine and cosine; the formulas below would give the same corners
    // with c = 1 and s = 0.
    if (particle->rotation == 0)
    {
        quad->bl.vertices.x = x - half;
        quad->bl.vertices.y = y - half;
        quad->br.vertices.x = x + half;
        quad->br.vertices.y = y - half;
        quad->tl.vertices.x = x - half;
        quad->tl.vertices.y = y + half;
        quad->tr.vertices.x = x + half;
        quad->tr.vertices.y = y + half;
        return;
    }
    // The minus sign turns positive rotations clockwise, as the node's rotation does.
    const float r = -particle->rotation * kDegreesToRadians;
    const float c = cosf(r);
    const float s = sinf(r);
    // Each corner offset (dx, dy) becomes (dx * c - dy * s, dx * s + dy * c) around the position.
    // With size 10 and rotation 90 at the origin, c is about 0 and s is -1, so bl moves from (-5,
    // -5) to (-5, 5), a quarter turn clockwise.
    quad->bl.vertices.x = -half * c + half * s + x;
    quad->bl.vertices.y = -half * s - half * c + y;
    quad->br.vertices.x = half * c + half * s + x;
    quad->br.vertices.y = half * s - half * c + y;
    quad->tr.vertices.x = half * c - half * s + x;
    quad->tr.vertices.y = half * s + half * c + y;
    quad->tl.vertices.x = -half * c - half * s + x;
    quad->tl.vertices.y = -half * s + half * c + y;
}

inline void writeQuad(ccV3F_C4B_T2F_Quad* quad, const tCCParticle* particle, const CCPoint& position, bool tintByAlpha)
{
    const float alpha = particle->color.a;
    // With tinting, a channel of 1.0 at alpha 0.5 is stored as 127, already multiplied by alpha;
    // without it the byte is 255. The alpha byte is the same either way.
    const float tint = tintByAlpha ? alpha : 1.0f;
    const ccColor4B colour = ccc4(colourByte(particle->color.r * tint), colourByte(particle->color.g * tint),
                                  colourByte(particle->color.b * tint), colourByte(alpha));
    quad->bl.colors = colour;
    quad->br.colors = colour;
    quad->tl.colors = colour;
    quad->tr.colors = colour;
    // Texture coordinates are not written here; they stay as initTexCoordsWithRect left them.
    writeGeometry(quad, particle, position);
}

} // namespace

CCParticleSystemQuad::CCParticleSystemQuad()
    : m_pQuads(nullptr)
    , m_pIndices(nullptr)
    , m_uVAOname(0)
    , m_pBuffersVBO{ 0, 0 }
{
}

CCParticleSystemQuad::~CCParticleSystemQuad()
{
    // A batched system has already given up its arrays and buffers in enterBatch.
    if (!m_pBatchNode)
    {
        freeMemory();
        deleteBuffers();
    }
}

CCParticleSystemQuad* CCParticleSystemQuad::create()
{
    CCParticleSystemQuad* system = new CCParticleSystemQuad();
    if (system->init())
    {
        // The reference from new passes to the autorelease pool, so a caller that keeps the system
        // must retain it.
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile)
{
    CCParticleSystemQuad* system = new CCParticleSystemQuad();
    if (system->initWithFile(plistFile))
    {
        system->autorelease();
        return system;
    }
    // The scheduler holds an initialised system; a failed load must not leave it there.
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles)
{
    // A system initialised again replaces its arrays instead of tripping over them.
    if (!m_pBatchNode)
    {
        freeMemory();
    }
    // The base runs first, with the capped count, because the steps below size their arrays and
    // buffers from m_uTotalParticles.
    if (!CCParticleSystem::initWithTotalParticles(cappedParticleCount(numberOfParticles)))
    {
        return false;
    }
    if (!allocMemory())
    {
        return false;
    }
    initIndices();
    setupVBOandVAO();
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

// --- memory and GL objects --------------------------------------------------------------

bool CCParticleSystemQuad::allocMemory()
{
    CCAssert((!m_pQuads && !m_pIndices), "Memory already alloced");
    CCAssert(!m_pBatchNode, "Memory should not be alloced when not using batchNode");
    // Where assertions are compiled out, this frees leftover arrays that would otherwise leak when
    // the pointers are overwritten.
    freeMemory();
    m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::malloc(m_uTotalParticles * sizeof(ccV3F_C4B_T2F_Quad)));
    m_pIndices = static_cast<GLushort*>(std::malloc(m_uTotalParticles * kIndicesPerQuad * sizeof(GLushort)));
    // malloc may return null for zero bytes, so null counts as a failure only when there are
    // particles to hold.
    const bool empty = m_uTotalParticles == 0;
    if (!empty && (!m_pQuads || !m_pIndices))
    {
        CCLog("engine2d: Particle system: not enough memory");
        // One of the two may have succeeded; freeing both keeps the rule that the arrays exist
        // together or not at all.
        freeMemory();
        return false;
    }
    if (!empty)
    {
        // A zeroed quad has its four corners on one point, so it covers nothing until a particle
        // is written into it.
        std::memset(m_pQuads, 0, m_uTotalParticles * sizeof(ccV3F_C4B_T2F_Quad));
        std::memset(m_pIndices, 0, m_uTotalParticles * kIndicesPerQuad * sizeof(GLushort));
    }
    return true;
}

void CCParticleSystemQuad::freeMemory()
{
    CC_SAFE_FREE(m_pQuads);
    CC_SAFE_FREE(m_pIndices);
}

void CCParticleSystemQuad::initIndices()
{
    if (!m_pIndices)
    {
        return;
    }
    for (unsigned int i = 0; i < m_uTotalParticles; ++i)
    {
        // Quad 1 has base 4 and gets 4, 5, 6 and 7, 6, 5: two triangles that share the edge
        // between vertices 5 and 6. The last possible quad, 16383, has base 65532 and ends at
        // 65535, so the cast loses nothing.
        const GLushort base = static_cast<GLushort>(i * 4);
        GLushort* indices = &m_pIndices[i * kIndicesPerQuad];
        indices[0] = base;
        indices[1] = static_cast<GLushort>(base + 1);
        indices[2] = static_cast<GLushort>(base + 2);
        indices[3] = static_cast<GLushort>(base + 3);
        indices[4] = static_cast<GLushort>(base + 2);
        indices[5] = static_cast<GLushort>(base + 1);
    }
}

void CCParticleSystemQuad::deleteBuffers()
{
    // Names are set to 0 once deleted, so a second call deletes nothing; setupVBOandVAO relies on
    // this when it runs for the first time.
    if (m_pBuffersVBO[0] || m_pBuffersVBO[1])
    {
        glDeleteBuffers(2, m_pBuffersVBO);
        m_pBuffersVBO[0] = m_pBuffersVBO[1] = 0;
    }
    if (m_uVAOname)
    {
        glDeleteVertexArraysOES(1, &m_uVAOname);
        m_uVAOname = 0;
    }
    ccGLBindVAO(0);
}

// Describes one vertex to OpenGL. The quad buffer must be bound to GL_ARRAY_BUFFER beforehand,
// because each pointer call captures that binding. With a vertex array object this is recorded
// once at setup; without one draw repeats it. Colours are normalised, so a byte of 255 reaches the
// shader as 1.0.
void CCParticleSystemQuad::describeVertexAttributes()
{
    glVertexAttribPointer(kCCVertexAttrib_Position, kPositionComponents, GL_FLOAT, GL_FALSE, kVertexStride,
                          bufferOffset(offsetof(ccV3F_C4B_T2F, vertices)));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                          bufferOffset(offsetof(ccV3F_C4B_T2F, colors)));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                          bufferOffset(offsetof(ccV3F_C4B_T2F, texCoords)));
}

void CCParticleSystemQuad::setupVBOandVAO()
{
    deleteBuffers();
    const bool withVAO = usesVertexArrayObject();
    if (withVAO)
    {
        glGenVertexArraysOES(1, &m_uVAOname);
        // Bound before the buffers, so that the attribute setup and the index buffer binding below
        // are recorded in the object.
        ccGLBindVAO(m_uVAOname);
    }
    glGenBuffers(2, m_pBuffersVBO);

    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    // Reserves room for the full total, not just the live particles, since postStep uploads that
    // many quads; the dynamic hint fits those repeated uploads.
    glBufferData(GL_ARRAY_BUFFER, m_uTotalParticles * sizeof(ccV3F_C4B_T2F_Quad), m_pQuads, GL_DYNAMIC_DRAW);
    if (withVAO)
    {
        glEnableVertexAttribArray(kCCVertexAttrib_Position);
        glEnableVertexAttribArray(kCCVertexAttrib_Color);
        glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
        describeVertexAttributes();
    }

    // The index binding belongs to the vertex array object, which is why draw need not bind it
    // again on that path.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_uTotalParticles * kIndicesPerQuad * sizeof(GLushort), m_pIndices,
                 GL_STATIC_DRAW);

    // The object must be unbound before the index buffer is: in the other order the 0 would be
    // recorded in it and draw would find no indices.
    ccGLBindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    CHECK_GL_ERROR_DEBUG();
}

// --- texture ----------------------------------------------------------------------------

ccV3F_C4B_T2F_Quad* CCParticleSystemQuad::quadsInUse()
{
    // In both cases the result starts at this system's first quad, so callers can index from 0.
    if (m_pBatchNode)
    {
        return &m_pBatchNode->getTextureAtlas()->getQuads()[m_uAtlasIndex];
    }
    return m_pQuads;
}

// Maps a rectangle in points onto the quads as fractions of the texture. The rectangle is turned
// into pixels and divided by the texture's pixel size: at a content scale of 2, a 32 by 32
// rectangle at the origin of a 128 by 128 texture becomes 64 pixels and spans 0 to 0.5 on both
// axes.
void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& pointRect)
{
    ccV3F_C4B_T2F_Quad* quads = quadsInUse();
    if (!quads)
    {
        return;
    }
    const CCRect rect = CC_RECT_POINTS_TO_PIXELS(pointRect);
    float wide = pointRect.size.width;
    float high = pointRect.size.height;
    if (m_pTexture)
    {
        wide = static_cast<float>(m_pTexture->getPixelsWide());
        high = static_cast<float>(m_pTexture->getPixelsHigh());
    }
    const float left = rect.origin.x / wide;
    const float lower = rect.origin.y / high;
    const float right = left + rect.size.width / wide;
    const float upper = lower + rect.size.height / high;
    // Textures are stored top row first.
    for (unsigned int i = 0; i < m_uTotalParticles; i++)
    {
        // Quads without a live particle are filled too, because later steps write only colour and
        // position.
        ccV3F_C4B_T2F_Quad& quad = quads[i];
        quad.bl.texCoords = tex2(left, upper);
        quad.br.texCoords = tex2(right, upper);
        quad.tl.texCoords = tex2(left, lower);
        quad.tr.texCoords = tex2(right, lower);
    }
}

// The texture must not be null. The base setter runs only when the OpenGL name differs, but the
// coordinates are redone each time, since the rectangle may have changed.
void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect)
{
    if (!m_pTexture || texture->getName() != m_pTexture->getName())
    {
        CCParticleSystem::setTexture(texture);
    }
    initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture)
{
    if (!texture)
    {
        CCParticleSystem::setTexture(nullptr);
        return;
    }
    const CCSize size = texture->getContentSize();
    setTextureWithRect(texture, CCRect(0, 0, size.width, size.height));
}

// Passes the frame's texture on to setTexture, which maps the whole texture; a frame whose texture
// has the current OpenGL name changes nothing.
void CCParticleSystemQuad::setDisplayFrame(CCSpriteFrame* spriteFrame)
{
    CCAssert(spriteFrame->getOffsetInPixels().equals(CCPointZero),
             "QuadParticle only supports SpriteFrames with no offsets");
    if (!m_pTexture || spriteFrame->getTexture()->getName() != m_pTexture->getName())
    {
        setTexture(spriteFrame->getTexture());
    }
}

// --- per frame --------------------------------------------------------------------------

void CCParticleSystemQuad::updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition)
{
    // In a batch the slot is the particle's own atlasIndex counted from the start of the system's
    // range: with m_uAtlasIndex 100 and atlasIndex 3 it is quad 103. Alone the slot is
    // m_uParticleIdx, the particle being stepped.
    if (m_pBatchNode)
    {
        writeQuad(&m_pBatchNode->getTextureAtlas()->getQuads()[m_uAtlasIndex + particle->atlasIndex], particle,
                  newPosition, m_bOpacityModifyRGB);
    }
    else if (m_pQuads)
    {
        writeQuad(&m_pQuads[m_uParticleIdx], particle, newPosition, m_bOpacityModifyRGB);
    }
}

// The same writing as updateQuadWithParticle, with where the quads are and how they are tinted
// found once a step instead of once a particle.
bool CCParticleSystemQuad::stepParticles(float dt)
{
    const bool tintByAlpha = m_bOpacityModifyRGB;
    if (m_pBatchNode)
    {
        CCTextureAtlas* atlas = m_pBatchNode->getTextureAtlas();
        ccV3F_C4B_T2F_Quad* systemQuads = nullptr;
        return stepLiveParticles(dt, [&](tCCParticle* particle, const CCPoint& newPosition) {
            // Asked for at the first quad written: asking marks the atlas for upload.
            if (!systemQuads)
            {
                systemQuads = &atlas->getQuads()[m_uAtlasIndex];
            }
            writeQuad(&systemQuads[particle->atlasIndex], particle, newPosition, tintByAlpha);
        });
    }
    // Reached after a failed allocation. The base step runs instead, and updateQuadWithParticle
    // has no quads to write to and does nothing.
    if (!m_pQuads)
    {
        return CCParticleSystem::stepParticles(dt);
    }
    return stepLiveParticles(dt, [this, tintByAlpha](tCCParticle* particle, const CCPoint& newPosition) {
        // m_uParticleIdx is read through this at each call, not captured once, because the target
        // slot changes from particle to particle.
        writeQuad(&m_pQuads[m_uParticleIdx], particle, newPosition, tintByAlpha);
    });
}

// Sends the freshly written quads to the buffer that draw reads. Batched systems have no m_pQuads
// and leave here. The storage made by setupVBOandVAO is kept and only its contents are replaced.
void CCParticleSystemQuad::postStep()
{
    if (!m_pQuads)
    {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferSubData(GL_ARRAY_BUFFER, 0, m_uTotalParticles * sizeof(ccV3F_C4B_T2F_Quad), m_pQuads);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    CHECK_GL_ERROR_DEBUG();
}

void CCParticleSystemQuad::draw()
{
    if (!m_pTexture)
    {
        return;
    }
    CCAssert(!m_pBatchNode, "draw should not be called when added to a particleBatchNode");
    if (!m_pQuads)
    {
        return;
    }
    CC_NODE_DRAW_SETUP();
    ccGLBindTexture2D(m_pTexture->getName());
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);

    // The vertex array object brings back attributes and index buffer in one bind; the other
    // branch sets up the same state by hand.
    if (m_uVAOname)
    {
        ccGLBindVAO(m_uVAOname);
    }
    else
    {
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
        glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
        describeVertexAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    }
    // Ten particles make 60 indices, or 20 triangles. Quads behind m_uParticleIdx may hold old
    // contents in the buffer but are not reached.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_uParticleIdx * kIndicesPerQuad), GL_UNSIGNED_SHORT,
                   bufferOffset(0));
    if (!m_uVAOname)
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    g_uNumberOfDraws++;
    CHECK_GL_ERROR_DEBUG();
}

// --- capacity and batching --------------------------------------------------------------

bool CCParticleSystemQuad::growArrays(unsigned int tp)
{
    // Each successful realloc has already released the old block, so its result is stored at once,
    // even if a later one fails. A failed one leaves the old block valid and its member unchanged.
    void* particles = std::realloc(m_pParticles, tp * sizeof(tCCParticle));
    if (particles)
    {
        m_pParticles = static_cast<tCCParticle*>(particles);
    }
    void* quads = std::realloc(m_pQuads, tp * sizeof(ccV3F_C4B_T2F_Quad));
    if (quads)
    {
        m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(quads);
    }
    void* indices = std::realloc(m_pIndices, tp * kIndicesPerQuad * sizeof(GLushort));
    if (indices)
    {
        m_pIndices = static_cast<GLushort*>(indices);
    }
    if (!particles || !quads || !indices)
    {
        CCLog("Particle system: out of memory");
        return false;
    }
    // The old contents are wiped too, so the caller has to rebuild indices and texture coordinates
    // and restart the system.
    std::memset(static_cast<void*>(m_pParticles), 0, tp * sizeof(tCCParticle));
    std::memset(m_pQuads, 0, tp * sizeof(ccV3F_C4B_T2F_Quad));
    std::memset(m_pIndices, 0, tp * kIndicesPerQuad * sizeof(GLushort));
    return true;
}

// Up to m_uAllocatedParticles only the count changes. Above it the arrays grow and the buffers are
// made anew: with 100 allocated, a total of 50 keeps the arrays, while 200 reallocates them. If
// growing fails, both counts stay as they were and the system is not reset.
void CCParticleSystemQuad::setTotalParticles(unsigned int tp)
{
    if (m_pBatchNode && tp != m_uTotalParticles)
    {
        CCLog("engine2d: CCParticleSystemQuad: a batched system keeps its %u particles", m_uTotalParticles);
        return;
    }
    tp = cappedParticleCount(tp);
    if (tp > m_uAllocatedParticles)
    {
        if (!growArrays(tp))
        {
            return;
        }
        // Both counts are set before the calls below, which take their sizes from
        // m_uTotalParticles.
        m_uAllocatedParticles = tp;
        m_uTotalParticles = tp;
        initIndices();
        setupVBOandVAO();
        // The arrays start over empty; the texture coordinates of the new quads follow.
        if (m_pTexture)
        {
            const CCSize size = m_pTexture->getContentSize();
            initTexCoordsWithRect(CCRect(0, 0, size.width, size.height));
        }
    }
    else
    {
        m_uTotalParticles = tp;
    }
    // Live particles no longer match wiped arrays or a lowered total, so the system starts again.
    resetSystem();
}

// Converts the storage only when the system goes from alone to batched or back. A move from one
// batch node straight to another goes through the base alone, as there are no own arrays to give
// up or rebuild.
void CCParticleSystemQuad::setBatchNode(CCParticleBatchNode* batchNode)
{
    if (m_pBatchNode == batchNode)
    {
        return;
    }
    CCParticleBatchNode* oldBatchNode = m_pBatchNode;
    // Comes before leaveBatch, because allocMemory asserts that no batch node is set and
    // setTexture must find m_pQuads, not the atlas. The old node was saved above since this call
    // replaces it.
    CCParticleSystem::setBatchNode(batchNode);
    if (!batchNode)
    {
        leaveBatch(oldBatchNode);
    }
    else if (!oldBatchNode)
    {
        enterBatch(batchNode);
    }
}

void CCParticleSystemQuad::leaveBatch(CCParticleBatchNode* oldBatchNode)
{
    // Without arrays the system stays silent: nothing is written, uploaded or drawn.
    if (!allocMemory())
    {
        return;
    }
    initIndices();
    // Writes the texture coordinates into the new quads before setupVBOandVAO uploads them. The
    // old batch node must still be alive here.
    setTexture(oldBatchNode->getTexture());
    setupVBOandVAO();
}

// Moves the quads into the atlas. The range of m_uTotalParticles quads from m_uAtlasIndex must
// already be reserved there, since nothing here checks the atlas capacity.
void CCParticleSystemQuad::enterBatch(CCParticleBatchNode* batchNode)
{
    ccV3F_C4B_T2F_Quad* batchQuads = &batchNode->getTextureAtlas()->getQuads()[m_uAtlasIndex];
    if (m_pQuads)
    {
        // Whole quads are copied, so the texture coordinates, which the step does not write, come
        // along.
        std::memcpy(batchQuads, m_pQuads, m_uTotalParticles * sizeof(ccV3F_C4B_T2F_Quad));
    }
    // Quads past the live particles still show where dead ones were last drawn; the batch
    // draws its whole range, so they are hidden until new particles take them.
    for (unsigned int i = m_uParticleCount; i < m_uTotalParticles; i++)
    {
        collapse(&batchQuads[i]);
    }
    // Only after the copy. The null m_pQuads left behind is what stops postStep from uploading to
    // the deleted buffer.
    freeMemory();
    deleteBuffers();
}

NS_CC_END
