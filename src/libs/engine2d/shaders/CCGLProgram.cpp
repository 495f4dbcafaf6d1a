/*
 * Compiles and links a GLES shader program and sends its uniforms, skipping values the program
 * already holds. The order of calls matters: initialise with the sources, bind attributes, link,
 * then updateUniforms() to look up the built-in locations. After that, each draw makes the program
 * current and calls setUniformsForBuiltins(). The setters all go through updateUniformLocation(),
 * which keeps a copy of the last value for each location in a hash table owned by the program.
 */
#include "shaders/CCGLProgram.h"

#include <uthash.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CCDirector.h"
#include "ccMacros.h"
#include "cocoa/CCString.h"
#include "kazmath/GL/matrix.h"
#include "shaders/ccGLStateCache.h"

NS_CC_BEGIN

// The last value sent to one uniform location, with its length, so that a later value
// is compared and copied only within what the entry holds.
struct tHashUniformEntry
{
    GLint location;
    void* value;
    unsigned int bytes;
    UT_hash_handle hh;
};

namespace {

const GLchar kVertexPrecision[] = "precision highp float;\n";
const GLchar kFragmentPrecision[] = "precision mediump float;\n";
// Put in front of both shaders, so their sources can use these names without declaring them. No
// sampler is among them: a shader that reads a texture declares its own.
const GLchar kShaderUniforms[] =
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform vec4 CC_Time;\n"
    "uniform vec4 CC_SinTime;\n"
    "uniform vec4 CC_CosTime;\n"
    "uniform vec4 CC_Random01;\n"
    "//CC INCLUDES END\n\n";

// The order must match the kCCUniform indices, because updateUniforms() stores each location under
// the index of its name.
const char* const kBuiltinUniformNames[kCCUniform_MAX] = {
    kCCUniformPMatrix_s, kCCUniformMVMatrix_s, kCCUniformMVPMatrix_s, kCCUniformTime_s,
    kCCUniformSinTime_s, kCCUniformCosTime_s, kCCUniformRandom01_s, kCCUniformSampler_s,
};

const unsigned int kMatrixBytes = 16 * sizeof(GLfloat);
const unsigned int kVec4Bytes = 4 * sizeof(GLfloat);
// One more than 2147483647, the largest value rand() gives with glibc: a draw of 1073741824
// becomes 0.5.
const double kRandomRange = 2147483648.0;

GLfloat randomUnit()
{
    return static_cast<GLfloat>(std::rand() / kRandomRange);
}

} // namespace

CCGLProgram::CCGLProgram()
    : m_uProgram(0)
    , m_uVertShader(0)
    , m_uFragShader(0)
    , m_pHashForUniforms(nullptr)
    , m_bUsesTime(false)
{
    // Zero can be a real location, unlike -1, so these entries mean nothing until updateUniforms()
    // has filled them.
    std::memset(m_uUniforms, 0, sizeof(m_uUniforms));
}

CCGLProgram::~CCGLProgram()
{
    // link() deletes both shaders and clears their ids, so a program that compiled shaders must be
    // linked before it is destroyed.
    CCAssert(m_uVertShader == 0, "Vertex Shaders should have been already deleted");
    CCAssert(m_uFragShader == 0, "Fragment Shaders should have been already deleted");
    if (m_uProgram)
    {
        ccGLDeleteProgram(m_uProgram);
    }
    clearUniformCache();
}

// A null source is skipped, not treated as an error. Attributes and linking are left to the
// caller, since attribute indices have to be bound in between.
bool CCGLProgram::initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray)
{
    m_uProgram = glCreateProgram();
    CHECK_GL_ERROR_DEBUG();

    m_uVertShader = m_uFragShader = 0;
    if (vShaderByteArray && !compileShader(&m_uVertShader, GL_VERTEX_SHADER, vShaderByteArray))
    {
        CCLog("engine2d: ERROR: Failed to compile vertex shader");
    }
    if (fShaderByteArray && !compileShader(&m_uFragShader, GL_FRAGMENT_SHADER, fShaderByteArray))
    {
        CCLog("engine2d: ERROR: Failed to compile fragment shader");
    }

    if (m_uVertShader)
    {
        glAttachShader(m_uProgram, m_uVertShader);
    }
    CHECK_GL_ERROR_DEBUG();
    if (m_uFragShader)
    {
        glAttachShader(m_uProgram, m_uFragShader);
    }
    // Values remembered from an earlier program say nothing about the new one, whose uniforms
    // start at zero.
    clearUniformCache();
    CHECK_GL_ERROR_DEBUG();
    return true;
}

bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source)
{
    if (!source)
    {
        return false;
    }
    const GLchar* sources[] = {
        type == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision,
        kShaderUniforms,
        source,
    };
    *shader = glCreateShader(type);
    // GL joins the three strings in order, so the default precision comes before the first float
    // declaration. Null lengths mean that each string ends at its terminator.
    glShaderSource(*shader, sizeof(sources) / sizeof(*sources), sources, nullptr);
    glCompileShader(*shader);

    GLint status = 0;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (!status)
    {
        reportCompileFailure(*shader, type);
    }
    return status == GL_TRUE;
}

// Logs the joined source and the compiler's messages, then ends the process: it does not return to
// compileShader().
void CCGLProgram::reportCompileFailure(GLuint shader, GLenum type)
{
    GLsizei length = 0;
    glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    // The extra byte keeps the buffer non-empty and terminated even if GL reports a length of 0.
    std::vector<GLchar> fullSource(static_cast<size_t>(length) + 1, '\0');
    glGetShaderSource(shader, length, nullptr, fullSource.data());
    CCLog("engine2d: ERROR: Failed to compile shader:\n%s", fullSource.data());
    // These read the member ids, which works because compileShader() has already written the new
    // id through its pointer to that member.
    const char* shaderLog = type == GL_VERTEX_SHADER ? vertexShaderLog() : fragmentShaderLog();
    CCLog("engine2d: %s", shaderLog ? shaderLog : "");
    std::abort();
}

void CCGLProgram::addAttribute(const char* attributeName, GLuint index)
{
    // Takes effect only at the next link, so call it before link().
    glBindAttribLocation(m_uProgram, index, attributeName);
}

bool CCGLProgram::link()
{
    CCAssert(m_uProgram != 0, "Cannot link invalid program");
    glLinkProgram(m_uProgram);
    if (m_uVertShader)
    {
        // The shader is still attached, so GL only marks it and frees it once the program goes.
        glDeleteShader(m_uVertShader);
    }
    if (m_uFragShader)
    {
        glDeleteShader(m_uFragShader);
    }
    m_uVertShader = m_uFragShader = 0;
    return true;
}

void CCGLProgram::use()
{
    ccGLUseProgram(m_uProgram);
}

void CCGLProgram::updateUniforms()
{
    for (int uniform = 0; uniform < kCCUniform_MAX; ++uniform)
    {
        // A uniform that the linked program does not use gives -1, which the setters ignore.
        m_uUniforms[uniform] = glGetUniformLocation(m_uProgram, kBuiltinUniformNames[uniform]);
    }
    m_bUsesTime = m_uUniforms[kCCUniformTime] != -1 || m_uUniforms[kCCUniformSinTime] != -1
                  || m_uUniforms[kCCUniformCosTime] != -1;
    // glUniform calls act on the current program, so it must be this one before the sampler is
    // pointed at texture unit 0.
    use();
    setUniformLocationWith1i(m_uUniforms[kCCUniformSampler], 0);
}

// Returns true when the value has to be sent to GL. For example, a first float 0.5 at location 3
// is stored as 4 bytes and gives true; the same value again gives false; a vec4 there then grows
// the entry to 16 bytes and gives true.
bool CCGLProgram::updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes)
{
    if (location < 0)
    {
        return false;
    }
    tHashUniformEntry* element = nullptr;
    HASH_FIND_INT(m_pHashForUniforms, &location, element);
    if (!element)
    {
        element = static_cast<tHashUniformEntry*>(std::malloc(sizeof(*element)));
        element->location = location;
        element->value = std::malloc(bytes);
        element->bytes = bytes;
        std::memcpy(element->value, data, bytes);
        HASH_ADD_INT(m_pHashForUniforms, location, element);
        return true;
    }
    // The lengths are compared first, so memcmp() never reads past the stored copy. Bytes are
    // compared, not numbers: 0.0 and -0.0 count as different.
    if (element->bytes == bytes && std::memcmp(element->value, data, bytes) == 0)
    {
        return false;
    }
    if (element->bytes != bytes)
    {
        element->value = std::realloc(element->value, bytes);
        element->bytes = bytes;
    }
    std::memcpy(element->value, data, bytes);
    return true;
}

// As with the other setters, this program must be current: the value is remembered as sent
// whichever program GL applies it to.
void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1)
{
    if (updateUniformLocation(location, &i1, sizeof(i1)))
    {
        glUniform1i(location, i1);
    }
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1)
{
    if (updateUniformLocation(location, &f1, sizeof(f1)))
    {
        glUniform1f(location, f1);
    }
}

