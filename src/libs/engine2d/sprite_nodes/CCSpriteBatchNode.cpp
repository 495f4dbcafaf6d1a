/*
 * Keeps the descendant sprites and the atlas quads as two parallel arrays, so that a tree of
 * sprites is drawn with one call. Adding a sprite appends its subtree to both arrays and marks the
 * order dirty. The next visit sorts the tree, swaps entries into drawing order, has the children
 * update their quads and draws the atlas. Removal takes a sprite out of both arrays and moves
 * later indices down. For child sprites the atlas index is the position in both arrays, so a
 * change to one must be matched in the other.
 */
#include "sprite_nodes/CCSpriteBatchNode.h"

#include <algorithm>

#include "ccMacros.h"
#include "effects/CCGridBase.h"
#include "kazmath/GL/matrix.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

// Reads the array storage directly, without a range check or type check. The index must be below
// the array's count, and the array must hold only sprites.
CCSprite* spriteAt(CCArray* array, unsigned int index)
{
    return static_cast<CCSprite*>(array->data->arr[index]);
}

unsigned int childCount(CCNode* node)
{
    // A node may have no child array at all, which counts as zero children. Callers check this
    // count before spriteChildAt, which dereferences the array.
    CCArray* children = node->getChildren();
    return children ? children->count() : 0;
}

// Children of a batched sprite are sprites too; anything else cannot have a quad.
CCSprite* spriteChildAt(CCNode* node, unsigned int index)
{
    CCSprite* child = dynamic_cast<CCSprite*>(node->getChildren()->objectAtIndex(index));
    CCAssert(child != nullptr, "CCSpriteBatchNode only supports CCSprites as children");
    return child;
}

} // namespace

// Both pointers start as null so that a node whose initialisation fails early can still be
// destroyed: the destructor's release macros skip null.
CCSpriteBatchNode::CCSpriteBatchNode()
    : m_pobTextureAtlas(nullptr)
    , m_blendFunc{ GL_ONE, GL_ONE_MINUS_SRC_ALPHA }
    , m_pobDescendants(nullptr)
{
}

