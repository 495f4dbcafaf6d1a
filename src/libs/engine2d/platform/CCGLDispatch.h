/*
 * Two lists of GL functions are expanded into a struct of function pointers and into inline
 * functions that carry the usual GL names, so a function's slot and its wrapper come from one
 * entry and cannot drift apart. An engine call such as glClear(mask) lands in the wrapper, which
 * fetches the table in use from ccGLDispatch and calls through the slot Clear. That table starts
 * as a copy of the constant native table, from which replaced slots can be restored. Extension
 * slots depend on the driver, so callers must know that an extension is present before they use
 * its functions.
 */
#ifndef ENGINE2D_PLATFORM_CCGLDISPATCH_H
#define ENGINE2D_PLATFORM_CCGLDISPATCH_H

// Every GL call of the engine goes through one table of function pointers, so a test
// can wrap the table to count or record calls, and no engine file links a GL entry
// point directly. The GLES headers are taken for their types and constants only, so
// engine code includes this header and never <GLES2/gl2.h> before it.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "platform/CCPlatformMacros.h"

// X(return type, name without the "gl" prefix, parameter list, argument list)
#define CC_GL_CORE_FUNCTIONS(X) \
    X(void, ActiveTexture, (GLenum texture), (texture)) \
    X(void, AttachShader, (GLuint program, GLuint shader), (program, shader)) \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar *name), (program, index, name)) \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer)) \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer)) \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer)) \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture)) \
    X(void, BlendColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha)) \
    X(void, BlendEquation, (GLenum mode), (mode)) \
    X(void, BlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha)) \
    X(void, BlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor)) \
    X(void, BlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha), (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha)) \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void *data, GLenum usage), (target, size, data, usage)) \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void *data), (target, offset, size, data)) \
    X(GLenum, CheckFramebufferStatus, (GLenum target), (target)) \
    X(void, Clear, (GLbitfield mask), (mask)) \
    X(void, ClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha)) \
    X(void, ClearDepthf, (GLfloat d), (d)) \
    X(void, ClearStencil, (GLint s), (s)) \
    X(void, ColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha)) \
    X(void, CompileShader, (GLuint shader), (shader)) \
    X(void, CompressedTexImage2D, (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const void *data), (target, level, internalformat, width, height, border, imageSize, data)) \
    X(void, CompressedTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize, const void *data), (target, level, xoffset, yoffset, width, height, format, imageSize, data)) \
    X(void, CopyTexImage2D, (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLsizei height, GLint border), (target, level, internalformat, x, y, width, height, border)) \
    X(void, CopyTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height), (target, level, xoffset, yoffset, x, y, width, height)) \
    X(GLuint, CreateProgram, (), ()) \
    X(GLuint, CreateShader, (GLenum type), (type)) \
    X(void, CullFace, (GLenum mode), (mode)) \
    X(void, DeleteBuffers, (GLsizei n, const GLuint *buffers), (n, buffers)) \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint *framebuffers), (n, framebuffers)) \
    X(void, DeleteProgram, (GLuint program), (program)) \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint *renderbuffers), (n, renderbuffers)) \
    X(void, DeleteShader, (GLuint shader), (shader)) \
    X(void, DeleteTextures, (GLsizei n, const GLuint *textures), (n, textures)) \
    X(void, DepthFunc, (GLenum func), (func)) \
    X(void, DepthMask, (GLboolean flag), (flag)) \
    X(void, DepthRangef, (GLfloat n, GLfloat f), (n, f)) \
    X(void, DetachShader, (GLuint program, GLuint shader), (program, shader)) \
    X(void, Disable, (GLenum cap), (cap)) \
    X(void, DisableVertexAttribArray, (GLuint index), (index)) \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count)) \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void *indices), (mode, count, type, indices)) \
    X(void, Enable, (GLenum cap), (cap)) \
    X(void, EnableVertexAttribArray, (GLuint index), (index)) \
    X(void, Finish, (), ()) \
    X(void, Flush, (), ()) \
    X(void, FramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer), (target, attachment, renderbuffertarget, renderbuffer)) \
    X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), (target, attachment, textarget, texture, level)) \
    X(void, FrontFace, (GLenum mode), (mode)) \
    X(void, GenBuffers, (GLsizei n, GLuint *buffers), (n, buffers)) \
    X(void, GenerateMipmap, (GLenum target), (target)) \
    X(void, GenFramebuffers, (GLsizei n, GLuint *framebuffers), (n, framebuffers)) \
    X(void, GenRenderbuffers, (GLsizei n, GLuint *renderbuffers), (n, renderbuffers)) \
    X(void, GenTextures, (GLsizei n, GLuint *textures), (n, textures)) \
    X(void, GetActiveAttrib, (GLuint program, GLuint index, GLsizei bufSize, GLsizei *length, GLint *size, GLenum *type, GLchar *name), (program, index, bufSize, length, size, type, name)) \
    X(void, GetActiveUniform, (GLuint program, GLuint index, GLsizei bufSize, GLsizei *length, GLint *size, GLenum *type, GLchar *name), (program, index, bufSize, length, size, type, name)) \
    X(void, GetAttachedShaders, (GLuint program, GLsizei maxCount, GLsizei *count, GLuint *shaders), (program, maxCount, count, shaders)) \
    X(GLint, GetAttribLocation, (GLuint program, const GLchar *name), (program, name)) \
    X(void, GetBooleanv, (GLenum pname, GLboolean *data), (pname, data)) \
    X(void, GetBufferParameteriv, (GLenum target, GLenum pname, GLint *params), (target, pname, params)) \
    X(GLenum, GetError, (), ()) \
    X(void, GetFloatv, (GLenum pname, GLfloat *data), (pname, data)) \
    X(void, GetFramebufferAttachmentParameteriv, (GLenum target, GLenum attachment, GLenum pname, GLint *params), (target, attachment, pname, params)) \
    X(void, GetIntegerv, (GLenum pname, GLint *data), (pname, data)) \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint *params), (program, pname, params)) \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (program, bufSize, length, infoLog)) \
    X(void, GetRenderbufferParameteriv, (GLenum target, GLenum pname, GLint *params), (target, pname, params)) \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint *params), (shader, pname, params)) \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (shader, bufSize, length, infoLog)) \
    X(void, GetShaderPrecisionFormat, (GLenum shadertype, GLenum precisiontype, GLint *range, GLint *precision), (shadertype, precisiontype, range, precision)) \
    X(void, GetShaderSource, (GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *source), (shader, bufSize, length, source)) \
    X(const GLubyte*, GetString, (GLenum name), (name)) \
    X(void, GetTexParameterfv, (GLenum target, GLenum pname, GLfloat *params), (target, pname, params)) \
    X(void, GetTexParameteriv, (GLenum target, GLenum pname, GLint *params), (target, pname, params)) \
    X(void, GetUniformfv, (GLuint program, GLint location, GLfloat *params), (program, location, params)) \
    X(void, GetUniformiv, (GLuint program, GLint location, GLint *params), (program, location, params)) \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar *name), (program, name)) \
    X(void, GetVertexAttribfv, (GLuint index, GLenum pname, GLfloat *params), (index, pname, params)) \
    X(void, GetVertexAttribiv, (GLuint index, GLenum pname, GLint *params), (index, pname, params)) \
    X(void, GetVertexAttribPointerv, (GLuint index, GLenum pname, void **pointer), (index, pname, pointer)) \
    X(void, Hint, (GLenum target, GLenum mode), (target, mode)) \
    X(GLboolean, IsBuffer, (GLuint buffer), (buffer)) \
    X(GLboolean, IsEnabled, (GLenum cap), (cap)) \
    X(GLboolean, IsFramebuffer, (GLuint framebuffer), (framebuffer)) \
    X(GLboolean, IsProgram, (GLuint program), (program)) \
    X(GLboolean, IsRenderbuffer, (GLuint renderbuffer), (renderbuffer)) \
    X(GLboolean, IsShader, (GLuint shader), (shader)) \
    X(GLboolean, IsTexture, (GLuint texture), (texture)) \
    X(void, LineWidth, (GLfloat width), (width)) \
    X(void, LinkProgram, (GLuint program), (program)) \
    X(void, PixelStorei, (GLenum pname, GLint param), (pname, param)) \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units)) \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels), (x, y, width, height, format, type, pixels)) \
    X(void, ReleaseShaderCompiler, (), ()) \
    X(void, RenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height), (target, internalformat, width, height)) \
    X(void, SampleCoverage, (GLfloat value, GLboolean invert), (value, invert)) \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height)) \
    X(void, ShaderBinary, (GLsizei count, const GLuint *shaders, GLenum binaryFormat, const void *binary, GLsizei length), (count, shaders, binaryFormat, binary, length)) \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar *const*string, const GLint *length), (shader, count, string, length)) \
    X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask)) \
    X(void, StencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask), (face, func, ref, mask)) \
    X(void, StencilMask, (GLuint mask), (mask)) \
    X(void, StencilMaskSeparate, (GLenum face, GLuint mask), (face, mask)) \
    X(void, StencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass)) \
    X(void, StencilOpSeparate, (GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass), (face, sfail, dpfail, dppass)) \
    X(void, TexImage2D, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void *pixels), (target, level, internalformat, width, height, border, format, type, pixels)) \
    X(void, TexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param)) \
    X(void, TexParameterfv, (GLenum target, GLenum pname, const GLfloat *params), (target, pname, params)) \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param)) \
    X(void, TexParameteriv, (GLenum target, GLenum pname, const GLint *params), (target, pname, params)) \
    X(void, TexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *pixels), (target, level, xoffset, yoffset, width, height, format, type, pixels)) \
    X(void, Uniform1f, (GLint location, GLfloat v0), (location, v0)) \
    X(void, Uniform1fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value)) \
    X(void, Uniform1i, (GLint location, GLint v0), (location, v0)) \
    X(void, Uniform1iv, (GLint location, GLsizei count, const GLint *value), (location, count, value)) \
    X(void, Uniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1)) \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value)) \
    X(void, Uniform2i, (GLint location, GLint v0, GLint v1), (location, v0, v1)) \
    X(void, Uniform2iv, (GLint location, GLsizei count, const GLint *value), (location, count, value)) \
    X(void, Uniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2)) \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value)) \
    X(void, Uniform3i, (GLint location, GLint v0, GLint v1, GLint v2), (location, v0, v1, v2)) \
    X(void, Uniform3iv, (GLint location, GLsizei count, const GLint *value), (location, count, value)) \
    X(void, Uniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3)) \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value)) \
    X(void, Uniform4i, (GLint location, GLint v0, GLint v1, GLint v2, GLint v3), (location, v0, v1, v2, v3)) \
    X(void, Uniform4iv, (GLint location, GLsizei count, const GLint *value), (location, count, value)) \
    X(void, UniformMatrix2fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value)) \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value)) \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value)) \
    X(void, UseProgram, (GLuint program), (program)) \
    X(void, ValidateProgram, (GLuint program), (program)) \
    X(void, VertexAttrib1f, (GLuint index, GLfloat x), (index, x)) \
    X(void, VertexAttrib1fv, (GLuint index, const GLfloat *v), (index, v)) \
    X(void, VertexAttrib2f, (GLuint index, GLfloat x, GLfloat y), (index, x, y)) \
    X(void, VertexAttrib2fv, (GLuint index, const GLfloat *v), (index, v)) \
    X(void, VertexAttrib3f, (GLuint index, GLfloat x, GLfloat y, GLfloat z), (index, x, y, z)) \
    X(void, VertexAttrib3fv, (GLuint index, const GLfloat *v), (index, v)) \
    X(void, VertexAttrib4f, (GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w), (index, x, y, z, w)) \
    X(void, VertexAttrib4fv, (GLuint index, const GLfloat *v), (index, v)) \
    X(void, VertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer), (index, size, type, normalized, stride, pointer)) \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// Extension entry points the engine uses where the driver offers them (vertex array
