/*
 * Draws particle systems that share one texture and one blend function together from one texture
 * atlas. Children stay sorted by z-order, and each holds a run of quads as long as its particle
 * total, starting at its atlas index; the runs lie back to back in child order. Adding, reordering
 * or removing a child therefore changes both the child array and the quads, and
 * updateAllAtlasIndexes renumbers the runs. A successful init must come before other use, since it
 * creates the atlas these steps rely on.
 */
#include "particle_nodes/CCParticleBatchNode.h"

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "kazmath/GL/matrix.h"
#include "particle_nodes/CCParticleSystem.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

const unsigned int kChildrenArrayCapacity = 4;

// Compares GL texture names, not objects, so two texture objects with one name match. A missing
// texture on either side counts as different.
bool sameTexture(CCParticleSystem* system, CCTextureAtlas* atlas)
{
    return system->getTexture() && atlas->getTexture()
           && system->getTexture()->getName() == atlas->getTexture()->getName();
}

} // namespace

CCParticleBatchNode::CCParticleBatchNode()
    : m_pTextureAtlas(nullptr)
    , m_tBlendFunc{ GL_ONE, GL_ONE_MINUS_SRC_ALPHA }
{
}

CCParticleBatchNode::~CCParticleBatchNode()
{
    CC_SAFE_RELEASE(m_pTextureAtlas);
}

CCParticleBatchNode* CCParticleBatchNode::createWithTexture(CCTexture2D* tex, unsigned int capacity)
{
    CCParticleBatchNode* batchNode = new CCParticleBatchNode();
    if (batchNode->initWithTexture(tex, capacity))
    {
        batchNode->autorelease();
        return batchNode;
    }
    batchNode->release();
    return nullptr;
}

CCParticleBatchNode* CCParticleBatchNode::create(const char* fileImage, unsigned int capacity)
{
    CCParticleBatchNode* batchNode = new CCParticleBatchNode();
    if (batchNode->initWithFile(fileImage, capacity))
    {
        batchNode->autorelease();
        return batchNode;
    }
    batchNode->release();
    return nullptr;
}

bool CCParticleBatchNode::initWithTexture(CCTexture2D* tex, unsigned int capacity)
{
    // Every child is compared with, and drawn from, this texture.
    if (!tex)
    {
        CCLog("engine2d: CCParticleBatchNode: a batch node needs a texture");
        return false;
    }
    m_pTextureAtlas = new CCTextureAtlas();
    if (!m_pTextureAtlas->initWithTexture(tex, capacity))
    {
        CC_SAFE_RELEASE_NULL(m_pTextureAtlas);
        return false;
    }
    m_pChildren = new CCArray();
    m_pChildren->initWithCapacity(capacity);
    m_tBlendFunc.src = GL_ONE;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

bool CCParticleBatchNode::initWithFile(const char* fileImage, unsigned int capacity)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileImage);
    if (!texture)
    {
        CCLog("engine2d: CCParticleBatchNode: Could not open file: %s", fileImage);
        return false;
    }
    return initWithTexture(texture, capacity);
}

// The unchecked cast relies on addChild, which asserts the type of each child. The index must be
// below the child count.
CCParticleSystem* CCParticleBatchNode::systemAt(unsigned int index)
{
    return static_cast<CCParticleSystem*>(m_pChildren->objectAtIndex(index));
}

// --- children ---------------------------------------------------------------------------

void CCParticleBatchNode::addChild(CCNode* child)
{
    CCNode::addChild(child);
}

void CCParticleBatchNode::addChild(CCNode* child, int zOrder)
{
    CCNode::addChild(child, zOrder);
}

