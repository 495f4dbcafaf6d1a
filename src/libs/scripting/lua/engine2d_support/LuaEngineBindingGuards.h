#ifndef ENGINE2D_LUA_ENGINE_BINDING_GUARDS_H
#define ENGINE2D_LUA_ENGINE_BINDING_GUARDS_H

#include "ccTypes.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCImage.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

struct lua_State;

// Engine operations that scripts reach under the engine's names, with a guard where a script
// value could otherwise free, adopt or overrun memory, or write outside its directory.
namespace script_guard {

// Script values are never blocks the engine may free: every call is refused.
void releaseData(engine2d::CCTexture2D* texture, lua_State* L, void* data);

// Taken by reference, so that nil is refused instead of read.
void setTexParameters(engine2d::CCTexture2D* texture, const engine2d::ccTexParams& texParams);

// A script value holds one quad: it is copied into the first slot of the atlas's own buffer
// when the atlas has room; the atlas keeps its buffer and its quad count.
void setQuads(engine2d::CCTextureAtlas* atlas, engine2d::ccV3F_C4B_T2F_Quad* quads);

// The pixels read as text: up to the first zero byte, and never past the buffer; null when
// there is no buffer. The text lives until the next call.
const char* getData(engine2d::CCImage* image);

// Width times height: a pixel count, not a byte count.
int getDataLen(engine2d::CCImage* image);

// A name with a ".." component is refused (false, with a log line); otherwise the engine's
// result.
bool saveToFile(engine2d::CCImage* image, const char* path, bool toRGB);
bool saveToFile(engine2d::CCRenderTexture* texture, const char* path);

void reloadAllTextures();

} // namespace script_guard

#endif
