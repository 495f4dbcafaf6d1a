#ifndef BENCH_ROAD_FRAMEREPLAYER_H
#define BENCH_ROAD_FRAMEREPLAYER_H

#include <map>
#include <utility>

#include "RecordedFrame.h"

namespace roadbench {

// The floor of a recorded frame: its triangles, textures and blending drawn by a plain GL
// loop straight into the driver, one draw call per recorded draw, timed as the game's frame
// is (from the clear to the end of the driver's work). An off-screen pass draws into a
// texture of the bench's own of the same size, and the frame's later draws of the pass's
// texture show that one, so the driver waits for the pass as it does in the game's frame.
// The engine's GL state is put back afterwards, since the engine keeps its own copy of it.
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
        GLint framebuffer;
        GLint viewport[4];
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
    struct ScratchTarget
    {
        GLuint framebuffer;
        GLuint texture;
    };
    // The game's pass textures drawn so far in the frame, by the bench's own that stand for them.
    typedef std::map<GLuint, GLuint> PassTextures;

    void drawFrame(const RecordedFrame& frame, GLuint screenFramebuffer);
    void bindTarget(const DrawTarget& target, GLuint screenFramebuffer, PassTextures& passTextures);
    const ScratchTarget& scratchTarget(GLsizei width, GLsizei height);
    GLuint shownTexture(GLuint texture, const PassTextures& passTextures) const;

    GLuint m_program = 0;
    GLuint m_vertexArray = 0;
    GLuint m_buffer = 0;
    GLuint m_whiteTexture = 0;
    std::map<std::pair<GLsizei, GLsizei>, ScratchTarget> m_scratchTargets;
};

} // namespace roadbench

#endif
