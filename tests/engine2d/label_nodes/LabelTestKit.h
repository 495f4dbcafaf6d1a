#ifndef TESTS_ENGINE2D_LABEL_NODES_LABELTESTKIT_H
#define TESTS_ENGINE2D_LABEL_NODES_LABELTESTKIT_H

#include <string>

#include "SpriteTestKit.h"
#include "TempDir.h"

namespace labelkit {

// A bitmap font over the 8 x 8 pattern image, line height 4 pixels:
//   'A' the texels (0..1, 0..1) from the top-left, advance 2; 'B' the texels (2..3, 0..1),
//   advance 2; ' ' empty, advance 2; 'W' the texels (4..7, 0..1), advance 3 (narrower than
//   the glyph); the pair A B is kerned by -1.
extern const char* const kFontText;

// A test on the headless surface with a resource root of its own, where it writes its
// fonts, char maps and property lists.
class LabelTest : public spritekit::GLTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a text file under the resource root (directories made as needed).
    void writeResource(const std::string& name, const std::string& text);
    // Writes the pattern image as a PNG under the resource root.
    void writePattern(const std::string& name);
    // Writes the font above as "font.fnt" with its page "pattern.png".
    void writeFont();

    testkit::TempDir resources;
};

} // namespace labelkit

#endif