// objects, buffer mapping, frame-buffer discard); resolved by name at start-up.
#define CC_GL_EXTENSION_FUNCTIONS(X) \
    X(void*, MapBufferOES, (GLenum target, GLenum access), (target, access)) \
    X(GLboolean, UnmapBufferOES, (GLenum target), (target)) \
    X(void, GetBufferPointervOES, (GLenum target, GLenum pname, void **params), (target, pname, params)) \
    X(void, BindVertexArrayOES, (GLuint array), (array)) \
    X(void, DeleteVertexArraysOES, (GLsizei n, const GLuint *arrays), (n, arrays)) \
    X(void, GenVertexArraysOES, (GLsizei n, GLuint *arrays), (n, arrays)) \
    X(GLboolean, IsVertexArrayOES, (GLuint array), (array)) \
    X(void, DiscardFramebufferEXT, (GLenum target, GLsizei numAttachments, const GLenum *attachments), (target, numAttachments, attachments))

// For uses that treat both kinds alike, namely the struct members and the wrappers. The lists stay
// separate because the native table fills them differently: core slots take the address of a
// linked function, extension slots ask EGL by name. A new function therefore needs one line in the
// right list; a core entry the GL library does not export would fail to link. Entries are joined
// without a separator, so X has to supply its own semicolon or function body. The parentheses
// around parameters and arguments keep their commas from splitting the macro arguments.
#define CC_GL_ALL_FUNCTIONS(X) CC_GL_CORE_FUNCTIONS(X) CC_GL_EXTENSION_FUNCTIONS(X)

