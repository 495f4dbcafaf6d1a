/*
 * Decides whether a quad can be drawn without blending, by testing the texture, corner alphas,
 * blend factors and shader together.
 */
#include "sprite_nodes/CCOpaqueQuad.h"

#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

const GLubyte kFullOpacity = 255;

bool quadFullyOpaque(const ccV3F_C4B_T2F_Quad& quad)
{
    return quad.bl.colors.a == kFullOpacity && quad.br.colors.a == kFullOpacity && quad.tl.colors.a == kFullOpacity
           && quad.tr.colors.a == kFullOpacity;
}

// Blend functions that give the source colour itself when the source alpha is 1.
bool blendKeepsOpaqueSource(const ccBlendFunc& blend)
{
    // With source alpha 1 the destination factor is 1 - 1 = 0 and either source factor is 1, so
    // the result is source * 1 + destination * 0.
    return blend.dst == GL_ONE_MINUS_SRC_ALPHA && (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA);
}

} // namespace

bool ccQuadDrawsOpaque(const CCTexture2D* texture, const ccV3F_C4B_T2F_Quad& quad, const ccBlendFunc& blend,
                       CCGLProgram* program)
{
    return texture && texture->isOpaque() && quadFullyOpaque(quad) && blendKeepsOpaqueSource(blend)
           && program == CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
}

NS_CC_END
