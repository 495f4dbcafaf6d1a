/*
 * Computes where a bone stands from its tweened key frame data and passes the result to its
 * display. An update combines the tween data, the bind pose and the node's own position, scale and
 * rotation, applies the parent bone's transform, builds the matrix and goes on to the child bones.
 * The dirty flag travels down the same way, so a parent clears its flag after its children have
 * read it. The init step creates the tween, display manager and world info, which other methods
 * use without a null check, so it has to come first.
 */
#include "Editor/Armature/CCBone.h"

#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCTween.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/datas/CCBoneData.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/display/CCDecorativeDisplay.h"
#include "Editor/Armature/display/CCDisplayFactory.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "Editor/Armature/physics/CCColliderDetector.h"
#include "Editor/Armature/utils/CCTransformHelp.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"

NS_CC_EXT_BEGIN

namespace {

const float kCombinedDataVersion = 0.3f;
const unsigned int kChildBoneCapacity = 4;
const int kFullChannel = 255;

// Retains the new value before releasing the old one, so setting an object that the field alone
// keeps alive does not destroy it.
template <typename T>
void replaceOwned(T*& field, T* value)
{
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

// The product is formed in int and cut off, not rounded: 128 with a tween value of 128 gives 16384
// / 255 = 64, and a tween value of 255 leaves the displayed value unchanged.
GLubyte scaledChannel(int displayed, int tween)
{
    return static_cast<GLubyte>(displayed * tween / kFullChannel);
}

} // namespace

CCBone* CCBone::create()
{
    return create(nullptr);
}

CCBone* CCBone::create(const char* name)
{
    CCBone* bone = new CCBone();
    if (bone->init(name))
    {
        bone->autorelease();
        return bone;
    }
    delete bone;
    return nullptr;
}

CCBone::CCBone()
    : m_pBoneData(nullptr)
    , m_pArmature(nullptr)
    , m_pChildArmature(nullptr)
    , m_pDisplayManager(nullptr)
    , m_bIgnoreMovementBoneData(false)
    , m_eBlendType(BLEND_NORMAL)
    , m_pTween(nullptr)
    , m_pTweenData(nullptr)
    , m_pParentBone(nullptr)
    , m_bBoneTransformDirty(true)
    , m_tWorldTransform(CCAffineTransformIdentity)
    , m_pWorldInfo(nullptr)
{
}

// The child bones sit in the children array without being node children: their node
// parent is the armature, which the node's own teardown of that array would clear.
CCBone::~CCBone()
{
    CC_SAFE_RELEASE(m_pTweenData);
    for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i)
    {
        static_cast<CCBone*>(m_pChildren->objectAtIndex(i))->m_pParentBone = nullptr;
    }
    CC_SAFE_RELEASE_NULL(m_pChildren);
    CC_SAFE_RELEASE(m_pTween);
    CC_SAFE_RELEASE(m_pDisplayManager);
    CC_SAFE_RELEASE(m_pWorldInfo);
    CC_SAFE_RELEASE(m_pBoneData);
    CC_SAFE_RELEASE(m_pChildArmature);
}

bool CCBone::init()
{
    return init(nullptr);
}

bool CCBone::init(const char* name)
{
    CCNodeRGBA::init();
    if (name)
    {
        m_strName = name;
    }
    CC_SAFE_RELEASE(m_pTweenData);
    m_pTweenData = new CCFrameData();
    replaceOwned(m_pTween, CCTween::create(this));
    replaceOwned(m_pDisplayManager, CCDisplayManager::create(this));
    CC_SAFE_RELEASE(m_pWorldInfo);
    m_pWorldInfo = new CCBaseData();
    return true;
}

void CCBone::setBoneData(CCBoneData* boneData)
{
    CCAssert(boneData != nullptr, "_boneData must not be NULL");
    if (!boneData)
    {
        return;
    }
    replaceOwned(m_pBoneData, boneData);
    m_strName = m_pBoneData->name;
    m_nZOrder = m_pBoneData->zOrder;
    m_pDisplayManager->initDisplayList(boneData);
}

// The armature is not retained. Its animation is handed to the tween as it is now, so it should be
// set on the armature before this call.
void CCBone::setArmature(CCArmature* armature)
{
    m_pArmature = armature;
    if (m_pArmature)
    {
        m_pTween->setAnimation(m_pArmature->getAnimation());
    }
}

