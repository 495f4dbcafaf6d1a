/*
 * Draws a RecordedFrame again with one program, one vertex array and one buffer, and measures how
 * long that takes. The constructor makes these objects, and replayMs saves the GL state, times
 * drawFrame and puts the state back, so the engine can go on drawing afterwards. Recorded
 * off-screen passes go into scratch textures kept by size, and later draws that showed a pass's
 * texture are given the scratch one. A GL context must be current for construction, replay and
 * destruction alike.
 */
#include "FrameReplayer.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

using namespace engine2d;

namespace roadbench {

namespace {

// createProgram binds these locations and describeVertices fills them, so both must use the same
// numbers.
const GLuint kPositionAttribute = 0;
const GLuint kColorAttribute = 1;
const GLuint kTexCoordAttribute = 2;
const GLint kClipComponents = 4;
const GLint kColorComponents = 4;
const GLint kTexCoordComponents = 2;
// As the director clears; clipping nodes clear their stencil bits by drawing.
const GLbitfield kClearedBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;

// Positions arrive in clip space, so the vertex stage only passes them on.
const char kVertexShader[] =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "varying lowp vec4 v_color;\n"
    "varying mediump vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = a_position;\n"
    "    v_color = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

// Multiplying by the white texel leaves the vertex color as it is, which makes an untextured draw
// come out right.
const char kFragmentShader[] =
    "precision lowp float;\n"
    "varying lowp vec4 v_color;\n"
    "varying mediump vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);\n"
    "}\n";

// The driver's table rather than the one FrameRecorder patches, so a replay is not itself
// recorded.
const CCGLDispatch& gl()
{
    return ccGLNativeDispatch();
}

GLuint compileShader(GLenum type, const char* source)
{
    const GLuint shader = gl().CreateShader(type);
    gl().ShaderSource(shader, 1, &source, nullptr);
    gl().CompileShader(shader);
    return shader;
}

GLuint createProgram()
{
    const GLuint program = gl().CreateProgram();
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    gl().AttachShader(program, vertexShader);
    gl().AttachShader(program, fragmentShader);
    // Locations take effect at link time, so they must be bound before LinkProgram.
    gl().BindAttribLocation(program, kPositionAttribute, "a_position");
    gl().BindAttribLocation(program, kColorAttribute, "a_color");
    gl().BindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    gl().LinkProgram(program);
    // An attached shader is only marked here; GL frees it once the program is deleted.
    gl().DeleteShader(vertexShader);
    gl().DeleteShader(fragmentShader);
    return program;
}

// Untextured draws sample one white texel, so one program serves every draw.
GLuint createWhiteTexture()
{
    const unsigned char white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    GLuint texture = 0;
    gl().GenTextures(1, &texture);
    gl().BindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps, and this texture has only level 0: without
    // this line it would be incomplete and would not sample as white.
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return texture;
}

GLenum enumState(GLenum name)
{
    GLint value = 0;
    gl().GetIntegerv(name, &value);
    return static_cast<GLenum>(value);
}

// While a buffer is bound, GL takes the pointer argument as a byte offset into it.
const void* memberOffset(size_t offset)
{
    return reinterpret_cast<const void*>(offset);
}

// The vertex array records these settings together with the buffer bound at each
// VertexAttribPointer call, so the constructor binds both first. Refilling that same buffer later
// needs no new description.
void describeVertices()
{
    const GLsizei stride = sizeof(RecordedVertex);
    gl().EnableVertexAttribArray(kPositionAttribute);
    gl().EnableVertexAttribArray(kColorAttribute);
    gl().EnableVertexAttribArray(kTexCoordAttribute);
    gl().VertexAttribPointer(kPositionAttribute, kClipComponents, GL_FLOAT, GL_FALSE, stride,
                             memberOffset(offsetof(RecordedVertex, clip)));
    // Normalized, so a recorded byte of 255 reaches the shader as 1.0.
    gl().VertexAttribPointer(kColorAttribute, kColorComponents, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                             memberOffset(offsetof(RecordedVertex, color)));
    gl().VertexAttribPointer(kTexCoordAttribute, kTexCoordComponents, GL_FLOAT, GL_FALSE, stride,
                             memberOffset(offsetof(RecordedVertex, texCoord)));
}

void setCapability(GLenum capability, bool on)
{
    if (on)
    {
        gl().Enable(capability);
    }
    else
    {
        gl().Disable(capability);
    }
}

// Sets every value even when the test is off, so nothing carries over from the draw before.
void applyStencil(const StencilState& stencil)
{
    setCapability(GL_STENCIL_TEST, stencil.test);
    gl().StencilFunc(stencil.function, stencil.reference, stencil.valueMask);
    gl().StencilOp(stencil.fail, stencil.depthFail, stencil.depthPass);
    gl().StencilMask(stencil.writeMask);
}

// A recorded draw holds one flag for all four channels.
void applyColorWrites(bool on)
{
    const GLboolean write = on ? GL_TRUE : GL_FALSE;
    gl().ColorMask(write, write, write, write);
}

// The viewport counts as well: a draw to the same texture with another viewport still needs
// bindTarget to set it.
bool sameTarget(const DrawTarget& a, const DrawTarget& b)
{
    return a.texture == b.texture && std::equal(a.viewport, a.viewport + 4, b.viewport);
}

} // namespace

FrameReplayer::FrameReplayer()
{
    // Creation binds a texture, a vertex array, a buffer and a program, so the caller's state is
    // saved first and restored at the end.
    const SavedState saved = saveState();
    m_program = createProgram();
    gl().ActiveTexture(GL_TEXTURE0);
    m_whiteTexture = createWhiteTexture();
    gl().GenVertexArraysOES(1, &m_vertexArray);
    gl().BindVertexArrayOES(m_vertexArray);
    gl().GenBuffers(1, &m_buffer);
    gl().BindBuffer(GL_ARRAY_BUFFER, m_buffer);
    describeVertices();
    gl().UseProgram(m_program);
    // Sampler uniforms take a texture unit number, not a texture name; 0 matches the GL_TEXTURE0
    // that drawFrame activates. The value stays with the program, so once is enough.
    gl().Uniform1i(gl().GetUniformLocation(m_program, "u_texture"), 0);
    restoreState(saved);
}

FrameReplayer::~FrameReplayer()
{
    for (const auto& entry : m_scratchTargets)
    {
        gl().DeleteFramebuffers(1, &entry.second.framebuffer);
        gl().DeleteTextures(1, &entry.second.texture);
    }
    gl().DeleteBuffers(1, &m_buffer);
    gl().DeleteVertexArraysOES(1, &m_vertexArray);
    gl().DeleteTextures(1, &m_whiteTexture);
    gl().DeleteProgram(m_program);
}

// Saving and restoring stay outside the two clock readings, because state queries can be slow and
// are no part of the frame. The framebuffer bound at the call serves as the screen. 2,500,000 ns
// comes back as 2.5.
double FrameReplayer::replayMs(const RecordedFrame& frame)
{
    const SavedState saved = saveState();
    const auto begin = std::chrono::steady_clock::now();
    drawFrame(frame, static_cast<GLuint>(saved.framebuffer));
    const auto finish = std::chrono::steady_clock::now();
    restoreState(saved);
    return std::chrono::duration<double, std::milli>(finish - begin).count();
}

// The engine's frame clears, uploads its vertices and waits for the driver: so does this.
void FrameReplayer::drawFrame(const RecordedFrame& frame, GLuint screenFramebuffer)
{
    // No target has been bound yet, so this clears the framebuffer that was bound when replayMs
    // was called.
    gl().Clear(kClearedBuffers);
    gl().UseProgram(m_program);
    gl().BindVertexArrayOES(m_vertexArray);
    gl().BindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const std::vector<RecordedVertex>& vertices = frame.vertices();
    gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RecordedVertex)),
                    vertices.data(), GL_STREAM_DRAW);
    gl().ActiveTexture(GL_TEXTURE0);
    // Starts empty for each replay, which is how bindTarget tells the first use of a pass within
    // this frame.
    PassTextures passTextures;
    const DrawTarget* bound = nullptr;
    for (const RecordedDraw& draw : frame.draws())
    {
        if (!bound || !sameTarget(*bound, draw.target))
        {
            // Must come before the draw's texture and color mask are set: bindTarget may bind a
            // new scratch texture and turns color writes on for its clear. Consecutive draws to
            // one target skip it.
            bindTarget(draw.target, screenFramebuffer, passTextures);
            bound = &draw.target;
        }
        const DrawState& state = draw.state;
        gl().BindTexture(GL_TEXTURE_2D, shownTexture(state.texture, passTextures));
        setCapability(GL_BLEND, state.blend);
        gl().BlendFunc(state.sourceFactor, state.destinationFactor);
        applyColorWrites(state.writesColor);
        applyStencil(state.stencil);
        gl().DrawArrays(GL_TRIANGLES, draw.first, draw.count);
    }
    // Blocks until the driver has carried out all the commands; without it the time would cover
    // little more than queuing them.
    gl().Finish();
}

