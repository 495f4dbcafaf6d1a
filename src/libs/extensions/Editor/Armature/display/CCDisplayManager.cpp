/*
 * Builds one slot for each display entry of the bone's data and switches the bone's render node
 * between them. changeDisplayByIndex() checks the index and passes the chosen slot to
 * setCurrentDecorativeDisplay(), which swaps the active collider, detaches the old node and
 * prepares the new one. The slot list and the render node are retained here; the current slot and
 * the bone are plain pointers. Hit tests work on the current slot, not on the whole list.
 */
#include "Editor/Armature/display/CCDisplayManager.h"

#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/datas/CCBoneData.h"
#include "Editor/Armature/datas/CCDisplayData.h"
#include "Editor/Armature/display/CCDecorativeDisplay.h"
#include "Editor/Armature/display/CCDisplayFactory.h"
#include "Editor/Armature/physics/CCColliderDetector.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_EXT_BEGIN

namespace {

// The sprite a sprite slot's node holds for hit tests.
const int kHitSpriteTag = 0;

// Null slots and slots without a detector are passed over, so a switch from or to no slot needs no
// check of its own.
void setColliderActive(CCDecorativeDisplay* decoDisplay, bool active)
{
    if (decoDisplay && decoDisplay->getColliderDetector())
    {
        decoDisplay->getColliderDetector()->setActive(active);
    }
}

} // namespace

CCDisplayManager* CCDisplayManager::create(CCBone* bone)
{
    CCDisplayManager* manager = new CCDisplayManager();
    if (manager->init(bone))
    {
        manager->autorelease();
        return manager;
    }
    delete manager;
    return nullptr;
}

// The index starts at -1, for no display, so a first change to slot 0 is not mistaken for a
// repeat.
CCDisplayManager::CCDisplayManager()
    : m_pDecoDisplayList(nullptr)
    , m_pDisplayRenderNode(nullptr)
    , m_pCurrentDecoDisplay(nullptr)
    , m_iDisplayIndex(-1)
    , m_bForceChangeDisplay(false)
    , m_bVisible(true)
    , m_pBone(nullptr)
{
}

CCDisplayManager::~CCDisplayManager()
{
    // Releasing the list may destroy the slots, but the render node has its own retain and can
    // still be detached afterwards.
    CC_SAFE_RELEASE(m_pDecoDisplayList);
    if (m_pDisplayRenderNode)
    {
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
        m_pDisplayRenderNode->release();
    }
}

bool CCDisplayManager::init(CCBone* bone)
{
    // The bone must be stored before the list is built, because initDisplayList() passes it on to
    // the factory.
    m_pBone = bone;
    initDisplayList(bone->getBoneData());
    return true;
}

void CCDisplayManager::initDisplayList(CCBoneData* boneData)
{
    CC_SAFE_RELEASE(m_pDecoDisplayList);
    m_pDecoDisplayList = new CCArray();
    m_pDecoDisplayList->init();
    if (!boneData)
    {
        return;
    }
    for (unsigned int i = 0; i < boneData->displays.count(); i++)
    {
        CCDecorativeDisplay* decoDisplay = CCDecorativeDisplay::create();
        // The data goes in before createDisplay(), which picks the kind of node by the type found
        // there.
        decoDisplay->setDisplayData(static_cast<CCDisplayData*>(boneData->displays.objectAtIndex(i)));
        CCDisplayFactory::createDisplay(m_pBone, decoDisplay);
        m_pDecoDisplayList->addObject(decoDisplay);
    }
}

// With 3 slots, indices 0 to 2 are accepted, and 3 is refused before the force flag or the index
// is touched. The count is cast to int for the comparison: against an unsigned count, -1 would
// turn into a huge value and be refused instead of hiding the display.
void CCDisplayManager::changeDisplayByIndex(int index, bool force)
{
    // Key frames of an export file name the index, so a bad one is refused, not trusted.
    if (m_pDecoDisplayList && index >= static_cast<int>(m_pDecoDisplayList->count()))
    {
        CCLog("CCDisplayManager: display index %d is out of range for bone %s; the display is kept", index,
              m_pBone ? m_pBone->getName().c_str() : "");
        return;
    }
    m_bForceChangeDisplay = force;
    if (index == m_iDisplayIndex)
    {
        return;
    }
    m_iDisplayIndex = index;
    if (index < 0)
    {
        if (m_pDisplayRenderNode)
        {
            m_pDisplayRenderNode->removeFromParentAndCleanup(true);
            setCurrentDecorativeDisplay(nullptr);
        }
        return;
    }
    setCurrentDecorativeDisplay(getDecorativeDisplayByIndex(index));
}

