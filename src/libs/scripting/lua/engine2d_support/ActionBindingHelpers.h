#ifndef ENGINE2D_LUA_ACTION_BINDING_HELPERS_H
#define ENGINE2D_LUA_ACTION_BINDING_HELPERS_H

#include <vector>

#include "actions/CCActionInterval.h"
#include "actions/CCFadeOutTRTiles.h"
#include "actions/CCGrid3DAction.h"
#include "actions/CCOrbitCamera.h"
#include "actions/CCPointArray.h"
#include "actions/CCSequence.h"
#include "actions/CCShuffleTiles.h"
#include "actions/CCSpawn.h"
#include "actions/CCTiledGrid3DAction.h"
#include "actions/CCTurnOffTiles.h"

struct lua_State;

// Action calls that scripts reach under the engine's names but that need a guard first: a
// script can name any index, hand any array and call a grid function at any time, so what
// the engine would read out of range becomes a script error (through the assertion hook) or
// the argument error of the named function. The names are those the scripts see, which the
// bindings also use in their error texts.
namespace engine2d_lua_bindings {

// Every element must be an action; a lone one is paired with the engine's filler.
engine2d::CCSequence* script_createSequence(engine2d::CCArray* actions);
engine2d::CCSpawn* script_createSpawn(engine2d::CCArray* actions);

void sphericalRadius(engine2d::CCOrbitCamera* self, float* newRadius, float* zenith, float* azimuth);

// The point array: indices inside the list only, and a list handed in is copied, so two
// arrays never own one list (a script can hand the list another array holds, which is why
// the list is taken as const).
void insertControlPoint(engine2d::CCPointArray* self, const engine2d::CCPoint& controlPoint, unsigned int index);
void replaceControlPoint(engine2d::CCPointArray* self, const engine2d::CCPoint& controlPoint, unsigned int index);
// An index past the last point answers the last point.
engine2d::CCPoint getControlPointAtIndex(engine2d::CCPointArray* self, unsigned int index);
void removeControlPointAtIndex(engine2d::CCPointArray* self, unsigned int index);
void setControlPoints(engine2d::CCPointArray* self, const std::vector<engine2d::CCPoint*>* controlPoints);

// Vertices and tiles of the grid the running action has put on its target.
engine2d::ccVertex3F vertex(engine2d::CCGrid3DAction* self, const engine2d::CCPoint& position);
engine2d::ccVertex3F originalVertex(engine2d::CCGrid3DAction* self, const engine2d::CCPoint& position);
void setVertex(engine2d::CCGrid3DAction* self, const engine2d::CCPoint& position, const engine2d::ccVertex3F& vertex);
engine2d::ccQuad3 tile(engine2d::CCTiledGrid3DAction* self, const engine2d::CCPoint& position);
engine2d::ccQuad3 originalTile(engine2d::CCTiledGrid3DAction* self, const engine2d::CCPoint& position);
void setTile(engine2d::CCTiledGrid3DAction* self, const engine2d::CCPoint& position, const engine2d::ccQuad3& coords);
void turnOnTile(engine2d::CCFadeOutTRTiles* self, const engine2d::CCPoint& position);
void turnOffTile(engine2d::CCFadeOutTRTiles* self, const engine2d::CCPoint& position);
void transformTile(engine2d::CCFadeOutTRTiles* self, const engine2d::CCPoint& position, float distance);
void turnOnTile(engine2d::CCTurnOffTiles* self, const engine2d::CCPoint& position);
void turnOffTile(engine2d::CCTurnOffTiles* self, const engine2d::CCPoint& position);
engine2d::CCSize getDelta(engine2d::CCShuffleTiles* self, const engine2d::CCSize& position);

// A script hands one value where the engine shuffles a run of them: a length above 1 would
// read past it and is refused with the argument error.
void shuffle(engine2d::CCShuffleTiles* self, lua_State* L, unsigned int* value, unsigned int length);
void shuffle(engine2d::CCTurnOffTiles* self, lua_State* L, unsigned int* value, unsigned int length);

// No script value is a tile: the call always raises the argument error.
void placeTile(engine2d::CCShuffleTiles* self, lua_State* L, const engine2d::CCPoint& position, engine2d::Tile* tile);

} // namespace engine2d_lua_bindings

#endif