// The namespace opens after the GLES headers because their types have to stay global. The wrappers
// below need it: they bear the same names as the driver's functions, and in the global namespace
// they would clash with the driver's prototypes in the source file that includes those.
NS_CC_BEGIN

struct CCGLDispatch
{
// The entry for BindBuffer becomes the member void (*BindBuffer)(GLenum target, GLuint buffer).
// The signature must agree with the GLES header: for a core function a mismatch stops the build
// where the driver's address is assigned, but an extension pointer is cast to the member's type,
// so a wrong parameter list there compiles and fails at the call.
#define CC_GL_DISPATCH_MEMBER(ret, name, params, args) ret (*name) params;
    // The struct holds plain pointers without default values, so a table declared on its own has
    // indeterminate slots until they are assigned. The usual way to get a filled one is to copy an
    // existing table; a plain assignment also saves or restores all slots at once, which suits a
    // test that replaces some of them.
    CC_GL_ALL_FUNCTIONS(CC_GL_DISPATCH_MEMBER)
#undef CC_GL_DISPATCH_MEMBER
};

// The table every engine GL call reads; a test may overwrite entries and restore them.
CCGLDispatch& ccGLDispatch();

// The driver's own functions.
const CCGLDispatch& ccGLNativeDispatch();

// The engine's GL calls: the GL names, routed through the table in use.
#define CC_GL_DISPATCH_CALL(ret, name, params, args) \
    inline ret gl##name params { return ccGLDispatch().name args; }
// The entry for BindBuffer becomes an inline glBindBuffer(target, buffer) that returns
// ccGLDispatch().BindBuffer(target, buffer). C++ allows a void function to return a void call, so
// one macro serves functions with and without a result. The table is read at each call, so a
// replaced slot takes effect with the next one. The names in an entry's argument list must match
// those in its parameter list. No wrapper tests its slot for null, so calling an extension
// function whose slot is null crashes.
CC_GL_ALL_FUNCTIONS(CC_GL_DISPATCH_CALL)
#undef CC_GL_DISPATCH_CALL

// Logs a pending GL error as "OpenGL error 0x%04X in %s %s %d\n" and carries on.
void ccGLCheckError(const char* file, const char* operation, int line);

// The surface code's shorter form: "OpenGL error 0x%04X in %s %d\n".
void ccGLCheckSurfaceError(const char* operation, int line);

// The check below is a macro because __FILE__, __FUNCTION__ and __LINE__ must expand where it is
// used; inside a function they would name that function instead. Macros ignore namespaces, so it
// spells out ::engine2d:: and works from code in any namespace.
NS_CC_END

#define CHECK_GL_ERROR_DEBUG() ::engine2d::ccGLCheckError(__FILE__, __FUNCTION__, __LINE__)

#endif
