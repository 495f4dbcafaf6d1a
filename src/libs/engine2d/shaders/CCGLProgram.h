#ifndef ENGINE2D_SHADERS_CCGLPROGRAM_H
#define ENGINE2D_SHADERS_CCGLPROGRAM_H

#include "cocoa/CCObject.h"
#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

// Fixed attribute locations shared by every program and every drawing node.
enum
{
    kCCVertexAttrib_Position,
    kCCVertexAttrib_Color,
    kCCVertexAttrib_TexCoords,

    kCCVertexAttrib_MAX,
};

// The built-in uniforms, in the order their locations are looked up.
enum
{
    kCCUniformPMatrix,
    kCCUniformMVMatrix,
    kCCUniformMVPMatrix,
    kCCUniformTime,
    kCCUniformSinTime,
    kCCUniformCosTime,
    kCCUniformRandom01,
    kCCUniformSampler,

    kCCUniform_MAX,
};

#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
#define kCCShader_PositionTextureColorAlphaTest "ShaderPositionTextureColorAlphaTest"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_PositionTexture "ShaderPositionTexture"
#define kCCShader_PositionTexture_uColor "ShaderPositionTexture_uColor"
#define kCCShader_PositionTextureA8Color "ShaderPositionTextureA8Color"
#define kCCShader_Position_uColor "ShaderPosition_uColor"
#define kCCShader_PositionLengthTexureColor "ShaderPositionLengthTextureColor"

#define kCCUniformPMatrix_s "CC_PMatrix"
#define kCCUniformMVMatrix_s "CC_MVMatrix"
#define kCCUniformMVPMatrix_s "CC_MVPMatrix"
#define kCCUniformTime_s "CC_Time"
#define kCCUniformSinTime_s "CC_SinTime"
#define kCCUniformCosTime_s "CC_CosTime"
#define kCCUniformRandom01_s "CC_Random01"
#define kCCUniformSampler_s "CC_Texture0"
#define kCCUniformAlphaTestValue "CC_alpha_value"

#define kCCAttributeNameColor "a_color"
#define kCCAttributeNamePosition "a_position"
#define kCCAttributeNameTexCoord "a_texCoord"

struct tHashUniformEntry;

// One GLSL program: compiled with the engine's header in front of each source, linked
// with fixed attribute locations, and with a per-location cache of the uniform values
// last sent so that an unchanged uniform costs no GL call.
class CCGLProgram : public CCObject
{
public:
    CCGLProgram();
    virtual ~CCGLProgram();

    bool initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    void addAttribute(const char* attributeName, GLuint index);
    bool link();
    void use();
    void updateUniforms();

    // True when the value differs from the one last sent to the location (or none was).
    bool updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes);

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith4fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, GLfloat* matrixArray, unsigned int numberOfMatrices);

    // The projection, model-view and their product, then time and random values where
    // the program uses them.
    void setUniformsForBuiltins();

    const char* vertexShaderLog();
    const char* fragmentShaderLog();

    GLuint getProgram() const { return m_uProgram; }
    // The location of a built-in uniform (kCCUniform...), -1 where the program lacks it.
    GLint getUniformLocationForBuiltin(int uniform) const { return m_uUniforms[uniform]; }

private:
    typedef void (*GLInfoFunction)(GLuint program, GLenum pname, GLint* params);
    typedef void (*GLLogFunction)(GLuint program, GLsizei bufsize, GLsizei* length, GLchar* infolog);

    bool compileShader(GLuint* shader, GLenum type, const GLchar* source);
    const char* logForOpenGLObject(GLuint object, GLInfoFunction infoFunc, GLLogFunction logFunc);
    [[noreturn]] void reportCompileFailure(GLuint shader, GLenum type);
    void setTimeUniforms();
    void setRandomUniform();
    void clearUniformCache();

    GLuint m_uProgram;
    GLuint m_uVertShader;
    GLuint m_uFragShader;
    GLint m_uUniforms[kCCUniform_MAX];
    tHashUniformEntry* m_pHashForUniforms;
    bool m_bUsesTime;
};

NS_CC_END

#endif
