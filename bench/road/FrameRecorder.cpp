/*
 * Hooks the engine's GL calls and copies what a frame draws into a RecordedFrame, while each call
 * still reaches the driver with its own arguments. The buffer and vertex array hooks keep one
 * shared Tracker up to date with the bindings and a CPU copy of buffer contents. A draw hook turns
 * its vertices into a list of indices; recordDraw then reads the state in force, expands the
 * primitive into triangles, transforms their corners and adds them with their visible area.
 * install() has to run before buffers are filled, and draws are kept only between begin() and
 * end().
 */
#include "FrameRecorder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "ScreenArea.h"
#include "shaders/CCGLProgram.h"

using namespace engine2d;

namespace roadbench {

namespace {

const GLuint kScreenFramebuffer = 0;
const int kCornersPerTriangle = 3;
const float kColorScale = 255.0f;

// Where one vertex attribute comes from at a draw: an array (in a buffer or in client
// memory) or, when the array is off, one constant value.
struct AttributeSource
{
    bool enabled = false;
    GLint size = 0;
    GLenum type = 0;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    const unsigned char* base = nullptr;
    size_t available = 0;
    float constant[4] = {0, 0, 0, 1};
};

struct Mapping
{
    GLuint buffer = 0;
    void* pointer = nullptr;
};

struct Tracker
{
    // A copy of the driver's table. The hooks call through it, since calling through the patched
    // table would bring them back to themselves.
    CCGLDispatch native;
    // Contents by buffer name, so that a draw's vertices and indices can be read without asking
    // the driver for them.
    std::unordered_map<GLuint, std::vector<unsigned char>> buffers;
    GLuint arrayBuffer = 0;
    GLuint vertexArray = 0;
    // The element binding belongs to the vertex array object in use.
    std::unordered_map<GLuint, GLuint> elementBuffers;
    // Keyed by target; an entry lives from mapBuffer to unmapBuffer.
    std::unordered_map<GLenum, Mapping> mappings;
    // Location of the matrix uniform by program; -1 is kept too, so a program without one is asked
    // only once.
    std::unordered_map<GLuint, GLint> mvpLocations;
    // Not owned. Null outside begin and end, when draws go straight to the driver.
    RecordedFrame* frame = nullptr;
};

// The hooks are plain functions with no object to hold their state, so they share this one, made
// on first use. Nothing locks it: GL calls must come from one thread at a time.
Tracker& tracker()
{
    static Tracker state;
    return state;
}

// Any target but GL_ARRAY_BUFFER is taken as the element binding. A vertex array not seen before
// gets an entry of 0, which means that no buffer is bound.
GLuint boundBuffer(GLenum target)
{
    Tracker& t = tracker();
    return target == GL_ARRAY_BUFFER ? t.arrayBuffer : t.elementBuffers[t.vertexArray];
}

void bindBuffer(GLenum target, GLuint buffer)
{
    Tracker& t = tracker();
    t.native.BindBuffer(target, buffer);
    if (target == GL_ARRAY_BUFFER)
    {
        t.arrayBuffer = buffer;
    }
    else if (target == GL_ELEMENT_ARRAY_BUFFER)
    {
        t.elementBuffers[t.vertexArray] = buffer;
    }
}

void bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    Tracker& t = tracker();
    t.native.BufferData(target, size, data, usage);
    std::vector<unsigned char>& shadow = t.buffers[boundBuffer(target)];
    // Sized and zeroed even when data is null, because that call only reserves storage: a later
    // bufferSubData or unmapBuffer relies on the shadow having the buffer's full size.
    shadow.assign(static_cast<size_t>(size), 0);
    if (data)
    {
        std::memcpy(shadow.data(), data, shadow.size());
    }
}

void bufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    Tracker& t = tracker();
    t.native.BufferSubData(target, offset, size, data);
    std::vector<unsigned char>& shadow = t.buffers[boundBuffer(target)];
    // A range past the end is left out of the shadow, just as GL rejects it and keeps the old
    // contents. With 64 bytes, offset 48 and size 16 is copied, while offset 56 and size 16 is
    // not.
    if (static_cast<size_t>(offset + size) <= shadow.size())
    {
        std::memcpy(shadow.data() + offset, data, static_cast<size_t>(size));
    }
}

