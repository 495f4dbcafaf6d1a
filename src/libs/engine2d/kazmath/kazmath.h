#ifndef ENGINE2D_KAZMATH_KAZMATH_H
#define ENGINE2D_KAZMATH_KAZMATH_H

// The matrix and vector kit in one include.
#include "kazmath/utility.h"
#include "kazmath/vec3.h"
#include "kazmath/mat4.h"

#endif
