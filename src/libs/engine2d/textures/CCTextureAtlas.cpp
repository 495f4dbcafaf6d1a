/*
 * Keeps an array of textured quads in memory, mirrors it in GL buffers and draws runs of it with
 * one indexed call. Inserting, removing and reordering work on the array alone; a draw uploads it
 * first when it is marked dirty or when the draw reads past what was last uploaded. Index data
 * depends only on the capacity, so it is rebuilt on init and resize and not on edits. An init has
 * to succeed before quads are added, and the arrays come from malloc's family because resizing
 * uses realloc.
 */
#include "textures/CCTextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "ccMacros.h"
#include "shaders/CCGLProgram.h"
#include "shaders/ccGLStateCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

// Two triangles per quad, sharing two of its four vertices.
const unsigned int kIndicesPerQuad = 6;
const unsigned int kVerticesPerQuad = 4;
const GLsizei kVertexStride = sizeof(ccV3F_C4B_T2F);

// Every array keeps at least one slot, so that a zero capacity still has a block to
// grow from and a null pointer always means an allocation failed.
size_t slotsFor(unsigned int capacity)
{
    return std::max(capacity, 1u);
}

// While a buffer is bound, GL takes its pointer argument as a byte offset into that buffer.
const GLvoid* bufferOffset(size_t bytes)
{
    return reinterpret_cast<const GLvoid*>(static_cast<uintptr_t>(bytes));
}

} // namespace

CCTextureAtlas::CCTextureAtlas()
    : m_pIndices(nullptr)
    , m_uVAOname(0)
    , m_pBuffersVBO{ 0, 0 }
    , m_bDirty(false)
    , m_uTotalQuads(0)
    , m_uCapacity(0)
    , m_pTexture(nullptr)
    , m_pQuads(nullptr)
    , m_uUploadedQuads(0)
{
}

CCTextureAtlas::~CCTextureAtlas()
{
    freeArrays();
    // GL ignores zero names, so one check covers both buffers, and an atlas whose init failed
    // skips the call.
    if (m_pBuffersVBO[0] || m_pBuffersVBO[1])
    {
        glDeleteBuffers(2, m_pBuffersVBO);
    }
    if (m_uVAOname)
    {
        glDeleteVertexArraysOES(1, &m_uVAOname);
        // Resets the state cache as well, so that it does not go on holding the deleted name as
        // the bound one.
        ccGLBindVAO(0);
    }
    CC_SAFE_RELEASE(m_pTexture);
}

CCTextureAtlas* CCTextureAtlas::create(const char* file, unsigned int capacity)
{
    CCTextureAtlas* atlas = new CCTextureAtlas();
    if (atlas->initWithFile(file, capacity))
    {
        // The caller gets an autoreleased atlas and must retain it to keep it. On failure, release
        // drops the only reference.
        atlas->autorelease();
        return atlas;
    }
    atlas->release();
    return nullptr;
}

bool CCTextureAtlas::initWithFile(const char* file, unsigned int capacity)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture)
    {
        CCLog("engine2d: Could not open file: %s", file);
        return false;
    }
    // The atlas takes its own reference to the texture in setTexture.
    return initWithTexture(texture, capacity);
}

CCTextureAtlas* CCTextureAtlas::createWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    CCTextureAtlas* atlas = new CCTextureAtlas();
    if (atlas->initWithTexture(texture, capacity))
    {
        atlas->autorelease();
        return atlas;
    }
    atlas->release();
    return nullptr;
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    // Init runs once per atlas: a second run would overwrite the array pointers and buffer names.
    CCAssert(m_pQuads == nullptr && m_pIndices == nullptr, "");
    // Checked before anything is changed, so a refused capacity leaves the atlas empty.
    if (!isCapacityAddressable(capacity))
    {
        return false;
    }
    m_uCapacity = capacity;
    m_uTotalQuads = 0;
    setTexture(texture);

    // A failure undoes the steps above, leaving no arrays, no texture and zero capacity.
    if (!allocateArrays(capacity))
    {
        freeArrays();
        CC_SAFE_RELEASE_NULL(m_pTexture);
        m_uCapacity = 0;
        return false;
    }
    // The indices must be filled in before setupBuffers copies them to GL.
    setupIndices();
    setupBuffers();
    m_bDirty = true;
    return true;
}

