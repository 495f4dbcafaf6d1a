#ifndef TESTS_SCRIPTING_BINDINGS_SURFACESCRIPTTESTKIT_H
#define TESTS_SCRIPTING_BINDINGS_SURFACESCRIPTTESTKIT_H

#include <string>
#include <vector>

#include "HeadlessGL.h"
#include "LuaTestKit.h"
#include "TempDir.h"
#include "ccTypes.h"

namespace surfacekit {

const int kSurfaceSide = 64;

// A bitmap font whose page is "glyphs.png": 'A' and 'B' are 2 x 2 glyphs advancing 2, a
// space advances 2, the line is 4 high.
extern const char* const kFontText;

// Scripts on a Lua engine that draw on a headless surface shown by the director, with a
// resource root of their own and an autorelease pool that ends with the test.
class SurfaceScriptTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the chunk and expects it to succeed; its results as runChunk gives them.
    std::vector<std::string> run(const std::string& snippet);

    // The engine object a script global holds, or null.
    template <class T>
    T* global(const char* name)
    {
        return static_cast<T*>(globalPointer(name));
    }

    // Makes the text a script global string.
    void setGlobalString(const char* name, const std::string& text);

    // Writes an opaque square PNG of one colour under the resource root.
    void writeSolidPng(const std::string& name, unsigned int side, engine2d::ccColor4B colour);
    // Writes the font above as "font.fnt" with its page.
    void writeFont();

    testkit::HeadlessGL gl{kSurfaceSide, kSurfaceSide};
    testkit::TempDir resources;

private:
    void* globalPointer(const char* name);
};

} // namespace surfacekit

#endif
