/*
 * Holds the GLSL texts from which the engine's programs are compiled. The vertex sources transform
 * a_position by CC_MVPMatrix, which they use without declaring, so they compile only behind the
 * program header. A vertex and a fragment source fit together when their varyings agree in name
 * and type, and attribute names must match those bound before linking. Renaming either therefore
 * means changing the partner source or the binding table as well.
 */
#include "shaders/ccShaders.h"

NS_CC_BEGIN

// Every source starts with an empty line and ends each line with a line break. The
// texts two programs share are arrays, so their pointers are set before any code runs.

const GLchar kPositionTextureColorVert[] = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif

void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
const GLchar* ccPositionTextureColor_vert = kPositionTextureColorVert;

// Text and A8 drawing need the same vertex work as coloured textures; only the fragment stage
// differs.
const GLchar* ccPositionTextureA8Color_vert = kPositionTextureColorVert;

const GLchar* ccPositionTextureColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;

void main()
{
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// The test reads the texture's own alpha before the vertex colour is applied, so a faded tint does
// not change which fragments survive. With CC_alpha_value at 0.5, a texel alpha of 0.5 is dropped
// and 0.51 is kept. Dropped fragments write neither colour nor depth nor stencil.
const GLchar* ccPositionTextureColorAlphaTest_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float CC_alpha_value;

void main()
{
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);

    // mimic: glAlphaFunc(GL_GREATER)
    // a fragment passes when its alpha is above CC_alpha_value, otherwise it is dropped

    if ( texColor.a <= CC_alpha_value )
        discard;

    gl_FragColor = texColor * v_fragmentColor;
}
)";

const GLchar* ccPositionColor_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif

void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// Needs nothing but v_fragmentColor, so it serves both the per-vertex colour program and the
// single-colour one.
const GLchar kPositionColorFrag[] = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;

void main()
{
    gl_FragColor = v_fragmentColor;
}
)";
const GLchar* ccPositionColor_frag = kPositionColorFrag;

const GLchar kPositionTextureVert[] = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;

#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif

void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";
const GLchar* ccPositionTexture_vert = kPositionTextureVert;

const GLchar* ccPositionTexture_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;

void main()
{
    gl_FragColor =  texture2D(CC_Texture0, v_texCoord);
}
)";

const GLchar* ccPositionTexture_uColor_vert = kPositionTextureVert;

// A uniform holds zero after linking, so u_color must be set before drawing or the output is
// transparent black.
const GLchar* ccPositionTexture_uColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

uniform vec4 u_color;

varying vec2 v_texCoord;

uniform sampler2D CC_Texture0;

void main()
{
    gl_FragColor =  texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

// The colour comes from the interpolated vertex colour, and the texture supplies coverage alone. A
// vertex alpha of 0.5 over a texel alpha of 0.5 gives 0.25, while the RGB part is not scaled by
// either.
const GLchar* ccPositionTextureA8Color_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;

void main()
{
    gl_FragColor = vec4( v_fragmentColor.rgb,                                     // RGB from uniform
                        v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a // A from texture & uniform
                        );
}
)";

// The colour is a uniform but is passed on as v_fragmentColor, so the shared colour fragment
// source can be used. u_pointSize matters only when points are drawn.
const GLchar* ccPosition_uColor_vert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif

void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const GLchar* ccPosition_uColor_frag = kPositionColorFrag;

// Multiplies RGB by alpha before interpolation: (1.0, 0.5, 0.0, 0.5) becomes (0.5, 0.25, 0.0,
// 0.5). The output is thus premultiplied, and the blend function has to suit that.
const GLchar* ccPositionColorLengthTexture_vert = R"(
#ifdef GL_ES
attribute mediump vec4 a_position;
attribute mediump vec2 a_texcoord;
attribute mediump vec4 a_color;

varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;

#else
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;

varying vec4 v_color;
varying vec2 v_texcoord;
#endif

void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;

    gl_Position = CC_MVPMatrix * a_position;
}
)";

// Treats the texture coordinate as an offset from a centre and keeps what lies within length 1,
// which cuts a disc out of a quad. A length of 0.6 gives step(0.0, 0.4) = 1 and keeps the colour;
// 1.2 gives step(0.0, -0.2) = 0 and yields transparent black. Length 1 itself is still inside.
const GLchar* ccPositionColorLengthTexture_frag = R"(
#ifdef GL_ES
// #extension GL_OES_standard_derivatives : enable

varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
#endif

void main()
{
// #if defined GL_OES_standard_derivatives
// gl_FragColor = v_color*smoothstep(0.0, length(fwidth(v_texcoord)), 1.0 - length(v_texcoord));
// #else
    gl_FragColor = v_color*step(0.0, 1.0 - length(v_texcoord));
// #endif
}
)";

// Both textures are sampled at the same coordinate, so the mask must share the image's layout.
// Only alpha is masked: a mask alpha of 0.5 over a texel alpha of 0.8 gives 0.4 before the vertex
// colour is applied. The samplers are not named CC_Texture0, so their texture units have to be set
// by the user of the program.
const GLchar* ccExSwitchMask_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4        v_fragmentColor;
varying vec2        v_texCoord;
uniform sampler2D   u_texture;
uniform sampler2D   u_mask;

void main()
{
    vec4 texColor   = texture2D(u_texture, v_texCoord);
    vec4 maskColor  = texture2D(u_mask, v_texCoord);
    vec4 finalColor = vec4(texColor.r, texColor.g, texColor.b, maskColor.a * texColor.a);
    gl_FragColor    = v_fragmentColor * finalColor;
}
)";

NS_CC_END
