/*
 * Gathers a frame's triangles in one shared vertex list, where each draw owns the run of vertices
 * added while it was the last one begun.
 */
#include "RecordedFrame.h"

namespace roadbench {

void RecordedFrame::beginDraw(const DrawState& state, const DrawTarget& target)
{
    const GLint first = static_cast<GLint>(m_vertices.size());
    m_draws.push_back({state, target, first, 0, 0});
}

void RecordedFrame::addTriangle(const RecordedVertex (&corners)[3], double filledPixels)
{
    m_vertices.insert(m_vertices.end(), corners, corners + 3);
    // Needs an earlier beginDraw: back() on an empty list is undefined.
    m_draws.back().count += 3;
    m_draws.back().filledPixels += filledPixels;
    m_filledPixels += filledPixels;
}

} // namespace roadbench