void* mapBuffer(GLenum target, GLenum access)
{
    Tracker& t = tracker();
    void* pointer = t.native.MapBufferOES(target, access);
    // The buffer's name is kept with the pointer, so unmapBuffer knows which shadow to refresh. If
    // mapping failed the pointer is null and unmapBuffer copies nothing.
    t.mappings[target] = {boundBuffer(target), pointer};
    return pointer;
}

// What was written through the mapping is read back before the driver takes it again.
GLboolean unmapBuffer(GLenum target)
{
    Tracker& t = tracker();
    const Mapping mapping = t.mappings[target];
    std::vector<unsigned char>& shadow = t.buffers[mapping.buffer];
    if (mapping.pointer)
    {
        // The extension maps the whole buffer, so the shadow's full size is copied. This has to
        // precede the native unmap, after which the pointer is no longer valid.
        std::memcpy(shadow.data(), mapping.pointer, shadow.size());
    }
    t.mappings.erase(target);
    return t.native.UnmapBufferOES(target);
}

void deleteBuffers(GLsizei n, const GLuint* buffers)
{
    Tracker& t = tracker();
    for (GLsizei i = 0; i < n; ++i)
    {
        t.buffers.erase(buffers[i]);
    }
    t.native.DeleteBuffers(n, buffers);
}

void bindVertexArray(GLuint array)
{
    Tracker& t = tracker();
    t.native.BindVertexArrayOES(array);
    t.vertexArray = array;
}

GLint integerState(GLenum name)
{
    GLint value = 0;
    tracker().native.GetIntegerv(name, &value);
    return value;
}

GLint attributeState(GLuint index, GLenum name)
{
    GLint value = 0;
    tracker().native.GetVertexAttribiv(index, name, &value);
    return value;
}

// Reads the driver's own record of the attribute, so glVertexAttribPointer needs no hook. The base
// may point into a shadow vector and holds only until that buffer is next filled or deleted;
// recordDraw uses it at once.
AttributeSource readAttributeSource(GLuint index)
{
    Tracker& t = tracker();
    AttributeSource source;
    source.enabled = attributeState(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED) != 0;
    if (!source.enabled)
    {
        t.native.GetVertexAttribfv(index, GL_CURRENT_VERTEX_ATTRIB, source.constant);
        return source;
    }
    source.size = attributeState(index, GL_VERTEX_ATTRIB_ARRAY_SIZE);
    source.type = static_cast<GLenum>(attributeState(index, GL_VERTEX_ATTRIB_ARRAY_TYPE));
    source.normalized = static_cast<GLboolean>(attributeState(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED));
    source.stride = attributeState(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE);
    const GLuint buffer = static_cast<GLuint>(attributeState(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING));
    void* pointer = nullptr;
    t.native.GetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    if (buffer == 0)
    {
        source.base = static_cast<const unsigned char*>(pointer);
        // GL is never told how long a client array is, so the bounds check in readAttribute is
        // left open here.
        source.available = SIZE_MAX;
        return source;
    }
    const std::vector<unsigned char>& shadow = t.buffers[buffer];
    // With a buffer bound, the pointer is a byte offset into it. In a buffer of 240 bytes, offset
    // 12 leaves 228 available; an offset at or past the end gives a null base, which readAttribute
    // answers with the default value.
    const size_t offset = reinterpret_cast<size_t>(pointer);
    source.base = offset < shadow.size() ? shadow.data() + offset : nullptr;
    source.available = offset < shadow.size() ? shadow.size() - offset : 0;
    return source;
}

// Zero marks a type that is not read here; readAttribute then keeps the default value.
size_t componentBytes(GLenum type)
{
    return type == GL_FLOAT ? sizeof(GLfloat) : type == GL_UNSIGNED_BYTE ? sizeof(GLubyte) : 0;
}

