/*
 * Implements a node of the scene tree: it holds its children, places itself relative to its
 * parent, and draws its subtree. Setters mark the cached transform and its inverse stale, and the
 * next reader rebuilds them. A frame starts with visit on a root, which looks for the last picture
 * covering the whole target, then goes down the tree with the matrix stack, drawing negative z
 * children, the node itself, then the rest. Subtrees that are covered or outside the window skip
 * drawing but still get their order bookkeeping. The arrival counter and the current cover are
 * shared by all nodes. Actions and timers run only between onEnter and onExit.
 */
#include "base_nodes/CCNode.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "CCCamera.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "actions/CCAction.h"
#include "actions/CCActionManager.h"
#include "base_nodes/CCDrawCulling.h"
#include "ccMacros.h"
#include "cocoa/CCString.h"
#include "effects/CCGridBase.h"
#include "kazmath/GL/matrix.h"
#include "platform/CCGLDispatch.h"
#include "script_support/CCScriptSupport.h"
#include "shaders/CCGLProgram.h"
#include "sprite_nodes/CCOpaqueQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "support/component/CCComponentContainer.h"
#include "support/data_support/ccCArray.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_BEGIN

namespace {

// Degrees to radians, as a 32-bit float.
const float kDegreesToRadians = 0.017453292f;
// Only a starting size: insertChild appends with a resize, so a fifth child makes the array grow.
const unsigned int kChildrenCapacity = 4;

// Shared by every node: the tie-break among siblings of equal z order.
unsigned int s_globalOrderOfArrival = 1;

// The first caller gets 1. Drawn nodes are set back to 0, so a number taken here sorts after them
// within the same z order.
unsigned int takeOrderOfArrival()
{
    return s_globalOrderOfArrival++;
}

// There is no bounds check, so the index must be below the count, and the cast relies on the array
// holding nothing but nodes.
CCNode* childAt(CCArray* pChildren, unsigned int index)
{
    return static_cast<CCNode*>(pChildren->data->arr[index]);
}

// A strict order: when z and arrival are both equal, neither node precedes the other, and the
// stable sort keeps their places in the array. That is the usual case after a frame, when drawn
// siblings all have arrival 0.
bool precedes(CCNode* a, CCNode* b)
{
    return a->getZOrder() < b->getZOrder()
        || (a->getZOrder() == b->getZOrder() && a->getOrderOfArrival() < b->getOrderOfArrival());
}

} // namespace

// A node starts outside any running scene, with both transforms marked stale. It holds its own
// reference to the director's action manager and scheduler, so later calls use those pointers
// without a null check.
CCNode::CCNode()
    : m_bTransformDirty(true)
    , m_bInverseDirty(true)
    , m_fRotationX(0.0f)
    , m_fRotationY(0.0f)
    , m_fScaleX(1.0f)
    , m_fScaleY(1.0f)
    , m_fVertexZ(0.0f)
    , m_obPosition(CCPointZero)
    , m_fSkewX(0.0f)
    , m_fSkewY(0.0f)
    , m_obAnchorPointInPoints(CCPointZero)
    , m_obAnchorPoint(CCPointZero)
    , m_obContentSize(CCSizeZero)
    , m_sAdditionalTransform(CCAffineTransformMakeIdentity())
    , m_sTransform(CCAffineTransformMakeIdentity())
    , m_sInverse(CCAffineTransformMakeIdentity())
    , m_pCamera(nullptr)
    , m_pGrid(nullptr)
    , m_nZOrder(0)
    , m_pChildren(nullptr)
    , m_pParent(nullptr)
    , m_nTag(kCCNodeTagInvalid)
    , m_pUserData(nullptr)
    , m_pUserObject(nullptr)
    , m_uOrderOfArrival(0)
    , m_pScheduler(nullptr)
    , m_pActionManager(nullptr)
    , m_bRunning(false)
    , m_bAdditionalTransformDirty(false)
    , m_bVisible(true)
    , m_bIgnoreAnchorPointForPosition(false)
    , m_bReorderChildDirty(false)
    , m_nScriptHandler(0)
    , m_nUpdateScriptHandler(0)
    , m_eScriptType(kScriptTypeNone)
    , m_pComponentContainer(nullptr)
    , m_pShaderProgram(nullptr)
    , m_eGLServerState(CC_GL_ALL)
{
    CCDirector* director = CCDirector::sharedDirector();
    m_pActionManager = director->getActionManager();
    m_pActionManager->retain();
    m_pScheduler = director->getScheduler();
    m_pScheduler->retain();

    // The script type is read once, here. sendNodeEvent tests this stored value, so a node built
    // before a script engine was set sends no events even if one is set later.
    CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    m_eScriptType = pEngine ? pEngine->getScriptType() : kScriptTypeNone;
    m_pComponentContainer = new CCComponentContainer(this);
}

// Script handlers go first, then components, then the objects this node retained, and last the
// children.
CCNode::~CCNode()
{
    unregisterScriptHandler();
    if (m_nUpdateScriptHandler)
    {
        CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
        if (pEngine)
        {
            pEngine->removeScriptHandler(m_nUpdateScriptHandler);
        }
        m_nUpdateScriptHandler = 0;
    }
    // Components leave while the scheduler is still held: removing them unschedules
    // this node's update on it.
    m_pComponentContainer->removeAll();
    CC_SAFE_DELETE(m_pComponentContainer);

    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pCamera);
    CC_SAFE_RELEASE(m_pGrid);
    CC_SAFE_RELEASE(m_pShaderProgram);
    CC_SAFE_RELEASE(m_pUserObject);

    if (m_pChildren)
    {
        // A child retained elsewhere outlives this node, and its parent pointer is a plain one.
        // Clearing it here keeps such a child from calling into freed memory, for instance through
        // setZOrder.
        for (unsigned int i = 0; i < m_pChildren->count(); ++i)
        {
            CCNode* pChild = childAt(m_pChildren, i);
            if (pChild)
            {
                pChild->m_pParent = nullptr;
            }
        }
    }
    CC_SAFE_RELEASE(m_pChildren);
}

