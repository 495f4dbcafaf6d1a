#ifndef ENGINE2D_LUA_ENGINE_BINDING_GUARDS_H
#define ENGINE2D_LUA_ENGINE_BINDING_GUARDS_H

#include <string>

#include "ccTypes.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCImage.h"
#include "support/user_default/CCUserDefault.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

struct lua_State;

// Engine operations that scripts reach under the engine's names, with a guard where a script
// value could otherwise free, adopt or overrun memory, or write outside its directory.
namespace script_guard {

// Scripts hand the engine's buffers over only as Lua strings, never as addresses: a string is
// never a block the engine may free, so every call is refused.
void releaseData(engine2d::CCTexture2D* texture, lua_State* L, const char* data);

// Gives back the very string it was given (its stack index); the length is not used.
int keepData(engine2d::CCTexture2D* texture, lua_State* L, const char* data, unsigned int length);

// The data is a Lua string, and the image reads no further than the string holds: a length
// beyond it, or raw pixels (width x height x 4 bytes) beyond the length, raise the argument
// error instead of reading past the string.
bool initWithImageData(engine2d::CCImage* image, lua_State* L, const char* data, int length, int format, int width,
                       int height, int bitsPerComponent);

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

// The engine's render texture, or the script error that the budget of scripts' textures refused
// it (nil, as from the engine, when it failed otherwise).
engine2d::CCRenderTexture* createRenderTexture(lua_State* L, int width, int height,
                                               engine2d::CCTexture2DPixelFormat format = engine2d::kCCTexture2DPixelFormat_RGBA8888,
                                               unsigned int depthStencilFormat = 0);

// The store's setters, refusing with the argument error a key the game keeps for itself.
void setBoolForKey(engine2d::CCUserDefault* store, lua_State* L, const char* key, bool value);
void setIntegerForKey(engine2d::CCUserDefault* store, lua_State* L, const char* key, int value);
void setFloatForKey(engine2d::CCUserDefault* store, lua_State* L, const char* key, float value);
void setDoubleForKey(engine2d::CCUserDefault* store, lua_State* L, const char* key, double value);
void setStringForKey(engine2d::CCUserDefault* store, lua_State* L, const char* key, const std::string& value);

} // namespace script_guard

#endif