unsigned int CCTextureAtlas::getTotalQuads()
{
    return m_uTotalQuads;
}

unsigned int CCTextureAtlas::getCapacity()
{
    return m_uCapacity;
}

CCTexture2D* CCTextureAtlas::getTexture()
{
    return m_pTexture;
}

void CCTextureAtlas::setTexture(CCTexture2D* texture)
{
    // Retaining first keeps the texture alive when it is set to itself.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

ccV3F_C4B_T2F_Quad* CCTextureAtlas::getQuads()
{
    // The caller may write through the pointer, so the array is marked dirty in advance. A draw
    // clears the mark, so writes made after it need a fresh call, and resizeCapacity may move the
    // array and leave an old pointer stale.
    m_bDirty = true;
    return m_pQuads;
}

void CCTextureAtlas::setQuads(ccV3F_C4B_T2F_Quad* quads)
{
    // The array is later passed to realloc and free, so it must come from malloc and have room for
    // the current capacity.
    m_pQuads = quads;
}

void CCTextureAtlas::insertQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    CCAssert(index < m_uCapacity, "insertQuadWithTexture: Invalid index");
    m_uTotalQuads++;
    CCAssert(m_uTotalQuads <= m_uCapacity, "invalid totalQuads");

    // The total already counts the new quad. Inserting at 2 among 5 quads makes the total 6 and
    // lastIndex 5, so quads 2 to 4 move up one place; inserting at the end moves nothing.
    const unsigned int lastIndex = m_uTotalQuads - 1;
    if (index < lastIndex)
    {
        std::memmove(&m_pQuads[index + 1], &m_pQuads[index], (lastIndex - index) * sizeof(m_pQuads[0]));
    }
    m_pQuads[index] = *quad;
    m_bDirty = true;
}

void CCTextureAtlas::insertQuadFromIndex(unsigned int oldIndex, unsigned int newIndex)
{
    CCAssert(newIndex < m_uTotalQuads, "insertQuadFromIndex:atIndex: Invalid index");
    CCAssert(oldIndex < m_uTotalQuads, "insertQuadFromIndex:atIndex: Invalid index");
    if (oldIndex == newIndex)
    {
        return;
    }
    // Saved first, because the shift below overwrites its slot.
    const ccV3F_C4B_T2F_Quad moved = m_pQuads[oldIndex];
    // Moving 5 to 2 shifts quads 2 to 4 up one place; moving 2 to 5 shifts quads 3 to 5 down.
    // Quads outside that span stay put.
    if (oldIndex > newIndex)
    {
        std::memmove(&m_pQuads[newIndex + 1], &m_pQuads[newIndex], (oldIndex - newIndex) * sizeof(moved));
    }
    else
    {
        std::memmove(&m_pQuads[oldIndex], &m_pQuads[oldIndex + 1], (newIndex - oldIndex) * sizeof(moved));
    }
    m_pQuads[newIndex] = moved;
    m_bDirty = true;
}

void CCTextureAtlas::removeQuadAtIndex(unsigned int index)
{
    CCAssert(index < m_uTotalQuads, "removeQuadAtIndex: Invalid index");
    // Removing index 2 of 6 leaves 3 quads to close the gap; removing the last leaves none, and
    // nothing is copied.
    const unsigned int following = m_uTotalQuads - index - 1;
    std::memmove(&m_pQuads[index], &m_pQuads[index + 1], following * sizeof(m_pQuads[0]));
    m_uTotalQuads--;
    m_bDirty = true;
}

void CCTextureAtlas::removeQuadsAtIndex(unsigned int index, unsigned int amount)
{
    // Written as a subtraction because index + amount could wrap around and pass; the first half
    // keeps the subtraction itself from wrapping.
    CCAssert(amount <= m_uTotalQuads && index <= m_uTotalQuads - amount,
             "removeQuadAtIndex: index + amount out of bounds");
    const unsigned int following = m_uTotalQuads - index - amount;
    m_uTotalQuads -= amount;
    std::memmove(&m_pQuads[index], &m_pQuads[index + amount], following * sizeof(m_pQuads[0]));
    m_bDirty = true;
}

void CCTextureAtlas::removeAllQuads()
{
    // The array and capacity stay, so refilling the atlas needs no allocation.
    m_uTotalQuads = 0;
}

