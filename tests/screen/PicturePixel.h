#ifndef TESTS_SCREEN_PICTUREPIXEL_H
#define TESTS_SCREEN_PICTUREPIXEL_H

#include <string>

#include "HeadlessGL.h"

namespace screentest {

// The colour of a sample resource picture ("res/Gy124.png") at a point given as shares of its
// width and height from the top left; what a check of a shaded picture on screen compares with.
testkit::RGBA pictureColourAt(const std::string& resourceFile, double acrossShare, double downShare);
// The same picture's opacity there, 0 (clear) to 255; a picture without alpha is opaque.
int pictureAlphaAt(const std::string& resourceFile, double acrossShare, double downShare);

} // namespace screentest

#endif
