#ifndef TESTS_SUPPORT_DIRECTORWINDOW_H
#define TESTS_SUPPORT_DIRECTORWINDOW_H

namespace testkit {

// Shows the director on a window of the size in points, in a 2D projection, at the given
// content scale (one pixel a point unless given), so drawing lands on known pixels.
void showDirectorOn(int width, int height, float contentScale = 1.0f);

} // namespace testkit

#endif