// Pass textures are looked up first, then 0 becomes the white texture. Any other name is the
// engine's own texture, which must still exist when the frame is replayed.
GLuint FrameReplayer::shownTexture(GLuint texture, const PassTextures& passTextures) const
{
    const auto pass = passTextures.find(texture);
    if (pass != passTextures.end())
    {
        return pass->second;
    }
    return texture ? texture : m_whiteTexture;
}

// A pass starts on a cleared texture, as the game's starts on a new one.
void FrameReplayer::bindTarget(const DrawTarget& target, GLuint screenFramebuffer, PassTextures& passTextures)
{
    if (target.texture == 0)
    {
        gl().BindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    }
    else
    {
        // The size reaches the viewport's far corner, so the viewport fits inside: one at (10, 20)
        // of 100 by 50 asks for 110 by 70.
        const ScratchTarget& scratch =
            scratchTarget(target.viewport[0] + target.viewport[2], target.viewport[1] + target.viewport[3]);
        gl().BindFramebuffer(GL_FRAMEBUFFER, scratch.framebuffer);
        // emplace succeeds only the first time a pass appears in the frame. Coming back to it
        // later keeps what was drawn so far.
        if (passTextures.emplace(target.texture, scratch.texture).second)
        {
            // Clear obeys the color mask, so a previous draw with color writes off would otherwise
            // leave the old contents in place.
            applyColorWrites(true);
            gl().Clear(GL_COLOR_BUFFER_BIT);
        }
    }
    gl().Viewport(target.viewport[0], target.viewport[1], target.viewport[2], target.viewport[3]);
}

