#ifndef ENGINE2D_LUA_NODE_BINDING_HELPERS_H
#define ENGINE2D_LUA_NODE_BINDING_HELPERS_H

#include <string>

#include "particle_nodes/CCParticleSystem.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "tilemap_parallax_nodes/CCTMXLayer.h"
#include "tilemap_parallax_nodes/CCTMXLayerInfo.h"
#include "tilemap_parallax_nodes/CCTMXMapInfo.h"
#include "tilemap_parallax_nodes/CCTMXObjectGroup.h"

struct lua_State;

// Label, effect and tile-map calls that the packages bind under the engine's names but that
// need a guard or a conversion first.

// The particle record is taken by reference, so that nil is refused by the argument check
// instead of reaching the engine as null; no script value is a particle record.
inline void script_initParticle(engine2d::CCParticleSystem* self, engine2d::tCCParticle& particle)
{
    self->initParticle(&particle);
}

inline void script_updateQuadWithParticle(engine2d::CCParticleSystem* self, engine2d::tCCParticle& particle,
                                          const engine2d::CCPoint& newPosition)
{
    self->updateQuadWithParticle(&particle, newPosition);
}

// A layer made from a script's records gets a tile array of its own: the records keep theirs,
// so that neither frees what the other still reads. Without a layer or map record there is
// nothing to build the layer from.
engine2d::CCTMXLayer* CCTMXLayer_createWithOwnTiles(engine2d::CCTMXTilesetInfo* tilesetInfo,
                                                    engine2d::CCTMXLayerInfo* layerInfo,
                                                    engine2d::CCTMXMapInfo* mapInfo);

// The layer would keep the address of the binding's one temporary integer as its tile array,
// read past it and free it: the call is refused with the argument error.
void script_setTiles(engine2d::CCTMXLayer* self, lua_State* L, unsigned int tiles);

// The reader takes a list of attribute names and values ended by a null entry, which no
// script value is; and its element steps only make sense inside a parse of its own, which a
// script never runs within (an end of "data" outside one reads a layer that may not exist).
void script_startElement(engine2d::CCTMXMapInfo* self, lua_State* L, int ctx, const char* name,
                         const char* atts);
void script_endElement(engine2d::CCTMXMapInfo* self, lua_State* L, int ctx, const char* name);

// Appends no more than the script's text holds, whatever length the script claims; the context is
// any script value and reaches the reader as none.
void script_textHandler(engine2d::CCTMXMapInfo* self, lua_State* L, int ctx, const char* text, int len);

// The name members take the script's string; nil makes them empty.
inline void script_setLayerName(engine2d::CCTMXLayer* self, const std::string& name)
{
    self->setLayerName(name.c_str());
}

inline void script_setGroupName(engine2d::CCTMXObjectGroup* self, const std::string& name)
{
    self->setGroupName(name.c_str());
}

inline void script_setCurrentString(engine2d::CCTMXMapInfo* self, const std::string& text)
{
    self->setCurrentString(text.c_str());
}

inline void script_setTMXFileName(engine2d::CCTMXMapInfo* self, const std::string& fileName)
{
    self->setTMXFileName(fileName.c_str());
}

#endif
