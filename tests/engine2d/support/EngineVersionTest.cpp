/*
 * Pins the exact version text that engine2dVersion returns to its callers.
 */
#include <gtest/gtest.h>

#include "engine2d.h"

TEST(EngineVersionTest, VersionText)
{
    EXPECT_STREQ("2.2.0", engine2d::engine2dVersion());
}
