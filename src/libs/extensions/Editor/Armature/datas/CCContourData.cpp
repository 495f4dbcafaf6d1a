#include "Editor/Armature/datas/CCContourData.h"

#include "Editor/Armature/datas/CCContourVertex2.h"

NS_CC_EXT_BEGIN

bool CCContourData::init()
{
    return vertexList.init();
}

void CCContourData::addVertex(CCPoint* vertex)
{
    // Contours are also decoded on the armature loader thread, which must not touch the
    // main thread's autorelease pool: the list takes the only reference instead.
    CCContourVertex2* contourVertex = new CCContourVertex2(vertex->x, vertex->y);
    vertexList.addObject(contourVertex);
    contourVertex->release();
}

NS_CC_EXT_END