// The reference from new is handed to the autorelease pool, so the caller must retain the node or
// add it to a parent to keep it beyond the pool's next drain.
CCNode* CCNode::create()
{
    CCNode* pRet = new CCNode();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCNode::init()
{
    return true;
}

// The text belongs to an autoreleased string, so copy it if it must outlive the current pool.
const char* CCNode::description()
{
    return CCString::createWithFormat("<CCNode | Tag = %d>", m_nTag)->getCString();
}

// With a parent, the change goes through reorderChild, which also gives this node a fresh arrival
// number and marks the parent for sorting. Without one, only the field changes, and
// addChild(child) uses it later.
void CCNode::setZOrder(int z)
{
    _setZOrder(z);
    if (m_pParent)
    {
        m_pParent->reorderChild(this, z);
    }
}

// Writes the field alone and does not tell the parent. Its callers, insertChild, reorderChild and
// setZOrder, see to the sort flag themselves.
void CCNode::_setZOrder(int z)
{
    m_nZOrder = z;
}

int CCNode::getZOrder()
{
    return m_nZOrder;
}

// No stale flag is needed, because the depth is not part of the cached affine transform:
// transform() reads it straight into the 4x4 matrix.
void CCNode::setVertexZ(float vertexZ)
{
    m_fVertexZ = vertexZ;
}

float CCNode::getVertexZ()
{
    return m_fVertexZ;
}

// The forward and inverse transforms are cached under separate flags, so a setter that affects
// placement has to mark both, or one of them would keep answering with old values.
void CCNode::setScale(float scale)
{
    m_fScaleX = m_fScaleY = scale;
    m_bTransformDirty = m_bInverseDirty = true;
}

float CCNode::getScale()
{
    // The comparison is exact, so two scales that differ by a rounding step also fail it.
    CCAssert(m_fScaleX == m_fScaleY, "CCNode#scale. ScaleX != ScaleY. Don't know which one to return");
    return m_fScaleX;
}

void CCNode::setScale(float fScaleX, float fScaleY)
{
    m_fScaleX = fScaleX;
    m_fScaleY = fScaleY;
    m_bTransformDirty = m_bInverseDirty = true;
}

// The coordinate setters all end in the CCPoint overload, so a change of position takes a single
// path.
void CCNode::setPosition(float x, float y)
{
    setPosition(CCPoint(x, y));
}

// Both pointers are written unconditionally, so neither may be null.
void CCNode::getPosition(float* x, float* y)
{
    *x = m_obPosition.x;
    *y = m_obPosition.y;
}

void CCNode::setPositionX(float x)
{
    setPosition(CCPoint(x, m_obPosition.y));
}

float CCNode::getPositionX()
{
    return m_obPosition.x;
}

void CCNode::setPositionY(float y)
{
    setPosition(CCPoint(m_obPosition.x, y));
}

float CCNode::getPositionY()
{
    return m_obPosition.y;
}

// The angle is in degrees and goes through a tangent when the transform is built, so values near
// 90 stretch the node without bound.
void CCNode::setSkewX(float fSkewX)
{
    m_fSkewX = fSkewX;
    m_bTransformDirty = m_bInverseDirty = true;
}

float CCNode::getSkewX()
{
    return m_fSkewX;
}

void CCNode::setSkewY(float fSkewY)
{
    m_fSkewY = fSkewY;
    m_bTransformDirty = m_bInverseDirty = true;
}

float CCNode::getSkewY()
{
    return m_fSkewY;
}

// The anchor is a fraction of the content size, and the version in points is kept alongside it.
// With a size of 200 by 100, an anchor of (0.5, 0.5) gives (100, 50). Setting an equal anchor
// returns early and keeps the cached transform.
void CCNode::setAnchorPoint(const CCPoint& point)
{
    if (point.equals(m_obAnchorPoint))
    {
        return;
    }
    m_obAnchorPoint = point;
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * m_obAnchorPoint.x,
                                      m_obContentSize.height * m_obAnchorPoint.y);
    m_bTransformDirty = m_bInverseDirty = true;
}

const CCPoint& CCNode::getAnchorPoint()
{
    return m_obAnchorPoint;
}

const CCPoint& CCNode::getAnchorPointInPoints()
{
    return m_obAnchorPointInPoints;
}

// The anchor fraction stays and its value in points is worked out again: widening a node from 200
// to 400 with an anchor x of 0.5 moves that point from 100 to 200. Skipping this would turn and
// scale the node about the old point.
void CCNode::setContentSize(const CCSize& size)
{
    if (size.equals(m_obContentSize))
    {
        return;
    }
    m_obContentSize = size;
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * m_obAnchorPoint.x,
                                      m_obContentSize.height * m_obAnchorPoint.y);
    m_bTransformDirty = m_bInverseDirty = true;
}

const CCSize& CCNode::getContentSize() const
{
    return m_obContentSize;
}

void CCNode::setVisible(bool var)
{
    m_bVisible = var;
}

bool CCNode::isVisible()
{
    return m_bVisible;
}

// Degrees, with positive turning clockwise, since the angle is negated when the transform is
// built. Both axes get the same value, which is what getRotation requires.
void CCNode::setRotation(float newRotation)
{
    m_fRotationX = m_fRotationY = newRotation;
    m_bTransformDirty = m_bInverseDirty = true;
}

float CCNode::getRotation()
{
    CCAssert(m_fRotationX == m_fRotationY, "CCNode#rotation. RotationX != RotationY. Don't know which one to return");
    return m_fRotationX;
}

void CCNode::setOrderOfArrival(unsigned int uOrderOfArrival)
{
    m_uOrderOfArrival = uOrderOfArrival;
}

unsigned int CCNode::getOrderOfArrival()
{
    return m_uOrderOfArrival;
}

void CCNode::ignoreAnchorPointForPosition(bool newValue)
{
    if (newValue != m_bIgnoreAnchorPointForPosition)
    {
        m_bIgnoreAnchorPointForPosition = newValue;
        m_bTransformDirty = m_bInverseDirty = true;
    }
}

bool CCNode::isIgnoreAnchorPointForPosition()
{
    return m_bIgnoreAnchorPointForPosition;
}

int CCNode::getTag() const
{
    return m_nTag;
}

// Nothing enforces unique tags: getChildByTag returns the first match among the children.
void CCNode::setTag(int var)
{
    m_nTag = var;
}

void* CCNode::getUserData()
{
    return m_pUserData;
}

// A raw pointer that this class neither retains nor frees, unlike the user object, which is
// retained. Its lifetime is up to the caller.
void CCNode::setUserData(void* var)
{
    m_pUserData = var;
}

CCObject* CCNode::getUserObject()
{
    return m_pUserObject;
}

void CCNode::setUserObject(CCObject* pUserObject)
{
    // Retaining before releasing matters when the same object is set again: released first, it
    // could lose its last reference and be destroyed before being stored.
    CC_SAFE_RETAIN(pUserObject);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = pUserObject;
}