void CCBone::setChildArmature(CCArmature* armature)
{
    replaceOwned(m_pChildArmature, armature);
}

bool CCBone::usesCombinedData()
{
    return m_pBoneData && m_pArmature && m_pArmature->getArmatureData()
           && m_pArmature->getArmatureData()->dataVersion >= kCombinedDataVersion;
}

void CCBone::composeWorldInfo()
{
    // The tween data stays relative to the bind pose; the sum goes to the world info only,
    // so a bone marked dirty without a new tween value keeps its pose.
    m_pWorldInfo->copy(m_pTweenData);
    // Both scales have 1 as their neutral value, so the sum holds it twice: a tween scale of 1.2
    // on a bind scale of 1.5 sums to 2.7 and ends as 1.7.
    if (usesCombinedData())
    {
        CCTransformHelp::nodeConcat(*m_pWorldInfo, *m_pBoneData);
        m_pWorldInfo->scaleX -= 1.0f;
        m_pWorldInfo->scaleY -= 1.0f;
    }
    m_pWorldInfo->x += m_obPosition.x;
    m_pWorldInfo->y += m_obPosition.y;
    m_pWorldInfo->scaleX *= m_fScaleX;
    m_pWorldInfo->scaleY *= m_fScaleY;
    // Rotation is folded into the skews with opposite signs: with no node skew, a rotation of 30
    // on both axes adds 30 to skewX and takes 30 from skewY.
    m_pWorldInfo->skewX += m_fSkewX + m_fRotationX;
    m_pWorldInfo->skewY += m_fSkewY - m_fRotationY;
}

// Parents have to be updated before their children, because a child reads the parent's dirty flag,
// matrix and world info here.
void CCBone::update(float delta)
{
    if (m_pParentBone)
    {
        m_bBoneTransformDirty = m_bBoneTransformDirty || m_pParentBone->isTransformDirty();
    }
    CCBone* armatureParentBone = m_pArmature ? m_pArmature->getParentBone() : nullptr;
    if (armatureParentBone && !m_bBoneTransformDirty)
    {
        m_bBoneTransformDirty = armatureParentBone->isTransformDirty();
    }

    if (m_bBoneTransformDirty)
    {
        composeWorldInfo();
        // A bone with a parent gets the outer armature's bone through that parent, so applying it
        // here as well would count it twice.
        if (m_pParentBone)
        {
            applyParentTransform(m_pParentBone);
        }
        else if (armatureParentBone)
        {
            applyParentTransform(armatureParentBone);
        }
        CCTransformHelp::nodeToMatrix(*m_pWorldInfo, m_tWorldTransform);
    }

    // A moved armature changes where the display ends up even when the bone itself stayed put, so
    // either flag asks for a display refresh.
    const bool armatureDirty = m_pArmature && m_pArmature->getArmatureTransformDirty();
    CCDisplayFactory::updateDisplay(this, m_pDisplayManager->getCurrentDecorativeDisplay(), delta,
                                    m_bBoneTransformDirty || armatureDirty);

    for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); i++)
    {
        static_cast<CCBone*>(m_pChildren->objectAtIndex(i))->update(delta);
    }
    // Cleared last, since the children above test this flag to learn that they must move too.
    m_bBoneTransformDirty = false;
}

// Turns the local position by the parent's matrix and adds the parent's position; scales multiply
// and skews add up. Both coordinates are saved first, as the second line needs the old x. With a
// parent at (100, 50) and a = 0, b = 1, c = -1, d = 0, a quarter turn, a local (10, 0) becomes
// (100, 60).
void CCBone::applyParentTransform(CCBone* parent)
{
    const float x = m_pWorldInfo->x;
    const float y = m_pWorldInfo->y;
    const CCAffineTransform& t = parent->m_tWorldTransform;
    const CCBaseData* parentInfo = parent->m_pWorldInfo;
    m_pWorldInfo->x = x * t.a + y * t.c + parentInfo->x;
    m_pWorldInfo->y = x * t.b + y * t.d + parentInfo->y;
    m_pWorldInfo->scaleX *= parentInfo->scaleX;
    m_pWorldInfo->scaleY *= parentInfo->scaleY;
    m_pWorldInfo->skewX += parentInfo->skewX;
    m_pWorldInfo->skewY += parentInfo->skewY;
}

