/*
 * Holds a ColliderBody for each contour and gives it a Chipmunk polygon on a body supplied by the
 * caller. setBody() replaces the shapes, setActive() moves them into or out of the body's space,
 * and updateTransform() rewrites their vertices to follow the display. The bone and the contours
 * should be in place before setBody(), as a contour added later has no shape until a different
 * body is set. The destructor releases the list but does not free the body.
 */
#include "Editor/Armature/physics/CCColliderDetector.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <vector>

#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/datas/CCContourData.h"
#include "Editor/Armature/datas/CCContourVertex2.h"
#include "Editor/Armature/physics/ColliderBody.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"

NS_CC_EXT_BEGIN

namespace {

ColliderBody* colliderBodyAt(CCArray* list, unsigned int index)
{
    return static_cast<ColliderBody*>(list->objectAtIndex(index));
}

CCContourVertex2* vertexAt(CCContourData* contour, unsigned int index)
{
    return static_cast<CCContourVertex2*>(contour->vertexList.objectAtIndex(index));
}

// The contour's points with the last one first: the order the export tool's shapes are
// made in.
std::vector<cpVect> reversedVertices(CCContourData* contour)
{
    std::vector<cpVect> vertices;
    // The unsigned counter runs from the count down to 1 and reads at i - 1, because a test for i
    // >= 0 would never end. Points A, B, C come out as C, B, A.
    for (unsigned int i = contour->vertexList.count(); i > 0; i--)
    {
        CCContourVertex2* vertex = vertexAt(contour, i - 1);
        vertices.push_back(cpv(vertex->x, vertex->y));
    }
    return vertices;
}

} // namespace

CCColliderDetector* CCColliderDetector::create()
{
    CCColliderDetector* detector = new CCColliderDetector();
    if (detector->init())
    {
        detector->autorelease();
        return detector;
    }
    delete detector;
    return nullptr;
}

CCColliderDetector* CCColliderDetector::create(CCBone* bone)
{
    CCColliderDetector* detector = create();
    if (detector)
    {
        detector->setBone(bone);
    }
    return detector;
}

CCColliderDetector::CCColliderDetector()
    : m_pColliderBodyList(nullptr)
    , m_pBone(nullptr)
    , m_pBody(nullptr)
    , m_bActive(false)
{
}

CCColliderDetector::~CCColliderDetector()
{
    CC_SAFE_RELEASE(m_pColliderBodyList);
}

bool CCColliderDetector::init()
{
    // Dropping the old list first lets init(bone) run on a detector that create() has already
    // initialised.
    CC_SAFE_RELEASE(m_pColliderBodyList);
    m_pColliderBodyList = new CCArray();
    m_pColliderBodyList->init();
    CCAssert(m_pColliderBodyList, "create m_pColliderBodyList failed!");
    return true;
}

bool CCColliderDetector::init(CCBone* bone)
{
    init();
    setBone(bone);
    return true;
}

void CCColliderDetector::addContourData(CCContourData* contourData)
{
    ColliderBody* colliderBody = new ColliderBody(contourData);
    m_pColliderBodyList->addObject(colliderBody);
    // Gives up the reference from new, so the list alone keeps the collider body alive.
    colliderBody->release();
}

void CCColliderDetector::addContourDataList(CCArray* contourDataList)
{
    if (!contourDataList)
    {
        return;
    }
    for (unsigned int i = 0; i < contourDataList->count(); i++)
    {
        addContourData(static_cast<CCContourData*>(contourDataList->objectAtIndex(i)));
    }
}