// Creates the camera on first use, so merely asking has a lasting effect: from then on culling
// treats this node's drawn area as unknown, and it can no longer be part of a cover path.
CCCamera* CCNode::getCamera()
{
    if (!m_pCamera)
    {
        m_pCamera = new CCCamera();
    }
    return m_pCamera;
}

CCGLProgram* CCNode::getShaderProgram()
{
    return m_pShaderProgram;
}

void CCNode::setShaderProgram(CCGLProgram* pShaderProgram)
{
    // Retained before the old one is released, so that setting the current program again cannot
    // destroy it.
    CC_SAFE_RETAIN(pShaderProgram);
    CC_SAFE_RELEASE(m_pShaderProgram);
    m_pShaderProgram = pShaderProgram;
}

ccGLServerState CCNode::getGLServerState()
{
    return m_eGLServerState;
}

void CCNode::setGLServerState(ccGLServerState glServerState)
{
    m_eGLServerState = glServerState;
}

bool CCNode::isRunning()
{
    return m_bRunning;
}

// Null until the first child is added, so callers must check before using it.
CCArray* CCNode::getChildren()
{
    return m_pChildren;
}

unsigned int CCNode::getChildrenCount() const
{
    return m_pChildren ? m_pChildren->count() : 0;
}

// The parent is not retained, since it already retains its children and a reference back would
// keep both alive for good.
void CCNode::setParent(CCNode* var)
{
    m_pParent = var;
}

CCNode* CCNode::getParent()
{
    return m_pParent;
}

// The array comes back autoreleased, so it is retained here to last until the destructor releases
// it.
void CCNode::childrenAlloc()
{
    m_pChildren = CCArray::createWithCapacity(kChildrenCapacity);
    m_pChildren->retain();
}

// Looks only at direct children, in array order, and returns the first match. That order can
// change when the children are sorted, so duplicate tags give no fixed answer.
CCNode* CCNode::getChildByTag(int aTag)
{
    CCAssert(aTag != kCCNodeTagInvalid, "Invalid tag");
    if (!m_pChildren)
    {
        return nullptr;
    }
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        CCNode* pNode = childAt(m_pChildren, i);
        if (pNode && pNode->m_nTag == aTag)
        {
            return pNode;
        }
    }
    return nullptr;
}

// The child must have no parent yet. It is fully linked, with tag, parent and arrival number in
// place, before any enter callback runs, so the callbacks can rely on them.
void CCNode::addChild(CCNode* child, int zOrder, int tag)
{
    CCAssert(child != nullptr, "Argument must be non-nil");
    CCAssert(child->m_pParent == nullptr, "child already added. It can't be added again");

    if (!m_pChildren)
    {
        childrenAlloc();
    }
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    child->setOrderOfArrival(takeOrderOfArrival());

    // A parent already running has had its own enter calls, so a late child gets both of them
    // here. Otherwise it waits for the parent's onEnter to reach it.
    if (m_bRunning)
    {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::addChild(CCNode* child, int zOrder)
{
    CCAssert(child != nullptr, "Argument must be non-nil");
    addChild(child, zOrder, child->m_nTag);
}

// Keeps the z order and tag the child already carries.
void CCNode::addChild(CCNode* child)
{
    CCAssert(child != nullptr, "Argument must be non-nil");
    addChild(child, child->m_nZOrder, child->m_nTag);
}

// Appends at the end whatever the z order is and leaves the sorting to sortAllChildren, so adding
// many children between two frames costs one sort. Until then the array may be out of drawing
// order.
void CCNode::insertChild(CCNode* child, int z)
{
    m_bReorderChildDirty = true;
    ccArrayAppendObjectWithResize(m_pChildren->data, child);
    child->_setZOrder(z);
}

void CCNode::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

// The parent may hold the last reference, in which case this node is destroyed during the call.
// Retain it first if it is needed afterwards.
void CCNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_pParent)
    {
        m_pParent->removeChild(this, cleanup);
    }
}

void CCNode::removeChild(CCNode* child)
{
    removeChild(child, true);
}

// A node that is not a direct child is ignored, so no exit or cleanup calls reach a node belonging
// to another parent.
void CCNode::removeChild(CCNode* child, bool cleanup)
{
    if (!m_pChildren)
    {
        return;
    }
    if (m_pChildren->containsObject(child))
    {
        detachChild(child, cleanup);
    }
}

void CCNode::removeChildByTag(int aTag)
{
    removeChildByTag(aTag, true);
}

void CCNode::removeChildByTag(int aTag, bool cleanup)
{
    CCAssert(aTag != kCCNodeTagInvalid, "Invalid tag");
    // With duplicate tags, only the first match is removed.
    CCNode* child = getChildByTag(aTag);
    if (!child)
    {
        CCLog("engine2d: removeChildByTag(tag = %d): child not found!", aTag);
    }
    else
    {
        removeChild(child, cleanup);
    }
}

void CCNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!m_pChildren || m_pChildren->count() == 0)
    {
        return;
    }
    // Each child goes through the same steps as in detachChild, but the array is emptied once at
    // the end, which avoids searching and shifting it for every child.
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        CCNode* pNode = childAt(m_pChildren, i);
        if (!pNode)
        {
            continue;
        }
        if (m_bRunning)
        {
            pNode->onExitTransitionDidStart();
            pNode->onExit();
        }
        if (cleanup)
        {
            pNode->cleanup();
        }
        pNode->setParent(nullptr);
    }
    m_pChildren->removeAllObjects();
}

// The order matters: the child leaves the running state and is cleaned up while its parent is
// still set, and it leaves the array last, because that may release the final reference to it.
void CCNode::detachChild(CCNode* child, bool doCleanup)
{
    if (m_bRunning)
    {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup)
    {
        child->cleanup();
    }
    child->setParent(nullptr);
    m_pChildren->removeObject(child);
}

// The fresh arrival number is taken even when z stays the same, which moves the child behind its
// equals in drawing order. With A and B both at z 0, reorderChild(A, 0) makes A draw after B, and
// so on top.
void CCNode::reorderChild(CCNode* child, int zOrder)
{
    CCAssert(child != nullptr, "Child must be non-nil");
    m_bReorderChildDirty = true;
    child->setOrderOfArrival(takeOrderOfArrival());
    child->_setZOrder(zOrder);
}