// Made on a frame's first replay, which is not timed, and kept for the frames after.
const FrameReplayer::ScratchTarget& FrameReplayer::scratchTarget(GLsizei width, GLsizei height)
{
    const auto size = std::make_pair(width, height);
    auto found = m_scratchTargets.find(size);
    if (found != m_scratchTargets.end())
    {
        return found->second;
    }
    ScratchTarget scratch;
    gl().GenTextures(1, &scratch.texture);
    gl().BindTexture(GL_TEXTURE_2D, scratch.texture);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Null reserves storage without contents; bindTarget's clear gives it its first ones.
    gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl().GenFramebuffers(1, &scratch.framebuffer);
    gl().BindFramebuffer(GL_FRAMEBUFFER, scratch.framebuffer);
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratch.texture, 0);
    return m_scratchTargets.emplace(size, scratch).first->second;
}

FrameReplayer::SavedState FrameReplayer::saveState() const
{
    SavedState saved;
    gl().GetIntegerv(GL_FRAMEBUFFER_BINDING, &saved.framebuffer);
    gl().GetIntegerv(GL_VIEWPORT, saved.viewport);
    gl().GetIntegerv(GL_CURRENT_PROGRAM, &saved.program);
    gl().GetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &saved.vertexArray);
    gl().GetIntegerv(GL_ARRAY_BUFFER_BINDING, &saved.arrayBuffer);
    gl().GetIntegerv(GL_ACTIVE_TEXTURE, &saved.activeTexture);
    // Texture bindings belong to a unit, and the replay touches unit 0 alone, so it is that unit's
    // binding that has to be saved. The active unit itself is read just before, while it is still
    // the caller's.
    gl().ActiveTexture(GL_TEXTURE0);
    gl().GetIntegerv(GL_TEXTURE_BINDING_2D, &saved.texture);
    saved.blend = gl().IsEnabled(GL_BLEND);
    gl().GetBooleanv(GL_COLOR_WRITEMASK, saved.colorWrites);
    saved.stencil.test = gl().IsEnabled(GL_STENCIL_TEST);
    saved.stencil.function = enumState(GL_STENCIL_FUNC);
    gl().GetIntegerv(GL_STENCIL_REF, &saved.stencil.reference);
    saved.stencil.valueMask = static_cast<GLuint>(enumState(GL_STENCIL_VALUE_MASK));
    saved.stencil.fail = enumState(GL_STENCIL_FAIL);
    saved.stencil.depthFail = enumState(GL_STENCIL_PASS_DEPTH_FAIL);
    saved.stencil.depthPass = enumState(GL_STENCIL_PASS_DEPTH_PASS);
    saved.stencil.writeMask = static_cast<GLuint>(enumState(GL_STENCIL_WRITEMASK));
    gl().GetIntegerv(GL_BLEND_SRC_RGB, &saved.blendFactors[0]);
    gl().GetIntegerv(GL_BLEND_DST_RGB, &saved.blendFactors[1]);
    gl().GetIntegerv(GL_BLEND_SRC_ALPHA, &saved.blendFactors[2]);
    gl().GetIntegerv(GL_BLEND_DST_ALPHA, &saved.blendFactors[3]);
    return saved;
}

void FrameReplayer::restoreState(const SavedState& saved) const
{
    gl().BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
    gl().Viewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    gl().UseProgram(static_cast<GLuint>(saved.program));
    gl().BindVertexArrayOES(static_cast<GLuint>(saved.vertexArray));
    // The array buffer binding is not part of a vertex array, so it needs restoring separately.
    gl().BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(saved.arrayBuffer));
    // Unit 0 is still active here, as saveState and the drawing leave it. Switching to the
    // caller's unit first would put this texture on the wrong one.
    gl().BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved.texture));
    gl().ActiveTexture(static_cast<GLenum>(saved.activeTexture));
    setCapability(GL_BLEND, saved.blend);
    gl().ColorMask(saved.colorWrites[0], saved.colorWrites[1], saved.colorWrites[2], saved.colorWrites[3]);
    applyStencil(saved.stencil);
    // The replay's BlendFunc overwrites the alpha factors along with the color ones, so all four
    // are put back.
    gl().BlendFuncSeparate(static_cast<GLenum>(saved.blendFactors[0]), static_cast<GLenum>(saved.blendFactors[1]),
                           static_cast<GLenum>(saved.blendFactors[2]), static_cast<GLenum>(saved.blendFactors[3]));
}

} // namespace roadbench
