/*
 * Builds a skeleton of bones from registered armature and animation data, advances it and draws it
 * with as few atlas flushes as it can. Each bone is filed by name, is a direct child node of the
 * armature for drawing, and hangs under a parent bone or in the top bone list for updating. An
 * update runs the animation, then the top bones. Drawing walks the sorted children and queues
 * quads in one shared atlas, which is flushed when the atlas or the blending changes or a foreign
 * node comes in between. An armature shown by a bone leaves setup and the final flush to the
 * armature around it.
 */
#include "Editor/Armature/CCArmature.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/datas/CCBoneData.h"
#include "Editor/Armature/datas/CCDisplayData.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/datas/CCMovementBoneData.h"
#include "Editor/Armature/datas/CCMovementData.h"
#include "Editor/Armature/display/CCDecorativeDisplay.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "Editor/Armature/display/CCSkin.h"
#include "Editor/Armature/physics/CCColliderDetector.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "GUI/CCControlExtension/CCControlUtils.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "effects/CCGridBase.h"
#include "kazmath/GL/matrix.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "textures/CCTextureAtlas.h"

NS_CC_EXT_BEGIN

namespace {

const char* const kUnnamedArmature = "new_armature";

// The next link is read after the call, so the function must not remove the element it is given.
template <typename Function>
void forEachElement(CCDictionary* dictionary, Function function)
{
    for (CCDictElement* element = dictionary->m_pElementTable; element;
         element = static_cast<CCDictElement*>(element->hh.next))
    {
        function(element);
    }
}

CCBone* boneAt(CCArray* list, unsigned int index)
{
    return static_cast<CCBone*>(list->objectAtIndex(index));
}

// Unlisted types get the blending for premultiplied alpha, the same pair the armature starts with.
ccBlendFunc blendFuncOf(int blendType)
{
    switch (blendType)
    {
    case BLEND_MULTIPLY: return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
    case BLEND_SCREEN: return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    case BLEND_ADD: return {GL_SRC_ALPHA, GL_ONE};
    default: return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    }
}

// Answers -1 when the bone has no current display or the display has no data; draw() then takes
// its default branch.
int displayTypeOf(CCBone* bone)
{
    CCDecorativeDisplay* decoDisplay = bone->getDisplayManager()->getCurrentDecorativeDisplay();
    return decoDisplay && decoDisplay->getDisplayData() ? decoDisplay->getDisplayData()->displayType : -1;
}

void collectShape(cpBody*, cpShape* shape, void* data)
{
    static_cast<std::vector<cpShape*>*>(data)->push_back(shape);
}

} // namespace

CCArmature* CCArmature::create()
{
    return create(nullptr);
}