// Takes a system only if its texture and blend function match those of the node, since the shared
// draw uses just one of each. The system gets its place by z-order, then its run of quads, and
// learns of this node last.
void CCParticleBatchNode::addChild(CCNode* child, int zOrder, int tag)
{
    CCAssert(child != nullptr, "Argument must be non-NULL");
    CCParticleSystem* system = dynamic_cast<CCParticleSystem*>(child);
    CCAssert(system != nullptr, "CCParticleBatchNode only supports CCQuadParticleSystems as children");
    CCAssert(sameTexture(system, m_pTextureAtlas), "CCParticleSystem is not using the same texture id");
    // The first child sets the blend function for those that follow, and so does the next one
    // added after the node has been emptied.
    if (m_pChildren->count() == 0)
    {
        setBlendFunc(system->getBlendFunc());
    }
    CCAssert(m_tBlendFunc.src == system->getBlendFunc().src && m_tBlendFunc.dst == system->getBlendFunc().dst,
             "Can't add a PaticleSystem that uses a different blending function");

    const unsigned int pos = addChildHelper(system, zOrder, tag);
    // The run starts where the previous child's ends: an index of 100 and 50 particles give 150.
    // The first child starts at 0.
    unsigned int atlasIndex = 0;
    if (pos != 0)
    {
        CCParticleSystem* previous = systemAt(pos - 1);
        atlasIndex = previous->getAtlasIndex() + previous->getTotalParticles();
    }
    insertChild(system, atlasIndex);
    system->setBatchNode(this);
}