void CCColliderDetector::setBody(cpBody* body)
{
    if (body == m_pBody)
    {
        return;
    }
    // A shape is tied to the body it was made for, so the old shapes go before the body changes.
    // With a null body the detector is left without shapes.
    freeShapes();
    m_pBody = body;
    if (!m_pBody)
    {
        return;
    }
    for (unsigned int i = 0; i < m_pColliderBodyList->count(); i++)
    {
        ColliderBody* colliderBody = colliderBodyAt(m_pColliderBodyList, i);
        const std::vector<cpVect> vertices = reversedVertices(colliderBody->getContourData());
        // A contour without points has no polygon.
        if (vertices.empty())
        {
            continue;
        }
        // The points are used as stored, with no transform and a radius of 0; updateTransform()
        // moves them into place later. Chipmunk takes the convex hull, so dents in a contour are
        // filled.
        cpShape* shape = cpPolyShapeNew(m_pBody, static_cast<int>(vertices.size()), vertices.data(),
                                        cpTransformIdentity, 0.0);
        // A sensor reports contacts to collision handlers but pushes nothing away.
        cpShapeSetSensor(shape, cpTrue);
        // Lets a collision handler get from the shape to its bone. The pointer is copied now, so a
        // later setBone() does not reach shapes already made.
        cpShapeSetUserData(shape, m_pBone);
        colliderBody->setShape(shape);
    }
    // An activation that came before the body found no shapes to add, so it is made good here.
    if (m_bActive)
    {
        addShapesToSpace();
    }
}

void CCColliderDetector::setActive(bool active)
{
    // Repeated calls with the same value do nothing, so the space is touched only on a real
    // change.
    if (active == m_bActive)
    {
        return;
    }
    m_bActive = active;
    if (m_bActive)
    {
        addShapesToSpace();
    }
    else
    {
        // The shapes leave the space but are not freed, so the next activation only has to add
        // them again.
        removeShapesFromSpace();
    }
}

void CCColliderDetector::updateTransform(const CCAffineTransform& t)
{
    // An inactive detector skips the work, so after activation its shapes keep their earlier
    // outline until the next call.
    if (!m_bActive)
    {
        return;
    }
    std::vector<cpVect> vertices;
    for (unsigned int i = 0; i < m_pColliderBodyList->count(); i++)
    {
        ColliderBody* colliderBody = colliderBodyAt(m_pColliderBodyList, i);
        cpShape* shape = colliderBody->getShape();
        // There is no shape before a body is set, nor for a contour that had no points at that
        // time.
        if (!shape)
        {
            continue;
        }
        CCContourData* contour = colliderBody->getContourData();
        vertices.clear();
        for (unsigned int j = 0; j < contour->vertexList.count(); j++)
        {
            // Maps the contour's stored points, not the shape's last ones, so successive calls do
            // not add up: under a shift of (10, 5), point (2, 0) gives (12, 5) each time.
            CCContourVertex2* vertex = vertexAt(contour, j);
            const CCPoint mapped = CCPointApplyAffineTransform(CCPoint(vertex->x, vertex->y), t);
            vertices.push_back(cpv(mapped.x, mapped.y));
        }
        // Rebuilds the hull and its splitting planes from the moved points.
        cpPolyShapeSetVerts(shape, static_cast<int>(vertices.size()), vertices.data(), cpTransformIdentity);
    }
}

void CCColliderDetector::freeShapes()
{
    for (unsigned int i = 0; i < m_pColliderBodyList->count(); i++)
    {
        colliderBodyAt(m_pColliderBodyList, i)->freeShape();
    }
}

void CCColliderDetector::addShapesToSpace()
{
    cpSpace* space = m_pBody ? cpBodyGetSpace(m_pBody) : nullptr;
    // A body that is not in a space yet leaves the shapes outside too. They stay out until the
    // detector is switched off and on again or gets another body.
    if (!space)
    {
        return;
    }
    for (unsigned int i = 0; i < m_pColliderBodyList->count(); i++)
    {
        cpShape* shape = colliderBodyAt(m_pColliderBodyList, i)->getShape();
        // Chipmunk asserts when a shape is added twice, and setBody() and setActive() both lead
        // here.
        if (shape && !cpSpaceContainsShape(space, shape))
        {
            cpSpaceAddShape(space, shape);
        }
    }
}

void CCColliderDetector::removeShapesFromSpace()
{
    for (unsigned int i = 0; i < m_pColliderBodyList->count(); i++)
    {
        cpShape* shape = colliderBodyAt(m_pColliderBodyList, i)->getShape();
        // The space is asked from the shape, not from the body, so removal works even after the
        // body has left the space. A shape in no space gives null and is passed over.
        cpSpace* space = shape ? cpShapeGetSpace(shape) : nullptr;
        if (space)
        {
            cpSpaceRemoveShape(space, shape);
        }
    }
}

NS_CC_EXT_END
