#ifndef ENGINE2D_DRAW_NODES_CCDRAWNODE_H
#define ENGINE2D_DRAW_NODES_CCDRAWNODE_H

#include <cstdint>

#include "base_nodes/CCNode.h"
#include "ccTypes.h"

NS_CC_BEGIN

// A node that keeps filled shapes (thick round-ended segments, polygons with an optional
// border) as triangles in one growing vertex buffer and draws them all in one call. The
// texture coordinates of each vertex carry a vector whose length the program cuts at 1,
// which rounds the ends of segments and softens the rim of polygons.
class CCDrawNode : public CCNode
{
public:
    CCDrawNode();
    virtual ~CCDrawNode();

    static CCDrawNode* create();

    virtual bool init() override;
    virtual void draw() override;

    void drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color);
    // The polygon is filled as a fan from its first point, so it is taken to be convex. With
    // a border width and a visible border colour it gets that border; otherwise a fringe half
    // a unit wide in the fill colour. Fewer than three points draw nothing.
    void drawPolygon(CCPoint* verts, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                     const ccColor4F& borderColor);
    // Empties the shapes and keeps the allocation.
    void clear();

protected:
    // Makes room for count more vertices; false, with the buffer as it was, when the room
    // cannot be had.
    bool ensureCapacity(unsigned int count);
    void render();

    GLuint m_uVao;
    GLuint m_uVbo;
    uint32_t m_uBufferCapacity;
    int32_t m_nBufferCount;
    ccV2F_C4B_T2F* m_pBuffer;
    ccBlendFunc m_sBlendFunc;
    bool m_bDirty;

private:
    bool usesVertexArrayObject() const;
    void describeVertexAttributes();
    void append(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b, const ccV2F_C4B_T2F& c);
};

NS_CC_END

#endif
