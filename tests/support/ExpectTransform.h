#ifndef TESTS_SUPPORT_EXPECTTRANSFORM_H
#define TESTS_SUPPORT_EXPECTTRANSFORM_H

#include <gtest/gtest.h>

#include "cocoa/CCAffineTransform.h"

namespace testkit {

// Expects every component of the transform within the tolerance of the expected one.
inline void expectTransformNear(const engine2d::CCAffineTransform& expected,
                                const engine2d::CCAffineTransform& actual, float tolerance)
{
    EXPECT_NEAR(expected.a, actual.a, tolerance);
    EXPECT_NEAR(expected.b, actual.b, tolerance);
    EXPECT_NEAR(expected.c, actual.c, tolerance);
    EXPECT_NEAR(expected.d, actual.d, tolerance);
    EXPECT_NEAR(expected.tx, actual.tx, tolerance);
    EXPECT_NEAR(expected.ty, actual.ty, tolerance);
}

} // namespace testkit

#endif