// Does nothing unless insertChild or reorderChild has raised the flag since the last sort, so
// calling it in every visit is cheap.
void CCNode::sortAllChildren()
{
    if (!m_bReorderChildDirty)
    {
        return;
    }
    // Stable and O(n log n): a scene that adds thousands of children with mixed z orders
    // must not pause for a quadratic sort on its first visit.
    CCObject** slots = m_pChildren->data->arr;
    std::stable_sort(slots, slots + m_pChildren->data->num, [](CCObject* a, CCObject* b) {
        return precedes(static_cast<CCNode*>(a), static_cast<CCNode*>(b));
    });
    m_bReorderChildDirty = false;
}

CCGridBase* CCNode::getGrid()
{
    return m_pGrid;
}

void CCNode::setGrid(CCGridBase* pGrid)
{
    CC_SAFE_RETAIN(pGrid);
    CC_SAFE_RELEASE(m_pGrid);
    m_pGrid = pGrid;
}

CCGridBase* CCNode::activeGrid() const
{
    return m_pGrid && m_pGrid->isActive() ? m_pGrid : nullptr;
}

// Draws nothing by default. visit calls it after the children with negative z and before the
// others, with this node's transform already on the matrix stack.
void CCNode::draw()
{
}

namespace {

// A node has a camera only once something asked for one, and `getCamera` would make one: the
// field is read through this view of it.
struct CameraField : CCNode
{
    // The member pointer is named through the derived struct to gain access to the field, yet its
    // type is a pointer to a CCNode member. It therefore applies to any node without a cast.
    static bool isSet(CCNode* node) { return node->*(&CameraField::m_pCamera) != nullptr; }
};

// What `visit` would draw of the node, nothing when hidden, unknown through a camera or an
// active grid.
CCDrawnArea areaDrawnByVisit(CCNode* node, CCRect& rect)
{
    if (!node->isVisible())
    {
        return CCDrawnArea::kNothing;
    }
    // A camera or an active grid changes where the pixels land in a way the node's affine
    // transform does not show, so no rectangle could be relied on.
    if (CameraField::isSet(node) || (node->getGrid() && node->getGrid()->isActive()))
    {
        return CCDrawnArea::kUnknown;
    }
    return CCDrawCulling::drawnArea(node, rect);
}

// The parent's transform times the node's own, as `CCNode::transform` builds it.
void appendNodeTransform(const kmMat4& parent, CCNode* node, kmMat4& out)
{
    const CCAffineTransform t = node->nodeToParentTransform();
    const float z = node->getVertexZ();
    const float* p = parent.mat;
    float* o = out.mat;
    // Column-major product with the zeros and ones of the node's matrix left out. With an identity
    // parent and a translation of (10, 5), o[12] becomes 10 and o[13] becomes 5. The output must
    // not be the parent matrix itself, as entries written early are still read later in each pass.
    for (int row = 0; row < 4; ++row)
    {
        o[row] = t.a * p[row] + t.b * p[4 + row];
        o[4 + row] = t.c * p[row] + t.d * p[4 + row];
        o[8 + row] = p[8 + row];
        o[12 + row] = t.tx * p[row] + t.ty * p[4 + row] + z * p[8 + row] + p[12 + row];
    }
}

// Covers the null array of a node that never had children.
unsigned int childCount(CCNode* node)
{
    return node->getChildren() ? node->getChildren()->count() : 0;
}

// True when the node, visited under the parent's transform, would put no pixel inside the
// open window; false whenever it cannot tell.
bool subtreeOutside(CCNode* node, const kmMat4& parentTransform)
{
    CCRect area;
    const CCDrawnArea drawn = areaDrawnByVisit(node, area);
    // Both answers come without a rectangle: drawing nothing counts as outside, unknown does not.
    if (drawn == CCDrawnArea::kNothing || drawn == CCDrawnArea::kUnknown)
    {
        return drawn == CCDrawnArea::kNothing;
    }
    kmMat4 transform;
    appendNodeTransform(parentTransform, node, transform);
    // An empty rectangle means the node has no drawing of its own, so only its children can put
    // anything in the window.
    const bool drawsItself = area.size.width > 0.0f && area.size.height > 0.0f;
    if (drawsItself && !CCDrawCulling::rectOutside(transform, area))
    {
        return false;
    }
    // Here the rectangle stands for the whole subtree, so the children need no test of their own.
    if (drawn == CCDrawnArea::kWholeRect)
    {
        return true;
    }
    // Children are tested one by one even when the node's own rectangle is outside, since they may
    // lie far from it. The first that might show ends the search.
    for (unsigned int i = 0; i < childCount(node); ++i)
    {
        CCNode* child = childAt(node->getChildren(), i);
        if (child && !subtreeOutside(child, transform))
        {
            return false;
        }
    }
    return true;
}

// True when every node the visit would reach visits as a plain node does, so passing over the
// subtree leaves nothing undone but its drawing.
bool visitsPlainly(CCNode* node)
{
    CCRect area;
    const CCDrawnArea drawn = areaDrawnByVisit(node, area);
    // A subtree that draws nothing or is described by one whole rectangle counts as plain without
    // looking at its children. An unknown one does not, and the remaining two kinds depend on each
    // child.
    if (drawn != CCDrawnArea::kOwnRect && drawn != CCDrawnArea::kOwnRectClipped)
    {
        return drawn != CCDrawnArea::kUnknown;
    }
    for (unsigned int i = 0; i < childCount(node); ++i)
    {
        CCNode* child = childAt(node->getChildren(), i);
        if (child && !visitsPlainly(child))
        {
            return false;
        }
    }
    return true;
}

// What a visit does besides drawing, for a subtree passed over: children sorted and the order
// of arrival of everything visited set back to 0, so the tree's order comes out as if it had
// been drawn.
void passOver(CCNode* node)
{
    CCRect area;
    const CCDrawnArea drawn = areaDrawnByVisit(node, area);
    // A hidden node keeps its arrival number and stays unsorted, just as visit returns for it
    // before touching either.
    if (drawn == CCDrawnArea::kNothing)
    {
        return;
    }
    if (drawn != CCDrawnArea::kWholeRect && childCount(node) > 0)
    {
        node->sortAllChildren();
        for (unsigned int i = 0; i < childCount(node); ++i)
        {
            CCNode* child = childAt(node->getChildren(), i);
            if (child)
            {
                passOver(child);
            }
        }
    }
    node->setOrderOfArrival(0);
}

// `parentTransform` is null where culling is off.
void visitUncovered(CCNode* child, const kmMat4* parentTransform)
{
    // A null matrix short-circuits the test, so the child is then visited in the ordinary way.
    if (parentTransform && subtreeOutside(child, *parentTransform))
    {
        passOver(child);
    }
    else
    {
        child->visit();
    }
}

// The pixel centres at the corners of the target, in normalised device coordinates: a convex
// quad holding all four covers every pixel.
bool quadCoversTarget(const kmMat4& transform, const ccV3F_C4B_T2F_Quad& quad, const GLint viewport[4])
{
    // The corners go round the outline, so each one and the next form an edge. Listing them in
    // another order would put diagonals among the edges and spoil the side tests below.
    const ccVertex3F* corners[4] = {&quad.bl.vertices, &quad.br.vertices, &quad.tr.vertices, &quad.tl.vertices};
    float x[4];
    float y[4];
    const float* m = transform.mat;
    for (int i = 0; i < 4; ++i)
    {
        const ccVertex3F& v = *corners[i];
        const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
        // A corner with w at or below zero is not in front of the viewer, and dividing by it would
        // mirror the point or blow up. The negated form also rejects NaN.
        if (!(w > 0.0f))
        {
            return false;
        }
        x[i] = (m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) / w;
        y[i] = (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) / w;
    }
    // The target is 2 units wide in these coordinates, so a pixel spans 2 / width and the
    // outermost centre lies 1 / width inside the edge. For a width of 800 that gives 1 - 0.00125 =
    // 0.99875.
    const float insetX = 1.0f - 1.0f / static_cast<float>(viewport[2]);
    const float insetY = 1.0f - 1.0f / static_cast<float>(viewport[3]);
    const float targetX[4] = {-insetX, insetX, insetX, -insetX};
    const float targetY[4] = {-insetY, -insetY, insetY, insetY};
    // A sixty-fourth of a pixel keeps rounding on either side of an edge from deciding.
    const float margin = 1.0f / (32.0f * static_cast<float>(std::max(viewport[2], viewport[3])));
    // The sum is twice the signed area of the quad: positive when its corners run
    // counter-clockwise, negative when a mirrored scale has reversed them. The orientation taken
    // from it makes the inside positive for both.
    float turn = 0.0f;
    for (int edge = 0; edge < 4; ++edge)
    {
        const int next = (edge + 1) % 4;
        turn += x[edge] * y[next] - x[next] * y[edge];
    }
    const float orientation = turn > 0.0f ? 1.0f : -1.0f;
    for (int edge = 0; edge < 4; ++edge)
    {
        const int next = (edge + 1) % 4;
        const float ex = x[next] - x[edge];
        const float ey = y[next] - y[edge];
        const float length = std::sqrt(ex * ex + ey * ey);
        // Two corners that coincide give an edge without a direction, and the division below needs
        // a length above zero.
        if (!(length > 0.0f))
        {
            return false;
        }
        for (int t = 0; t < 4; ++t)
        {
            // Signed distance of a target corner from the edge's line, positive on the inner side.
            // On an 800 by 800 target, an edge from (-1, -1) to (1, -1) gives 2 * 0.00125 / 2 =
            // 0.00125 for the lowest pixel centres, well above the margin of about 0.00004.
            const float side = orientation * (ex * (targetY[t] - y[edge]) - ey * (targetX[t] - x[edge])) / length;
            if (!(side > margin))
            {
                return false;
            }
        }
    }
    return true;
}

// A picture standing alone that overwrites every pixel of the target.
bool coversTarget(CCNode* node, const kmMat4& transform, const GLint viewport[4])
{
    // The exact type is required, not just a sprite of some kind, because a subclass may draw
    // something other than its quad.
    if (typeid(*node) != typeid(CCSprite))
    {
        return false;
    }
    CCSprite* sprite = static_cast<CCSprite*>(node);
    const ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
    // A sprite with a batch node is not taken as standing alone. The geometry test runs last, only
    // for a quad already known to draw opaquely.
    return !sprite->getBatchNode()
           && ccQuadDrawsOpaque(sprite->getTexture(), quad, sprite->getBlendFunc(), sprite->getShaderProgram())
           && quadCoversTarget(transform, quad, viewport);
}

// The chain from a root down to the last picture, in drawing order, that covers the whole
// target; what is drawn before it along the way is covered.
struct Cover
{
    // Root first, covering picture last. The nodes are not retained, so the path is good only for
    // the visit it was found for.
    std::vector<CCNode*> path;
    // Index of the path node that visit has to meet next; nextOnCoverPath moves it forward.
    size_t reached = 0;
};

// The cover of the root being drawn now. visit saves and restores it, since drawing one tree can
// start the visit of another root.
Cover s_cover;

// Walks the tree in the same order as visit while keeping the current chain of nodes on a stack.
// Each covering picture overwrites the previous result, so the last one drawn is left.
class CoverFinder
{
public:
    // The viewport array is kept by pointer and must outlive the finder.
    explicit CoverFinder(const GLint* viewport) : m_viewport(viewport) {}

