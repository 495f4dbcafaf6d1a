// The driver's prototypes are needed here, and only here, to take their addresses.
#include <GLES2/gl2.h>
#include <EGL/egl.h>

#include "platform/CCGLDispatch.h"

#include <cstring>

#include "platform/CCCommon.h"

NS_CC_BEGIN

namespace {

CCGLDispatch makeNativeDispatch()
{
    CCGLDispatch table;
// The leading :: picks the driver's function. The plain name would find the engine's wrapper,
// which calls through the table and would end up calling itself.
#define CC_GL_NATIVE_CORE(ret, name, params, args) table.name = &::gl##name;
    CC_GL_CORE_FUNCTIONS(CC_GL_NATIVE_CORE)
#undef CC_GL_NATIVE_CORE
#define CC_GL_NATIVE_EXTENSION(ret, name, params, args) \
    table.name = reinterpret_cast<decltype(table.name)>(eglGetProcAddress("gl" #name));
    CC_GL_EXTENSION_FUNCTIONS(CC_GL_NATIVE_EXTENSION)
#undef CC_GL_NATIVE_EXTENSION
    return table;
}

// Engine sources are logged from the project root ("src/..."), wherever the checkout lives.
const char* projectRelativePath(const char* file)
{
    const char* sourceRoot = nullptr;
    // The last match wins, so /work/src/game/src/libs/a.cpp becomes src/libs/a.cpp. A path without
    // /src/ is logged unchanged.
    for (const char* found = std::strstr(file, "/src/"); found; found = std::strstr(found + 1, "/src/"))
    {
        sourceRoot = found;
    }
    return sourceRoot ? sourceRoot + 1 : file;
}

} // namespace

const CCGLDispatch& ccGLNativeDispatch()
{
    static const CCGLDispatch nativeTable = makeNativeDispatch();
    return nativeTable;
}

CCGLDispatch& ccGLDispatch()
{
    // A modifiable copy, so overwriting its entries leaves the native table intact. Being a local
    // static, it is built on first use, even by a GL call made during static initialisation.
    static CCGLDispatch tableInUse = ccGLNativeDispatch();
    return tableInUse;
}

void ccGLCheckError(const char* file, const char* operation, int line)
{
    // This call goes through the table as well. It takes one error flag and clears it; further
    // pending flags stay for the next check.
    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        CCLog("OpenGL error 0x%04X in %s %s %d\n", error, projectRelativePath(file), operation, line);
    }
}

void ccGLCheckSurfaceError(const char* operation, int line)
{
    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        CCLog("OpenGL error 0x%04X in %s %d\n", error, operation, line);
    }
}

NS_CC_END