// The attribute's value at one vertex, as the vertex shader sees it.
void readAttribute(const AttributeSource& source, GLuint vertex, float out[4])
{
    // Filling all four first supplies the components an array lacks, as GL does: a position of two
    // floats becomes (x, y, 0, 1). For a disabled array these are the current constant values.
    std::memcpy(out, source.constant, sizeof(source.constant));
    const size_t component = componentBytes(source.type);
    if (!source.enabled || component == 0 || !source.base)
    {
        return;
    }
    // A stride of 0 means tightly packed: three floats give 12 bytes.
    const size_t stride = source.stride ? static_cast<size_t>(source.stride) : component * source.size;
    const size_t start = vertex * stride;
    // The whole element must fit. With stride 24 and three floats, vertex 10 covers bytes 240 to
    // 251, so it needs 252 available.
    if (start + component * source.size > source.available)
    {
        return;
    }
    const unsigned char* element = source.base + start;
    for (GLint i = 0; i < source.size; ++i)
    {
        if (source.type == GL_FLOAT)
        {
            std::memcpy(&out[i], element + i * component, component);
        }
        else
        {
            out[i] = source.normalized ? element[i] / kColorScale : element[i];
        }
    }
}

// Reads the matrix back from the program in use, so that corners are transformed as its vertex
// shader would do it. Identity stands in when the program has no such uniform.
void readMvp(float mvp[16])
{
    Tracker& t = tracker();
    const GLuint program = static_cast<GLuint>(integerState(GL_CURRENT_PROGRAM));
    auto found = t.mvpLocations.find(program);
    if (found == t.mvpLocations.end())
    {
        found = t.mvpLocations.emplace(program, t.native.GetUniformLocation(program, kCCUniformMVPMatrix_s)).first;
    }
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(mvp, kIdentity, sizeof(kIdentity));
    if (found->second >= 0)
    {
        t.native.GetUniformfv(program, found->second, mvp);
    }
}

// The part of its target a draw can touch: the viewport, narrowed by the scissor box when on.
PixelRect visibleRect(const GLint viewport[4])
{
    Tracker& t = tracker();
    PixelRect rect = {static_cast<float>(viewport[0]), static_cast<float>(viewport[1]),
                      static_cast<float>(viewport[0] + viewport[2]), static_cast<float>(viewport[1] + viewport[3])};
    if (t.native.IsEnabled(GL_SCISSOR_TEST))
    {
        GLint box[4];
        t.native.GetIntegerv(GL_SCISSOR_BOX, box);
        // Keeps the overlap of both boxes: a viewport of 800 by 600 at the origin and a scissor
        // box at (100, 50) of 200 by 100 give left 100, bottom 50, right 300, top 150. Boxes that
        // do not overlap leave right below left or top below bottom.
        rect.left = std::max(rect.left, static_cast<float>(box[0]));
        rect.bottom = std::max(rect.bottom, static_cast<float>(box[1]));
        rect.right = std::min(rect.right, static_cast<float>(box[0] + box[2]));
        rect.top = std::min(rect.top, static_cast<float>(box[1] + box[3]));
    }
    return rect;
}

// The vertices' order as a list of triangles; other primitives fill no area worth counting.
std::vector<GLuint> triangleOrder(GLenum mode, const std::vector<GLuint>& vertices)
{
    std::vector<GLuint> order;
    // Adding to k, rather than subtracting from the unsigned size, keeps lists of fewer than three
    // vertices from wrapping around. Leftover vertices that make no full triangle are dropped.
    for (size_t k = 0; k + 2 < vertices.size();)
    {
        if (mode == GL_TRIANGLES)
        {
            order.insert(order.end(), {vertices[k], vertices[k + 1], vertices[k + 2]});
            k += kCornersPerTriangle;
        }
        else if (mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN)
        {
            // Vertices 0 1 2 3 become 0 1 2 and 1 2 3 as a strip, but 0 1 2 and 0 2 3 as a fan,
            // whose triangles all share the first vertex.
            const GLuint pivot = mode == GL_TRIANGLE_FAN ? vertices[0] : vertices[k];
            order.insert(order.end(), {pivot, vertices[k + 1], vertices[k + 2]});
            ++k;
        }
        else
        {
            break;
        }
    }
    return order;
}

// Gathered once per draw, so the driver is queried per draw and not per vertex.
struct DrawSources
{
    AttributeSource position;
    AttributeSource color;
    AttributeSource texCoord;
    float mvp[16];
    GLint viewport[4];
    PixelRect visible;
};

