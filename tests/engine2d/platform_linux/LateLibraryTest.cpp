/*
 * Checks run-time binding of shared library functions: a name found gives a callable pointer,
 * while a missing library or name gives false and a null pointer. The last test applies the same
 * check to the whole set of SDL and libtiff calls through their shared wrappers.
 */
#include <gtest/gtest.h>

#include "platform/linux/CCLateLibrary.h"
#include "platform/linux/CCSDLLibrary.h"
#include "platform/linux/CCTiffLibrary.h"

using namespace engine2d;

namespace {

using StrlenCall = size_t (*)(const char*);

TEST(LateLibrary, BindsAFunctionOfAnOpenedLibrary)
{
    CCLateLibrary libc("libc.so.6");
    StrlenCall call = nullptr;
    ASSERT_TRUE(libc.isOpen());
    ASSERT_TRUE(libc.bind(call, "strlen"));
    EXPECT_EQ(3u, call("abc"));
}

TEST(LateLibrary, AMissingLibraryOrFunctionBindsNothing)
{
    struct Case
    {
        const char* soname;
        const char* function;
    };
    for (const Case& c : {Case{"libnothing-here.so.0", "strlen"}, Case{"libc.so.6", "no_such_function_here"}})
    {
        CCLateLibrary library(c.soname);
        // Starts as a junk non-null address, so the null check below proves that a failed bind
        // clears the pointer.
        StrlenCall call = reinterpret_cast<StrlenCall>(&library);
        EXPECT_FALSE(library.bind(call, c.function)) << c.soname << " " << c.function;
        EXPECT_EQ(nullptr, call) << c.soname << " " << c.function;
    }
}

// Every call the window surface and the TIFF decoder make is found under the name they use.
TEST(LateLibrary, SDLAndLibtiffBindEveryCall)
{
    EXPECT_TRUE(CCSDLLibrary::shared().isLoaded());
    EXPECT_TRUE(CCTiffLibrary::shared().isLoaded());
}

} // namespace
