/*
 * Exercises CCSprite through the quad it produces, first standing alone and then as a child of a
 * CCSpriteBatchNode. A standalone sprite answers from its own quad through getQuad(), while a
 * batched one owns a slot in the batch's texture atlas, found by getAtlasIndex(). Most batched
 * tests therefore share a sequence: add sprites through spriteIn, change one, call batch->visit()
 * so that pending transforms reach the atlas, then read the slot. Atlas indexes are read after the
 * visit, because adding and sorting children can move slots. Corner values are compared exactly
 * rather than within a tolerance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "HeadlessGL.h"
#include "SpriteTestKit.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

// Exact comparison is sound here because the expected coordinates are multiples of 1/8, which a
// float holds without rounding.
bool sameTexCoord(const ccTex2F& expected, const ccTex2F& actual)
{
    return expected.u == actual.u && expected.v == actual.v;
}

// A quad with all four corners here has no area, which is how a hidden sprite shows up in the
// atlas.
bool isAtOrigin(const ccVertex3F& vertex)
{
    return vertex.x == 0 && vertex.y == 0 && vertex.z == 0;
}

// Counts how often its texture rectangle is rebuilt.
class CountingSprite : public CCSprite
{
public:
    // Hides the factory of the same name in CCSprite, which would build a plain CCSprite and count
    // nothing.
    static CountingSprite* createWithTexture(CCTexture2D* texture)
    {
        CountingSprite* sprite = new CountingSprite();
        sprite->initWithTexture(texture);
        sprite->autorelease();
        return sprite;
    }
    // Overriding one overload hides the others by name, so the using declaration below brings them
    // back for callers of this class. The count goes up before the base does its work, and it
    // relies on the base class calling this virtual overload.
    void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) override
    {
        rebuilds++;
        CCSprite::setTextureRect(rect, rotated, untrimmedSize);
    }
    using CCSprite::setTextureRect;

    // Includes any rebuild made during initialisation, so a test sets it to zero before the step
    // it measures.
    int rebuilds = 0;
};

using SpriteTest = spritekit::GLTest;

TEST_F(SpriteTest, AnEmptySpriteShowsTheSharedWhiteTexture)
{
    CCSprite* first = CCSprite::create();
    CCSprite* second = CCSprite::create();
    // Stops the test on null. Otherwise a missing cache entry and a sprite without a texture would
    // compare equal on the next line.
    ASSERT_NE(nullptr, first->getTexture());
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey("cc_2x2_white_image"), first->getTexture());
    EXPECT_EQ(first->getTexture(), second->getTexture());
    // The white texture only stands in for a missing one: its size is not taken over, so rectangle
    // and content size stay zero.
    EXPECT_TRUE(first->getTextureRect().equals(CCRectZero));
    EXPECT_TRUE(first->getContentSize().equals(CCSizeZero));
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor),
              first->getShaderProgram());
}

TEST_F(SpriteTest, BlendingFollowsTheTexturesPremultipliedAlpha)
{
    CCSprite* sprite = CCSprite::createWithTexture(spritekit::createPatternTexture());
    // The pattern texture is not premultiplied, so the source colour still has to be multiplied by
    // alpha while blending. The last check is the same fact seen from the sprite: opacity leaves
    // its RGB values alone.
    EXPECT_EQ(static_cast<GLenum>(GL_SRC_ALPHA), sprite->getBlendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), sprite->getBlendFunc().dst);
    EXPECT_FALSE(sprite->isOpacityModifyRGB());
}

TEST_F(SpriteTest, ATrimmedFrameSitsAtItsOffsetInsideTheUntrimmedSize)
{
    // A 10 x 10 piece cut from a 20 x 20 image, its centre 2 points right of the image's centre.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(spritekit::createPatternTexture(), CCRect(0, 0, 10, 10),
                                                            false, CCPoint(2, 0), CCSize(20, 20));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(nullptr, sprite);
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(20, 20)));
    // The offset is the frame's own offset plus half of the trimmed margin: 2 + (20 - 10) / 2 = 7
    // across and 0 + (20 - 10) / 2 = 5 up. The quad starts there, so its top edge lies at 5 + 10 =
    // 15.
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(7, 5)));
    EXPECT_EQ(7, sprite->getQuad().bl.vertices.x);
    EXPECT_EQ(15, sprite->getQuad().tr.vertices.y);

    sprite->setFlipX(true);
    // Flipping mirrors the piece within the untrimmed size, so the frame's offset changes sign: -2
    // + 5 = 3. The vertical offset is untouched.
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(3, 5)));
    // A flip does not change which frame counts as displayed.
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
}

TEST_F(SpriteTest, TheDisplayedFrameDescribesWhatTheSpriteShows)
{
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(spritekit::createPatternTexture(), CCRect(1, 2, 3, 4),
                                                            true, CCPoint(1, -1), CCSize(6, 7));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    // Flipped on purpose: the frame handed back must carry the offset as it was given, (1, -1),
    // and not the mirrored one.
    sprite->setFlipX(true);
    CCSpriteFrame* shown = sprite->displayFrame();
    EXPECT_EQ(frame->getTexture(), shown->getTexture());
    EXPECT_TRUE(shown->getRectInPixels().equals(CCRect(1, 2, 3, 4)));
    EXPECT_TRUE(shown->isRotated());
    EXPECT_TRUE(shown->getOffsetInPixels().equals(CCPoint(1, -1)));
    EXPECT_TRUE(shown->getOriginalSizeInPixels().equals(CCSize(6, 7)));
    EXPECT_TRUE(sprite->isFrameDisplayed(shown));
}

// Expected coordinates by corner: bottom left, bottom right, top left, top right.
struct TexCoordCase
{
    bool rotated;
    ccTex2F bl, br, tl, tr;
};

TEST_F(SpriteTest, TextureCoordinatesDivideByTheAllocatedPixelSize)
{
    // The allocated size is 64 x 32 but the content is only 50 x 20. Dividing by the content size
    // would give 16 / 50 = 0.32 for the left edge instead of 16 / 64 = 0.25, so the two sizes must
    // differ for this test to tell them apart.
    std::vector<unsigned char> pixels(64 * 32 * 4, 0);
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 64, 32, CCSize(50, 20));
    texture->autorelease();

    // Unrotated, the rectangle spans 16/64 to 32/64 across and 8/32 to 16/32 down, and the bottom
    // corners take the larger v. Rotated, width and height trade places in the texture: 16/64 to
    // 24/64 across and 8/32 to 24/32 down, with the corners turned a quarter, so that going from
    // bl to br moves along v.
    const std::vector<TexCoordCase> cases = {
        {false, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.25f}, {0.5f, 0.25f}},
        {true, {0.25f, 0.25f}, {0.25f, 0.75f}, {0.375f, 0.25f}, {0.375f, 0.75f}},
    };
    for (const TexCoordCase& c : cases)
    {
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        sprite->setTextureRect(CCRect(16, 8, 16, 8), c.rotated, CCSize(16, 8));
        const ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
        EXPECT_TRUE(sameTexCoord(c.bl, quad.bl.texCoords)) << c.rotated;
        EXPECT_TRUE(sameTexCoord(c.br, quad.br.texCoords)) << c.rotated;
        EXPECT_TRUE(sameTexCoord(c.tl, quad.tl.texCoords)) << c.rotated;
        EXPECT_TRUE(sameTexCoord(c.tr, quad.tr.texCoords)) << c.rotated;
    }
}

TEST_F(SpriteTest, FlippingToTheSameValueRebuildsNothing)
{
    CountingSprite* sprite = CountingSprite::createWithTexture(spritekit::createPatternTexture());
    // Drops whatever initialisation counted, leaving just the flips below.
    sprite->rebuilds = 0;
    // The first call changes the flag and rebuilds once; the second finds the value already set
    // and must return early.
    sprite->setFlipX(true);
    sprite->setFlipX(true);
    EXPECT_EQ(1, sprite->rebuilds);
}

TEST_F(SpriteTest, OpacityModifiesTheColoursOnlyWhenAskedTo)
{
    CCSprite* sprite = CCSprite::createWithTexture(spritekit::createPatternTexture());
    sprite->setColor(ccc3(200, 100, 50));
    sprite->setOpacity(128);
    // Alpha is stored beside the colour, which keeps its full 200.
    EXPECT_EQ(200, sprite->getQuad().tl.colors.r);
    EXPECT_EQ(128, sprite->getQuad().tl.colors.a);

    // Switching the flag recomputes the colours at once. Each channel becomes channel * 128 / 255
    // with the fraction dropped: 200 gives 100.4 and so 100, 100 gives 50, and 50 gives 25.
    sprite->setOpacityModifyRGB(true);
    const ccColor4B premultiplied = sprite->getQuad().br.colors;
    EXPECT_EQ(100, premultiplied.r);
    EXPECT_EQ(50, premultiplied.g);
    EXPECT_EQ(25, premultiplied.b);
}

TEST_F(SpriteTest, MissingImagesAndFramesMakeNoSprite)
{
    // A missing file and a null frame are reported by a null result, whereas an unknown frame name
    // trips an assertion that quotes the name.
    EXPECT_EQ(nullptr, CCSprite::create("no_such_image.png"));
    EXPECT_EQ(nullptr, CCSprite::createWithSpriteFrame(nullptr));
    EXPECT_ENGINE_ASSERT(CCSprite::createWithSpriteFrameName("nope.png"), "Invalid spriteFrameName: nope.png");

    // The message is cut to its buffer rather than written past it.
    const std::string longName(400, 'n');
    // The prefix takes 25 characters, so 230 of the 400 letters survive in a message of 255.
    const std::string message = ("Invalid spriteFrameName: " + longName).substr(0, 255);
    EXPECT_ENGINE_ASSERT(CCSprite::createWithSpriteFrameName(longName.c_str()), message);
}

// --- inside a batch node ----------------------------------------------------------------

class BatchedSpriteTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before any texture or batch is created.
        if (IsSkipped())
        {
            return;
        }
        texture = spritekit::createPatternTexture();
        batch = CCSpriteBatchNode::createWithTexture(texture);
    }

    // Passing the batch makes a direct child, and passing a sprite makes a grandchild drawn
    // through the same atlas. The parent keeps the sprite alive, so the returned pointer needs no
    // release. It must use the batch's own texture.
    CCSprite* spriteIn(CCNode* parent, int z = 0)
    {
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        parent->addChild(sprite, z);
        return sprite;
    }

    CCTexture2D* texture = nullptr;
    CCSpriteBatchNode* batch = nullptr;
};

TEST_F(BatchedSpriteTest, TransformChangesMarkTheQuadForRewriting)
{
    CCSprite* sprite = spriteIn(batch);
    CCSprite* child = spriteIn(sprite);
    // The first visit clears the flags set by adding the sprites, so a dirty flag seen later can
    // only come from the move.
    batch->visit();
    ASSERT_FALSE(sprite->isDirty());
    ASSERT_FALSE(child->isDirty());

    sprite->setPosition(CCPoint(3, 4));
    EXPECT_TRUE(sprite->isDirty());
    // The child did not move within its parent, but its corners in the atlas depend on the parent,
    // so the mark has to spread down.
    EXPECT_TRUE(child->isDirty());
    batch->visit();
    EXPECT_FALSE(sprite->isDirty());
    // Both are 8 x 8 around their anchor: the parent's corner lands at (3 - 4, 4 - 4), the
    // child's, a further 4 points down and left of the parent's corner.
    ccV3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
    EXPECT_EQ(-1, quads[sprite->getAtlasIndex()].bl.vertices.x);
    EXPECT_EQ(0, quads[sprite->getAtlasIndex()].bl.vertices.y);
    // The child sits at (0, 0) in its parent, whose corner is at -1, and its own anchor takes off
    // another 4: -1 - 4 = -5.
    EXPECT_EQ(-5, quads[child->getAtlasIndex()].bl.vertices.x);
}

// One way to change a transform, with a name to print when it fails.
struct TransformChange
{
    const char* name;
    std::function<void(CCSprite*)> apply;
};

TEST_F(BatchedSpriteTest, EveryWayOfChangingTheTransformReachesTheQuad)
{
    // All three move the right edge, which starts at 0 + 4 = 4: the scale takes it to 2 * 4 = 8,
    // the two position setters to 1 + 4 = 5. That is why comparing tr.x is enough. A new case must
    // also change x.
    const std::vector<TransformChange> cases = {
        {"setScale(x, y)", [](CCSprite* s) { s->setScale(2, 3); }},
        {"setPositionX", [](CCSprite* s) { s->setPositionX(1); }},
        {"setPosition(x, y)", [](CCSprite* s) { s->setPosition(1, 2); }},
    };
    for (const TransformChange& change : cases)
    {
        CCSprite* sprite = spriteIn(batch);
        batch->visit();
        // Copied by value, because the visit after the change writes over this slot.
        const ccV3F_C4B_T2F_Quad before = batch->getTextureAtlas()->getQuads()[sprite->getAtlasIndex()];
        change.apply(sprite);
        EXPECT_TRUE(sprite->isDirty()) << change.name;
        batch->visit();
        const ccV3F_C4B_T2F_Quad after = batch->getTextureAtlas()->getQuads()[sprite->getAtlasIndex()];
        EXPECT_NE(before.tr.vertices.x, after.tr.vertices.x) << change.name;
    }
}

TEST_F(BatchedSpriteTest, AnInvisibleParentHidesItsWholeSubtree)
{
    CCSprite* parent = spriteIn(batch);
    CCSprite* child = spriteIn(parent);
    parent->setVisible(false);
    batch->visit();
    // The child's own flag stays true; its quad collapses to zero because an ancestor is hidden.
    const ccV3F_C4B_T2F_Quad quad = batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()];
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(isAtOrigin(quad.bl.vertices) && isAtOrigin(quad.br.vertices) && isAtOrigin(quad.tl.vertices)
                && isAtOrigin(quad.tr.vertices));
}

TEST_F(BatchedSpriteTest, AColourChangeBeforeTheSpriteHasASlotOnlyMarksIt)
{
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    // Linked by hand instead of through addChild, so the sprite knows its batch but has no slot in
    // the atlas. Writing a quad now would use an index that is not valid.
    sprite->setBatchNode(batch);
    ASSERT_EQ(CCSpriteIndexNotInitialized, sprite->getAtlasIndex());
    sprite->setColor(ccc3(10, 20, 30));
    EXPECT_TRUE(sprite->isDirty());
    EXPECT_EQ(0u, batch->getTextureAtlas()->getTotalQuads());
    // Undoes the manual link, since the batch never took the sprite as a child and would not clear
    // it.
    sprite->setBatchNode(nullptr);
}

TEST_F(BatchedSpriteTest, APlacedSpriteWritesItsColourAtOnce)
{
    CCSprite* sprite = spriteIn(batch);
    // No visit follows: unlike a transform change, a colour goes straight into the atlas slot.
    sprite->setColor(ccc3(10, 20, 30));
    EXPECT_EQ(20, batch->getTextureAtlas()->getQuads()[sprite->getAtlasIndex()].tr.colors.g);
}

TEST_F(BatchedSpriteTest, ABatchedSpriteKeepsTheBatchTexture)
{
    CCSprite* sprite = spriteIn(batch);
    // Null is refused like a foreign texture, because one batch draws all its quads with a single
    // texture. The last check makes sure that a refused call left the old texture in place.
    EXPECT_ENGINE_ASSERT(sprite->setTexture(spritekit::createPatternTexture()),
                         "CCSprite: Batched sprites should use the same texture as the batchnode");
    EXPECT_ENGINE_ASSERT(sprite->setTexture(nullptr),
                         "CCSprite: Batched sprites should use the same texture as the batchnode");
    EXPECT_ENGINE_ASSERT(sprite->draw(),
                         "If CCSprite is being rendered by CCSpriteBatchNode, CCSprite#draw SHOULD NOT be called");
    EXPECT_EQ(texture, sprite->getTexture());
}

TEST_F(BatchedSpriteTest, EqualZOrdersKeepTheirOrderOfAddition)
{
    CCSprite* parent = spriteIn(batch);
    CCSprite* first = spriteIn(parent, 1);
    CCSprite* second = spriteIn(parent, 1);
    CCSprite* before = spriteIn(parent, -1);
    // Children are sorted lazily, during the visit, so their order is read only afterwards. The
    // sprite at -1 was added last and must come first, while the two at 1 must not trade places.
    batch->visit();
    CCArray* children = parent->getChildren();
    EXPECT_EQ(before, children->objectAtIndex(0));
    EXPECT_EQ(first, children->objectAtIndex(1));
    EXPECT_EQ(second, children->objectAtIndex(2));
}

TEST_F(BatchedSpriteTest, LeavingTheBatchRestoresTheStandaloneQuad)
{
    CCSprite* sprite = spriteIn(batch);
    sprite->setPosition(CCPoint(5, 5));
    batch->visit();
    // Keeps the sprite alive past removeChild, which gives up the parent's reference.
    sprite->retain();
    batch->removeChild(sprite, true);
    EXPECT_EQ(nullptr, sprite->getBatchNode());
    EXPECT_EQ(CCSpriteIndexNotInitialized, sprite->getAtlasIndex());
    // Back on its own, the sprite's quad is in local coordinates, 0 to 8. The position (5, 5) is
    // no longer worked into the corners, as it was in the atlas, where the left edge lay at 5 - 4
    // = 1.
    EXPECT_EQ(0, sprite->getQuad().bl.vertices.x);
    EXPECT_EQ(8, sprite->getQuad().tr.vertices.x);
    sprite->release();
}

TEST_F(BatchedSpriteTest, AChildAddedAfterTheOthersWereClearedFollowsItsParent)
{
    CCSprite* parent = spriteIn(batch);
    spriteIn(parent);
    // Emptying the parent must not leave it believing that it has no children to update once
    // another is added.
    parent->removeAllChildrenWithCleanup(true);
    CCSprite* child = spriteIn(parent);
    // Settles the new child first, so the next visit can move it only by way of the parent.
    batch->visit();

    parent->setPosition(CCPoint(3, 4));
    batch->visit();
    EXPECT_EQ(-5, batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()].bl.vertices.x);
}

// The corners of a turned, scaled and skewed sprite and of its child, to the bit. They were
// taken from a run before the transform work was made cheaper; any change in how a corner is
// worked out, however small, moves a bit here.
TEST_F(BatchedSpriteTest, ATurnedScaledSkewedSubtreeLandsOnTheSameFloats)
{
    CCSprite* parent = spriteIn(batch);
    CCSprite* child = spriteIn(parent, -1);
    parent->setPosition(CCPoint(30.5f, 12.25f));
    parent->setRotation(33);
    parent->setScale(1.5f, 0.75f);
    child->setPosition(CCPoint(-3, 7));
    child->setRotationX(-20);
    child->setRotationY(15);
    child->setSkewX(12);
    child->setAnchorPoint(CCPoint(0.25f, 0.8f));
    batch->visit();

    const ccV3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
    const ccV3F_C4B_T2F_Quad& p = quads[parent->getAtlasIndex()];
    const ccV3F_C4B_T2F_Quad& c = quads[child->getAtlasIndex()];
    const ccVertex3F corners[] = {p.bl.vertices, p.br.vertices, p.tl.vertices, p.tr.vertices,
                                  c.bl.vertices, c.br.vertices, c.tl.vertices, c.tr.vertices};
    // Rows follow the order of corners: bl, br, tl, tr of the parent, then of the child. The first
    // row is about (23.834, 13.002): the corner (-4, -4) from the anchor scales to (-6, -3), turns
    // 33 degrees clockwise to about (-6.666, 0.752), and moves by (30.5, 12.25). Hexadecimal
    // floats state the bits without decimal rounding.
    const float expected[][2] = {
        {0x1.7d585p+4f, 0x1.a00eeep+3f}, {0x1.0f2f54p+5f, 0x1.9dd578p+2f},
        {0x1.b1a15cp+4f, 0x1.208aa2p+4f}, {0x1.2953d8p+5f, 0x1.6ff112p+3f},
        {0x1.37d09cp+4f, 0x1.17bc06p+4f}, {0x1.c5d206p+4f, 0x1.3bc71p+3f},
        {0x1.500ebap+4f, 0x1.6d41eep+4f}, {0x1.de1024p+4f, 0x1.e6d2ep+3f},
    };
    for (size_t i = 0; i < sizeof(corners) / sizeof(corners[0]); i++)
    {
        // A failure prints the actual value in the notation of the table, so the two can be
        // compared digit by digit.
        EXPECT_EQ(expected[i][0], corners[i].x) << "corner " << i << ": " << std::hexfloat << corners[i].x;
        EXPECT_EQ(expected[i][1], corners[i].y) << "corner " << i << ": " << std::hexfloat << corners[i].y;
    }
}

// The settings that feed a transform without rotation or skew.
struct UnturnedSprite
{
    const char* name;
    CCPoint position;
    float scaleX;
    float scaleY;
    CCPoint anchor;
    bool ignoreAnchor;
};

// An unturned, unskewed sprite's quad is worked out on a shorter path than the node's general
// transform; its corners must still be those of the node's transform, to the bit.
TEST_F(BatchedSpriteTest, AnUnturnedSpriteLandsWhereTheNodeTransformPutsIt)
{
    // Mostly fractions that a float cannot hold exactly, so that a different order of arithmetic
    // shows up as a different last bit. In the mirrored row the left edge lands on the right:
    // 100.25 + 1.3 * 7.2 = 109.61 for bl, and 109.61 - 1.3 * 8 = 99.21 for br.
    const std::vector<UnturnedSprite> cases = {
        {"centred", CCPoint(30.7f, 12.3f), 1, 1, CCPoint(0.5f, 0.5f), false},
        {"scaled about an odd anchor", CCPoint(-4.1f, 1e3f / 3), 1.7f, 0.3f, CCPoint(0.13f, 0.77f), false},
        {"mirrored", CCPoint(100.25f, -7.5f), -1.3f, -2.1f, CCPoint(0.9f, 0.1f), false},
        {"anchored at the corner", CCPoint(5.1f, 6.2f), 2.5f, 2.5f, CCPoint(0, 0), false},
        {"anchor within the epsilon", CCPoint(5.1f, 6.2f), 3, 3, CCPoint(1e-9f, 1e-9f), false},
        {"far off", CCPoint(12345.67f, -9876.54f), 0.999f, 1.001f, CCPoint(0.5f, 0.5f), false},
        {"anchor ignored for position", CCPoint(9.9f, -0.1f), 0.6f, 1.4f, CCPoint(0.3f, 0.6f), true},
    };
    for (const UnturnedSprite& c : cases)
    {
        // Set up before joining the batch: a batched sprite refuses to ignore its anchor.
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        sprite->setPosition(c.position);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setAnchorPoint(c.anchor);
        sprite->ignoreAnchorPointForPosition(c.ignoreAnchor);
        batch->addChild(sprite);
        batch->visit();
        // Taken before the rotation is set below, so it holds the result of the short path.
        const ccV3F_C4B_T2F_Quad quad = batch->getTextureAtlas()->getQuads()[sprite->getAtlasIndex()];

        // A turn of zero sends the node down its general path.
        sprite->setRotation(0);
        const CCAffineTransform t = sprite->nodeToParentTransform();
        // Local corners of the quad. The sprite is untrimmed, so they run from (0, 0) to (8, 8).
        const float x1 = sprite->getOffsetPosition().x;
        const float y1 = sprite->getOffsetPosition().y;
        const float x2 = x1 + sprite->getTextureRect().size.width;
        const float y2 = y1 + sprite->getTextureRect().size.height;
        const ccVertex3F corners[] = {quad.bl.vertices, quad.br.vertices, quad.tl.vertices, quad.tr.vertices};
        // Must keep the order of corners above, as the loop pairs them by index.
        const float points[][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
        for (size_t i = 0; i < 4; i++)
        {
            const float x = points[i][0];
            const float y = points[i][1];
            // The terms are added in this order on purpose: float addition is not associative, and
            // regrouping them could change the last bit.
            EXPECT_EQ(t.a * x + t.c * y + t.tx, corners[i].x) << c.name << ", corner " << i;
            EXPECT_EQ(t.b * x + t.d * y + t.ty, corners[i].y) << c.name << ", corner " << i;
        }
    }
}

} // namespace
