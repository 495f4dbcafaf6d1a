/*
 * Turns failed engine assertions into C++ exceptions through one shared handler; destruction sets
 * it to null, so an inner catcher's end also switches off an outer one.
 */
#include "AssertCatcher.h"

#include "ccMacros.h"

namespace testkit {

namespace {

[[noreturn]] void throwAssertion(const char* condition, const char* msg,
                                 const char* /*function*/, const char* /*file*/, int /*line*/)
{
    throw EngineAssertion(msg, condition);
}

} // namespace

AssertCatcher::AssertCatcher()
{
    engine2d::ccSetAssertStopHandler(throwAssertion);
}

AssertCatcher::~AssertCatcher()
{
    engine2d::ccSetAssertStopHandler(nullptr);
}

} // namespace testkit