CCSpriteBatchNode::~CCSpriteBatchNode()
{
    CC_SAFE_RELEASE(m_pobTextureAtlas);
    CC_SAFE_RELEASE(m_pobDescendants);
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* tex, unsigned int capacity)
{
    // The new node starts with one reference. On success autorelease hands it to the pool, so a
    // caller that wants to keep the node must retain it; on failure release destroys it at once.
    CCSpriteBatchNode* batchNode = new CCSpriteBatchNode();
    if (batchNode->initWithTexture(tex, capacity))
    {
        batchNode->autorelease();
        return batchNode;
    }
    batchNode->release();
    return nullptr;
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* tex)
{
    return createWithTexture(tex, kDefaultSpriteBatchCapacity);
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity)
{
    CCSpriteBatchNode* batchNode = new CCSpriteBatchNode();
    if (batchNode->initWithFile(fileImage, capacity))
    {
        batchNode->autorelease();
        return batchNode;
    }
    batchNode->release();
    return nullptr;
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage)
{
    return create(fileImage, kDefaultSpriteBatchCapacity);
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* tex, unsigned int capacity)
{
    // Every child is compared with, and drawn from, this texture.
    if (!tex)
    {
        CCLog("engine2d: CCSpriteBatchNode: a batch node needs a texture");
        return false;
    }
    // The premultiplied-alpha pair is set first because updateBlendFunc only replaces it, for a
    // texture without premultiplied alpha.
    m_blendFunc.src = GL_ONE;
    m_blendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    if (capacity == 0)
    {
        capacity = kDefaultSpriteBatchCapacity;
    }
    m_pobTextureAtlas = new CCTextureAtlas();
    if (!m_pobTextureAtlas->initWithTexture(tex, capacity))
    {
        // The pointer is cleared along with the release, so the destructor does not release the
        // same atlas again.
        CC_SAFE_RELEASE_NULL(m_pobTextureAtlas);
        return false;
    }
    updateBlendFunc();

    m_pChildren = new CCArray();
    m_pChildren->initWithCapacity(capacity);
    // Holds sprites of all depths, while m_pChildren holds only the direct children. Both start at
    // the atlas capacity.
    m_pobDescendants = new CCArray();
    m_pobDescendants->initWithCapacity(capacity);

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity)
{
    // The texture cache returns the same texture for a file it has already loaded, so sprites made
    // from that file share its texture name, as addChild demands.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileImage);
    if (!texture)
    {
        CCLog("engine2d: CCSpriteBatchNode: Could not open file: %s", fileImage);
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool CCSpriteBatchNode::init()
{
    CCTexture2D* texture = new CCTexture2D();
    texture->autorelease();
    // Starts with a texture that has no image yet; capacity 0 makes initWithTexture choose the
    // default.
    return initWithTexture(texture, 0);
}

CCTexture2D* CCSpriteBatchNode::getTexture()
{
    return m_pobTextureAtlas->getTexture();
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture)
{
    // The atlas and later children draw with this texture; without one they could not.
    if (!texture)
    {
        CCLog("engine2d: CCSpriteBatchNode: setTexture: a null texture is refused; the old one stays.");
        return;
    }
    m_pobTextureAtlas->setTexture(texture);
    // For a texture without premultiplied alpha this also overwrites a blend function the caller
    // chose earlier, so a custom one has to be set after the texture.
    updateBlendFunc();
}

void CCSpriteBatchNode::setBlendFunc(ccBlendFunc blendFunc)
{
    m_blendFunc = blendFunc;
}

ccBlendFunc CCSpriteBatchNode::getBlendFunc()
{
    return m_blendFunc;
}

void CCSpriteBatchNode::updateBlendFunc()
{
    CCTexture2D* texture = m_pobTextureAtlas->getTexture();
    if (!texture || !texture->hasPremultipliedAlpha())
    {
        m_blendFunc.src = GL_SRC_ALPHA;
        m_blendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
}

void CCSpriteBatchNode::setTextureAtlas(CCTextureAtlas* textureAtlas)
{
    if (textureAtlas == m_pobTextureAtlas)
    {
        return;
    }
    // The node owns one reference to its atlas: it takes one on the new atlas and gives up the one
    // on the old.
    CC_SAFE_RETAIN(textureAtlas);
    CC_SAFE_RELEASE(m_pobTextureAtlas);
    m_pobTextureAtlas = textureAtlas;
}

// --- children ---------------------------------------------------------------------------

void CCSpriteBatchNode::addChild(CCNode* child)
{
    CCNode::addChild(child);
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder)
{
    CCNode::addChild(child, zOrder);
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag)
{
    CCAssert(child != nullptr, "child should not be null");
    CCSprite* sprite = dynamic_cast<CCSprite*>(child);
    CCAssert(sprite != nullptr, "CCSpriteBatchNode only supports CCSprites as children");
    // The comparison uses the GL texture names, not the object pointers, because the whole atlas
    // is drawn with one bound texture.
    CCAssert(sprite->getTexture() && sprite->getTexture()->getName() == m_pobTextureAtlas->getTexture()->getName(),
             "CCSprite is not using the same texture id");
    CCNode::addChild(child, zOrder, tag);
    appendChild(sprite);
}

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder)
{
    CCAssert(child != nullptr, "the child should not be null");
    CCAssert(m_pChildren->containsObject(child), "Child doesn't belong to Sprite");
    // Asking for the z-order a child already has does nothing, so it keeps its place among
    // siblings of equal z and no sort is triggered.
    if (zOrder == child->getZOrder())
    {
        return;
    }
    CCNode::reorderChild(child, zOrder);
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup)
{
    if (!child)
    {
        return;
    }
    CCAssert(m_pChildren->containsObject(child), "sprite batch node should contain the child");
    // The atlas part comes first: it needs the sprite and its children alive, and the base class
    // call may drop the last reference to the sprite.
    removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeChildAtIndex(unsigned int index, bool doCleanup)
{
    // The index counts direct children, not atlas slots or descendants.
    removeChild(static_cast<CCNode*>(m_pChildren->objectAtIndex(index)), doCleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool doCleanup)
{
    // Sprites can outlive this node if someone else retains them, so each one is detached from the
    // batch while the list still names them all.
    for (unsigned int i = 0; i < m_pobDescendants->count(); i++)
    {
        spriteAt(m_pobDescendants, i)->setBatchNode(nullptr);
    }
    CCNode::removeAllChildrenWithCleanup(doCleanup);
    m_pobDescendants->removeAllObjects();
    m_pobTextureAtlas->removeAllQuads();
}

// --- drawing ----------------------------------------------------------------------------

void CCSpriteBatchNode::sortAllChildren()
{
    if (!m_bReorderChildDirty)
    {
        return;
    }
    CCNode::sortAllChildren();
    const unsigned int count = m_pChildren->count();
    // The children's own lists are sorted before any slot is assigned, because updateAtlasIndex
    // relies on negative z-orders coming first in each list.
    for (unsigned int i = 0; i < count; i++)
    {
        spriteAt(m_pChildren, i)->sortAllChildren();
    }
    // One counter runs through all the children, so each subtree starts at the slot after the
    // previous subtree's last.
    int index = 0;
    for (unsigned int i = 0; i < count; i++)
    {
        updateAtlasIndex(spriteAt(m_pChildren, i), &index);
    }
}

// Gives the sprite's subtree consecutive atlas slots from *curIndex on: the sprite's own
// quad after the subtrees of its negative-z children and before those of the others.
void CCSpriteBatchNode::updateAtlasIndex(CCSprite* sprite, int* curIndex)
{
    const unsigned int count = childCount(sprite);
    if (count == 0)
    {
        placeInAtlas(sprite, curIndex);
        return;
    }
    // Records whether the sprite has its slot yet, so that it gets exactly one. Starting at slot 5
    // with childless children of z -1 and 0, the first child gets 5, the sprite 6 and the second
    // child 7.
    bool placed = false;
    if (spriteChildAt(sprite, 0)->getZOrder() >= 0)
    {
        placeInAtlas(sprite, curIndex);
        placed = true;
    }
    for (unsigned int i = 0; i < count; i++)
    {
        CCSprite* child = spriteChildAt(sprite, i);
        if (!placed && child->getZOrder() >= 0)
        {
            placeInAtlas(sprite, curIndex);
            placed = true;
        }
        updateAtlasIndex(child, curIndex);
    }
    // Reached with the sprite still unplaced when all its children have negative z; it then
    // follows them all.
    if (!placed)
    {
        placeInAtlas(sprite, curIndex);
    }
}

void CCSpriteBatchNode::placeInAtlas(CCSprite* sprite, int* curIndex)
{
    const unsigned int oldIndex = sprite->getAtlasIndex();
    sprite->setAtlasIndex(*curIndex);
    sprite->setOrderOfArrival(0);
    // Slots below *curIndex are already final, so a sprite out of place comes from a higher slot.
    // With *curIndex 1 and old index 3, the sprite moves to slot 1 and the one that was there
    // moves to 3, to be placed later.
    if (oldIndex != static_cast<unsigned int>(*curIndex))
    {
        swap(static_cast<int>(oldIndex), *curIndex);
    }
    (*curIndex)++;
}

void CCSpriteBatchNode::swap(int oldIndex, int newIndex)
{
    CCObject** descendants = m_pobDescendants->data->arr;
    ccV3F_C4B_T2F_Quad* quads = m_pobTextureAtlas->getQuads();

    CCObject* movedSprite = descendants[oldIndex];
    const ccV3F_C4B_T2F_Quad movedQuad = quads[oldIndex];

    // Only the displaced sprite needs a new index here; placeInAtlas has already set the other
    // one. The list entries are exchanged as raw pointers, which leaves the reference counts right
    // because the list still holds both objects.
    static_cast<CCSprite*>(descendants[newIndex])->setAtlasIndex(oldIndex);
    descendants[oldIndex] = descendants[newIndex];
    quads[oldIndex] = quads[newIndex];
    descendants[newIndex] = movedSprite;
    quads[newIndex] = movedQuad;
}

// Does not visit the children one by one, since draw covers all their quads. The hidden case
// returns before the matrix push, so pushes and pops stay balanced.
void CCSpriteBatchNode::visit()
{
    if (!m_bVisible)
    {
        return;
    }
    kmGLPushMatrix();
    CCGridBase* pGrid = activeGrid();
    if (pGrid)
    {
        pGrid->beforeDraw();
        transformAncestors();
    }
    // Sorting must precede draw, because the order of the quads in the atlas is the order in which
    // they are painted.
    sortAllChildren();
    transform();
    draw();
    if (pGrid)
    {
        pGrid->afterDraw(this);
    }
    kmGLPopMatrix();
    setOrderOfArrival(0);
}

void CCSpriteBatchNode::draw()
{
    if (m_pobTextureAtlas->getTotalQuads() == 0)
    {
        return;
    }
    CC_NODE_DRAW_SETUP();
    // Updating a sprite's quad never adds or removes children.
    const unsigned int count = m_pChildren->count();
    for (unsigned int i = 0; i < count; i++)
    {
        spriteAt(m_pChildren, i)->updateTransform();
    }
    // The batch node's blend function applies to the whole atlas; a sprite's own blend function is
    // not consulted here.
    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_pobTextureAtlas->drawQuads();
}

// --- atlas slots ------------------------------------------------------------------------

void CCSpriteBatchNode::increaseAtlasCapacity()
{
    const unsigned int oldCapacity = m_pobTextureAtlas->getCapacity();
    // Multiplying before dividing and adding one lets even tiny atlases grow: capacity 1 gives 2 *
    // 4 / 3 = 2, while 1 * 4 / 3 would stay at 1. The default 29 becomes 40.
    unsigned int quantity = (oldCapacity + 1) * 4 / 3;
    // Up to the indexable limit the atlas grows as far as it can; beyond it, it refuses.
    if (oldCapacity < kCCTextureAtlasMaxQuads)
    {
        quantity = std::min(quantity, kCCTextureAtlasMaxQuads);
    }
    CCLog("engine2d: CCSpriteBatchNode: resizing TextureAtlas capacity from [%lu] to [%lu].",
          static_cast<unsigned long>(oldCapacity), static_cast<unsigned long>(quantity));
    if (!m_pobTextureAtlas->resizeCapacity(quantity))
    {
        CCLog("%s : %s", "increaseAtlasCapacity", "engine2d: WARNING: Not enough memory to resize the atlas");
        CCAssert(false, "Not enough memory to resize the atlas");
    }
}

void CCSpriteBatchNode::growAtlasToHold(unsigned int index)
{
    // The index must fit and one slot must be free. For index 50, a capacity of 29 grows to 40 and
    // then 54, which is enough if fewer than 54 quads are in use.
    while (index >= m_pobTextureAtlas->getCapacity()
           || m_pobTextureAtlas->getCapacity() == m_pobTextureAtlas->getTotalQuads())
    {
        increaseAtlasCapacity();
    }
}

// The start is a position in the descendant list. A delta of -1 works on the unsigned index
// through wraparound, so 5 becomes 4.
void CCSpriteBatchNode::shiftAtlasIndices(unsigned int from, int delta)
{
    for (unsigned int i = from; i < m_pobDescendants->count(); i++)
    {
        CCSprite* sprite = spriteAt(m_pobDescendants, i);
        sprite->setAtlasIndex(sprite->getAtlasIndex() + delta);
    }
}

// Puts the sprite at the end regardless of z-order and then does the same for its children. The
// dirty flag set here makes the next sortAllChildren move them to their proper slots.
void CCSpriteBatchNode::appendChild(CCSprite* sprite)
{
    m_bReorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity())
    {
        increaseAtlasCapacity();
    }
    ccArrayAppendObjectWithResize(m_pobDescendants->data, sprite);
    const unsigned int index = m_pobDescendants->count() - 1;
    sprite->setAtlasIndex(index);
    ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);

    const unsigned int count = childCount(sprite);
    for (unsigned int i = 0; i < count; i++)
    {
        appendChild(spriteChildAt(sprite, i));
    }
}

void CCSpriteBatchNode::insertChild(CCSprite* child, unsigned int index)
{
    child->setBatchNode(this);
    child->setAtlasIndex(index);
    child->setDirty(true);
    if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity())
    {
        increaseAtlasCapacity();
    }
    ccV3F_C4B_T2F_Quad quad = child->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);
    ccArrayInsertObjectAtIndex(m_pobDescendants->data, child, index);
    // The list already contains the new sprite at index, so the sprites that moved up begin one
    // position later.
    shiftAtlasIndices(index + 1, 1);

    const unsigned int count = childCount(child);
    for (unsigned int i = 0; i < count; i++)
    {
        CCSprite* grandChild = spriteChildAt(child, i);
        // The slot is worked out only after the parent is in place. If the parent sits at 3 and
        // its first child has z -1, the child takes 3 and the shift moves the parent to 4.
        insertChild(grandChild, atlasIndexForChild(grandChild, grandChild->getZOrder()));
    }
}

