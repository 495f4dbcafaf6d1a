/*
 * Checks CCTextureAtlas from two sides: how its quad array is rearranged, and what reaches GL when
 * it draws. For the array, a letter is stored in one coordinate of each quad, so atlasOf builds an
 * atlas from a string and lettersOf reads the order back as one. For drawing, rowOfSquares gives
 * each quad its own pixel and colour, so pixel reads tell which quads were drawn. Recorded GL
 * calls, captured logs and caught asserts cover uploads and refusals. A draw needs a program, its
 * uniforms and a blend function set first, which the fixture's draw does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SpriteTestKit.h"
#include "AssertCatcher.h"
#include "CCDirector.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "textures/CCTextureAtlas.h"

using namespace engine2d;

namespace {

const ccColor4B kRed = {255, 0, 0, 255};
const testkit::RGBA kBlack = {0, 0, 0, 255};

// Quads are told apart by a letter kept in the top-left corner's x.
ccV3F_C4B_T2F_Quad letterQuad(char letter)
{
    ccV3F_C4B_T2F_Quad quad = {};
    // A float holds such small whole numbers exactly, so the cast back to char in lettersOf
    // returns the same letter.
    quad.tl.vertices.x = letter;
    return quad;
}

// A distinct colour for each quad index of the drawing tests.
ccColor4B colourOfQuad(unsigned int index)
{
    // Quad 2 gets (90, 160, 90). The values fit a byte up to index 8, with red 240 and green 40;
    // at index 9 red would be 265 and wrap to 9.
    return ccc4(static_cast<GLubyte>(40 + 25 * index), static_cast<GLubyte>(200 - 20 * index), 90, 255);
}

testkit::RGBA asRGBA(const ccColor4B& colour)
{
    return testkit::RGBA{colour.r, colour.g, colour.b, colour.a};
}

// Goes through the raw bytes, so that positions, colours and texture coordinates of all four
// corners are covered at once.
bool isAllZero(const ccV3F_C4B_T2F_Quad& quad)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&quad);
    for (size_t i = 0; i < sizeof(quad); i++)
    {
        if (bytes[i] != 0)
        {
            return false;
        }
    }
    return true;
}

// While it lives, the driver seems to lack vertex array objects and buffer mapping.
class WithoutGLExtensions
{
public:
    // The whole table is copied before the body clears any entry, so the destructor can put back
    // exactly what was there.
    WithoutGLExtensions()
        : m_saved(ccGLDispatch())
    {
        // A reference to the shared table: the cleared entries are seen by everything that calls
        // GL through it until this object is destroyed.
        CCGLDispatch& gl = ccGLDispatch();
        gl.GenVertexArraysOES = nullptr;
        gl.BindVertexArrayOES = nullptr;
        gl.DeleteVertexArraysOES = nullptr;
        gl.MapBufferOES = nullptr;
        gl.UnmapBufferOES = nullptr;
    }
    ~WithoutGLExtensions() { ccGLDispatch() = m_saved; }
    // Not copyable, because each copy would write a saved table back on its own destruction,
    // possibly while another object still needs the entries cleared.
    WithoutGLExtensions(const WithoutGLExtensions&) = delete;
    WithoutGLExtensions& operator=(const WithoutGLExtensions&) = delete;

private:
    CCGLDispatch m_saved;
};

class TextureAtlasTest : public spritekit::GLTest
{
protected:
    // An atlas of the given capacity holding one quad per letter, in order.
    CCTextureAtlas* atlasOf(const std::string& letters, unsigned int capacity = 8)
    {
        CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(spritekit::createWhiteTexture(), capacity);
        for (unsigned int i = 0; i < letters.size(); i++)
        {
            ccV3F_C4B_T2F_Quad quad = letterQuad(letters[i]);
            // Index i equals the current total here, so each insertion appends. The letters must
            // fit the capacity, since inserting into a full atlas asserts.
            atlas->insertQuad(&quad, i);
        }
        return atlas;
    }

    static std::string lettersOf(CCTextureAtlas* atlas)
    {
        std::string letters;
        // Stops at the total rather than the capacity, so slots that are not in use never show up
        // in the string.
        for (unsigned int i = 0; i < atlas->getTotalQuads(); i++)
        {
            letters += static_cast<char>(atlas->getQuads()[i].tl.vertices.x);
        }
        return letters;
    }

    // An atlas whose quad i is a unit square at point (i, 0) in its own colour.
    CCTextureAtlas* rowOfSquares(unsigned int count, unsigned int capacity)
    {
        CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(spritekit::createWhiteTexture(), capacity);
        for (unsigned int i = 0; i < count; i++)
        {
            ccV3F_C4B_T2F_Quad quad = spritekit::squareQuad(static_cast<float>(i), 0, 1, colourOfQuad(i));
            // Updating at an index equal to the total raises the total by one, so the row grows
            // without insertQuad.
            atlas->updateQuad(&quad, i);
        }
        return atlas;
    }

    // What the atlas's owners do before asking it to draw.
    void draw(CCTextureAtlas* atlas, unsigned int n, unsigned int start)
    {
        CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
        // Uniforms are set on the program in use, so use() has to come before
        // setUniformsForBuiltins().
        program->use();
        program->setUniformsForBuiltins();
        // With the opaque colours of these tests the source simply replaces what is there, so a
        // pixel reads back as its quad's colour.
        ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        atlas->drawNumberOfQuads(n, start);
    }

    void frameWith(CCTextureAtlas* atlas, unsigned int n, unsigned int start)
    {
        // Starts a new frame, so pixels from an earlier draw cannot be mistaken for this one's.
        // Tests that only count GL calls use draw directly.
        spritekit::beginFrame();
        draw(atlas, n, start);
    }

};

// One edit, run on a fresh "ABCDE", with the letters that must be in use afterwards.
struct QuadEdit
{
    const char* name;
    std::function<void(CCTextureAtlas*)> apply;
    const char* expected;
};

TEST_F(TextureAtlasTest, QuadOperationsRearrangeTheQuadsInUse)
{
    ccV3F_C4B_T2F_Quad x = letterQuad('X');
    // Target indices are positions in the finished array. insertQuadFromIndex(1, 3) takes out B,
    // closes the gap to ACDE and puts B at index 3, giving ACDBE. The three-argument
    // moveQuadsFromIndex takes the old index, the amount and the new index: (0, 2, 3) takes out AB
    // and puts it at index 3 of the result, giving CDEAB.
    const std::vector<QuadEdit> cases = {
        {"insertQuadFromIndex(1, 3)", [](CCTextureAtlas* a) { a->insertQuadFromIndex(1, 3); }, "ACDBE"},
        {"insertQuadFromIndex(3, 1)", [](CCTextureAtlas* a) { a->insertQuadFromIndex(3, 1); }, "ADBCE"},
        {"insertQuadFromIndex(2, 2)", [](CCTextureAtlas* a) { a->insertQuadFromIndex(2, 2); }, "ABCDE"},
        {"moveQuadsFromIndex(3, 1, 1)", [](CCTextureAtlas* a) { a->moveQuadsFromIndex(3, 1, 1); }, "ADBCE"},
        {"moveQuadsFromIndex(0, 2, 3)", [](CCTextureAtlas* a) { a->moveQuadsFromIndex(0, 2, 3); }, "CDEAB"},
        {"moveQuadsFromIndex(3, 2, 0)", [](CCTextureAtlas* a) { a->moveQuadsFromIndex(3, 2, 0); }, "DEABC"},
        {"removeQuadAtIndex(1)", [](CCTextureAtlas* a) { a->removeQuadAtIndex(1); }, "ACDE"},
        {"removeQuadAtIndex(4)", [](CCTextureAtlas* a) { a->removeQuadAtIndex(4); }, "ABCD"},
        {"removeQuadsAtIndex(1, 2)", [](CCTextureAtlas* a) { a->removeQuadsAtIndex(1, 2); }, "ADE"},
        {"removeQuadsAtIndex(0, 5)", [](CCTextureAtlas* a) { a->removeQuadsAtIndex(0, 5); }, ""},
        {"insertQuad(X, 0)", [&](CCTextureAtlas* a) { a->insertQuad(&x, 0); }, "XABCDE"},
        {"insertQuad(X, 2)", [&](CCTextureAtlas* a) { a->insertQuad(&x, 2); }, "ABXCDE"},
        {"insertQuad(X, total) appends", [&](CCTextureAtlas* a) { a->insertQuad(&x, 5); }, "ABCDEX"},
        {"updateQuad(X, 2)", [&](CCTextureAtlas* a) { a->updateQuad(&x, 2); }, "ABXDE"},
        {"moveQuadsFromIndex(1, 3) shifts the tail",
         [](CCTextureAtlas* a) {
             // Copies the tail BCDE from index 1 to indices 3 to 6 and leaves the total at 5, so
             // the caller raises it by the two places gained. Slots 1 and 2 keep their old B and
             // C, hence ABCBCDE; the 7 quads still fit the capacity of 8.
             a->moveQuadsFromIndex(1, 3);
             a->increaseTotalQuadsWith(2);
         },
         "ABCBCDE"},
    };
    for (const QuadEdit& edit : cases)
    {
        // A new atlas for each case keeps one edit from affecting the next.
        CCTextureAtlas* atlas = atlasOf("ABCDE");
        edit.apply(atlas);
        EXPECT_EQ(edit.expected, lettersOf(atlas)) << edit.name;
    }
}

TEST_F(TextureAtlasTest, UpdatingPastTheTotalExtendsItOverUntouchedZeroQuads)
{
    CCTextureAtlas* atlas = atlasOf("AB");
    ccV3F_C4B_T2F_Quad x = letterQuad('X');
    // The total jumps from 2 to 6, so slots 2 to 4 come into use without ever having been written.
    atlas->updateQuad(&x, 5);
    EXPECT_EQ(6u, atlas->getTotalQuads());
    for (unsigned int i = 2; i < 5; i++)
    {
        EXPECT_TRUE(isAllZero(atlas->getQuads()[i])) << i;
    }
    EXPECT_EQ('X', static_cast<char>(atlas->getQuads()[5].tl.vertices.x));
}

// A call that must fail, with the assert message that tells which check stopped it.
struct BadIndex
{
    std::function<void(CCTextureAtlas*)> apply;
    const char* message;
};

TEST_F(TextureAtlasTest, IndicesOutsideTheQuadsAreRefused)
{
    // Some limits come from the capacity of 8 and others from the 5 quads in use. Index 8 is one
    // past the last slot, and index 5 one past the last quad in use. removeQuadsAtIndex(4, 2)
    // would end at 6, beyond the 5 in use. moveQuadsFromIndex(1, 5) would put four tail quads at 5
    // to 8, and fillWithEmptyQuadsFromIndex(6, 3) would end at 9, both beyond the capacity.
    ccV3F_C4B_T2F_Quad x = letterQuad('X');
    // Each case runs on "ABCDE" in an atlas of capacity 8.
    const std::vector<BadIndex> cases = {
        {[&](CCTextureAtlas* a) { a->updateQuad(&x, 8); }, "updateQuadWithTexture: Invalid index"},
        {[&](CCTextureAtlas* a) { a->insertQuad(&x, 8); }, "insertQuadWithTexture: Invalid index"},
        {[](CCTextureAtlas* a) { a->insertQuadFromIndex(5, 0); }, "insertQuadFromIndex:atIndex: Invalid index"},
        {[](CCTextureAtlas* a) { a->insertQuadFromIndex(0, 5); }, "insertQuadFromIndex:atIndex: Invalid index"},
        {[](CCTextureAtlas* a) { a->removeQuadAtIndex(5); }, "removeQuadAtIndex: Invalid index"},
        {[](CCTextureAtlas* a) { a->removeQuadsAtIndex(4, 2); }, "removeQuadAtIndex: index + amount out of bounds"},
        {[](CCTextureAtlas* a) { a->moveQuadsFromIndex(0, 2, 4); }, "insertQuadFromIndex:atIndex: Invalid index"},
        {[](CCTextureAtlas* a) { a->moveQuadsFromIndex(4, 2, 0); }, "insertQuadFromIndex:atIndex: Invalid index"},
        {[](CCTextureAtlas* a) { a->moveQuadsFromIndex(1, 5); }, "moveQuadsFromIndex move is out of bounds"},
        {[](CCTextureAtlas* a) { a->fillWithEmptyQuadsFromIndex(6, 3); },
         "fillWithEmptyQuadsFromIndex: index + amount out of bounds"},
    };
    for (const BadIndex& bad : cases)
    {
        CCTextureAtlas* atlas = atlasOf("ABCDE");
        EXPECT_ENGINE_ASSERT(bad.apply(atlas), bad.message);
    }
    // Index 0 is valid here, so the assert can come only from the atlas being full: a sixth quad
    // would exceed the capacity of 5.
    CCTextureAtlas* full = atlasOf("ABCDE", 5);
    EXPECT_ENGINE_ASSERT(full->insertQuad(&x, 0), "invalid totalQuads");
}

TEST_F(TextureAtlasTest, ResizingCutsOrZeroFillsAndKeepsTheQuadsInUse)
{
    CCTextureAtlas* atlas = atlasOf("ABCDE");
    // Asking for the capacity it already has counts as success.
    EXPECT_TRUE(atlas->resizeCapacity(8));
    EXPECT_TRUE(atlas->resizeCapacity(12));
    EXPECT_EQ(12u, atlas->getCapacity());
    EXPECT_EQ("ABCDE", lettersOf(atlas));
    // Slot 11 is the last one added by growing from 8 to 12, and it must be zeroed rather than
    // left with stray memory.
    EXPECT_TRUE(isAllZero(atlas->getQuads()[11]));

    // Shrinking below the total lowers the total too, from 5 to 3, and D and E are lost.
    EXPECT_TRUE(atlas->resizeCapacity(3));
    EXPECT_EQ(3u, atlas->getCapacity());
    EXPECT_EQ("ABC", lettersOf(atlas));
}

TEST_F(TextureAtlasTest, NoAtlasHoldsMoreQuadsThanSixteenBitIndicesReach)
{
    testkit::LogCapture log;
    // Each quad has four vertices, so 16384 quads use indices 0 to 65535, exactly the 16-bit
    // range. One more quad would need index 65539.
    EXPECT_EQ(nullptr, CCTextureAtlas::createWithTexture(spritekit::createWhiteTexture(), 16385));
    EXPECT_TRUE(log.contains("Engine2d: CCTextureAtlas: a capacity of 16385 quads exceeds the 16384 "
                             "that 16-bit indices can address"));

    CCTextureAtlas* atlas = atlasOf("ABC", 16384);
    // Cleared so that the line count below belongs to the refused resize alone.
    log.clear();
    EXPECT_FALSE(atlas->resizeCapacity(16385));
    EXPECT_EQ(1u, log.lines().size());
    // A refused resize leaves both the capacity and the quads as they were.
    EXPECT_EQ(16384u, atlas->getCapacity());
    EXPECT_EQ("ABC", lettersOf(atlas));
}

TEST_F(TextureAtlasTest, AFullAtlasDrawsInOneCallUpToItsLastQuad)
{
    // Only the very last quad has an area: it is reached through the indices 65532 to 65535.
    CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(spritekit::createWhiteTexture(), kCCTextureAtlasMaxQuads);
    ccV3F_C4B_T2F_Quad last = spritekit::squareQuad(3, 3, 1, kRed);
    // Writing the last slot stretches the total over the whole capacity; the quads before it stay
    // zero and cover no pixels.
    atlas->updateQuad(&last, kCCTextureAtlasMaxQuads - 1);
    ASSERT_EQ(kCCTextureAtlasMaxQuads, atlas->getTotalQuads());

    // The counter is global and keeps running, so only its increase over this frame means
    // anything.
    const unsigned int drawsBefore = g_uNumberOfDraws;
    testkit::GLCallRecorder recorder;
    frameWith(atlas, atlas->getTotalQuads(), 0);
    EXPECT_EQ(1u, recorder.count("DrawElements"));
    EXPECT_EQ(drawsBefore + 1, g_uNumberOfDraws);
    EXPECT_EQ(asRGBA(kRed), spritekit::pointColour(gl, 3, 3));
    EXPECT_EQ(kBlack, spritekit::pointColour(gl, 0, 0));
}

TEST_F(TextureAtlasTest, DrawsTheRunItIsAskedFor)
{
    CCTextureAtlas* atlas = rowOfSquares(6, 8);
    // The count comes before the start index: 3 quads from index 2 are quads 2, 3 and 4.
    frameWith(atlas, 3, 2);
    for (unsigned int i = 0; i < 6; i++)
    {
        const bool drawn = i >= 2 && i < 5;
        EXPECT_EQ(drawn ? asRGBA(colourOfQuad(i)) : kBlack, spritekit::pointColour(gl, static_cast<int>(i), 0)) << i;
    }
}

TEST_F(TextureAtlasTest, AnUploadCoversEveryQuadALaterDrawReads)
{
    CCTextureAtlas* atlas = rowOfSquares(4, 8);
    // Draws one quad but must upload all four, because it also clears the dirty flag. The next
    // draw then uploads nothing, and quads 1 to 3 would be stale if this upload had stopped at the
    // drawn run.
    frameWith(atlas, 1, 0);
    ASSERT_FALSE(atlas->isDirty());

    frameWith(atlas, 4, 0);
    for (unsigned int i = 0; i < 4; i++)
    {
        EXPECT_EQ(asRGBA(colourOfQuad(i)), spritekit::pointColour(gl, static_cast<int>(i), 0)) << i;
    }
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

TEST_F(TextureAtlasTest, QuadsAreUploadedOnlyAfterAChange)
{
    CCTextureAtlas* atlas = rowOfSquares(2, 4);
    testkit::GLCallRecorder recorder;
    draw(atlas, 2, 0);
    EXPECT_EQ(1u, recorder.count("BufferData", GL_ARRAY_BUFFER));
    // Mapping is used only when the driver offers it, so the expected count follows the dispatch
    // table.
    EXPECT_EQ(ccGLDispatch().MapBufferOES ? 1u : 0u, recorder.count("MapBufferOES"));

    recorder.clear();
    draw(atlas, 2, 0);
    // Only the total is reset: the atlas is not marked dirty, and the following draw causes no new
    // upload. The zero count below covers the draws on both sides of this call.
    atlas->removeAllQuads();
    EXPECT_FALSE(atlas->isDirty());
    draw(atlas, 2, 0);
    EXPECT_EQ(0u, recorder.count("BufferData", GL_ARRAY_BUFFER));

    ccV3F_C4B_T2F_Quad quad = spritekit::squareQuad(0, 0, 1, kRed);
    // Writing a quad marks the atlas dirty again, which the next draw answers with exactly one
    // upload.
    atlas->updateQuad(&quad, 0);
    draw(atlas, 1, 0);
    EXPECT_EQ(1u, recorder.count("BufferData", GL_ARRAY_BUFFER));
}

TEST_F(TextureAtlasTest, WithoutTheGLExtensionsTheAtlasStillDrawsAndUploads)
{
    // Must exist before the atlas, so that the atlas also sets up its buffers without the
    // extensions.
    WithoutGLExtensions plainGL;
    CCTextureAtlas* atlas = rowOfSquares(3, 4);
    frameWith(atlas, 3, 0);
    for (unsigned int i = 0; i < 3; i++)
    {
        EXPECT_EQ(asRGBA(colourOfQuad(i)), spritekit::pointColour(gl, static_cast<int>(i), 0)) << i;
    }
    ccV3F_C4B_T2F_Quad quad = spritekit::squareQuad(1, 0, 1, kRed);
    // Changes a quad after the first draw, so that a repeated upload without buffer mapping is
    // tested too.
    atlas->updateQuad(&quad, 1);
    frameWith(atlas, 3, 0);
    EXPECT_EQ(asRGBA(kRed), spritekit::pointColour(gl, 1, 0));
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

TEST_F(TextureAtlasTest, ADrawPastTheCapacityIsRefused)
{
    CCTextureAtlas* atlas = rowOfSquares(4, 4);
    testkit::LogCapture log;
    testkit::GLCallRecorder recorder;
    // Index 3 is a valid start, but 3 + 2 ends at 5, past the capacity of 4. The whole draw is
    // dropped rather than cut down to one quad.
    draw(atlas, 2, 3);
    EXPECT_EQ(0u, recorder.count("DrawElements"));
    EXPECT_TRUE(log.contains(
        "Engine2d: CCTextureAtlas: refusing to draw 2 quads from index 3 in a capacity of 4"));
}

TEST_F(TextureAtlasTest, AnUploadNeverCopiesMoreThanTheCapacity)
{
    // The total may be raised past the capacity by a caller; the vertex buffer and the
    // quad array still only hold the capacity.
    CCTextureAtlas* atlas = rowOfSquares(2, 2);
    // The total becomes 5 with room for 2, so an upload sized by the total would read three quads
    // past the end of the array.
    atlas->increaseTotalQuadsWith(3);
    frameWith(atlas, 2, 0);
    EXPECT_EQ(asRGBA(colourOfQuad(1)), spritekit::pointColour(gl, 1, 0));
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

TEST_F(TextureAtlasTest, EmptyDrawsAndMissingTexturesTouchNoGL)
{
    // A capacity of zero is allowed and yields an atlas, not null.
    CCTextureAtlas* empty = CCTextureAtlas::createWithTexture(spritekit::createWhiteTexture(), 0);
    ASSERT_NE(nullptr, empty);
    CCTextureAtlas* untextured = CCTextureAtlas::createWithTexture(nullptr, 2);
    ASSERT_NE(nullptr, untextured);
    ccV3F_C4B_T2F_Quad quad = spritekit::squareQuad(0, 0, 1, kRed);
    // With a quad in use, the missing texture is the only reason left for drawing nothing.
    untextured->updateQuad(&quad, 0);

    // Started only now, so that GL calls made while creating the atlases are not counted.
    testkit::GLCallRecorder recorder;
    empty->drawNumberOfQuads(0);
    untextured->drawQuads();
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(TextureAtlasTest, AnImageThatCannotBeLoadedMakesNoAtlas)
{
    testkit::LogCapture log;
    // An image that fails to load gives null, whereas a null texture passed to createWithTexture
    // still gives an atlas.
    EXPECT_EQ(nullptr, CCTextureAtlas::create("no_such_image.png", 4));
    EXPECT_TRUE(log.contains("Engine2d: Could not open file: no_such_image.png"));
}

} // namespace