void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4)
{
    GLfloat floats[4] = {f1, f2, f3, f4};
    if (updateUniformLocation(location, floats, sizeof(floats)))
    {
        glUniform4f(location, f1, f2, f3, f4);
    }
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, GLfloat* floats, unsigned int numberOfArrays)
{
    // The whole array is one cache entry: three vectors are compared as 48 bytes, and a change in
    // one sends all three.
    if (updateUniformLocation(location, floats, kVec4Bytes * numberOfArrays))
    {
        glUniform4fv(location, static_cast<GLsizei>(numberOfArrays), floats);
    }
}

void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, GLfloat* matrixArray, unsigned int numberOfMatrices)
{
    if (updateUniformLocation(location, matrixArray, kMatrixBytes * numberOfMatrices))
    {
        // GLES2 accepts only GL_FALSE here, so the matrices must already be in column order.
        glUniformMatrix4fv(location, static_cast<GLsizei>(numberOfMatrices), GL_FALSE, matrixArray);
    }
}

void CCGLProgram::setUniformsForBuiltins()
{
    kmMat4 matrixP;
    kmMat4 matrixMV;
    kmMat4 matrixMVP;
    kmGLGetMatrix(KM_GL_PROJECTION, &matrixP);
    kmGLGetMatrix(KM_GL_MODELVIEW, &matrixMV);
    // Projection times model-view: a vertex goes through the model-view matrix first.
    kmMat4Multiply(&matrixMVP, &matrixP, &matrixMV);

    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformPMatrix], matrixP.mat, 1);
    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformMVMatrix], matrixMV.mat, 1);
    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformMVPMatrix], matrixMVP.mat, 1);

    if (m_bUsesTime)
    {
        setTimeUniforms();
    }
    // Without this test, programs that do not use the uniform would still draw four numbers from
    // rand() each time.
    if (m_uUniforms[kCCUniformRandom01] != -1)
    {
        setRandomUniform();
    }
}

void CCGLProgram::setTimeUniforms()
{
    CCDirector* director = CCDirector::sharedDirector();
    // Time is counted in frames, not read from a clock: 120 frames at an interval of 1/60 give 2
    // seconds, and CC_Time becomes 0.2, 2, 4, 8.
    float time = static_cast<float>(director->getTotalFrames() * director->getAnimationInterval());

    setUniformLocationWith4f(m_uUniforms[kCCUniformTime], static_cast<float>(time / 10.0), time, time * 2,
                             time * 4);
    setUniformLocationWith4f(m_uUniforms[kCCUniformSinTime], static_cast<float>(time / 8.0),
                             static_cast<float>(time / 4.0), static_cast<float>(time / 2.0), sinf(time));
    setUniformLocationWith4f(m_uUniforms[kCCUniformCosTime], static_cast<float>(time / 8.0),
                             static_cast<float>(time / 4.0), static_cast<float>(time / 2.0), cosf(time));
}

void CCGLProgram::setRandomUniform()
{
    // Separate statements fix the order of the draws; calls placed in one argument list could run
    // in any order.
    GLfloat x = randomUnit();
    GLfloat y = randomUnit();
    GLfloat z = randomUnit();
    GLfloat w = randomUnit();
    setUniformLocationWith4f(m_uUniforms[kCCUniformRandom01], x, y, z, w);
}

const char* CCGLProgram::vertexShaderLog()
{
    return logForOpenGLObject(m_uVertShader, &glGetShaderiv, &glGetShaderInfoLog);
}

const char* CCGLProgram::fragmentShaderLog()
{
    return logForOpenGLObject(m_uFragShader, &glGetShaderiv, &glGetShaderInfoLog);
}

// Null when there is no log. Otherwise the text belongs to an autoreleased string, so copy it to
// keep it past the pool's next drain.
const char* CCGLProgram::logForOpenGLObject(GLuint object, GLInfoFunction infoFunc, GLLogFunction logFunc)
{
    GLint logLength = 0;
    infoFunc(object, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength < 1)
    {
        return nullptr;
    }
    std::vector<GLchar> logBytes(static_cast<size_t>(logLength) + 1, '\0');
    GLsizei charsWritten = 0;
    logFunc(object, logLength, &charsWritten, logBytes.data());
    CCString* text = CCString::create(std::string(logBytes.data()));
    return text->getCString();
}

void CCGLProgram::clearUniformCache()
{
    tHashUniformEntry* current = nullptr;
    tHashUniformEntry* tmp = nullptr;
    // HASH_ITER fetches the next entry beforehand, so the current one can be freed. Removing the
    // last entry sets the head to null, and the table can be filled again.
    HASH_ITER(hh, m_pHashForUniforms, current, tmp)
    {
        HASH_DEL(m_pHashForUniforms, current);
        std::free(current->value);
        std::free(current);
    }
}

NS_CC_END