// Puts the child into the array at its sorted place and returns that index, leaving the quads to
// the caller. The child must have no parent yet.
unsigned int CCParticleBatchNode::addChildHelper(CCParticleSystem* child, int z, int aTag)
{
    CCAssert(child != nullptr, "Argument must be non-nil");
    CCAssert(child->getParent() == nullptr, "child already added. It can't be added again");
    if (!m_pChildren)
    {
        m_pChildren = new CCArray();
        m_pChildren->initWithCapacity(kChildrenArrayCapacity);
    }
    const unsigned int pos = searchNewPositionInChildrenForZ(z);
    m_pChildren->insertObject(child, pos);
    child->setTag(aTag);
    child->_setZOrder(z);
    child->setParent(this);
    if (m_bRunning)
    {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    return pos;
}

// Finds the first child with a greater z, so equal ones keep the order in which they were added:
// with 0, 1, 1, 3 a new 1 goes to index 3. With no such child the answer is the count.
unsigned int CCParticleBatchNode::searchNewPositionInChildrenForZ(int z)
{
    const unsigned int count = m_pChildren->count();
    for (unsigned int i = 0; i < count; i++)
    {
        if (systemAt(i)->getZOrder() > z)
        {
            return i;
        }
    }
    return count;
}

// Opens a gap of one quad per particle at the index, growing the atlas if needed. The system is
// already in the child array by then, so the final renumbering counts it and shifts the runs after
// it.
void CCParticleBatchNode::insertChild(CCParticleSystem* system, unsigned int index)
{
    const unsigned int amount = system->getTotalParticles();
    system->setAtlasIndex(index);
    // With 100 quads in use, a capacity of 120 and 50 more to come, the capacity becomes 150 and
    // quads 100 to 149 are blanked.
    if (m_pTextureAtlas->getTotalQuads() + amount > m_pTextureAtlas->getCapacity())
    {
        increaseAtlasCapacityTo(m_pTextureAtlas->getTotalQuads() + amount);
        // No uninitialised memory is ever drawn.
        m_pTextureAtlas->fillWithEmptyQuadsFromIndex(m_pTextureAtlas->getCapacity() - amount, amount);
    }
    // The quads from the insertion point on move up, unless there are none: a tail as long
    // as the new range must move too.
    if (index != m_pTextureAtlas->getTotalQuads())
    {
        m_pTextureAtlas->moveQuadsFromIndex(index, index + amount);
    }
    m_pTextureAtlas->increaseTotalQuadsWith(amount);
    m_pTextureAtlas->setDirty(true);
    updateAllAtlasIndexes();
}

void CCParticleBatchNode::increaseAtlasCapacityTo(unsigned int quantity)
{
    CCLog("engine2d: CCParticleBatchNode: resizing TextureAtlas capacity from [%lu] to [%lu].",
          static_cast<unsigned long>(m_pTextureAtlas->getCapacity()), static_cast<unsigned long>(quantity));
    if (!m_pTextureAtlas->resizeCapacity(quantity))
    {
        CCLog("%s : %s", "increaseAtlasCapacityTo", "engine2d: WARNING: Not enough memory to resize the atlas");
        CCAssert(false, "XXX: CCParticleBatchNode #increaseAtlasCapacity SHALL handle this assert");
    }
}

// Gives each system the sum of the totals before it: 50, 30 and 20 particles start at 0, 50 and
// 80. Quads are not moved, so callers have to bring them into the same order.
void CCParticleBatchNode::updateAllAtlasIndexes()
{
    unsigned int index = 0;
    const unsigned int count = m_pChildren->count();
    for (unsigned int i = 0; i < count; i++)
    {
        CCParticleSystem* system = systemAt(i);
        system->setAtlasIndex(index);
        index += system->getTotalParticles();
    }
}

void CCParticleBatchNode::reorderChild(CCNode* child, int zOrder)
{
    CCAssert(child != nullptr, "Child must be non-NULL");
    CCParticleSystem* system = dynamic_cast<CCParticleSystem*>(child);
    CCAssert(system != nullptr, "CCParticleBatchNode only supports CCQuadParticleSystems as children");
    CCAssert(m_pChildren->containsObject(child), "Child doesn't belong to batch");
    if (zOrder == child->getZOrder())
    {
        return;
    }
    // Rewriting its quads may let an emptied auto-removing system leave this node.
    system->retain();
    if (m_pChildren->count() > 1)
    {
        unsigned int oldIndex = 0;
        unsigned int newIndex = 0;
        getCurrentIndex(&oldIndex, &newIndex, child, zOrder);
        if (oldIndex != newIndex)
        {
            m_pChildren->removeObjectAtIndex(oldIndex);
            m_pChildren->insertObject(system, newIndex);
            // Must be read before renumbering overwrites it, as it tells where the quads still
            // lie.
            const unsigned int oldAtlasIndex = system->getAtlasIndex();
            updateAllAtlasIndexes();
            const unsigned int amount = system->getTotalParticles();
            if (amount > 0)
            {
                // With runs of 50, 30 and 20, taking the first to the end moves its 50 quads from
                // 0 to 50, and the others close up to 0 and 30.
                m_pTextureAtlas->moveQuadsFromIndex(oldAtlasIndex, amount, system->getAtlasIndex());
            }
            system->updateWithNoTime();
        }
    }
    child->_setZOrder(zOrder);
    system->release();
}

// Finds where the child is and where it will stand once taken out and put back. With z-orders 0,
// 1, 2, 3, moving the first to 2 finds old index 0 and new index 3, less one is 2, and the order
// becomes 1, 2, 2, 3. Moving the last to 0 gives index 1 with nothing taken off, as the new place
// lies before the old.
void CCParticleBatchNode::getCurrentIndex(unsigned int* oldIndex, unsigned int* newIndex, CCNode* child, int z)
{
    bool foundCurrent = false;
    bool foundNew = false;
    bool minusOne = false;
    const unsigned int count = m_pChildren->count();
    for (unsigned int i = 0; i < count && !(foundCurrent && foundNew); i++)
    {
        CCNode* node = systemAt(i);
        if (!foundNew && node->getZOrder() > z)
        {
            *newIndex = i;
            foundNew = true;
        }
        if (node == child)
        {
            *oldIndex = i;
            foundCurrent = true;
            // Taking the child out shifts the later ones down by one.
            minusOne = !foundNew;
        }
    }
    if (!foundNew)
    {
        *newIndex = count;
    }
    if (minusOne)
    {
        *newIndex -= 1;
    }
}

void CCParticleBatchNode::removeChild(CCNode* child, bool cleanup)
{
    if (!child)
    {
        return;
    }
    CCParticleSystem* system = dynamic_cast<CCParticleSystem*>(child);
    CCAssert(system != nullptr, "CCParticleBatchNode only supports CCQuadParticleSystems as children");
    CCAssert(m_pChildren->containsObject(child), "CCParticleBatchNode doesn't contain the sprite. Can't remove it");
    // The system may have had its last other owner in this node.
    system->retain();
    CCNode::removeChild(system, cleanup);
    const unsigned int amount = system->getTotalParticles();
    m_pTextureAtlas->removeQuadsAtIndex(system->getAtlasIndex(), amount);
    // The total has dropped by now, so the freed slots start right at it: after 30 of 100 quads
    // go, slots 70 to 99 are blanked.
    m_pTextureAtlas->fillWithEmptyQuadsFromIndex(m_pTextureAtlas->getTotalQuads(), amount);
    system->setBatchNode(nullptr);
    updateAllAtlasIndexes();
    system->release();
}

void CCParticleBatchNode::removeChildAtIndex(unsigned int index, bool doCleanup)
{
    removeChild(systemAt(index), doCleanup);
}

void CCParticleBatchNode::removeAllChildrenWithCleanup(bool doCleanup)
{
    const unsigned int count = m_pChildren ? m_pChildren->count() : 0;
    for (unsigned int i = 0; i < count; i++)
    {
        systemAt(i)->setBatchNode(nullptr);
    }
    CCNode::removeAllChildrenWithCleanup(doCleanup);
    m_pTextureAtlas->removeAllQuads();
}

// Shrinks a quad to a point so that it covers no pixels, without changing the totals or the runs.
// The index counts from the start of the atlas, not of a system, and one at or past the capacity
// is ignored.
void CCParticleBatchNode::disableParticle(unsigned int particleIndex)
{
    if (particleIndex >= m_pTextureAtlas->getCapacity())
    {
        return;
    }
    ccV3F_C4B_T2F_Quad* quad = &m_pTextureAtlas->getQuads()[particleIndex];
    quad->br.vertices.x = quad->br.vertices.y = 0;
    quad->tr.vertices.x = quad->tr.vertices.y = 0;
    quad->tl.vertices.x = quad->tl.vertices.y = 0;
    quad->bl.vertices.x = quad->bl.vertices.y = 0;
}

// --- drawing ----------------------------------------------------------------------------

void CCParticleBatchNode::visit()
{
    // The children are drawn only through the atlas.
    if (!m_bVisible)
    {
        return;
    }
    kmGLPushMatrix();
    transform();
    draw();
    kmGLPopMatrix();
}

void CCParticleBatchNode::draw()
{
    if (m_pTextureAtlas->getTotalQuads() == 0)
    {
        return;
    }
    CC_NODE_DRAW_SETUP();
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    m_pTextureAtlas->drawQuads();
}

// --- texture and blending ---------------------------------------------------------------

CCTexture2D* CCParticleBatchNode::getTexture()
{
    return m_pTextureAtlas->getTexture();
}

// GL_ONE as source suits colours already multiplied by alpha. For a texture without that, the
// default pair changes to GL_SRC_ALPHA so that blending does the multiplying, while any other pair
// is kept. A later premultiplied texture doesn't switch it back.
void CCParticleBatchNode::setTexture(CCTexture2D* texture)
{
    m_pTextureAtlas->setTexture(texture);
    if (texture && !texture->hasPremultipliedAlpha() && m_tBlendFunc.src == GL_ONE
        && m_tBlendFunc.dst == GL_ONE_MINUS_SRC_ALPHA)
    {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
}

void CCParticleBatchNode::setBlendFunc(ccBlendFunc blendFunc)
{
    m_tBlendFunc = blendFunc;
}

ccBlendFunc CCParticleBatchNode::getBlendFunc()
{
    return m_tBlendFunc;
}

CCTextureAtlas* CCParticleBatchNode::getTextureAtlas()
{
    return m_pTextureAtlas;
}

// Children keep their atlas indexes through the swap, so the new atlas has to hold quads laid out
// for them.
void CCParticleBatchNode::setTextureAtlas(CCTextureAtlas* atlas)
{
    if (atlas == m_pTextureAtlas)
    {
        return;
    }
    CC_SAFE_RETAIN(atlas);
    CC_SAFE_RELEASE(m_pTextureAtlas);
    m_pTextureAtlas = atlas;
}

NS_CC_END
