// A death test forks; the child of a process with other threads (Mesa's shader-cache queue,
// a worker left by an earlier case) can hang at exit joining threads it does not have. The
// "threadsafe" style runs the statement in a fresh start of the binary instead.

#include <gtest/gtest.h>

namespace {

class DeathTestsInAFreshProcess : public ::testing::Environment
{
public:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

const ::testing::Environment* const s_deathTests =
    ::testing::AddGlobalTestEnvironment(new DeathTestsInAFreshProcess);

} // namespace
