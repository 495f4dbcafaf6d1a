/*
 * Builds GLSL programs from a table that pairs vertex and fragment sources with attribute
 * locations, and keeps them in a dictionary under their keys. A request returns the stored program
 * or, failing that, finds the key in the table, compiles that row, stores it and returns it. Rows
 * are addressed by the shader type enum, so enum and table must stay in the same order. One shared
 * instance holds it all; after a purge the next request starts again with an empty dictionary.
 */
#include "shaders/CCShaderCache.h"

#include <cstring>

#include "ccMacros.h"
#include "cocoa/CCDictionary.h"
#include "shaders/CCGLProgram.h"
#include "shaders/ccShaders.h"

NS_CC_BEGIN

namespace {

// Row numbers of kBuiltinPrograms. A new type goes before kCCShaderType_MAX, which sizes the table
// and bounds the loops, and its row goes at the same position.
enum
{
    kCCShaderType_PositionTextureColor,
    kCCShaderType_PositionTextureColorAlphaTest,
    kCCShaderType_PositionColor,
    kCCShaderType_PositionTexture,
    kCCShaderType_PositionTexture_uColor,
    kCCShaderType_PositionTextureA8Color,
    kCCShaderType_Position_uColor,
    kCCShaderType_PositionLengthTexureColor,

    kCCShaderType_MAX,
};

struct AttributeBinding
{
    const char* name;
    GLuint location;
};

const int kMaxBindings = 3;

// One built-in program: its key, its two sources and its attribute bindings in the
// order they are made.
struct BuiltinProgram
{
    const char* key;
    // The address of the source pointer, not the text: it is read when the program is built, so
    // the table needs no value from the other source file while globals are set up.
    const GLchar* const* vertexSource;
    const GLchar* const* fragmentSource;
    AttributeBinding bindings[kMaxBindings];
};

const AttributeBinding kPosition = {kCCAttributeNamePosition, kCCVertexAttrib_Position};
const AttributeBinding kColor = {kCCAttributeNameColor, kCCVertexAttrib_Color};
const AttributeBinding kTexCoord = {kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords};
// The draw node's vertex source spells its texture coordinates in lower case.
const AttributeBinding kLowerCaseTexCoord = {"a_texcoord", kCCVertexAttrib_TexCoords};
// Filler for programs with fewer than kMaxBindings attributes; loadDefaultShader skips a null
// name.
const AttributeBinding kNone = {nullptr, 0};

const BuiltinProgram kBuiltinPrograms[kCCShaderType_MAX] = {
    {kCCShader_PositionTextureColor, &ccPositionTextureColor_vert, &ccPositionTextureColor_frag,
     {kPosition, kColor, kTexCoord}},
    {kCCShader_PositionTextureColorAlphaTest, &ccPositionTextureColor_vert, &ccPositionTextureColorAlphaTest_frag,
     {kPosition, kColor, kTexCoord}},
    {kCCShader_PositionColor, &ccPositionColor_vert, &ccPositionColor_frag, {kPosition, kColor, kNone}},
    {kCCShader_PositionTexture, &ccPositionTexture_vert, &ccPositionTexture_frag, {kPosition, kTexCoord, kNone}},
    {kCCShader_PositionTexture_uColor, &ccPositionTexture_uColor_vert, &ccPositionTexture_uColor_frag,
     {kPosition, kTexCoord, kNone}},
    {kCCShader_PositionTextureA8Color, &ccPositionTextureA8Color_vert, &ccPositionTextureA8Color_frag,
     {kPosition, kColor, kTexCoord}},
    {kCCShader_Position_uColor, &ccPosition_uColor_vert, &ccPosition_uColor_frag, {kPosition, kNone, kNone}},
    {kCCShader_PositionLengthTexureColor, &ccPositionColorLengthTexture_vert, &ccPositionColorLengthTexture_frag,
     {kPosition, kLowerCaseTexCoord, kColor}},
};

CCShaderCache* _sharedShaderCache = nullptr;

} // namespace

CCShaderCache::CCShaderCache()
    : m_pPrograms(nullptr)
{
}

CCShaderCache::~CCShaderCache()
{
    CC_SAFE_RELEASE(m_pPrograms);
}

CCShaderCache* CCShaderCache::sharedShaderCache()
{
    if (!_sharedShaderCache)
    {
        _sharedShaderCache = new CCShaderCache();
        if (!_sharedShaderCache->init())
        {
            CC_SAFE_DELETE(_sharedShaderCache);
        }
    }
    return _sharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache()
{
    CC_SAFE_RELEASE_NULL(_sharedShaderCache);
}

// Programs are compiled when first asked for: a start compiles only those its first frame
// draws with, and the driver's compiler costs a few milliseconds a program.
bool CCShaderCache::init()
{
    m_pPrograms = new CCDictionary();
    return true;
}

void CCShaderCache::loadDefaultShaders()
{
    for (int type = 0; type < kCCShaderType_MAX; ++type)
    {
        addDefaultShader(type);
    }
}

CCGLProgram* CCShaderCache::addDefaultShader(int type)
{
    CCGLProgram* program = new CCGLProgram();
    loadDefaultShader(program, type);
    // The dictionary's reference keeps the program alive once the creation reference is dropped,
    // so the returned pointer is borrowed from the cache.
    m_pPrograms->setObject(program, kBuiltinPrograms[type].key);
    program->release();
    return program;
}

void CCShaderCache::loadDefaultShader(CCGLProgram* program, int type)
{
    if (type < 0 || type >= kCCShaderType_MAX)
    {
        CCLog("engine2d: %s:%d, error shader type", __FUNCTION__, __LINE__);
        return;
    }
    const BuiltinProgram& builtin = kBuiltinPrograms[type];
    program->initWithVertexShaderByteArray(*builtin.vertexSource, *builtin.fragmentSource);
    // Attribute locations take effect only at link time, so they are bound after compiling and
    // before link(). Uniform locations exist only after linking, so updateUniforms() comes last.
    for (const AttributeBinding& binding : builtin.bindings)
    {
        if (binding.name)
        {
            program->addAttribute(binding.name, binding.location);
        }
    }
    program->link();
    program->updateUniforms();
    CHECK_GL_ERROR_DEBUG();
}

CCGLProgram* CCShaderCache::programForKey(const char* key)
{
    if (!key)
    {
        return nullptr;
    }
    CCGLProgram* program = static_cast<CCGLProgram*>(m_pPrograms->objectForKey(key));
    if (program)
    {
        return program;
    }
    // Not built yet. Keys are compared as text, so a caller's own copy of the string, for example
    // one from a script, finds the same row as the macro.
    for (int type = 0; type < kCCShaderType_MAX; ++type)
    {
        if (std::strcmp(key, kBuiltinPrograms[type].key) == 0)
        {
            return addDefaultShader(type);
        }
    }
    return nullptr;
}

NS_CC_END