    // Only plain nodes are looked into: a clip, a grid, a camera or a node of its own kind
    // could keep the picture from reaching every pixel.
    void look(CCNode* node, const kmMat4& parentTransform)
    {
        CCRect area;
        // Any other kind of area stops the search at this node, including a clipped one, so such a
        // node and everything below it can never end up on the path.
        if (areaDrawnByVisit(node, area) != CCDrawnArea::kOwnRect)
        {
            return;
        }
        kmMat4 transform;
        appendNodeTransform(parentTransform, node, transform);
        m_path.push_back(node);
        // The result depends on drawing order, so the children must be sorted before they are
        // walked. The visit that follows then finds the sort flag already cleared.
        node->sortAllChildren();
        unsigned int i = 0;
        // Negative z children come before the node's own picture and the rest after it, as in
        // visit. Breaking that match could pass over something drawn on top of the cover.
        for (; i < childCount(node) && childAt(node->getChildren(), i)->getZOrder() < 0; ++i)
        {
            look(childAt(node->getChildren(), i), transform);
        }
        if (coversTarget(node, transform, m_viewport))
        {
            found = m_path;
        }
        for (; i < childCount(node); ++i)
        {
            look(childAt(node->getChildren(), i), transform);
        }
        // Each call removes what it pushed, so the stack holds only the chain from the root to the
        // node being looked at.
        m_path.pop_back();
    }

