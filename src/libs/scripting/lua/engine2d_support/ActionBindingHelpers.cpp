/*
 * Puts checks in front of action, point array and grid calls made by scripts, then forwards each
 * call to the engine object passed as self. Most checks are CCAssert calls made before the engine
 * is touched, so during a script call a failed one leaves through the script error and the
 * forwarding line is not reached. Two helpers look up the grid on the action's target: one returns
 * the vertex grid for direct use, the other only confirms a tiled grid. The shuffle and placeTile
 * wrappers also take the Lua state, because they raise argument errors themselves.
 */
#include "ActionBindingHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "LuaBindingHelpers.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "effects/CCGrid3D.h"
#include "effects/CCTiledGrid3D.h"
#include "tolua++.h"

using namespace engine2d;

namespace engine2d_lua_bindings {

namespace {

const char* const kWrongElement = "element type is wrong!";
const char* const kIndexOutside = "CCPointArray: index outside the list";
const char* const kNoPoints = "CCPointArray: the array holds no control points";
const char* const kNoTarget = "CCOrbitCamera: the action has no target";
const char* const kNo3DGrid = "CCGrid3DAction: the target has no vertex grid";
const char* const kNoTiledGrid = "CCTiledGrid3DAction: the target has no tiled grid";
const char* const kOutsideGrid = "Position outside the grid";

// Positions count self as argument 1, so in shuffle(self, value, length) the length is argument 3,
// and in placeTile(self, position, tile) so is the tile.
const int kShuffleLengthArgument = 3;
const char* const kShuffleLengthExpected = "0 or 1";
const int kTileArgument = 3;
const char* const kTileExpected = "Tile";

// A null array counts as empty and passes. A null element fails like one of the wrong class, since
// dynamic_cast gives null for both.
void checkActions(CCArray* actions)
{
    const unsigned int count = actions ? actions->count() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        CCAssert(dynamic_cast<CCFiniteTimeAction*>(actions->objectAtIndex(i)) != nullptr, kWrongElement);
    }
}

// The cast gives null for a grid of another class as well as for no grid, so one assertion covers
// a missing target, a missing grid and the wrong kind.
CCGrid3D* vertexGridOf(CCGridAction* action)
{
    CCNode* target = action->getTarget();
    CCGrid3D* grid = target ? dynamic_cast<CCGrid3D*>(target->getGrid()) : nullptr;
    CCAssert(grid != nullptr, kNo3DGrid);
    return grid;
}

void checkTiledGrid(CCGridAction* action)
{
    CCNode* target = action->getTarget();
    CCAssert(target && dynamic_cast<CCTiledGrid3D*>(target->getGrid()) != nullptr, kNoTiledGrid);
}

// With cells = 4 the values 0, 1, 2 and 3 pass, while -1, 4 and 1.5 fail. NaN fails too, as every
// comparison with it is false.
bool isCell(float value, float cells)
{
    return value >= 0.0f && value < cells && value == std::floor(value);
}

} // namespace

CCSequence* script_createSequence(CCArray* actions)
{
    checkActions(actions);
    return CCSequence::create(actions);
}

CCSpawn* script_createSpawn(CCArray* actions)
{
    checkActions(actions);
    return CCSpawn::create(actions);
}

void sphericalRadius(CCOrbitCamera* self, float* newRadius, float* zenith, float* azimuth)
{
    CCAssert(self->getTarget() != nullptr, kNoTarget);
    self->sphericalRadius(newRadius, zenith, azimuth);
}

// An index equal to the count is allowed and appends: with 3 points, 0 to 3 can be inserted at,
// but only 0 to 2 can be replaced or removed.
void insertControlPoint(CCPointArray* self, const CCPoint& controlPoint, unsigned int index)
{
    CCAssert(index <= self->count(), kIndexOutside);
    self->insertControlPoint(controlPoint, index);
}

void replaceControlPoint(CCPointArray* self, const CCPoint& controlPoint, unsigned int index)
{
    CCAssert(index < self->count(), kIndexOutside);
    self->replaceControlPoint(controlPoint, index);
}

CCPoint getControlPointAtIndex(CCPointArray* self, unsigned int index)
{
    // Must come before the clamp: on an empty array count() - 1 would wrap round to the largest
    // unsigned value and limit nothing.
    CCAssert(self->count() > 0, kNoPoints);
    // With 3 points, index 7 becomes min(7, 2) = 2. The cast to int follows the clamp, so a huge
    // index cannot turn negative first.
    return self->getControlPointAtIndex(static_cast<int>(std::min(index, self->count() - 1)));
}