void CCBone::updateColor()
{
    CCRGBAProtocol* display = dynamic_cast<CCRGBAProtocol*>(m_pDisplayManager->getDisplayRenderNode());
    if (!display)
    {
        return;
    }
    display->setColor(ccc3(scaledChannel(_displayedColor.r, m_pTweenData->r),
                           scaledChannel(_displayedColor.g, m_pTweenData->g),
                           scaledChannel(_displayedColor.b, m_pTweenData->b)));
    display->setOpacity(scaledChannel(_displayedOpacity, m_pTweenData->a));
}

void CCBone::updateZOrder()
{
    // Combined data stores the order as an offset: bind order 3 with tween order 2 gives 5. Older
    // data holds the final order.
    if (usesCombinedData())
    {
        setZOrder(m_pBoneData->zOrder + m_pTweenData->zOrder);
    }
    else
    {
        setZOrder(m_pTweenData->zOrder);
    }
}

void CCBone::setZOrder(int zOrder)
{
    if (m_nZOrder != zOrder)
    {
        CCNodeRGBA::setZOrder(zOrder);
    }
}

void CCBone::setColor(const ccColor3B& color)
{
    CCNodeRGBA::setColor(color);
    updateColor();
}

void CCBone::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCBone::updateDisplayedColor(const ccColor3B& parentColor)
{
    // Resets the bone's own colour to white first, so the displayed colour comes from the parent's
    // colour alone.
    _realColor = ccc3(kFullChannel, kFullChannel, kFullChannel);
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCBone::updateDisplayedOpacity(GLubyte parentOpacity)
{
    _realOpacity = kFullChannel;
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCBone::addChildBone(CCBone* child)
{
    CCAssert(child != nullptr, "Argument must be non-nil");
    CCAssert(child == nullptr || child->m_pParentBone == nullptr, "child already added. It can't be added again");
    if (!child || child->m_pParentBone)
    {
        return;
    }
    if (!m_pChildren)
    {
        m_pChildren = CCArray::createWithCapacity(kChildBoneCapacity);
        m_pChildren->retain();
    }
    if (!m_pChildren->containsObject(child))
    {
        m_pChildren->addObject(child);
        child->setParentBone(this);
    }
}

// With recursion the bone's own descendants are detached first, the deepest before their parents;
// without it the bone leaves with its child list intact.
void CCBone::removeChildBone(CCBone* bone, bool recursion)
{
    if (!m_pChildren || !bone || !m_pChildren->containsObject(bone))
    {
        return;
    }
    // Kept alive until it has left the list.
    bone->retain();
    if (recursion && bone->m_pChildren)
    {
        while (bone->m_pChildren->count() > 0)
        {
            CCBone* child = static_cast<CCBone*>(bone->m_pChildren->lastObject());
            bone->removeChildBone(child, recursion);
        }
    }
    bone->setParentBone(nullptr);
    bone->getDisplayManager()->setCurrentDecorativeDisplay(nullptr);
    m_pChildren->removeObject(bone);
    bone->release();
}

// The parent's list may hold the last reference, so the bone may be gone when this returns.
void CCBone::removeFromParent(bool recursion)
{
    if (m_pParentBone)
    {
        m_pParentBone->removeChildBone(this, recursion);
    }
}

void CCBone::changeDisplayByIndex(int index, bool force)
{
    m_pDisplayManager->changeDisplayByIndex(index, force);
}

// The bone's matrix from the last update is applied first, the armature node's second; without an
// armature the matrix is returned as it is.
CCAffineTransform CCBone::nodeToWorldTransform()
{
    return m_pArmature ? CCAffineTransformConcat(m_tWorldTransform, m_pArmature->nodeToWorldTransform())
                       : m_tWorldTransform;
}

CCArray* CCBone::getColliderBodyList()
{
    CCDecorativeDisplay* decoDisplay = m_pDisplayManager->getCurrentDecorativeDisplay();
    CCColliderDetector* detector = decoDisplay ? decoDisplay->getColliderDetector() : nullptr;
    return detector ? detector->getColliderBodyList() : nullptr;
}

NS_CC_EXT_END
