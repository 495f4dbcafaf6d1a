#ifndef ENGINE2D_LUA_BINDING_HELPERS_H
#define ENGINE2D_LUA_BINDING_HELPERS_H

#include <cstring>

#include "actions/CCPointArray.h"
#include "ccTypes.h"
#include "cocoa/CCString.h"
#include "kazmath/GL/matrix.h"
#include "platform/CCCommon.h"
#include "draw_nodes/CCDrawingPrimitives.h"
#include "support/CCPointExtension.h"

struct lua_State;

// Engine calls that the packages bind under the engine's names but that need a guard first.

// Reads no further than the script's text: it stops at the text's end, as the script value
// measures it, or at a zero byte, so a length beyond the text cannot read past it; nil gives
// the empty string.
engine2d::CCString* CCString_createWithScriptData(lua_State* L, const char* data, unsigned int length);

// What a fade transition passes through when a script names no colour.
const engine2d::ccColor3B kScriptFadeColour = { 0, 0, 0 };

// Colour makers and vector arithmetic that scripts get from the binding itself.

inline engine2d::ccColor4F script_ccc4f(float r, float g, float b, float a)
{
    return engine2d::ccColor4F{ r, g, b, a };
}

inline engine2d::ccColor4F script_ccc4FFromccc3B(const engine2d::ccColor3B& c)
{
    return engine2d::ccColor4F{ c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f };
}

inline engine2d::ccColor4F script_ccc4FFromccc4B(const engine2d::ccColor4B& c)
{
    return engine2d::ccColor4F{ c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f };
}

inline bool script_ccc4FEqual(const engine2d::ccColor4F& a, const engine2d::ccColor4F& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline engine2d::CCPoint script_ccpNeg(const engine2d::CCPoint& p)
{
    return engine2d::CCPoint(-p.x, -p.y);
}

inline engine2d::CCPoint script_ccpAdd(const engine2d::CCPoint& a, const engine2d::CCPoint& b)
{
    return engine2d::CCPoint(a.x + b.x, a.y + b.y);
}

inline engine2d::CCPoint script_ccpSub(const engine2d::CCPoint& a, const engine2d::CCPoint& b)
{
    return engine2d::CCPoint(a.x - b.x, a.y - b.y);
}

inline engine2d::CCPoint script_ccpMult(const engine2d::CCPoint& p, float s)
{
    return engine2d::CCPoint(p.x * s, p.y * s);
}

inline engine2d::CCPoint script_ccpMidpoint(const engine2d::CCPoint& a, const engine2d::CCPoint& b)
{
    return script_ccpMult(script_ccpAdd(a, b), 0.5f);
}

inline float script_ccpDot(const engine2d::CCPoint& a, const engine2d::CCPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

inline float script_ccpCross(const engine2d::CCPoint& a, const engine2d::CCPoint& b)
{
    return a.x * b.y - a.y * b.x;
}

inline engine2d::CCPoint script_ccpPerp(const engine2d::CCPoint& p)
{
    return engine2d::CCPoint(-p.y, p.x);
}

inline engine2d::CCPoint script_ccpRPerp(const engine2d::CCPoint& p)
{
    return engine2d::CCPoint(p.y, -p.x);
}

inline engine2d::CCPoint script_ccpProject(const engine2d::CCPoint& a, const engine2d::CCPoint& b)
{
    return script_ccpMult(b, script_ccpDot(a, b) / script_ccpDot(b, b));
}

inline engine2d::CCPoint script_ccpRotate(const engine2d::CCPoint& a, const engine2d::CCPoint& b)
{
    return engine2d::CCPoint(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x);
}

inline engine2d::CCPoint script_ccpUnrotate(const engine2d::CCPoint& a, const engine2d::CCPoint& b)
{
    return engine2d::CCPoint(a.x * b.x + a.y * b.y, a.y * b.x - a.x * b.y);
}

inline float script_ccpLengthSQ(const engine2d::CCPoint& p)
{
    return script_ccpDot(p, p);
}

inline float script_ccpDistanceSQ(engine2d::CCPoint a, engine2d::CCPoint b)
{
    return script_ccpLengthSQ(script_ccpSub(a, b));
}

inline bool script_ccpLineIntersect(const engine2d::CCPoint& A, const engine2d::CCPoint& B,
                                    const engine2d::CCPoint& C, const engine2d::CCPoint& D, float& s, float& t)
{
    return engine2d::ccpLineIntersect(A, B, C, D, &s, &t);
}

// A message of nil is an empty line rather than a null text.
inline void script_CCLuaLog(const char* text)
{
    engine2d::CCLuaLog(text ? text : "");
}

// The engine's pointer parameters are bound as references, so that nil is refused by the
// argument check instead of reaching the engine as null.

inline void script_kmGLLoadMatrix(const kmMat4& matrix)
{
    kmGLLoadMatrix(&matrix);
}

inline void script_kmGLMultMatrix(const kmMat4& matrix)
{
    kmGLMultMatrix(&matrix);
}

inline void script_kmGLGetMatrix(unsigned int mode, kmMat4& matrix)
{
    kmGLGetMatrix(mode, &matrix);
}

inline void script_ccDrawCatmullRom(engine2d::CCPointArray& points, unsigned int segments)
{
    engine2d::ccDrawCatmullRom(&points, segments);
}

inline void script_ccDrawCardinalSpline(engine2d::CCPointArray& points, float tension, unsigned int segments)
{
    engine2d::ccDrawCardinalSpline(&points, tension, segments);
}

// Raises the argument error of the named function for the argument at the index, with the
// text of what was expected there.
void script_argumentError(lua_State* L, int index, const char* function, const char* expected);

// A script hands one point where the engine reads a run of them, so a count above 1 would
// read past it: it is refused with the argument error of the named function.
void script_checkPointCount(lua_State* L, unsigned int count, const char* function);

inline void script_ccDrawPoints(lua_State* L, const engine2d::CCPoint& points, unsigned int count)
{
    script_checkPointCount(L, count, "ccDrawPoints");
    engine2d::ccDrawPoints(&points, count);
}

inline void script_ccDrawPoly(lua_State* L, const engine2d::CCPoint& points, unsigned int count, bool closed)
{
    script_checkPointCount(L, count, "ccDrawPoly");
    engine2d::ccDrawPoly(&points, count, closed);
}

inline void script_ccDrawSolidPoly(lua_State* L, const engine2d::CCPoint& points, unsigned int count,
                                   engine2d::ccColor4F color)
{
    script_checkPointCount(L, count, "ccDrawSolidPoly");
    engine2d::ccDrawSolidPoly(&points, count, color);
}

#endif