bool CCTextureAtlas::resizeCapacity(unsigned int newCapacity)
{
    if (newCapacity == m_uCapacity)
    {
        return true;
    }
    if (!isCapacityAddressable(newCapacity))
    {
        return false;
    }
    // Kept because the zeroing below needs the old size after m_uCapacity has changed.
    const unsigned int oldCapacity = m_uCapacity;
    // Shrinking drops the quads beyond the new capacity.
    m_uTotalQuads = std::min(m_uTotalQuads, newCapacity);
    m_uCapacity = newCapacity;

    // Each pointer is replaced as soon as its own realloc succeeds, since the old block may be
    // gone by then. If the other one fails, freeArrays still has two valid blocks to free.
    void* quads = std::realloc(m_pQuads, slotsFor(newCapacity) * sizeof(m_pQuads[0]));
    if (quads)
    {
        m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(quads);
    }
    void* indices = std::realloc(m_pIndices, slotsFor(newCapacity) * kIndicesPerQuad * sizeof(GLushort));
    if (indices)
    {
        m_pIndices = static_cast<GLushort*>(indices);
    }
    if (!quads || !indices)
    {
        CCLog("engine2d: CCTextureAtlas: not enough memory");
        // The atlas ends up with no arrays and zero capacity, so drawNumberOfQuads refuses to draw
        // from it.
        freeArrays();
        m_uTotalQuads = 0;
        m_uCapacity = 0;
        return false;
    }
    if (newCapacity > oldCapacity)
    {
        // realloc leaves the added part uninitialised. Growing from 10 to 15 clears quads 10 to
        // 14.
        std::memset(&m_pQuads[oldCapacity], 0, (newCapacity - oldCapacity) * sizeof(m_pQuads[0]));
    }
    // Uses the new m_uCapacity and must run before refreshBuffers uploads the result.
    setupIndices();
    refreshBuffers();
    m_bDirty = true;
    return true;
}

void CCTextureAtlas::increaseTotalQuadsWith(unsigned int amount)
{
    // Only the count changes: the added slots keep what they held until they are written
    // separately.
    m_uTotalQuads += amount;
}

// Moves a run of quads so that it starts at newIndex once the move is done. Moving 2 quads from 6
// to 1 shifts quads 1 to 5 up to 3 to 7 and puts the run at 1 and 2; moving 2 from 1 to 6 shifts
// quads 3 to 7 down to 1 to 5 and puts the run at 6 and 7.
void CCTextureAtlas::moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex)
{
    CCAssert(amount <= m_uTotalQuads && newIndex <= m_uTotalQuads - amount,
             "insertQuadFromIndex:atIndex: Invalid index");
    // The run read from oldIndex must lie inside the quads in use as well.
    CCAssert(oldIndex < m_uTotalQuads && oldIndex <= m_uTotalQuads - amount,
             "insertQuadFromIndex:atIndex: Invalid index");
    if (oldIndex == newIndex)
    {
        return;
    }
    const size_t quadSize = sizeof(m_pQuads[0]);
    // The run is parked in a separate block because the shift overwrites part or all of it.
    ccV3F_C4B_T2F_Quad* run = static_cast<ccV3F_C4B_T2F_Quad*>(std::malloc(slotsFor(amount) * quadSize));
    CCAssert(run != nullptr, "moveQuadsFromIndex: not enough memory");
    std::memcpy(run, &m_pQuads[oldIndex], amount * quadSize);
    if (newIndex < oldIndex)
    {
        std::memmove(&m_pQuads[newIndex + amount], &m_pQuads[newIndex], (oldIndex - newIndex) * quadSize);
    }
    else
    {
        std::memmove(&m_pQuads[oldIndex], &m_pQuads[oldIndex + amount], (newIndex - oldIndex) * quadSize);
    }
    std::memcpy(&m_pQuads[newIndex], run, amount * quadSize);
    std::free(run);
    m_bDirty = true;
}

void CCTextureAtlas::moveQuadsFromIndex(unsigned int index, unsigned int newIndex)
{
    // Checked against the capacity because the tail may land past the current total, which does
    // not change here. With 10 quads and room for 16, moving index 4 to 8 takes 6 quads to slots 8
    // to 13.
    CCAssert(index <= m_uTotalQuads && newIndex <= m_uCapacity
                 && m_uTotalQuads - index <= m_uCapacity - newIndex,
             "moveQuadsFromIndex move is out of bounds");
    std::memmove(&m_pQuads[newIndex], &m_pQuads[index], (m_uTotalQuads - index) * sizeof(m_pQuads[0]));
}