// A failed init leaves an object that is not yet in the autorelease pool, so it is deleted
// directly. The destructor copes with members that were never set.
CCArmature* CCArmature::create(const char* name)
{
    CCArmature* armature = new CCArmature();
    if (armature->init(name))
    {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

// The parent bone is stored before the rest of init runs, because init uses it to decide whether
// the armature schedules its own updates.
CCArmature* CCArmature::create(const char* name, CCBone* parentBone)
{
    CCArmature* armature = new CCArmature();
    if (armature->init(name, parentBone))
    {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

CCArmature::CCArmature()
    : m_pArmatureData(nullptr)
    , m_pBatchNode(nullptr)
    , m_pAtlas(nullptr)
    , m_pParentBone(nullptr)
    , m_fVersion(0.0f)
    , m_bArmatureTransformDirty(true)
    , m_pBoneDic(nullptr)
    , m_pTopBoneList(nullptr)
    , m_sBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA})
    , m_pAnimation(nullptr)
    , m_pBody(nullptr)
{
}

// Only the collections, the animation and the armature data are released. The parent bone and the
// physics body are plain pointers that were never retained.
CCArmature::~CCArmature()
{
    if (m_pBoneDic)
    {
        m_pBoneDic->removeAllObjects();
        m_pBoneDic->release();
    }
    if (m_pTopBoneList)
    {
        m_pTopBoneList->removeAllObjects();
        m_pTopBoneList->release();
    }
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pArmatureData);
}

void CCArmature::setArmatureData(CCArmatureData* data)
{
    // Retaining first keeps the object alive when the data passed in is the one already held.
    CC_SAFE_RETAIN(data);
    CC_SAFE_RELEASE(m_pArmatureData);
    m_pArmatureData = data;
}

bool CCArmature::init()
{
    return init(nullptr);
}

bool CCArmature::init(const char* name, CCBone* parentBone)
{
    m_pParentBone = parentBone;
    return init(name);
}

// May run again on a live armature: old bones, animation and lists are dropped before new ones are
// made. A null or empty name builds an empty armature, while an unregistered name returns false.
bool CCArmature::init(const char* name)
{
    removeAllChildren();
    CC_SAFE_RELEASE(m_pAnimation);
    m_pAnimation = new CCArmatureAnimation();
    m_pAnimation->init(this);
    CC_SAFE_RELEASE(m_pBoneDic);
    m_pBoneDic = new CCDictionary();
    CC_SAFE_RELEASE(m_pTopBoneList);
    m_pTopBoneList = new CCArray();
    m_pTopBoneList->init();
    m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_strName = name ? name : "";

    if (m_strName.empty())
    {
        buildEmpty();
    }
    else
    {
        CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
        CCAnimationData* animationData = manager->getAnimationData(name);
        CCArmatureData* armatureData = manager->getArmatureData(name);
        // Callers build armatures from export files; a name that was never registered is
        // reported and refused rather than stopping the program.
        if (!animationData || !armatureData)
        {
            CCLog("CCArmature: no armature data or animation data is registered under %s", m_strName.c_str());
            return false;
        }
        m_pAnimation->setAnimationData(animationData);
        setArmatureData(armatureData);
        buildFromData(name);
    }

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // An earlier init may have scheduled this armature, and it may have been given a parent bone
    // since.
    unscheduleUpdate();
    // A child armature is advanced by the bone that shows it. Scheduled, it would be held by
    // the scheduler for good, since nothing cleans up the displays of a bone.
    if (!m_pParentBone)
    {
        scheduleUpdate();
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// All unnamed armatures register their data under the same name, so that name can't tell them
// apart.
void CCArmature::buildEmpty()
{
    m_strName = kUnnamedArmature;
    CCArmatureData* armatureData = new CCArmatureData();
    armatureData->init();
    // The creator's reference goes when the pool drains; setArmatureData below takes one that
    // lasts.
    armatureData->autorelease();
    CCAnimationData* animationData = new CCAnimationData();
    animationData->autorelease();
    armatureData->name = m_strName;
    animationData->name = m_strName;
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureData(m_strName.c_str(), armatureData);
    manager->addAnimationData(m_strName.c_str(), animationData);
    setArmatureData(armatureData);
    m_pAnimation->setAnimationData(animationData);
}

// Creates the bones and poses them on the first frame of the first listed movement, if there is
// one. The pose has to be updated before updateOffsetPoint, which measures the bones' boxes.
void CCArmature::buildFromData(const char*)
{
    CCAnimationData* animationData = m_pAnimation->getAnimationData();
    CCMovementData* firstMovement = animationData->movementNames.empty()
                                        ? nullptr
                                        : animationData->getMovement(animationData->movementNames[0].c_str());
    // Names of the bones on the current chain of createBone calls. Each call erases its own name
    // at the end, so the set is empty again between elements.
    std::set<std::string> building;
    forEachElement(&m_pArmatureData->bonesByName, [&](CCDictElement* element) {
        CCBone* bone = createBone(element->getStrKey(), building);
        if (bone && firstMovement)
        {
            showFirstFrame(bone, firstMovement);
        }
    });
    update(0.0f);
    updateOffsetPoint();
}

// A bone without a track or frames in this movement keeps the display index -1 that createBone
// gave it.
void CCArmature::showFirstFrame(CCBone* bone, CCMovementData* firstMovement)
{
    CCMovementBoneData* track = firstMovement->getMovementBoneData(bone->getName().c_str());
    if (!track || track->frameList.count() == 0)
    {
        return;
    }
    CCFrameData* firstFrame = track->getFrameData(0);
    bone->getTweenData()->copy(firstFrame);
    bone->changeDisplayByIndex(firstFrame->displayIndex, false);
}

// Parents are built before their children, whatever the order of the data, so a bone may already
// exist when its own turn comes. If A names B as parent and B names A, building A first calls for
// B; B finds A in the set and becomes a top bone, then A is added under B. A name without bone
// data gives null.
CCBone* CCArmature::createBone(const char* boneName, std::set<std::string>& building)
{
    CCBone* existing = getBone(boneName);
    if (existing)
    {
        return existing;
    }
    CCBoneData* boneData = m_pArmatureData->getBoneData(boneName);
    if (!boneData)
    {
        return nullptr;
    }
    // A parent chain that comes back to a bone being built has no root; such a bone is
    // filed among the top bones.
    building.insert(boneName);
    const std::string parentName = boneData->parentName;
    const bool hasParent = !parentName.empty() && building.count(parentName) == 0;
    if (hasParent)
    {
        createBone(parentName.c_str(), building);
    }
    CCBone* bone = CCBone::create(boneName);
    addBone(bone, hasParent ? parentName.c_str() : "");
    bone->setBoneData(boneData);
    bone->getDisplayManager()->changeDisplayByIndex(-1, false);
    building.erase(boneName);
    return bone;
}

// Files the bone in three places: under its parent or in the top list, in the name dictionary, and
// among the armature's child nodes. A parent name that matches no bone makes it a top bone. Where
// asserts are compiled out, a null bone or a name already taken is ignored.
void CCArmature::addBone(CCBone* bone, const char* parentName)
{
    CCAssert(bone != nullptr, "Argument must be non-nil");
    CCAssert(bone == nullptr || m_pBoneDic->objectForKey(bone->getName()) == nullptr,
             "bone already added. It can't be added again");
    if (!bone || m_pBoneDic->objectForKey(bone->getName()))
    {
        return;
    }
    CCBone* parent = parentName && parentName[0] != '\0' ? getBone(parentName) : nullptr;
    if (parent)
    {
        parent->addChildBone(bone);
    }
    else
    {
        m_pTopBoneList->addObject(bone);
    }
    bone->setArmature(this);
    m_pBoneDic->setObject(bone, bone->getName());
    addChild(bone, bone->getZOrder());
}

CCBone* CCArmature::getBone(const char* name) const
{
    if (!name || name[0] == '\0' || !m_pBoneDic)
    {
        return nullptr;
    }
    // The string overload is chosen so that the lookup uses the same kind of key as addBone.
    return static_cast<CCBone*>(m_pBoneDic->objectForKey(std::string(name)));
}

// Undoes each filing made by addBone. The dictionary entry is found by the bone's current name, so
// that must still be the name it was added under.
void CCArmature::removeBone(CCBone* bone, bool recursion)
{
    CCAssert(bone != nullptr, "bone must be added to the bone dictionary!");
    if (!bone)
    {
        return;
    }
    // Kept alive until every holder has let go.
    bone->retain();
    bone->setArmature(nullptr);
    bone->removeFromParent(recursion);
    if (m_pTopBoneList->containsObject(bone))
    {
        m_pTopBoneList->removeObject(bone);
    }
    m_pBoneDic->removeObjectForKey(bone->getName());
    removeChild(bone, true);
    bone->release();
}

void CCArmature::changeBoneParent(CCBone* bone, const char* parentName)
{
    CCAssert(bone != nullptr, "bone must be added to the bone dictionary!");
    if (!bone)
    {
        return;
    }
    if (bone->getParentBone())
    {
        bone->retain();
        CCArray* siblings = bone->getParentBone()->getChildren();
        bone->setParentBone(nullptr);
        if (siblings)
        {
            siblings->removeObject(bone);
        }
        bone->release();
    }
    if (!parentName || parentName[0] == '\0')
    {
        return;
    }
    // Updates start at the top list, so a bone placed under a parent has to leave it, or it would
    // be updated twice in each pass. An unknown parent name puts the bone in the top list, once at
    // most.
    CCBone* parent = getBone(parentName);
    if (parent)
    {
        parent->addChildBone(bone);
        if (m_pTopBoneList->containsObject(bone))
        {
            m_pTopBoneList->removeObject(bone);
        }
    }
    else if (!m_pTopBoneList->containsObject(bone))
    {
        m_pTopBoneList->addObject(bone);
    }
}

// The animation goes first so that the bones work from the movement state of this step. The dirty
// flag is lowered last, which lets the bones still see it during the pass.
void CCArmature::update(float dt)
{
    m_pAnimation->update(dt);
    for (unsigned int i = 0; i < m_pTopBoneList->count(); i++)
    {
        boneAt(m_pTopBoneList, i)->update(dt);
    }
    m_bArmatureTransformDirty = false;
}

// Besides starting a root's drawing, this is repeated after a foreign node, which may have left
// another shader or blend function in place.
void CCArmature::prepareDraw()
{
    CC_NODE_DRAW_SETUP();
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
}

// All queued quads are drawn with the blend function set at this moment, so flush before changing
// it. The atlas stays current, only emptied.
void CCArmature::flushAtlas()
{
    if (m_pAtlas)
    {
        m_pAtlas->drawQuads();
        m_pAtlas->removeAllQuads();
    }
}

void CCArmature::applyBlendType(int blendType)
{
    const ccBlendFunc blendFunc = blendFuncOf(blendType);
    ccGLBlendFunc(blendFunc.src, blendFunc.dst);
}

// Queues the skin's quad, and answers false only when a full atlas can't grow, which ends draw().
// With three normal skins queued, an additive skin from the same atlas first flushes those three,
// then is drawn alone with its own function, after which the armature's function is restored for
// the next bone.
bool CCArmature::drawSkin(CCBone* bone, CCNode* node)
{
    CCSkin* skin = static_cast<CCSkin*>(node);
    CCTextureAtlas* textureAtlas = skin->getTextureAtlas();
    if (!textureAtlas)
    {
        return true;
    }
    const int blendType = bone->getBlendType();
    if (m_pAtlas && (m_pAtlas != textureAtlas || blendType != BLEND_NORMAL))
    {
        flushAtlas();
    }
    m_pAtlas = textureAtlas;
    // Room must exist before updateTransform puts the quad in the atlas; a full atlas of 30 quads
    // grows to 60.
    if (m_pAtlas->getCapacity() == m_pAtlas->getTotalQuads() && !m_pAtlas->resizeCapacity(m_pAtlas->getCapacity() * 2))
    {
        return false;
    }
    skin->updateTransform();
    if (blendType != BLEND_NORMAL)
    {
        applyBlendType(blendType);
        flushAtlas();
        ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    }
    return true;
}

// Quads queued from another atlas are drawn first to keep the stacking order. A child with a
// parent bone doesn't flush at its end, so its atlas is taken over here and later bones can join
// the batch or flush it.
void CCArmature::drawChildArmature(CCArmature* armature)
{
    if (m_pAtlas && m_pAtlas != armature->getTextureAtlas())
    {
        flushAtlas();
    }
    armature->draw();
    m_pAtlas = armature->getTextureAtlas();
}

// The node draws by itself, so whatever is queued behind it must reach the screen first.
void CCArmature::visitForeign(CCNode* node)
{
    flushAtlas();
    node->visit();
    prepareDraw();
}

// The order of the children is the drawing order. Bones without a render node are skipped.
void CCArmature::draw()
{
    if (!m_pParentBone)
    {
        prepareDraw();
        // Last frame's atlas was flushed; it may not even exist any more.
        m_pAtlas = nullptr;
    }
    CCArray* children = getChildren();
    for (unsigned int i = 0; children && i < children->count(); i++)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        CCBone* bone = dynamic_cast<CCBone*>(child);
        if (!bone)
        {
            visitForeign(child);
            continue;
        }
        CCNode* node = bone->getDisplayManager()->getDisplayRenderNode();
        if (!node)
        {
            continue;
        }
        switch (displayTypeOf(bone))
        {
        case CS_DISPLAY_SPRITE:
            if (!drawSkin(bone, node))
            {
                return;
            }
            break;
        case CS_DISPLAY_ARMATURE:
            drawChildArmature(static_cast<CCArmature*>(node));
            break;
        default:
            visitForeign(node);
            break;
        }
    }
    // A child leaves its quads to the armature around it, and an armature with a batch node leaves
    // them queued too.
    if (!m_pBatchNode && !m_pParentBone)
    {
        flushAtlas();
    }
}

// Child nodes are not visited one by one as in a plain node; draw() handles them. Sorting must
// come before it, since it relies on their order. The matrix push and pop and the grid's before
// and after calls have to stay paired.
void CCArmature::visit()
{
    if (!m_bVisible)
    {
        return;
    }
    kmGLPushMatrix();
    CCGridBase* grid = activeGrid();
    if (grid)
    {
        grid->beforeDraw();
    }
    transform();
    sortAllChildren();
    draw();
    m_uOrderOfArrival = 0;
    if (grid)
    {
        grid->afterDraw(this);
    }
    kmGLPopMatrix();
}

CCAffineTransform CCArmature::nodeToParentTransform()
{
    if (!m_bTransformDirty)
    {
        return m_sTransform;
    }
    // The offset point moves the drawn area so that the anchor point refers to it.
    computeNodeToParentTransform(&m_pOffsetPoint);
    // Raised only when the transform was really computed again; the next update lowers it.
    m_bArmatureTransformDirty = true;
    return m_sTransform;
}

// The first bone's box replaces the zero rectangle instead of being joined to it, which would pull
// in the origin. Boxes of 5 by 5 at (10, 10) and (20, 20) give 15 by 15 at (10, 10). Without bones
// the result is the zero rectangle.
CCRect CCArmature::boundingBox()
{
    CCRect box = CCRectZero;
    bool first = true;
    CCArray* children = getChildren();
    for (unsigned int i = 0; children && i < children->count(); i++)
    {
        CCBone* bone = dynamic_cast<CCBone*>(static_cast<CCNode*>(children->objectAtIndex(i)));
        if (!bone)
        {
            continue;
        }
        const CCRect boneBox = bone->getDisplayManager()->getBoundingBox();
        box = first ? boneBox : CCControlUtils::CCRectUnion(box, boneBox);
        first = false;
    }
    return box;
}

// Places the anchor on the armature's own origin within the measured box. A box at (-30, -10) of
// 60 by 100 gives the offset (30, 10) and the anchor (0.5, 0.1). With no width or no height the
// anchor stays as it was, which avoids dividing by zero.
void CCArmature::updateOffsetPoint()
{
    const CCRect rect = boundingBox();
    setContentSize(rect.size);
    m_pOffsetPoint = CCPoint(-rect.origin.x, -rect.origin.y);
    if (rect.size.width != 0.0f && rect.size.height != 0.0f)
    {
        setAnchorPoint(CCPoint(m_pOffsetPoint.x / rect.size.width, m_pOffsetPoint.y / rect.size.height));
    }
}

// Hands the body to the collider of every display of every bone, not just the displays now shown,
// so a later display change finds it set. A null body is passed on in the same way.
void CCArmature::setBody(cpBody* body)
{
    if (m_pBody == body)
    {
        return;
    }
    m_pBody = body;
    if (m_pBody)
    {
        // Lets code that is given only the body, such as a collision callback, get back to the
        // armature.
        cpBodySetUserData(m_pBody, this);
    }
    CCArray* children = getChildren();
    for (unsigned int i = 0; children && i < children->count(); i++)
    {
        CCBone* bone = dynamic_cast<CCBone*>(static_cast<CCNode*>(children->objectAtIndex(i)));
        CCArray* displays = bone ? bone->getDisplayManager()->getDecorativeDisplayList() : nullptr;
        for (unsigned int j = 0; displays && j < displays->count(); j++)
        {
            CCColliderDetector* detector =
                static_cast<CCDecorativeDisplay*>(displays->objectAtIndex(j))->getColliderDetector();
            if (detector)
            {
                detector->setBody(m_pBody);
            }
        }
    }
}

// Returns a list of its own holding pointers to the body's shapes, empty without a body; the
// shapes themselves are not copied.
std::vector<cpShape*> CCArmature::getShapeList()
{
    std::vector<cpShape*> shapes;
    if (m_pBody)
    {
        cpBodyEachShape(m_pBody, collectShape, &shapes);
    }
    return shapes;
}

NS_CC_EXT_END
