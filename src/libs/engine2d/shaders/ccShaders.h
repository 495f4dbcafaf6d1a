#ifndef ENGINE2D_SHADERS_CCSHADERS_H
#define ENGINE2D_SHADERS_CCSHADERS_H

#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

// The engine's built-in GLSL sources. Each is compiled with the program header in
// front of it (CCGLProgram); the shader cache pairs them into the built-in programs.
extern const GLchar* ccPositionTextureColor_vert;
extern const GLchar* ccPositionTextureColor_frag;
extern const GLchar* ccPositionTextureColorAlphaTest_frag;
extern const GLchar* ccPositionColor_vert;
extern const GLchar* ccPositionColor_frag;
extern const GLchar* ccPositionTexture_vert;
extern const GLchar* ccPositionTexture_frag;
extern const GLchar* ccPositionTexture_uColor_vert;
extern const GLchar* ccPositionTexture_uColor_frag;
extern const GLchar* ccPositionTextureA8Color_vert;
extern const GLchar* ccPositionTextureA8Color_frag;
extern const GLchar* ccPosition_uColor_vert;
extern const GLchar* ccPosition_uColor_frag;
extern const GLchar* ccPositionColorLengthTexture_vert;
extern const GLchar* ccPositionColorLengthTexture_frag;
// Not built by the shader cache: the switch control pairs it with ccPositionTextureColor_vert.
extern const GLchar* ccExSwitchMask_frag;

NS_CC_END

#endif
