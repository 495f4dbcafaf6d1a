/*
 * Checks how contour data of a bone's display turns into Chipmunk shapes, when these enter and
 * leave the space, and how they follow the bone. The cases build an armature whose slot has one
 * display with a contour and one without, hand it a kinematic body, and then switch displays or
 * advance an animation. Shapes are created once a body is given, and showing or hiding the display
 * adds them to the space or takes them out. Results are read from Chipmunk itself, down to its
 * polygon planes.
 */
#include <gtest/gtest.h>

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../ArmatureRuntimeKit.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/display/CCDecorativeDisplay.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "Editor/Armature/physics/CCColliderDetector.h"
#include "Editor/Armature/physics/ColliderBody.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::spriteDisplay;

namespace {

typedef std::vector<std::pair<double, double>> Points;

// A space with one kinematic body, freed after the armatures that used it.
struct PhysicsWorld
{
    // The body's initializer uses the space, so the space member has to stay declared before the
    // body.
    PhysicsWorld()
        : space(cpSpaceNew())
        , body(cpSpaceAddBody(space, cpBodyNewKinematic()))
    {
    }
    ~PhysicsWorld()
    {
        // The body leaves the space before it is freed, because the space would otherwise keep a
        // pointer to freed memory.
        cpSpaceRemoveBody(space, body);
        cpBodyFree(body);
        cpSpaceFree(space);
    }

    cpSpace* space;
    cpBody* body;
};

// Copies the vertices in the shape's own order, which signedArea depends on; wrap the result in
// sorted when only the set of corners matters.
Points verticesOf(cpShape* shape)
{
    Points points;
    for (int i = 0; i < cpPolyShapeGetCount(shape); i++)
    {
        const cpVect v = cpPolyShapeGetVert(shape, i);
        points.emplace_back(v.x, v.y);
    }
    return points;
}

Points sorted(Points points)
{
    std::sort(points.begin(), points.end());
    return points;
}

// Shoelace formula, positive for anticlockwise order. For (0, 0), (10, 0), (10, 10), (0, 10) the
// terms are 0 + 100 + 100 + 0 = 200, giving an area of 100; the reverse order gives -100.
double signedArea(const Points& points)
{
    double area = 0.0;
    for (size_t i = 0; i < points.size(); i++)
    {
        const auto& a = points[i];
        // The modulo joins the last vertex back to the first, closing the outline.
        const auto& b = points[(i + 1) % points.size()];
        area += a.first * b.second - b.first * a.second;
    }
    return area / 2.0;
}

// "rack": a bone "slot" at (2, 3) showing "dot" (a 10 x 10 contour in its texture data) or
// "arm" (none); its movement moves it 10 to the right over 10 frames.
std::string rackExport()
{
    return "{\"armature_data\": [{\"name\": \"rack\", \"version\": 0.3, \"bone_data\": [{\"name\": \"slot\", "
           "\"x\": 2, \"y\": 3, \"display_data\": [" + spriteDisplay("dot.png") + "," + spriteDisplay("arm.png")
           + "]}]}], \"animation_data\": [{\"name\": \"rack\", \"mov_data\": [{\"name\": \"slide\", \"dr\": 10, "
             "\"mov_bone_data\": [{\"name\": \"slot\", \"frame_data\": [{\"fi\": 0}, {\"fi\": 10, \"x\": 10}]}]}]}],"
             "\"texture_data\": [{\"name\": \"dot\", \"width\": 1, \"height\": 1, \"contour_data\": [{\"vertex\": ["
             "{\"x\": 0, \"y\": 10}, {\"x\": 10, \"y\": 10}, {\"x\": 10, \"y\": 0}, {\"x\": 0, \"y\": 0}]}]}]}";
}

class Collider : public armaturekit::ArmatureRuntimeTest
{
protected:
    CCArmature* buildRack()
    {
        loadSheet("dots", {{"dot.png", 0, 0, 1, 1}, {"arm.png", 2, 2, 2, 2}});
        readExport("rack.ExportJson", rackExport());
        CCArmature* armature = build("rack");
        slot = armature ? armature->getBone("slot") : nullptr;
        return armature;
    }

    // Takes the detector of display 0, the one with the contour, whichever display is current. It
    // relies on buildRack having set a valid slot.
    CCColliderDetector* detector()
    {
        CCDecorativeDisplay* display = slot->getDisplayManager()->getDecorativeDisplayByIndex(0);
        return display ? display->getColliderDetector() : nullptr;
    }

