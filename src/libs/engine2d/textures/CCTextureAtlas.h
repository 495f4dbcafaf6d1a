#ifndef ENGINE2D_TEXTURES_CCTEXTUREATLAS_H
#define ENGINE2D_TEXTURES_CCTEXTUREATLAS_H

#include "ccMacros.h"
#include "ccTypes.h"
#include "cocoa/CCObject.h"
#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

class CCTexture2D;

// Indices are 16-bit and every quad uses four vertices, so no atlas may hold more quads
// than this: the last quad's vertices end exactly at index 65535.
static const unsigned int kCCTextureAtlasMaxQuads = 16384;

// An array of quads sharing one texture, drawn with one indexed draw call. Callers write
// quads through the operations below or in place through getQuads(); the vertex buffer
// is refreshed lazily, at the first draw after a change. The owner chooses the program
// and the blend function before asking the atlas to draw.
class CCTextureAtlas : public CCObject
{
public:
    CCTextureAtlas();
    ~CCTextureAtlas() override;

    static CCTextureAtlas* create(const char* file, unsigned int capacity);
    bool initWithFile(const char* file, unsigned int capacity);
    static CCTextureAtlas* createWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    virtual unsigned int getTotalQuads();
    virtual unsigned int getCapacity();
    virtual CCTexture2D* getTexture();
    virtual void setTexture(CCTexture2D* texture);
    // Marks the atlas for upload: the caller is about to write quads in place.
    virtual ccV3F_C4B_T2F_Quad* getQuads();
    // Replaces the quad pointer only; the caller keeps the array the right size.
    virtual void setQuads(ccV3F_C4B_T2F_Quad* quads);

    bool isDirty() const { return m_bDirty; }
    void setDirty(bool dirty) { m_bDirty = dirty; }

    // Inline: a batch node's sprites write one quad each per frame.
    void updateQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index)
    {
        CCAssert(index < m_uCapacity, "updateQuadWithTexture: Invalid index");
        if (index >= m_uTotalQuads)
        {
            m_uTotalQuads = index + 1;
        }
        m_pQuads[index] = *quad;
        m_bDirty = true;
    }
    void insertQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    void insertQuadFromIndex(unsigned int fromIndex, unsigned int newIndex);
    void removeQuadAtIndex(unsigned int index);
    void removeQuadsAtIndex(unsigned int index, unsigned int amount);
    void removeAllQuads();
    bool resizeCapacity(unsigned int newCapacity);
    void increaseTotalQuadsWith(unsigned int amount);
    void moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex);
    // Shifts the tail from index on so that it starts at newIndex; the caller adjusts
    // the total and the dirty flag.
    void moveQuadsFromIndex(unsigned int index, unsigned int newIndex);
    void fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount);

    void drawQuads();
    void drawNumberOfQuads(unsigned int n);
    void drawNumberOfQuads(unsigned int n, unsigned int start);

private:
    bool allocateArrays(unsigned int capacity);
    void freeArrays();
    void setupIndices();
    bool usesVertexArrayObject() const;
    void setupBuffers();
    void describeVertexAttributes();
    void refreshBuffers();
    void uploadQuads(unsigned int count);
    void bindGeometry();
    void unbindGeometry();
    static bool isCapacityAddressable(unsigned int capacity);

    GLushort* m_pIndices;
    GLuint m_uVAOname;
    GLuint m_pBuffersVBO[2];
    bool m_bDirty;
    unsigned int m_uTotalQuads;
    unsigned int m_uCapacity;
    CCTexture2D* m_pTexture;
    ccV3F_C4B_T2F_Quad* m_pQuads;
    // Quads from index 0 that the vertex buffer holds as they were at the last upload.
    unsigned int m_uUploadedQuads;
};

NS_CC_END

#endif