void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite)
{
    // The quad goes while the sprite's atlas index still names its slot; the same entry then
    // leaves the list and the later indices drop by one. Removing a sprite at 0 whose child is at
    // 1 moves the child to 0, so the recursive call finds the right quad.
    m_pobTextureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    sprite->setBatchNode(nullptr);

    const unsigned int index = m_pobDescendants->indexOfObject(sprite);
    if (index != CC_INVALID_INDEX)
    {
        m_pobDescendants->removeObjectAtIndex(index);
        shiftAtlasIndices(index, -1);
    }

    const unsigned int count = childCount(sprite);
    for (unsigned int i = 0; i < count; i++)
    {
        removeSpriteFromAtlas(spriteChildAt(sprite, i));
    }
}

void CCSpriteBatchNode::reorderBatch(bool reorder)
{
    // Only sets the flag; the work happens in the next sortAllChildren. False cancels a pending
    // sort.
    m_bReorderChildDirty = reorder;
}

// Numbers a subtree from index on and returns the next free index. It changes only the sprites'
// indices and moves neither quads nor list entries. Starting at 0, a sprite with childless
// children of z -1 and 2 gets 1, the children 0 and 2, and the result is 3.
unsigned int CCSpriteBatchNode::rebuildIndexInOrder(CCSprite* parent, unsigned int index)
{
    const unsigned int count = childCount(parent);
    for (unsigned int i = 0; i < count; i++)
    {
        CCSprite* child = spriteChildAt(parent, i);
        if (child->getZOrder() < 0)
        {
            index = rebuildIndexInOrder(child, index);
        }
    }
    // The batch node itself has no quad, so it uses up no index when it is the parent.
    if (static_cast<CCNode*>(parent) != this)
    {
        parent->setAtlasIndex(index);
        index++;
    }
    for (unsigned int i = 0; i < count; i++)
    {
        CCSprite* child = spriteChildAt(parent, i);
        if (child->getZOrder() >= 0)
        {
            index = rebuildIndexInOrder(child, index);
        }
    }
    return index;
}