// Returns the vertex in clip space, before the division by w, and writes its window position in
// pixels for the area calculation.
RecordedVertex transformedVertex(const DrawSources& sources, GLuint vertex, float window[2])
{
    float position[4];
    float color[4];
    float texCoord[4];
    readAttribute(sources.position, vertex, position);
    readAttribute(sources.color, vertex, color);
    readAttribute(sources.texCoord, vertex, texCoord);
    RecordedVertex out;
    for (int row = 0; row < 4; ++row)
    {
        out.clip[row] = 0;
        for (int column = 0; column < 4; ++column)
        {
            // GL stores matrices by column, so the x translation is at mvp[12], that is column 3,
            // row 0.
            out.clip[row] += sources.mvp[column * 4 + row] * position[column];
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        // Clamped before the cast, since a float outside the byte's range cannot be converted
        // reliably. 0.5 becomes 127.
        out.color[i] = static_cast<uint8_t>(std::min(std::max(color[i], 0.0f), 1.0f) * kColorScale);
    }
    out.texCoord[0] = texCoord[0];
    out.texCoord[1] = texCoord[1];
    // Guards the division below only; the recorded clip coordinates keep their w.
    const float w = out.clip[3] != 0 ? out.clip[3] : 1;
    // Maps -1..1 onto the viewport: clip x 0.5 with w 1 in a viewport 800 wide at 0 gives 1.5 / 2
    // * 800 = 600.
    window[0] = sources.viewport[0] + (out.clip[0] / w + 1) / 2 * sources.viewport[2];
    window[1] = sources.viewport[1] + (out.clip[1] / w + 1) / 2 * sources.viewport[3];
    return out;
}

GLenum enumState(GLenum name)
{
    return static_cast<GLenum>(integerState(name));
}

StencilState stencilState()
{
    StencilState stencil;
    stencil.test = tracker().native.IsEnabled(GL_STENCIL_TEST);
    stencil.function = enumState(GL_STENCIL_FUNC);
    stencil.reference = integerState(GL_STENCIL_REF);
    stencil.valueMask = static_cast<GLuint>(integerState(GL_STENCIL_VALUE_MASK));
    stencil.fail = enumState(GL_STENCIL_FAIL);
    stencil.depthFail = enumState(GL_STENCIL_PASS_DEPTH_FAIL);
    stencil.depthPass = enumState(GL_STENCIL_PASS_DEPTH_PASS);
    stencil.writeMask = static_cast<GLuint>(integerState(GL_STENCIL_WRITEMASK));
    return stencil;
}

DrawState drawState(bool textured)
{
    Tracker& t = tracker();
    DrawState state;
    // 0 stands for an untextured draw; the replayer puts its white texture there.
    state.texture = textured ? static_cast<GLuint>(integerState(GL_TEXTURE_BINDING_2D)) : 0;
    state.blend = t.native.IsEnabled(GL_BLEND);
    state.sourceFactor = enumState(GL_BLEND_SRC_RGB);
    state.destinationFactor = enumState(GL_BLEND_DST_RGB);
    GLboolean colorMask[4];
    t.native.GetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    state.writesColor = colorMask[0] || colorMask[1] || colorMask[2] || colorMask[3];
    state.stencil = stencilState();
    return state;
}

// Where a draw lands: the screen, or the texture of an off-screen pass. False for a pass
// into anything but a texture, which no later draw can show.
bool readTarget(DrawTarget& target)
{
    Tracker& t = tracker();
    // 0 stands for the screen, whose framebuffer the replayer chooses for itself.
    target.texture = 0;
    t.native.GetIntegerv(GL_VIEWPORT, target.viewport);
    if (static_cast<GLuint>(integerState(GL_FRAMEBUFFER_BINDING)) == kScreenFramebuffer)
    {
        return true;
    }
    GLint type = GL_NONE;
    t.native.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                 GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_TEXTURE)
    {
        return false;
    }
    GLint name = 0;
    t.native.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                 GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    target.texture = static_cast<GLuint>(name);
    return true;
}