    std::vector<CCNode*> found;

private:
    const GLint* m_viewport;
    std::vector<CCNode*> m_path;
};

// Covered drawing shows nowhere only when nothing tests depth or stencil against it.
Cover findCover(CCNode* root)
{
    Cover cover;
    // The empty cover returned here makes visit treat every child as uncovered.
    if (!CCDrawCulling::isEnabled() || glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_STENCIL_TEST))
    {
        return cover;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // quadCoversTarget divides by both sizes, so an empty viewport has to be turned away first.
    if (viewport[2] <= 0 || viewport[3] <= 0)
    {
        return cover;
    }
    kmMat4 rootParent;
    // Taken before visit applies the root's own transform, which look multiplies in itself.
    CCDrawCulling::currentTransform(rootParent);
    CoverFinder finder(viewport);
    finder.look(root, rootParent);
    cover.path = std::move(finder.found);
    return cover;
}

// When the node lies on the cover's path, the child on the path after it; null otherwise, and
// for the covering picture itself, from which on everything is drawn.
CCNode* nextOnCoverPath(CCNode* node)
{
    // For a path of root, layer and sprite, visiting the root moves reached to 1 and returns the
    // layer, and visiting the layer moves it to 2 and returns the sprite. Visiting the sprite
    // reaches the end, which clears the cover and returns null. Nodes off the path do not match
    // and change nothing.
    Cover& cover = s_cover;
    if (cover.reached >= cover.path.size() || cover.path[cover.reached] != node)
    {
        return nullptr;
    }
    ++cover.reached;
    if (cover.reached == cover.path.size())
    {
        cover = Cover();
        return nullptr;
    }
    return cover.path[cover.reached];
}

// A covered child whose subtree visits plainly is passed over; anything else is visited, and
// what it draws is covered anyway.
void passOverCovered(CCNode* child)
{
    if (visitsPlainly(child))
    {
        passOver(child);
    }
    else
    {
        child->visit();
    }
}

// Being covered is tested first, so a covered child skips the check against the window.
void visitChild(CCNode* child, const kmMat4* parentTransform, bool covered)
{
    if (covered)
    {
        passOverCovered(child);
    }
    else
    {
        visitUncovered(child, parentTransform);
    }
}

} // namespace

// Draws the subtree and leaves the matrix stack as it found it. A hidden node returns at once,
// with its children unsorted and its arrival number kept.
void CCNode::visit()
{
    if (!m_bVisible)
    {
        return;
    }
    // A root draws a frame of its own; the cover found for it holds until it is drawn.
    Cover outerCover;
    const bool root = m_pParent == nullptr;
    if (root)
    {
        outerCover = std::move(s_cover);
        // The search has to run before the matrix push and transform below, because it starts from
        // the matrix that the root's own transform will be applied to.
        s_cover = findCover(this);
    }
    kmGLPushMatrix();
    // Read once and reused at the end, so beforeDraw and afterDraw go to the same grid even if its
    // active state changes while drawing.
    CCGridBase* pGrid = activeGrid();
    if (pGrid)
    {
        pGrid->beforeDraw();
    }
    transform();

    if (m_pChildren && m_pChildren->count() > 0)
    {
        // The first loop stops at the first z of 0 or more, so an unsorted array would let later
        // negative children draw after the node itself.
        sortAllChildren();
        // A grid draws what it captured elsewhere: its children are not culled.
        kmMat4 ownTransform;
        const kmMat4* cullingTransform = nullptr;
        if (!pGrid && CCDrawCulling::isEnabled())
        {
            // Read after transform(), so it already includes this node's placement, which is what
            // subtreeOutside expects as the parent matrix.
            CCDrawCulling::currentTransform(ownTransform);
            cullingTransform = &ownTransform;
        }
        // Called once per visit and before any child, since it moves the shared path forward and
        // the child on the path must find itself next in line.
        CCNode* coveringChild = nextOnCoverPath(this);
        bool covered = coveringChild != nullptr;
        unsigned int i = 0;
        for (; i < m_pChildren->count(); ++i)
        {
            CCNode* pNode = childAt(m_pChildren, i);
            if (!pNode || pNode->m_nZOrder >= 0)
            {
                break;
            }
            // Children ahead of the covering child are covered, while that child and all after it
            // are not. If it is third of four, the first two are passed over and the last two go
            // the normal way. The flag cannot become true again.
            covered = covered && pNode != coveringChild;
            visitChild(pNode, cullingTransform, covered);
        }
        // Still covered here means the covering child has z 0 or more and so draws over this
        // node's own picture.
        if (!covered)
        {
            draw();
        }
        for (; i < m_pChildren->count(); ++i)
        {
            CCNode* pNode = childAt(m_pChildren, i);
            if (pNode)
            {
                covered = covered && pNode != coveringChild;
                visitChild(pNode, cullingTransform, covered);
            }
        }
    }
    else
    {
        // The return value is not needed without children, but the call still clears the cover
        // when this node is the covering picture.
        nextOnCoverPath(this);
        draw();
    }

    // Drawn children go back to 0 so a later add or reorder lands after them.
    m_uOrderOfArrival = 0;
    if (pGrid)
    {
        pGrid->afterDraw(this);
    }
    kmGLPopMatrix();
    // Hands the interrupted outer tree its cover back, with its progress along the path intact.
    if (root)
    {
        s_cover = std::move(outerCover);
    }
}

// Recurses to the root first, so the matrices are multiplied from the outermost ancestor inwards.
// This node's own transform is not applied.
void CCNode::transformAncestors()
{
    if (m_pParent)
    {
        m_pParent->transformAncestors();
        m_pParent->transform();
    }
}

void CCNode::transform()
{
    const CCAffineTransform t = nodeToParentTransform();
    kmMat4 transform4x4;
    // The matrix is column-major: entries 0, 1, 4 and 5 hold rotation, scale and skew, and 12 to
    // 14 hold the translation with the depth.
    kmMat4Identity(&transform4x4);
    transform4x4.mat[0] = t.a;
    transform4x4.mat[1] = t.b;
    transform4x4.mat[4] = t.c;
    transform4x4.mat[5] = t.d;
    transform4x4.mat[12] = t.tx;
    transform4x4.mat[13] = t.ty;
    transform4x4.mat[14] = m_fVertexZ;
    kmGLMultMatrix(&transform4x4);

    // While a grid captures the node, the grid applies the camera when it draws back.
    if (m_pCamera && !activeGrid())
    {
        // The camera works around the anchor: the origin moves there, the camera is applied, and
        // the origin moves back. With the anchor at zero both moves would change nothing.
        const bool translate = m_obAnchorPointInPoints.x != 0.0f || m_obAnchorPointInPoints.y != 0.0f;
        if (translate)
        {
            kmGLTranslatef(m_obAnchorPointInPoints.x, m_obAnchorPointInPoints.y, 0.0f);
        }
        m_pCamera->locate();
        if (translate)
        {
            kmGLTranslatef(-m_obAnchorPointInPoints.x, -m_obAnchorPointInPoints.y, 0.0f);
        }
    }
}