void CCDisplayManager::setCurrentDecorativeDisplay(CCDecorativeDisplay* decoDisplay)
{
    // The old slot is switched off before the new one is switched on, so setting the same slot
    // again leaves its collider active.
    setColliderActive(m_pCurrentDecoDisplay, false);
    m_pCurrentDecoDisplay = decoDisplay;
    setColliderActive(m_pCurrentDecoDisplay, true);

    CCNode* displayRenderNode = decoDisplay ? decoDisplay->getDisplay() : nullptr;
    if (m_pDisplayRenderNode)
    {
        if (dynamic_cast<CCArmature*>(m_pDisplayRenderNode))
        {
            // Cleared before the old node is let go, so the bone does not keep pointing to an
            // armature it no longer shows.
            m_pBone->setChildArmature(nullptr);
        }
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
        m_pDisplayRenderNode->release();
    }

    m_pDisplayRenderNode = displayRenderNode;
    if (!m_pDisplayRenderNode)
    {
        return;
    }
    if (CCArmature* armature = dynamic_cast<CCArmature*>(m_pDisplayRenderNode))
    {
        m_pBone->setChildArmature(armature);
    }
    else if (CCParticleSystemQuad* particles = dynamic_cast<CCParticleSystemQuad*>(m_pDisplayRenderNode))
    {
        // A system with a limited duration may have run out already, so it starts afresh each time
        // it is shown.
        particles->resetSystem();
    }
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pDisplayRenderNode))
    {
        // The node may carry a colour and opacity from before it became current, so it takes over
        // the bone's present values.
        rgba->setColor(m_pBone->getDisplayedColor());
        rgba->setOpacity(m_pBone->getDisplayedOpacity());
    }
    // Balances the release made at the next switch or in the destructor. Up to this point the
    // slot's own reference keeps the node alive, even if the old and the new node are the same.
    m_pDisplayRenderNode->retain();
    // Visibility belongs to the manager, not to the node, so a hidden bone stays hidden when its
    // display changes.
    m_pDisplayRenderNode->setVisible(m_bVisible);
}

CCDecorativeDisplay* CCDisplayManager::getDecorativeDisplayByIndex(int index)
{
    if (!m_pDecoDisplayList || index < 0 || index >= static_cast<int>(m_pDecoDisplayList->count()))
    {
        return nullptr;
    }
    return static_cast<CCDecorativeDisplay*>(m_pDecoDisplayList->objectAtIndex(static_cast<unsigned int>(index)));
}

void CCDisplayManager::setVisible(bool visible)
{
    if (!m_pDisplayRenderNode)
    {
        return;
    }
    m_bVisible = visible;
    m_pDisplayRenderNode->setVisible(visible);
}

bool CCDisplayManager::containPoint(CCPoint& point)
{
    // Answers false for armature and particle slots, for a hidden display and for a negative
    // index. The display data is checked for null before its type is read.
    if (!m_bVisible || m_iDisplayIndex < 0 || !m_pCurrentDecoDisplay || !m_pCurrentDecoDisplay->getDisplayData()
        || m_pCurrentDecoDisplay->getDisplayData()->displayType != CS_DISPLAY_SPRITE)
    {
        return false;
    }
    CCNode* display = m_pCurrentDecoDisplay->getDisplay();
    CCSprite* sprite = display ? dynamic_cast<CCSprite*>(display->getChildByTag(kHitSpriteTag)) : nullptr;
    if (!sprite)
    {
        return false;
    }
    CCPoint outPoint;
    return isSpriteContainPoint(sprite, point, outPoint);
}

bool CCDisplayManager::containPoint(float x, float y)
{
    // The other overload takes a non-const reference, so the coordinates need a named point.
    CCPoint point(x, y);
    return containPoint(point);
}

CCRect CCDisplayManager::getBoundingBox()
{
    if (!m_pDisplayRenderNode)
    {
        return CCRectZero;
    }
    return m_pDisplayRenderNode->boundingBox();
}

bool CCDisplayManager::isSpriteContainPoint(CCSprite* sprite, const CCPoint& point, CCPoint& outPoint)
{
    // Taking the point into the sprite's space undoes its rotation and scale, so a plain upright
    // rectangle is enough. For a 40 by 20 sprite, a point mapped to (30, 5) is inside and one
    // mapped to (30, 25) is not.
    outPoint = sprite->convertToNodeSpace(point);
    const CCSize& size = sprite->getContentSize();
    return CCRect(0.0f, 0.0f, size.width, size.height).containsPoint(outPoint);
}

NS_CC_EXT_END