void recordDraw(GLenum mode, const std::vector<GLuint>& vertices)
{
    Tracker& t = tracker();
    DrawTarget target;
    if (!readTarget(target))
    {
        return;
    }
    DrawSources sources;
    sources.position = readAttributeSource(kCCVertexAttrib_Position);
    sources.color = readAttributeSource(kCCVertexAttrib_Color);
    sources.texCoord = readAttributeSource(kCCVertexAttrib_TexCoords);
    readMvp(sources.mvp);
    std::copy(target.viewport, target.viewport + 4, sources.viewport);
    sources.visible = visibleRect(target.viewport);
    // Opens the draw that the triangles added below belong to, so it must come first. Whether the
    // draw is textured is judged by its texture coordinate array being on.
    t.frame->beginDraw(drawState(sources.texCoord.enabled), target);
    const std::vector<GLuint> order = triangleOrder(mode, vertices);
    for (size_t k = 0; k + 2 < order.size(); k += kCornersPerTriangle)
    {
        RecordedVertex corners[3];
        float window[3][2];
        for (int corner = 0; corner < kCornersPerTriangle; ++corner)
        {
            corners[corner] = transformedVertex(sources, order[k + corner], window[corner]);
        }
        t.frame->addTriangle(corners, ScreenArea::clippedTriangleArea(window, sources.visible));
    }
}

void drawArrays(GLenum mode, GLint first, GLsizei count)
{
    Tracker& t = tracker();
    if (t.frame)
    {
        std::vector<GLuint> vertices;
        for (GLsizei i = 0; i < count; ++i)
        {
            vertices.push_back(static_cast<GLuint>(first + i));
        }
        recordDraw(mode, vertices);
    }
    t.native.DrawArrays(mode, first, count);
}

// Widens the indices to GLuint, from the bound element buffer's shadow or, with none bound, from
// client memory. A type other than GL_UNSIGNED_SHORT is read as bytes.
std::vector<GLuint> elementIndices(GLsizei count, GLenum type, const void* indices)
{
    Tracker& t = tracker();
    const GLuint buffer = boundBuffer(GL_ELEMENT_ARRAY_BUFFER);
    const size_t width = type == GL_UNSIGNED_SHORT ? sizeof(GLushort) : sizeof(GLubyte);
    const unsigned char* base = static_cast<const unsigned char*>(indices);
    if (buffer != 0)
    {
        const std::vector<unsigned char>& shadow = t.buffers[buffer];
        const size_t offset = reinterpret_cast<size_t>(indices);
        // Three shorts at offset 6 need 12 bytes. A range past the shadow gives an empty list, so
        // the draw is recorded without triangles.
        if (offset + width * count > shadow.size())
        {
            return {};
        }
        base = shadow.data() + offset;
    }
    std::vector<GLuint> vertices;
    for (GLsizei i = 0; i < count; ++i)
    {
        GLushort index = 0;
        std::memcpy(&index, base + i * width, width);
        // A byte index is taken directly, because where a single copied byte lands within a
        // GLushort depends on the machine's byte order.
        vertices.push_back(width == sizeof(GLubyte) ? base[i] : index);
    }
    return vertices;
}

void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    Tracker& t = tracker();
    if (t.frame)
    {
        recordDraw(mode, elementIndices(count, type, indices));
    }
    t.native.DrawElements(mode, count, type, indices);
}

} // namespace

void FrameRecorder::install()
{
    Tracker& t = tracker();
    t.native = ccGLNativeDispatch();
    CCGLDispatch& table = ccGLDispatch();
    table.BindBuffer = &bindBuffer;
    table.BufferData = &bufferData;
    table.BufferSubData = &bufferSubData;
    table.DeleteBuffers = &deleteBuffers;
    table.DrawArrays = &drawArrays;
    table.DrawElements = &drawElements;
    // These entry points are extensions and may be null. They are wrapped only where the driver
    // has them, so an engine that tests the table still sees what is really there.
    if (t.native.MapBufferOES && t.native.UnmapBufferOES)
    {
        table.MapBufferOES = &mapBuffer;
        table.UnmapBufferOES = &unmapBuffer;
    }
    if (t.native.BindVertexArrayOES)
    {
        table.BindVertexArrayOES = &bindVertexArray;
    }
}

// The frame is borrowed, and must outlive the recording up to end().
void FrameRecorder::begin(RecordedFrame* frame)
{
    tracker().frame = frame;
}

void FrameRecorder::end()
{
    tracker().frame = nullptr;
}

} // namespace roadbench