void CCTextureAtlas::fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount)
{
    CCAssert(amount <= m_uCapacity && index <= m_uCapacity - amount,
             "fillWithEmptyQuadsFromIndex: index + amount out of bounds");
    // The four corners of a cleared quad coincide, so it covers no pixels. Slots past the total
    // may be cleared too, since the bound is the capacity.
    std::memset(&m_pQuads[index], 0, amount * sizeof(m_pQuads[0]));
}

void CCTextureAtlas::drawQuads()
{
    drawNumberOfQuads(m_uTotalQuads, 0);
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int n)
{
    drawNumberOfQuads(n, 0);
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int n, unsigned int start)
{
    if (n == 0)
    {
        return;
    }
    // Testing n first keeps the subtraction from wrapping, and the subtraction avoids a start + n
    // that could wrap.
    if (n > m_uCapacity || start > m_uCapacity - n)
    {
        CCLog("engine2d: CCTextureAtlas: refusing to draw %u quads from index %u in a capacity of %u",
              n, start, m_uCapacity);
        return;
    }
    // An atlas without a texture has nothing it could sample.
    if (!m_pTexture)
    {
        return;
    }
    ccGLBindTexture2D(m_pTexture->getName());

    const unsigned int lastRead = start + n;
    // An unchanged array is uploaded again if the draw reaches further than the last upload did.
    // With 10 quads uploaded, drawing 5 from index 8 reads up to 13, so 13 are sent.
    if (m_bDirty || lastRead > m_uUploadedQuads)
    {
        // A total raised past the capacity by increaseTotalQuadsWith has no storage behind it.
        uploadQuads(std::max(std::min(m_uTotalQuads, m_uCapacity), lastRead));
    }

    bindGeometry();
    // The offset is in bytes: starting at quad 2 skips 2 x 6 indices of 2 bytes, which is 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * kIndicesPerQuad), GL_UNSIGNED_SHORT,
                   bufferOffset(start * kIndicesPerQuad * sizeof(m_pIndices[0])));
    unbindGeometry();

    g_uNumberOfDraws++;
    CHECK_GL_ERROR_DEBUG();
}

bool CCTextureAtlas::allocateArrays(unsigned int capacity)
{
    // Zeroed memory makes unused slots draw nothing. If only one allocation succeeds, the caller
    // frees it through freeArrays.
    m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::calloc(slotsFor(capacity), sizeof(m_pQuads[0])));
    m_pIndices = static_cast<GLushort*>(std::calloc(slotsFor(capacity) * kIndicesPerQuad, sizeof(GLushort)));
    return m_pQuads && m_pIndices;
}

void CCTextureAtlas::freeArrays()
{
    std::free(m_pQuads);
    std::free(m_pIndices);
    // Cleared so that the destructor can run after a failed init or resize without freeing twice.
    m_pQuads = nullptr;
    m_pIndices = nullptr;
}

void CCTextureAtlas::setupIndices()
{
    for (unsigned int i = 0; i < m_uCapacity; i++)
    {
        // Quad 2 starts at vertex 8 and gets 8, 9, 10 and 11, 10, 9. The second triangle runs
        // backwards so that both wind the same way.
        const GLushort first = static_cast<GLushort>(i * kVerticesPerQuad);
        GLushort* quadIndices = &m_pIndices[i * kIndicesPerQuad];
        quadIndices[0] = first;
        quadIndices[1] = first + 1;
        quadIndices[2] = first + 2;
        quadIndices[3] = first + 3;
        quadIndices[4] = first + 2;
        quadIndices[5] = first + 1;
    }
}

bool CCTextureAtlas::usesVertexArrayObject() const
{
    const CCGLDispatch& gl = ccGLDispatch();
    // All three are needed, because the destructor has to delete what setupBuffers creates.
    return gl.GenVertexArraysOES && gl.BindVertexArrayOES && gl.DeleteVertexArraysOES;
}