unsigned int CCSpriteBatchNode::highestAtlasIndexInChild(CCSprite* sprite)
{
    const unsigned int count = childCount(sprite);
    return count == 0 ? sprite->getAtlasIndex() : highestAtlasIndexInChild(spriteChildAt(sprite, count - 1));
}

unsigned int CCSpriteBatchNode::lowestAtlasIndexInChild(CCSprite* sprite)
{
    return childCount(sprite) == 0 ? sprite->getAtlasIndex() : lowestAtlasIndexInChild(spriteChildAt(sprite, 0));
}

// The sprite must already stand at its sorted place in its parent's child list, because the slot
// is derived from the sibling just before it.
unsigned int CCSpriteBatchNode::atlasIndexForChild(CCSprite* sprite, int z)
{
    CCNode* parent = sprite->getParent();
    CCArray* siblings = parent->getChildren();
    const unsigned int childIndex = siblings->indexOfObject(sprite);
    CCAssert(childIndex != CC_INVALID_INDEX, "");

    CCSprite* previous = childIndex > 0 ? spriteChildAt(parent, childIndex - 1) : nullptr;
    if (parent == this)
    {
        return previous ? highestAtlasIndexInChild(previous) + 1 : 0;
    }
    CCSprite* parentSprite = static_cast<CCSprite*>(parent);
    if (!previous)
    {
        return z < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
    }
    // If the previous sibling has negative z and this sprite does not, the parent's quad lies
    // between them. With the parent at 4, the sprite then gets 5.
    const bool sameSide = (previous->getZOrder() < 0) == (z < 0);
    return sameSide ? highestAtlasIndexInChild(previous) + 1 : parentSprite->getAtlasIndex() + 1;
}