void removeControlPointAtIndex(CCPointArray* self, unsigned int index)
{
    CCAssert(index < self->count(), kIndexOutside);
    self->removeControlPointAtIndex(index);
}

void setControlPoints(CCPointArray* self, const std::vector<CCPoint*>* controlPoints)
{
    if (!controlPoints)
    {
        // The engine's own refusal of a missing list.
        self->setControlPoints(nullptr);
        return;
    }
    // Both the vector and its points are newly allocated, and the point array takes them over. The
    // caller's list stays untouched and must hold no null, as each element is dereferenced.
    std::vector<CCPoint*>* copy = new std::vector<CCPoint*>();
    copy->reserve(controlPoints->size());
    for (const CCPoint* point : *controlPoints)
    {
        copy->push_back(new CCPoint(*point));
    }
    self->setControlPoints(copy);
}

ccVertex3F vertex(CCGrid3DAction* self, const CCPoint& position)
{
    // Reads from the grid that was just checked, not through the action; the tile functions below
    // check the grid and then go back through the action.
    return vertexGridOf(self)->vertex(position);
}

ccVertex3F originalVertex(CCGrid3DAction* self, const CCPoint& position)
{
    return vertexGridOf(self)->originalVertex(position);
}

void setVertex(CCGrid3DAction* self, const CCPoint& position, const ccVertex3F& vertex)
{
    vertexGridOf(self)->setVertex(position, vertex);
}

ccQuad3 tile(CCTiledGrid3DAction* self, const CCPoint& position)
{
    checkTiledGrid(self);
    return self->tile(position);
}

ccQuad3 originalTile(CCTiledGrid3DAction* self, const CCPoint& position)
{
    checkTiledGrid(self);
    return self->originalTile(position);
}

void setTile(CCTiledGrid3DAction* self, const CCPoint& position, const ccQuad3& coords)
{
    checkTiledGrid(self);
    self->setTile(position, coords);
}

void turnOnTile(CCFadeOutTRTiles* self, const CCPoint& position)
{
    checkTiledGrid(self);
    self->turnOnTile(position);
}

void turnOffTile(CCFadeOutTRTiles* self, const CCPoint& position)
{
    checkTiledGrid(self);
    self->turnOffTile(position);
}

void transformTile(CCFadeOutTRTiles* self, const CCPoint& position, float distance)
{
    checkTiledGrid(self);
    self->transformTile(position, distance);
}

// Shares its name with the CCFadeOutTRTiles wrapper above; the type of self selects the overload.
void turnOnTile(CCTurnOffTiles* self, const CCPoint& position)
{
    checkTiledGrid(self);
    self->turnOnTile(position);
}

void turnOffTile(CCTurnOffTiles* self, const CCPoint& position)
{
    checkTiledGrid(self);
    self->turnOffTile(position);
}

// The offsets are known once the action has started on a tiled grid of its own size.
CCSize getDelta(CCShuffleTiles* self, const CCSize& position)
{
    checkTiledGrid(self);
    const CCSize& cells = self->getGridSize();
    // Follows checkTiledGrid because it dereferences both target and grid. The target may carry a
    // tiled grid of another size than the action's own, and that is refused.
    CCAssert(self->getTarget()->getGrid()->getGridSize().equals(cells), kNoTiledGrid);
    // The position is a cell given as a CCSize: on a 4 by 3 grid, width runs from 0 to 3 and
    // height from 0 to 2, whole numbers only.
    CCAssert(isCell(position.width, cells.width) && isCell(position.height, cells.height), kOutsideGrid);
    return self->getDelta(position);
}

void shuffle(CCShuffleTiles* self, lua_State* L, unsigned int* value, unsigned int length)
{
    // Lengths 0 and 1 go on to the engine, as value points to a single number.
    if (length > 1)
        script_argumentError(L, kShuffleLengthArgument, "shuffle", kShuffleLengthExpected);
    self->shuffle(value, length);
}

void shuffle(CCTurnOffTiles* self, lua_State* L, unsigned int* value, unsigned int length)
{
    if (length > 1)
        script_argumentError(L, kShuffleLengthArgument, "shuffle", kShuffleLengthExpected);
    self->shuffle(value, length);
}

void placeTile(CCShuffleTiles* self, lua_State* L, const CCPoint& position, Tile* tile)
{
    CC_UNUSED_PARAM(self);
    CC_UNUSED_PARAM(position);
    CC_UNUSED_PARAM(tile);
    script_argumentError(L, kTileArgument, "placeTile", kTileExpected);
}

} // namespace engine2d_lua_bindings
