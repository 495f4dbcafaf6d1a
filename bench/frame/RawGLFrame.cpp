// The floor for the game's start-up: a plain GLES2 program that makes the same headless
// 640 x 960 surface, draws one frame of a textured quad, waits for it and exits. Timing it
// beside `game --headless --frames 1` shows what the game adds to a process that only draws.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <vector>

namespace {

const EGLint kWidth = 640;
const EGLint kHeight = 960;
// Keep this a power of two: drawFrame leaves the wrap mode at GL_REPEAT, and core GLES2 treats a
// repeating texture of any other size as incomplete and samples it as black.
const int kTextureSide = 64;

const char kVertexShader[] =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "varying mediump vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = a_position;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

const char kFragmentShader[] =
    "precision lowp float;\n"
    "varying mediump vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(u_texture, v_texCoord);\n"
    "}\n";

// Gives back a display that is already initialized, or EGL_NO_DISPLAY if the lookup, the display
// or its initialization fails, so main has one value to test.
EGLDisplay surfacelessDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
    {
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

bool makeContextCurrent(EGLDisplay display)
{
    // The pbuffer bit has to be asked for, since EGL looks for window configs by default.
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when no config matches, hence the separate test of the count.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count == 0)
    {
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // Without a version EGL makes a GLES 1 context, which has no shaders.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    const EGLint pbufferAttributes[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
    EGLSurface pbuffer = eglCreatePbufferSurface(display, config, pbufferAttributes);
    return context != EGL_NO_CONTEXT && pbuffer != EGL_NO_SURFACE
           && eglMakeCurrent(display, pbuffer, pbuffer, context);
}

GLuint compileShader(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void drawFrame()
{
    GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, kFragmentShader));
    // Bound locations take effect at the next link, so both calls come before glLinkProgram; 0 and
    // 1 are the indices the vertex arrays use below.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    glUseProgram(program);

    std::vector<unsigned char> pixels(kTextureSide * kTextureSide * 4, 0xC0);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default filter reads mipmaps, and only level 0 is uploaded, so the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // Strip order is bottom left, bottom right, top left, top right: two triangles that fill the
    // viewport. GL supplies z = 0 and w = 1 for a_position.
    const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // No buffer is bound, so GL reads these local arrays at the draw call and they must live until
    // then.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFinish();
}

} // namespace

int main()
{
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY || !makeContextCurrent(display))
    {
        std::fprintf(stderr, "raw_gl_frame: no headless GLES2 context\n");
        return 1;
    }
    drawFrame();
    // A context that is still current outlives eglTerminate, so it is released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(display);
    return 0;
}
