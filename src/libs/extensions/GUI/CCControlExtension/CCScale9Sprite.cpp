/*
 * Draws an image at any size by cutting it into nine pieces, of which the corners keep their size,
 * the edges stretch one way and the centre both ways. The create and init forms end in
 * updateWithBatchNode when there is an image; it cuts the pieces and puts them into one batch
 * node. A size change just marks the placement as dirty, and visit calls updatePositions before
 * drawing. New cap insets or a new frame cut the pieces again. The region rectangle, its rotation
 * and the batch node are kept for that purpose.
 */
#include "GUI/CCControlExtension/CCScale9Sprite.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include "base_nodes/CCDrawCulling.h"

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

NS_CC_EXT_BEGIN

namespace {

// Room for the nine quads, so the batch need not grow for them.
const unsigned int kPieceCapacity = 9;

enum PieceTag
{
    kTagCentre = 0,
    kTagTop = 1,
    kTagLeft = 2,
    kTagRight = 3,
    kTagBottom = 4,
    kTagTopRight = 5,
    kTagTopLeft = 6,
    kTagBottomRight = 7,
    kTagBottomLeft = 8,
};

// Higher values are drawn later, so where a small size makes pieces overlap, corners cover edges
// and edges cover the centre.
const int kZCentre = 0;
const int kZEdge = 1;
const int kZCorner = 2;

// The pieces fill the content rectangle and, when it is smaller than two corners, the corners
// reach past it: the left and bottom ones from the origin, the right and top ones back from
// the far edges. Only the node holding nothing but its own pieces' batch is bounded so.
CCDrawnArea scale9Area(CCNode* node, CCRect& rect)
{
    CCArray* children = node->getChildren();
    CCSpriteBatchNode* pieces = static_cast<CCScale9Sprite*>(node)->getBatchNode();
    if (!children || children->count() != 1 || children->objectAtIndex(0) != pieces)
    {
        return CCDrawnArea::kUnknown;
    }
    CCNode* bottomLeft = pieces->getChildByTag(kTagBottomLeft);
    CCNode* topRight = pieces->getChildByTag(kTagTopRight);
    if (!bottomLeft || !topRight)
    {
        return CCDrawnArea::kUnknown;
    }
    const CCSize& size = node->getContentSize();
    const CCSize& nearCorner = bottomLeft->getContentSize();
    const CCSize& farCorner = topRight->getContentSize();
    // With a width of 10 and corners 15 wide, the left corners reach from 0 to 15 and the right
    // ones from -5 to 10, so the area runs from -5 to 15. At a width of 40 it is simply 0 to 40.
    const float left = std::min(0.0f, size.width - farCorner.width);
    const float bottom = std::min(0.0f, size.height - farCorner.height);
    const float right = std::max(size.width, nearCorner.width);
    const float top = std::max(size.height, nearCorner.height);
    rect = CCRect(left, bottom, right - left, top - bottom);
    return CCDrawnArea::kWholeRect;
}

// The constant exists for its initializer, which registers scale9Area during static
// initialisation; the comma expression then yields true.
const bool kAreaDescribed = (CCDrawCulling::describe(typeid(CCScale9Sprite), scale9Area), true);

// Where a piece cut at (x, y) of the region lies in the texture. A rotated region is stored
// turned by a quarter turn, so the piece's columns become the texture's rows.
CCRect placeInTexture(const CCRect& piece, const CCRect& region, bool rotated)
{
    if (!rotated) {
        return CCRect(region.origin.x + piece.origin.x, region.origin.y + piece.origin.y,
                      piece.size.width, piece.size.height);
    }
    // Take a region at (100, 50), 60 wide and 30 high before turning, and its piece (0, 0, 20,
    // 10). The result starts at x = 100 + 30 - 0 - 10 = 120 and y = 50. The size stays 20 by 10,
    // as the sprite gets the rotation flag and turns it itself.
    return CCRect(region.origin.x + region.size.height - piece.origin.y - piece.size.height,
                  region.origin.y + piece.origin.x, piece.size.width, piece.size.height);
}

// A failed init deletes the object and yields null. On success the object is autoreleased, so a
// caller who wants to keep it must retain it or add it to a node.
template <typename Init>
CCScale9Sprite* createWith(Init init)
{
    CCScale9Sprite* sprite = new CCScale9Sprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

} // namespace

CCScale9Sprite::CCScale9Sprite()
    : m_tColor(ccc3(255, 255, 255))
{
}

CCScale9Sprite::~CCScale9Sprite()
{
    releasePieces();
    CC_SAFE_RELEASE(scale9Image);
}

// The batch node's children are the nine pieces unless someone added more: the pieces are
// known sprites, and only the others need asking what they are. Tinting a button's pictures
// goes through here for every piece, and asking the type of each was most of its cost.
template <typename Apply>
void CCScale9Sprite::applyToRGBAChildren(Apply apply)
{
    // Reads scale9Image unchecked; the three setters that call this return early without one.
    CCArray* children = scale9Image->getChildren();
    if (children == nullptr) return;
    CCSprite* const pieces[] = {topLeft, top, topRight, left, centre, right, bottomLeft, bottom, bottomRight};
    for (unsigned int i = 0; i < children->count(); ++i) {
        CCObject* child = children->objectAtIndex(i);
        const bool piece = std::find(std::begin(pieces), std::end(pieces), child) != std::end(pieces);
        if (auto* rgba = piece ? static_cast<CCSprite*>(child) : dynamic_cast<CCRGBAProtocol*>(child)) apply(rgba);
    }
}

// Gives back the references that addPiece took with new; the batch node holds its own. The null
// pointers then tell updatePositions that there is nothing to place.
void CCScale9Sprite::releasePieces()
{
    for (CCSprite** piece : {&topLeft, &top, &topRight, &left, &centre, &right, &bottomLeft, &bottom, &bottomRight}) {
        CC_SAFE_RELEASE(*piece);
        *piece = nullptr;
    }
}

CCScale9Sprite* CCScale9Sprite::create()
{
    return createWith([](CCScale9Sprite* s) { return s->init(); });
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect, CCRect capInsets)
{
    return createWith([&](CCScale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect)
{
    return createWith([&](CCScale9Sprite* s) { return s->initWithFile(file, rect); });
}

CCScale9Sprite* CCScale9Sprite::create(CCRect capInsets, const char* file)
{
    return createWith([&](CCScale9Sprite* s) { return s->initWithFile(capInsets, file); });
}

CCScale9Sprite* CCScale9Sprite::create(const char* file)
{
    return createWith([&](CCScale9Sprite* s) { return s->initWithFile(file); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets)
{
    return createWith([&](CCScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame, capInsets); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame)
{
    return createWith([&](CCScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

// Frame names come from layout files and scripts, so an unknown one must not end the
// program: the caller gets an empty nine-slice it can still size and place.
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets)
{
    CCScale9Sprite* sprite = createWith([&](CCScale9Sprite* s) { return s->initWithSpriteFrameName(spriteFrameName, capInsets); });
    if (sprite != nullptr) return sprite;
    CCLog("Could not allocate CCScale9Sprite()");
    return create();
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName)
{
    CCAssert(spriteFrameName != nullptr, "spriteFrameName must be non-NULL");
    return createWithSpriteFrameName(spriteFrameName, CCRectZero);
}

// Succeeds without an image. No pieces exist then, so updatePositions returns early, and
// setSpriteFrame can supply an image later.
bool CCScale9Sprite::init()
{
    return initWithBatchNode(nullptr, CCRectZero, CCRectZero);
}

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, CCRect capInsets)
{
    return initWithBatchNode(batchnode, rect, false, capInsets);
}

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated, CCRect capInsets)
{
    if (batchnode != nullptr) {
        updateWithBatchNode(batchnode, rect, rotated, capInsets);
        setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    placementDirty = true;
    return true;
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect, CCRect capInsets)
{
    CCAssert(file != nullptr, "Invalid file for sprite");
    if (file == nullptr) return false;
    // An image that cannot be loaded leaves no texture to cut from.
    CCSpriteBatchNode* batchnode = CCSpriteBatchNode::create(file, kPieceCapacity);
    // Returning false here makes the create functions yield null instead of a sprite without
    // pieces.
    if (batchnode == nullptr || batchnode->getTexture() == nullptr) return false;
    return initWithBatchNode(batchnode, rect, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect)
{
    CCAssert(file != nullptr, "Invalid file for sprite");
    return initWithFile(file, rect, CCRectZero);
}

bool CCScale9Sprite::initWithFile(CCRect capInsets, const char* file)
{
    // CCRectZero means "not given": updateWithBatchNode reads a zero rectangle as the whole
    // texture and zero insets as a cut into thirds.
    return initWithFile(file, CCRectZero, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file)
{
    return initWithFile(file, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets)
{
    if (spriteFrame == nullptr) return false;
    CCTexture2D* texture = spriteFrame->getTexture();
    CCAssert(texture != nullptr, "CCTexture must be not nil");
    if (texture == nullptr) return false;
    CCSpriteBatchNode* batchnode = CCSpriteBatchNode::createWithTexture(texture, kPieceCapacity);
    CCAssert(batchnode != nullptr, "CCSpriteBatchNode must be not nil");
    if (batchnode == nullptr) return false;
    // Rectangle and rotation must travel together, since placeInTexture needs both to find a piece
    // of a frame that is stored turned.
    return initWithBatchNode(batchnode, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame)
{
    CCAssert(spriteFrame != nullptr, "Invalid spriteFrame for sprite");
    return initWithSpriteFrame(spriteFrame, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCAssert(cache != nullptr, "sharedSpriteFrameCache must be non-NULL");
    // A null name takes the same path as an unknown one: a log line and false.
    CCSpriteFrame* frame = spriteFrameName != nullptr ? cache->spriteFrameByName(spriteFrameName) : nullptr;
    if (frame == nullptr) {
        CCLog("CCSpriteFrame must be non-NULL");
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName)
{
    return initWithSpriteFrameName(spriteFrameName, CCRectZero);
}

CCSprite* CCScale9Sprite::addPiece(CCRect pieceRect, int zOrder, int tag)
{
    // The reference from new goes to the member that receives the result, and addChild takes a
    // second one, so the piece pointers stay valid even if the batch is emptied.
    CCSprite* piece = new CCSprite();
    piece->initWithTexture(scale9Image->getTexture(), placeInTexture(pieceRect, regionRect, regionRotated), regionRotated);
    scale9Image->addChild(piece, zOrder, tag);
    return piece;
}

// Cuts the pieces afresh from the given region. This is the one place where pieces are made, so
// the members they depend on are also set here: region, rotation, insets and sizes.
bool CCScale9Sprite::updateWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated, CCRect capInsets)
{
    // Read before the rebuild, because the new pieces do not carry the old tint; it is applied to
    // them at the end.
    GLubyte opacity = getOpacity();
    ccColor3B color = getColor();

    // Takes out the old batch node, and with it any child a caller has added. When the same batch
    // node is used again, the reference held in scale9Image keeps it alive until it is added back.
    removeAllChildrenWithCleanup(true);
    releasePieces();

    if (scale9Image != batchnode) {
        // The new node is retained before the old one is released. If both are the same node, the
        // counts stay as they are.
        CC_SAFE_RETAIN(batchnode);
        CC_SAFE_RELEASE(scale9Image);
        scale9Image = batchnode;
    }
    // A batch node used again still holds the previous pieces, which would be drawn along with the
    // new ones.
    scale9Image->removeAllChildrenWithCleanup(true);

    m_capInsets = capInsets;
    if (rect.equals(CCRectZero)) {
        CCSize textureSize = scale9Image->getTextureAtlas()->getTexture()->getContentSize();
        rect = CCRect(0, 0, textureSize.width, textureSize.height);
    }
    regionRect = rect;
    regionRotated = rotated;
    m_originalSize = rect.size;
    m_preferredSize = m_originalSize;

    const float w = rect.size.width;
    const float h = rect.size.height;
    // Without insets the region is cut into thirds: 90 by 60 gives a centre of (30, 20, 30, 20).
    // m_capInsets still keeps the zero rectangle, so getCapInsets returns what was passed in.
    cuttingInsets = capInsets.equals(CCRectZero) ? CCRect(w / 3, h / 3, w / 3, h / 3) : capInsets;

    const float l = cuttingInsets.origin.x;
    const float t = cuttingInsets.origin.y;
    const float cw = cuttingInsets.size.width;
    const float ch = cuttingInsets.size.height;
    // What the left part and the centre leave over. A region 90 wide with l = 10 and cw = 60
    // leaves 90 - 70 = 20 for the right column.
    const float rightW = w - (l + cw);
    const float bottomH = h - (t + ch);

    // The cut rectangles are measured from the region's top left corner with y running down, so t
    // is the height of the top row.
    centre = addPiece(CCRect(l, t, cw, ch), kZCentre, kTagCentre);
    top = addPiece(CCRect(l, 0, cw, t), kZEdge, kTagTop);
    bottom = addPiece(CCRect(l, t + ch, cw, bottomH), kZEdge, kTagBottom);
    left = addPiece(CCRect(0, t, l, ch), kZEdge, kTagLeft);
    right = addPiece(CCRect(l + cw, t, rightW, ch), kZEdge, kTagRight);
    topLeft = addPiece(CCRect(0, 0, l, t), kZCorner, kTagTopLeft);
    topRight = addPiece(CCRect(l + cw, 0, rightW, t), kZCorner, kTagTopRight);
    bottomLeft = addPiece(CCRect(0, t + ch, l, bottomH), kZCorner, kTagBottomLeft);
    bottomRight = addPiece(CCRect(l + cw, t + ch, rightW, bottomH), kZCorner, kTagBottomRight);

    // The sprite falls back to the region's own size, so a caller who wants to keep another size
    // must set it again, as setCapInsets does.
    setContentSize(rect.size);
    addChild(scale9Image);

    // On the first build there is no earlier tint to carry over.
    if (piecesBuilt) {
        setOpacity(opacity);
        setColor(color);
    }
    piecesBuilt = true;
    return true;
}

// Places the nine pieces for the current content size, with the corners unscaled. The pieces are
// made and released together, so checking these five covers the other four.
void CCScale9Sprite::updatePositions()
{
    if (topLeft == nullptr || topRight == nullptr || bottomRight == nullptr || bottomLeft == nullptr || centre == nullptr) {
        return;
    }
    const CCSize size = getContentSize();
    const CCSize centreSize = centre->getContentSize();
    // What the corners leave for the middle. A width of 200 with corners 30 wide leaves 140, so a
    // centre 30 wide is scaled by 140 / 30 and the right column starts at 30 + 140 = 170. With a
    // width of 40 the rest is -20 and the right column starts at 10, over the left one; scale9Area
    // allows for this overlap.
    const float sizableWidth = size.width - topLeft->getContentSize().width - topRight->getContentSize().width;
    const float sizableHeight = size.height - topLeft->getContentSize().height - bottomRight->getContentSize().height;
    // A centre without width or height has nothing to stretch; it stays collapsed.
    const float horizontalScale = centreSize.width != 0 ? sizableWidth / centreSize.width : 0;
    const float verticalScale = centreSize.height != 0 ? sizableHeight / centreSize.height : 0;
    centre->setScaleX(horizontalScale);
    centre->setScaleY(verticalScale);

    const float rescaledWidth = centreSize.width * horizontalScale;
    const float rescaledHeight = centreSize.height * verticalScale;
    const float leftWidth = bottomLeft->getContentSize().width;
    const float bottomHeight = bottomLeft->getContentSize().height;

    // With the anchor at the lower left corner, each position below is simply where the piece
    // begins, whatever its scale.
    for (CCSprite* piece : {bottomLeft, bottomRight, topLeft, topRight, left, right, bottom, top, centre}) {
        piece->setAnchorPoint(CCPoint(0, 0));
    }
    bottomLeft->setPosition(CCPoint(0, 0));
    bottomRight->setPosition(CCPoint(leftWidth + rescaledWidth, 0));
    // Node coordinates run upwards, unlike the cut rectangles, so the top row comes after the
    // bottom row and the stretched middle.
    topLeft->setPosition(CCPoint(0, bottomHeight + rescaledHeight));
    topRight->setPosition(CCPoint(leftWidth + rescaledWidth, bottomHeight + rescaledHeight));
    left->setPosition(CCPoint(0, bottomHeight));
    left->setScaleY(verticalScale);
    right->setPosition(CCPoint(leftWidth + rescaledWidth, bottomHeight));
    right->setScaleY(verticalScale);
    bottom->setPosition(CCPoint(leftWidth, 0));
    bottom->setScaleX(horizontalScale);
    top->setPosition(CCPoint(leftWidth, bottomHeight + rescaledHeight));
    top->setScaleX(horizontalScale);
    centre->setPosition(CCPoint(leftWidth, bottomHeight));
}

// Leaves the placement to the next visit, so several size changes between two frames cost one
// layout. Until then the pieces keep their old positions and scales.
void CCScale9Sprite::setContentSize(const CCSize& size)
{
    CCNode::setContentSize(size);
    placementDirty = true;
}

void CCScale9Sprite::visit()
{
    // Must run before the base class visits the children, or this frame would show the pieces at
    // their old places.
    if (placementDirty) {
        updatePositions();
        placementDirty = false;
    }
    CCNodeRGBA::visit();
}

CCSize CCScale9Sprite::getOriginalSize() const { return m_originalSize; }
CCSize CCScale9Sprite::getPreferredSize() const { return m_preferredSize; }

// Resizes the sprite as well; the stored size is what getPreferredSize reports, and nothing is
// scaled until the next visit.
void CCScale9Sprite::setPreferredSize(CCSize size)
{
    setContentSize(size);
    m_preferredSize = size;
}

CCRect CCScale9Sprite::getCapInsets() const { return m_capInsets; }

void CCScale9Sprite::setCapInsets(CCRect capInsets)
{
    if (scale9Image == nullptr) return;
    // Saved because updateWithBatchNode resets the content size to that of the region. A sprite
    // stretched to 200 by 80 keeps that size under its new insets.
    const CCSize contentSize = getContentSize();
    updateWithBatchNode(scale9Image, regionRect, regionRotated, capInsets);
    setContentSize(contentSize);
}

float CCScale9Sprite::getInsetLeft() const { return m_insetLeft; }
float CCScale9Sprite::getInsetTop() const { return m_insetTop; }
float CCScale9Sprite::getInsetRight() const { return m_insetRight; }
float CCScale9Sprite::getInsetBottom() const { return m_insetBottom; }

// Each of the four inset setters cuts the pieces again at once, so setting all four rebuilds them
// four times; setCapInsets does it in a single step.
void CCScale9Sprite::setInsetLeft(float value)
{
    m_insetLeft = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetTop(float value)
{
    m_insetTop = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetRight(float value)
{
    m_insetRight = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetBottom(float value)
{
    m_insetBottom = value;
    updateCapInset();
}

// Turns the four distances from the edges into the centre rectangle that setCapInsets expects.
void CCScale9Sprite::updateCapInset()
{
    // Four zeros mean "no insets", which brings back the cut into thirds rather than a centre that
    // fills the region.
    if (m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0) {
        setCapInsets(CCRectZero);
        return;
    }
    const float width = regionRect.size.width;
    const float height = regionRect.size.height;
    if (!regionRotated) {
        // A region of 90 by 60 with 10 at the left and right and 5 at the top and bottom gives the
        // centre (10, 5, 70, 50).
        setCapInsets(CCRect(m_insetLeft, m_insetTop, width - m_insetLeft - m_insetRight, height - m_insetTop - m_insetBottom));
    } else {
        setCapInsets(CCRect(m_insetBottom, m_insetLeft, width - m_insetRight - m_insetLeft, height - m_insetTop - m_insetBottom));
    }
}

// Changes the image and goes back to default insets; the content size becomes that of the new
// frame, while opacity and colour carry over from an earlier image. A frame that is null or has no
// texture leaves the sprite as it was.
void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr || spriteFrame->getTexture() == nullptr) return;
    CCSpriteBatchNode* batchnode = CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPieceCapacity);
    updateWithBatchNode(batchnode, spriteFrame->getRect(), spriteFrame->isRotated(), CCRectZero);
    // Written directly, because the inset setters would rebuild the pieces each time. Old
    // distances must not linger, or the next single inset would be combined with values meant for
    // another image.
    m_insetLeft = 0;
    m_insetTop = 0;
    m_insetRight = 0;
    m_insetBottom = 0;
}

CCScale9Sprite* CCScale9Sprite::resizableSpriteWithCapInsets(CCRect capInsets)
{
    return createWith([&](CCScale9Sprite* s) { return s->initWithBatchNode(scale9Image, regionRect, regionRotated, capInsets); });
}

GLubyte CCScale9Sprite::getOpacity() { return m_cOpacity; }
const ccColor3B& CCScale9Sprite::getColor() { return m_tColor; }
bool CCScale9Sprite::isOpacityModifyRGB() { return m_bOpacityModifyRGB; }

// Without a batch node the value is not stored either, so getOpacity keeps its former result.
// setColor and setOpacityModifyRGB follow the same rule.
void CCScale9Sprite::setOpacity(GLubyte opacity)
{
    if (scale9Image == nullptr) return;
    m_cOpacity = opacity;
    applyToRGBAChildren([opacity](CCRGBAProtocol* child) { child->setOpacity(opacity); });
}

void CCScale9Sprite::setColor(const ccColor3B& color)
{
    if (scale9Image == nullptr) return;
    m_tColor = color;
    applyToRGBAChildren([&color](CCRGBAProtocol* child) { child->setColor(color); });
}

void CCScale9Sprite::setOpacityModifyRGB(bool value)
{
    if (scale9Image == nullptr) return;
    m_bOpacityModifyRGB = value;
    applyToRGBAChildren([value](CCRGBAProtocol* child) { child->setOpacityModifyRGB(value); });
}

// The value reaches the pieces inside the batch node through setOpacity.
void CCScale9Sprite::updateDisplayedOpacity(GLubyte parentOpacity)
{
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    setOpacity(parentOpacity);
}

void CCScale9Sprite::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCNodeRGBA::updateDisplayedColor(parentColor);
    setColor(parentColor);
}

NS_CC_EXT_END
