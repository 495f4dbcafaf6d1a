/*
 * Shadows part of the GL state in static variables so that a repeated request for the same
 * program, texture, blend function, attribute set or vertex array costs no GL call. Each setter
 * compares the request with its shadow, and on a difference records it and calls the GL. This
 * holds only while such changes go through these functions; after the context is replaced or
 * changed elsewhere, the shadows must be reset with ccGLInvalidateStateCache.
 */
#include "shaders/ccGLStateCache.h"

#include "ccMacros.h"
#include "kazmath/GL/matrix.h"

NS_CC_BEGIN

namespace {

// Unknown state: the first request of every kind reaches the GL.
const GLuint kUnknownState = 0xFFFFFFFF;

GLuint s_uCurrentProjectionMatrix = kUnknownState;
// Zero could not stand for unknown here: it is a real request, meaning no program or no texture,
// and the first such request would be skipped.
GLuint s_uCurrentShaderProgram = kUnknownState;
GLuint s_uCurrentBoundTexture[kCCMaxActiveTexture] = {
    kUnknownState, kUnknownState, kUnknownState, kUnknownState,
    kUnknownState, kUnknownState, kUnknownState, kUnknownState,
    kUnknownState, kUnknownState, kUnknownState, kUnknownState,
    kUnknownState, kUnknownState, kUnknownState, kUnknownState,
};
GLenum s_eBlendingSource = kUnknownState;
GLenum s_eBlendingDest = kUnknownState;
bool s_bVertexAttribPosition = false;
bool s_bVertexAttribColor = false;
bool s_bVertexAttribTexCoords = false;
ccGLServerState s_eGLServerState = CC_GL_ALL;
GLuint s_uVAO = 0;

// These must equal the kCCVertexAttrib_ locations that programs are linked with, or the wrong
// arrays are switched.
const GLuint kVertexAttribPositionIndex = 0;
const GLuint kVertexAttribColorIndex = 1;
const GLuint kVertexAttribTexCoordsIndex = 2;

void SetBlending(GLenum sfactor, GLenum dfactor)
{
    // Source times one plus destination times zero is just the source, so blending is turned off
    // instead. The next different pair turns it on again.
    if (sfactor == GL_ONE && dfactor == GL_ZERO)
    {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(sfactor, dfactor);
}

void switchVertexAttribArray(bool wanted, bool& cached, GLuint index)
{
    if (wanted == cached)
    {
        return;
    }
    if (wanted)
    {
        glEnableVertexAttribArray(index);
    }
    else
    {
        glDisableVertexAttribArray(index);
    }
    cached = wanted;
}

} // namespace

void ccGLInvalidateStateCache(void)
{
    kmGLFreeAll();
    s_uCurrentProjectionMatrix = kUnknownState;
    s_uCurrentShaderProgram = kUnknownState;
    for (GLuint& texture : s_uCurrentBoundTexture)
    {
        texture = kUnknownState;
    }
    s_eBlendingSource = kUnknownState;
    s_eBlendingDest = kUnknownState;
    // Unlike the ids above, the attribute flags and the vertex array have no unknown value. They
    // go back to what a new context starts with: arrays disabled and vertex array 0 bound.
    s_bVertexAttribPosition = false;
    s_bVertexAttribColor = false;
    s_bVertexAttribTexCoords = false;
    s_eGLServerState = CC_GL_ALL;
    s_uVAO = 0;
}

void ccGLUseProgram(GLuint program)
{
    if (program == s_uCurrentShaderProgram)
    {
        return;
    }
    s_uCurrentShaderProgram = program;
    glUseProgram(program);
}

void ccGLDeleteProgram(GLuint program)
{
    if (program == s_uCurrentShaderProgram)
    {
        // The GL may give a deleted name to a new program. Were it still recorded as current,
        // ccGLUseProgram would skip the call for the new one.
        s_uCurrentShaderProgram = kUnknownState;
    }
    glDeleteProgram(program);
}

void ccGLBlendFunc(GLenum sfactor, GLenum dfactor)
{
    if (sfactor == s_eBlendingSource && dfactor == s_eBlendingDest)
    {
        return;
    }
    s_eBlendingSource = sfactor;
    s_eBlendingDest = dfactor;
    SetBlending(sfactor, dfactor);
}

void ccSetProjectionMatrixDirty(void)
{
    s_uCurrentProjectionMatrix = kUnknownState;
}

void ccGLEnableVertexAttribs(unsigned int flags)
{
    // Enabled arrays belong to the bound vertex array object, and the cached flags describe object
    // 0, so that one is bound first. For example, going from all three flags (7) to position and
    // texture coordinates (5) makes one call, disabling index 1.
    ccGLBindVAO(0);
    switchVertexAttribArray((flags & kCCVertexAttribFlag_Position) != 0, s_bVertexAttribPosition,
                            kVertexAttribPositionIndex);
    switchVertexAttribArray((flags & kCCVertexAttribFlag_Color) != 0, s_bVertexAttribColor,
                            kVertexAttribColorIndex);
    switchVertexAttribArray((flags & kCCVertexAttribFlag_TexCoords) != 0, s_bVertexAttribTexCoords,
                            kVertexAttribTexCoordsIndex);
}

void ccGLBindTexture2D(GLuint textureId)
{
    ccGLBindTexture2DN(0, textureId);
}

void ccGLBindTexture2DN(GLuint textureUnit, GLuint textureId)
{
    CCAssert(textureUnit < kCCMaxActiveTexture, "textureUnit is too big");
    if (s_uCurrentBoundTexture[textureUnit] == textureId)
    {
        return;
    }
    s_uCurrentBoundTexture[textureUnit] = textureId;
    // Binding acts on the active unit, so the unit is selected first. It stays selected
    // afterwards.
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, textureId);
}

void ccGLDeleteTexture(GLuint textureId)
{
    ccGLDeleteTextureN(0, textureId);
}

void ccGLDeleteTextureN(GLuint textureUnit, GLuint textureId)
{
    // The same bound as binding: a larger unit would index past the cached units.
    CCAssert(textureUnit < kCCMaxActiveTexture, "textureUnit is too big");
    if (s_uCurrentBoundTexture[textureUnit] == textureId)
    {
        // As with programs, a new texture may receive the same id and must not be taken for one
        // already bound.
        s_uCurrentBoundTexture[textureUnit] = kUnknownState;
    }
    glDeleteTextures(1, &textureId);
}

void ccGLBindVAO(GLuint vaoId)
{
    if (s_uVAO == vaoId)
    {
        return;
    }
    s_uVAO = vaoId;
    glBindVertexArrayOES(vaoId);
}

void ccGLEnable(ccGLServerState flags)
{
    CC_UNUSED_PARAM(flags);
}

NS_CC_END