// A plain node has nothing to refresh and simply passes the call down.
void CCNode::updateTransform()
{
    if (!m_pChildren)
    {
        return;
    }
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        CCNode* pNode = childAt(m_pChildren, i);
        if (!pNode)
        {
            break;
        }
        pNode->updateTransform();
    }
}

// The result is in the parent's coordinates and is the upright box around the transformed content:
// 100 by 50 turned by 90 degrees gives about 50 by 100. Children reaching beyond the content size
// are not counted.
CCRect CCNode::boundingBox()
{
    CCRect rect(0.0f, 0.0f, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

CCAffineTransform CCNode::nodeToParentTransform()
{
    if (!m_bTransformDirty)
    {
        return m_sTransform;
    }
    return computeNodeToParentTransform(nullptr);
}

// Rebuilds the cached transform whatever the stale flag says and clears that flag. The optional
// offset shifts the origin within the node's own space, and the ordinary call passes null.
const CCAffineTransform& CCNode::computeNodeToParentTransform(const CCPoint* drawnAreaOffset)
{
    float x = m_obPosition.x;
    float y = m_obPosition.y;
    // Adding the anchor here offsets its subtraction further down, so an unscaled, unrotated node
    // has its lower left corner at the position. At (10, 10) with an anchor of (50, 25) points,
    // the anchor lands at (60, 35).
    if (m_bIgnoreAnchorPointForPosition)
    {
        x += m_obAnchorPointInPoints.x;
        y += m_obAnchorPointInPoints.y;
    }

    float cx = 1.0f;
    float sx = 0.0f;
    float cy = 1.0f;
    float sy = 0.0f;
    // Unrotated nodes keep the exact values 1 and 0 and skip four trigonometric calls.
    if (m_fRotationX || m_fRotationY)
    {
        const float radiansX = -m_fRotationX * kDegreesToRadians;
        const float radiansY = -m_fRotationY * kDegreesToRadians;
        cx = cosf(radiansX);
        sx = sinf(radiansX);
        cy = cosf(radiansY);
        sy = sinf(radiansY);
    }

    // The offset is turned and scaled like any point of the node before it is added, because x and
    // y are in the parent's space.
    if (drawnAreaOffset)
    {
        x += cy * drawnAreaOffset->x * m_fScaleX + -sx * drawnAreaOffset->y * m_fScaleY;
        y += sy * drawnAreaOffset->x * m_fScaleX + cx * drawnAreaOffset->y * m_fScaleY;
    }

    const bool needsSkewMatrix = m_fSkewX || m_fSkewY;
    const bool hasAnchor = !m_obAnchorPointInPoints.equals(CCPointZero);
    // Without skew, the anchor can be folded straight into the translation. At position (100, 100)
    // with an anchor of (50, 25) points, scale 2 and no rotation, the origin lands at (0, 50).
    // With skew, the anchor has to pass through the skew too, so it is applied below.
    if (!needsSkewMatrix && hasAnchor)
    {
        x += cy * -m_obAnchorPointInPoints.x * m_fScaleX + -sx * -m_obAnchorPointInPoints.y * m_fScaleY;
        y += sy * -m_obAnchorPointInPoints.x * m_fScaleX + cx * -m_obAnchorPointInPoints.y * m_fScaleY;
    }

    m_sTransform = CCAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX, -sx * m_fScaleY, cx * m_fScaleY, x, y);

    if (needsSkewMatrix)
    {
        const CCAffineTransform skewMatrix = CCAffineTransformMake(
            1.0f, tanf(m_fSkewY * kDegreesToRadians), tanf(m_fSkewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
        // The skew is the first operand, so it acts before rotation and scale. A skew x of 45
        // degrees has a tangent of 1 and moves the point (0, 10) to (10, 10).
        m_sTransform = CCAffineTransformConcat(skewMatrix, m_sTransform);
        if (hasAnchor)
        {
            m_sTransform = CCAffineTransformTranslate(m_sTransform, -m_obAnchorPointInPoints.x,
                                                      -m_obAnchorPointInPoints.y);
        }
    }

    // Concatenated last, so it acts in the parent's space on the finished placement of the node.
    if (m_bAdditionalTransformDirty)
    {
        m_sTransform = CCAffineTransformConcat(m_sTransform, m_sAdditionalTransform);
        m_bAdditionalTransformDirty = false;
    }
    m_bTransformDirty = false;
    return m_sTransform;
}

void CCNode::setAdditionalTransform(const CCAffineTransform& additionalTransform)
{
    m_sAdditionalTransform = additionalTransform;
    m_bTransformDirty = true;
    m_bAdditionalTransformDirty = true;
}

// The inverse is worked out only on request and under its own flag, so drawing alone does not pay
// for it.
CCAffineTransform CCNode::parentToNodeTransform()
{
    if (m_bInverseDirty)
    {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

// Multiplies from this node outwards, with its own transform applied first: a node at (10, 0) in a
// parent at (100, 0) has its origin at (110, 0). The product is not cached, so the cost grows with
// depth on each call.
CCAffineTransform CCNode::nodeToWorldTransform()
{
    CCAffineTransform t = nodeToParentTransform();
    for (CCNode* p = m_pParent; p != nullptr; p = p->getParent())
    {
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    }
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform()
{
    return CCAffineTransformInvert(nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint)
{
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint)
{
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

// Measured from the anchor instead of the lower left corner: a world point exactly on the anchor
// gives (0, 0).
CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint)
{
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint)
{
    // The anchor is added before converting, since the point is given relative to it in the node's
    // own space.
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch)
{
    return convertToNodeSpaceAR(touch->getLocation());
}

void CCNode::sendNodeEvent(int nEvent)
{
    if (m_eScriptType == kScriptTypeNone)
    {
        return;
    }
    CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (pEngine)
    {
        pEngine->executeNodeEvent(this, nEvent);
    }
}

// Children enter before the node counts as running. A child added from one of their callbacks is
// not entered by addChild, but it lands at the end of the array, where this loop still reaches it.
void CCNode::onEnter()
{
    for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i)
    {
        CCNode* pNode = childAt(m_pChildren, i);
        if (!pNode)
        {
            break;
        }
        pNode->onEnter();
    }
    // Actions and timers added while the node was not running were registered as paused and start
    // here.
    resumeSchedulerAndActions();
    m_bRunning = true;
    sendNodeEvent(kCCNodeOnEnter);
}

void CCNode::onEnterTransitionDidFinish()
{
    for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i)
    {
        CCNode* pNode = childAt(m_pChildren, i);
        if (!pNode)
        {
            break;
        }
        pNode->onEnterTransitionDidFinish();
    }
    // Only this script type gets the transition events, whereas enter, exit and cleanup go to any
    // script type.
    if (m_eScriptType == kScriptTypeOther)
    {
        sendNodeEvent(kCCNodeOnEnterTransitionDidFinish);
    }
}

void CCNode::onExitTransitionDidStart()
{
    for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i)
    {
        CCNode* pNode = childAt(m_pChildren, i);
        if (!pNode)
        {
            break;
        }
        pNode->onExitTransitionDidStart();
    }
    if (m_eScriptType == kScriptTypeOther)
    {
        sendNodeEvent(kCCNodeOnExitTransitionDidStart);
    }
}

// The reverse of onEnter: the node pauses and stops counting as running before its children exit.
void CCNode::onExit()
{
    pauseSchedulerAndActions();
    m_bRunning = false;
    sendNodeEvent(kCCNodeOnExit);
    for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i)
    {
        CCNode* pNode = childAt(m_pChildren, i);
        if (!pNode)
        {
            break;
        }
        pNode->onExit();
    }
}

// onExit merely pauses actions and timers, so a node removed without cleanup can be added again
// and carry on. This call drops them for good, through the whole subtree.
void CCNode::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    sendNodeEvent(kCCNodeOnCleanup);
    for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i)
    {
        CCNode* pNode = childAt(m_pChildren, i);
        if (!pNode)
        {
            break;
        }
        pNode->cleanup();
    }
}

// The previous handler is released first, so a node holds one at a time. Zero means none.
void CCNode::registerScriptHandler(int nHandler)
{
    unregisterScriptHandler();
    m_nScriptHandler = nHandler;
}

void CCNode::unregisterScriptHandler()
{
    if (!m_nScriptHandler)
    {
        return;
    }
    CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (pEngine)
    {
        pEngine->removeScriptHandler(m_nScriptHandler);
    }
    m_nScriptHandler = 0;
}

void CCNode::setActionManager(CCActionManager* actionManager)
{
    if (actionManager == m_pActionManager)
    {
        return;
    }
    // Runs while the old manager is still set, so it is the one that drops this node's actions.
    // They are stopped, not carried over.
    stopAllActions();
    CC_SAFE_RETAIN(actionManager);
    CC_SAFE_RELEASE(m_pActionManager);
    m_pActionManager = actionManager;
}

CCActionManager* CCNode::getActionManager()
{
    return m_pActionManager;
}

// The last argument is the paused state: an action run before the node enters a scene waits for
// onEnter. The action is returned so the caller can keep hold of it.
CCAction* CCNode::runAction(CCAction* action)
{
    CCAssert(action != nullptr, "Argument must be non-nil");
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions()
{
    m_pActionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action)
{
    m_pActionManager->removeAction(action);
}

void CCNode::stopActionByTag(int tag)
{
    CCAssert(tag != kCCActionTagInvalid, "Invalid tag");
    m_pActionManager->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag)
{
    CCAssert(tag != kCCActionTagInvalid, "Invalid tag");
    return m_pActionManager->getActionByTag(tag, this);
}

unsigned int CCNode::numberOfRunningActions()
{
    return m_pActionManager->numberOfRunningActionsInTarget(this);
}

void CCNode::setScheduler(CCScheduler* scheduler)
{
    if (scheduler == m_pScheduler)
    {
        return;
    }
    // Has to precede the swap, so that the timers are removed from the scheduler that holds them.
    // They are not moved to the new one.
    unscheduleAllSelectors();
    CC_SAFE_RETAIN(scheduler);
    CC_SAFE_RELEASE(m_pScheduler);
    m_pScheduler = scheduler;
}

CCScheduler* CCNode::getScheduler()
{
    return m_pScheduler;
}

void CCNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority)
{
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

// Clearing the old update comes first because unscheduleUpdate also releases the stored handler.
// Done after the assignment, it would release the new one.
void CCNode::scheduleUpdateWithPriorityLua(int nHandler, int priority)
{
    unscheduleUpdate();
    m_nUpdateScriptHandler = nHandler;
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate()
{
    m_pScheduler->unscheduleUpdateForTarget(this);
    if (m_nUpdateScriptHandler)
    {
        CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
        if (pEngine)
        {
            pEngine->removeScriptHandler(m_nUpdateScriptHandler);
        }
        m_nUpdateScriptHandler = 0;
    }
}

// An interval of 0 runs the selector every frame.
void CCNode::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0.0f, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    CCAssert(selector, "Argument must be non-nil");
    CCAssert(interval >= 0, "Argument must be positive");
    // Starts paused unless the node is running, as runAction does, so timers set up before
    // entering a scene begin with onEnter.
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void CCNode::unschedule(SEL_SCHEDULE selector)
{
    if (!selector)
    {
        return;
    }
    m_pScheduler->unscheduleSelector(selector, this);
}

// Covers the per-frame update as well as single selectors, but leaves a script update handler
// stored. That one is released by unscheduleUpdate or the destructor.
void CCNode::unscheduleAllSelectors()
{
    m_pScheduler->unscheduleAllForTarget(this);
}

void CCNode::resumeSchedulerAndActions()
{
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions()
{
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

// The script handler runs before the components, each with the same time step.
void CCNode::update(float fDelta)
{
    if (m_nUpdateScriptHandler)
    {
        CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
        if (pEngine)
        {
            pEngine->executeSchedule(m_nUpdateScriptHandler, fDelta, this);
        }
    }
    if (!m_pComponentContainer->isEmpty())
    {
        m_pComponentContainer->visit(fDelta);
    }
}

bool CCNode::addComponent(CCComponent* pComponent)
{
    return m_pComponentContainer->add(pComponent);
}

bool CCNode::removeComponent(const char* pName)
{
    return m_pComponentContainer->remove(pName);
}

void CCNode::removeAllComponents()
{
    m_pComponentContainer->removeAll();
}

NS_CC_END
