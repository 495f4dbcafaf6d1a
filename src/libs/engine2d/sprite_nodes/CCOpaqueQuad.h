#ifndef ENGINE2D_SPRITE_NODES_CCOPAQUEQUAD_H
#define ENGINE2D_SPRITE_NODES_CCOPAQUEQUAD_H

#include "ccTypes.h"

NS_CC_BEGIN

class CCGLProgram;
class CCTexture2D;

// True when a textured quad drawn this way leaves every pixel it covers exactly its own
// colour, whatever lay there before: an opaque texture, full alpha at every corner, a blend
// that gives the source itself at full alpha, and the stock sprite shader, which is known to
// take its alpha from the texture and the colour alone.
bool ccQuadDrawsOpaque(const CCTexture2D* texture, const ccV3F_C4B_T2F_Quad& quad, const ccBlendFunc& blend,
                       CCGLProgram* program);

NS_CC_END

#endif