// --- quads without child sprites --------------------------------------------------------

void CCSpriteBatchNode::insertQuadFromSprite(CCSprite* sprite, unsigned int index)
{
    CCAssert(sprite != nullptr, "Argument must be non-NULL");
    growAtlasToHold(index);
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
    // The quad is inserted first to open the slot, and later quads move up. The sprite is then
    // marked dirty so that updateTransform rewrites the quad in place. It joins neither the child
    // list nor the descendants.
    m_pobTextureAtlas->insertQuad(&quad, index);
    sprite->setDirty(true);
    sprite->updateTransform();
}

// Unlike insertQuadFromSprite, this opens no new slot: the sprite takes over the one at index and
// rewrites it.
void CCSpriteBatchNode::updateQuadFromSprite(CCSprite* sprite, unsigned int index)
{
    CCAssert(sprite != nullptr, "Argument must be non-nil");
    growAtlasToHold(index);
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    sprite->setDirty(true);
    sprite->updateTransform();
}

CCSpriteBatchNode* CCSpriteBatchNode::addSpriteWithoutQuad(CCSprite* child, unsigned int z, int aTag)
{
    CCAssert(child != nullptr, "Argument must be non-NULL");
    // Here z serves as both atlas index and z-order. The descendants stay sorted by atlas index,
    // which may have gaps: with 2, 5 and 9 present, z 6 goes in at position 2.
    child->setAtlasIndex(z);
    unsigned int position = 0;
    while (position < m_pobDescendants->count() && spriteAt(m_pobDescendants, position)->getAtlasIndex() < z)
    {
        position++;
    }
    m_pobDescendants->insertObject(child, position);
    // The base class version is called by name because this class's addChild would also append a
    // quad.
    CCNode::addChild(child, static_cast<int>(z), aTag);
    // Keeps the next visit from sorting and renumbering, which would replace the index chosen by
    // the caller.
    reorderBatch(false);
    return this;
}

NS_CC_END