void CCTextureAtlas::setupBuffers()
{
    const bool withVAO = usesVertexArrayObject();
    if (withVAO)
    {
        glGenVertexArraysOES(1, &m_uVAOname);
        ccGLBindVAO(m_uVAOname);
    }
    glGenBuffers(2, m_pBuffersVBO);

    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, m_uCapacity * sizeof(m_pQuads[0]), m_pQuads, GL_DYNAMIC_DRAW);
    // The bound vertex array object records these settings together with the buffer bound now, so
    // bindGeometry only has to bind the object.
    if (withVAO)
    {
        glEnableVertexAttribArray(kCCVertexAttrib_Position);
        glEnableVertexAttribArray(kCCVertexAttrib_Color);
        glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
        describeVertexAttributes();
    }

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_uCapacity * kIndicesPerQuad * sizeof(m_pIndices[0]), m_pIndices,
                 GL_STATIC_DRAW);

    if (withVAO)
    {
        // Must come before the element buffer is unbound: that binding belongs to the vertex array
        // object, which would otherwise record zero and lose its indices.
        ccGLBindVAO(0);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_uUploadedQuads = m_uCapacity;
    CHECK_GL_ERROR_DEBUG();
}

// Describes offsets into the buffer bound to GL_ARRAY_BUFFER, so the vertex buffer must be bound
// first. Colour bytes are normalised, making 255 arrive as 1.0.
void CCTextureAtlas::describeVertexAttributes()
{
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                          bufferOffset(offsetof(ccV3F_C4B_T2F, vertices)));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                          bufferOffset(offsetof(ccV3F_C4B_T2F, colors)));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                          bufferOffset(offsetof(ccV3F_C4B_T2F, texCoords)));
}

void CCTextureAtlas::refreshBuffers()
{
    // The element buffer binding below would otherwise change whichever vertex array object is
    // bound. The buffer names stay the same, so the atlas's own object remains valid.
    ccGLBindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, m_uCapacity * sizeof(m_pQuads[0]), m_pQuads, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_uCapacity * kIndicesPerQuad * sizeof(m_pIndices[0]), m_pIndices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_uUploadedQuads = m_uCapacity;
    CHECK_GL_ERROR_DEBUG();
}

// The buffer is given new storage of its full size before the copy: the driver hands out
// fresh storage instead of waiting for the previous frame's draw, and every quad a later
// draw may read stays inside the buffer.
void CCTextureAtlas::uploadQuads(unsigned int count)
{
    const size_t bytes = count * sizeof(m_pQuads[0]);
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, m_uCapacity * sizeof(m_pQuads[0]), nullptr, GL_DYNAMIC_DRAW);

    const CCGLDispatch& gl = ccGLDispatch();
    // Mapping is an optional extension, and it can also return null; both cases fall back to
    // glBufferSubData.
    void* mapped = (gl.MapBufferOES && gl.UnmapBufferOES) ? glMapBufferOES(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES)
                                                          : nullptr;
    if (mapped)
    {
        std::memcpy(mapped, m_pQuads, bytes);
        glUnmapBufferOES(GL_ARRAY_BUFFER);
    }
    else
    {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_pQuads);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_bDirty = false;
    // The rest of the new storage is undefined, so drawNumberOfQuads compares its range with this
    // count.
    m_uUploadedQuads = count;
}

void CCTextureAtlas::bindGeometry()
{
    if (m_uVAOname)
    {
        ccGLBindVAO(m_uVAOname);
        return;
    }
    // Without a vertex array object nothing is remembered between draws, so attributes and both
    // buffers are set up each time, the vertex buffer before the pointers that refer to it.
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    describeVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
}

void CCTextureAtlas::unbindGeometry()
{
    // The object stays bound; unbinding the element buffer now would erase it from the object.
    if (m_uVAOname)
    {
        return;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool CCTextureAtlas::isCapacityAddressable(unsigned int capacity)
{
    // Indices are 16 bits wide and each quad uses four vertices, so 16384 quads would take up the
    // whole range from 0 to 65535.
    if (capacity <= kCCTextureAtlasMaxQuads)
    {
        return true;
    }
    CCLog("engine2d: CCTextureAtlas: a capacity of %u quads exceeds the %u that 16-bit indices can address",
          capacity, kCCTextureAtlasMaxQuads);
    return false;
}

NS_CC_END
