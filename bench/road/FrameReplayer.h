#ifndef BENCH_ROAD_FRAMEREPLAYER_H
#define BENCH_ROAD_FRAMEREPLAYER_H

#include "RecordedFrame.h"

namespace roadbench {

// The floor of a recorded frame: its triangles, textures and blending drawn by a plain GL
// loop straight into the driver, one draw call per recorded draw, timed as the game's frame
// is (from the clear to the end of the driver's work). The engine's GL state is put back
// afterwards, since the engine keeps its own copy of it.
class FrameReplayer
{
public:
    // Needs the current GL context.
    FrameReplayer();
    ~FrameReplayer();
    FrameReplayer(const FrameReplayer&) = delete;
    FrameReplayer& operator=(const FrameReplayer&) = delete;

    double replayMs(const RecordedFrame& frame);

private:
    struct SavedState
    {
        GLint program;
        GLint vertexArray;
        GLint arrayBuffer;
        GLint activeTexture;
        GLint texture;
        GLboolean blend;
        GLint blendFactors[4];
        GLboolean colorWrites[4];
        StencilState stencil;
    };

    SavedState saveState() const;
    void restoreState(const SavedState& saved) const;
    void drawFrame(const RecordedFrame& frame) const;

    GLuint m_program = 0;
    GLuint m_vertexArray = 0;
    GLuint m_buffer = 0;
    GLuint m_whiteTexture = 0;
};

} // namespace roadbench

#endif