    PhysicsWorld world;
    CCBone* slot = nullptr;
};

// Listed by x and then y, the order sorted produces, so the two can be compared directly.
const Points kSquare{{0, 0}, {0, 10}, {10, 0}, {10, 10}};

TEST_F(Collider, ContoursBecomeSensorPolygonsOfTheBodyCarryingTheirBone)
{
    CCArmature* armature = buildRack();
    ASSERT_NE(nullptr, armature);
    ASSERT_NE(nullptr, detector());
    EXPECT_EQ(1u, detector()->getColliderBodyList()->count());
    // The detector already holds one contour entry here, but without a body there is no shape to
    // list.
    EXPECT_TRUE(armature->getShapeList().empty());

    armature->setBody(world.body);
    EXPECT_EQ(armature, cpBodyGetUserData(world.body));
    const std::vector<cpShape*> shapes = armature->getShapeList();
    ASSERT_EQ(1u, shapes.size());
    cpShape* shape = shapes[0];
    EXPECT_TRUE(cpShapeGetSensor(shape));
    EXPECT_EQ(slot, cpShapeGetUserData(shape));
    EXPECT_TRUE(cpSpaceContainsShape(world.space, shape));
    EXPECT_EQ(kSquare, sorted(verticesOf(shape)));
    // Chipmunk 7 winds polygons anticlockwise.
    EXPECT_GT(signedArea(verticesOf(shape)), 0.0);
    EXPECT_EQ(slot->getColliderBodyList(), detector()->getColliderBodyList());
}

TEST_F(Collider, ShapesAreInTheSpaceOnlyWhileTheirDisplayIsCurrent)
{
    CCArmature* armature = buildRack();
    ASSERT_NE(nullptr, armature);
    armature->setBody(world.body);
    // The pointer is kept to prove that hiding and showing move this same shape out of and into
    // the space.
    cpShape* shape = armature->getShapeList()[0];

    slot->changeDisplayByIndex(1, false);
    EXPECT_FALSE(detector()->getActive());
    EXPECT_FALSE(cpSpaceContainsShape(world.space, shape));
    EXPECT_EQ(nullptr, slot->getColliderBodyList());

    slot->changeDisplayByIndex(0, false);
    EXPECT_TRUE(cpSpaceContainsShape(world.space, shape));
    // The detector is active already. Chipmunk refuses to add a shape that is in a space, so a
    // repeated activation must not add it again.
    detector()->setActive(true);
    EXPECT_TRUE(cpSpaceContainsShape(world.space, shape));
}

TEST_F(Collider, AContourDisplayShownAfterTheBodyWasGivenJoinsTheSpaceOnce)
{
    CCArmature* armature = buildRack();
    ASSERT_NE(nullptr, armature);
    slot->changeDisplayByIndex(1, false);
    armature->setBody(world.body);
    ASSERT_NE(nullptr, detector());
    // The shape is fetched through the detector's own list because the armature's list is still
    // empty at this point.
    cpShape* shape = static_cast<ColliderBody*>(detector()->getColliderBodyList()->objectAtIndex(0))->getShape();
    ASSERT_NE(nullptr, shape);
    EXPECT_FALSE(cpSpaceContainsShape(world.space, shape));
    // Chipmunk lists a shape on its body only while the shape is in a space.
    EXPECT_TRUE(armature->getShapeList().empty());
    slot->changeDisplayByIndex(0, false);
    EXPECT_TRUE(cpSpaceContainsShape(world.space, shape));
    EXPECT_EQ(1u, armature->getShapeList().size());
}

TEST_F(Collider, ShapesFollowTheirBone)
{
    CCArmature* armature = buildRack();
    ASSERT_NE(nullptr, armature);
    armature->setBody(world.body);
    armature->getAnimation()->play("slide", 0);
    // Six steps bring the movement to frame 5, as the first lands on frame 0, so the slide of 10
    // units over 10 frames has covered 5.
    advance(armature, 6);
    // The bone is at (2 + 5, 3); the skin's pivot is its corner.
    const Points expected{{7, 3}, {7, 13}, {17, 3}, {17, 13}};
    EXPECT_EQ(expected, sorted(verticesOf(armature->getShapeList()[0])));
}

TEST_F(Collider, MovingTheShapesMovesTheirSplittingPlanes)
{
    CCArmature* armature = buildRack();
    ASSERT_NE(nullptr, armature);
    armature->setBody(world.body);
    cpShape* shape = armature->getShapeList()[0];
    // Puts the shape at the contour's own coordinates first, giving a known baseline for the
    // planes recorded below.
    detector()->updateTransform(CCAffineTransformIdentity);
    const cpPolyShape* poly = reinterpret_cast<const cpPolyShape*>(shape);
    const int count = poly->count;
    ASSERT_EQ(4, count);
    std::vector<std::pair<cpVect, double>> before;
    for (int i = 0; i < count; i++)
    {
        // Chipmunk stores the transformed planes first and the untransformed ones after them, so
        // count + i reads the latter. These are the ones that go stale if the vertices are changed
        // without rebuilding the planes.
        const cpSplittingPlane& plane = poly->planes[count + i];
        // The normal and the offset along it are copied by value, because the move below may
        // overwrite the plane storage.
        before.emplace_back(plane.n, cpvdot(plane.n, plane.v0));
    }

    detector()->updateTransform(CCAffineTransformMake(1.0f, 0.0f, 0.0f, 1.0f, 5.0f, 5.0f));
    const Points moved{{5, 5}, {5, 15}, {15, 5}, {15, 15}};
    EXPECT_EQ(moved, sorted(verticesOf(shape)));
    poly = reinterpret_cast<const cpPolyShape*>(shape);
    ASSERT_EQ(4, poly->count);
    for (int i = 0; i < count; i++)
    {
        const cpSplittingPlane& plane = poly->planes[count + i];
        EXPECT_NEAR(before[i].first.x, plane.n.x, 1e-9) << i;
        EXPECT_NEAR(before[i].first.y, plane.n.y, 1e-9) << i;
        // A shift by (5, 5) leaves normals alone and moves an offset by its dot product with the
        // normal: the right edge, normal (1, 0), goes from 10 to 10 + 5 = 15.
        EXPECT_NEAR(before[i].second + cpvdot(plane.n, cpv(5, 5)), cpvdot(plane.n, plane.v0), 1e-9) << i;
    }
}

TEST_F(Collider, ADetectorWithoutABodyKeepsOnlyItsFlag)
{
    CCArmature* armature = buildRack();
    ASSERT_NE(nullptr, armature);
    EXPECT_TRUE(detector()->getActive());
    // With no body there are no shapes to add or remove, yet the flag must still follow the
    // current display.
    slot->changeDisplayByIndex(1, false);
    EXPECT_FALSE(detector()->getActive());
    EXPECT_EQ(nullptr, detector()->getBody());
}

} // namespace
