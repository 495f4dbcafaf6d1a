/*
 * Acts on a slot's display type twice: once to build a node and store it in the slot, then on each
 * update to move or advance that node. Building a sprite also looks up its texture data, which
 * supplies the anchor point and, when it has contours, a collider detector for the slot.
 * updateDisplay() moves the node first and then hands the resulting transform to that detector.
 * The slot's display data must be set before either step, because the type is read from it.
 */
#include "Editor/Armature/display/CCDisplayFactory.h"

#include <string>

#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/datas/CCArmatureDisplayData.h"
#include "Editor/Armature/datas/CCBoneData.h"
#include "Editor/Armature/datas/CCParticleDisplayData.h"
#include "Editor/Armature/datas/CCSpriteDisplayData.h"
#include "Editor/Armature/datas/CCTextureData.h"
#include "Editor/Armature/display/CCDecorativeDisplay.h"
#include "Editor/Armature/display/CCSkin.h"
#include "Editor/Armature/physics/CCColliderDetector.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/Armature/utils/CCTransformHelp.h"
#include "ccMacros.h"
#include "particle_nodes/CCParticleSystemQuad.h"

NS_CC_EXT_BEGIN

namespace {

const float kCombinedDataVersion = 0.3f;
const char* const kChildArmatureSuffix = "_armatureChild";
const char* const kFrameExtension = ".png";

// The display name without its extension.
std::string baseName(const std::string& displayName)
{
    // Only the last dot counts: "arm.left.png" gives "arm.left", and a name without a dot comes
    // back whole.
    const std::string::size_type dot = displayName.find_last_of('.');
    return dot == std::string::npos ? displayName : displayName.substr(0, dot);
}

// An armature without data counts as not combined, so its skins are placed by the bone's data
// instead of the display's.
bool usesCombinedData(CCArmature* armature)
{
    return armature->getArmatureData() && armature->getArmatureData()->dataVersion >= kCombinedDataVersion;
}

// An armature showing itself on one of its bones, directly or further out, would be built
// without end.
bool isArmatureAround(CCBone* bone, const std::string& name)
{
    // Climbs from the bone's armature to the armature holding its parent bone, and so on outwards,
    // until a name matches or an armature has no parent bone.
    for (CCArmature* armature = bone->getArmature(); armature;
         armature = armature->getParentBone() ? armature->getParentBone()->getArmature() : nullptr)
    {
        if (armature->getName() == name)
        {
            return true;
        }
    }
    return false;
}

void updateCollider(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    CCColliderDetector* detector = decoDisplay->getColliderDetector();
    CCNode* node = decoDisplay->getDisplay();
    // Slots without contours have no detector, and a detector has no shapes to move before it is
    // given a body.
    if (!detector || !detector->getBody() || !node || !bone->getArmature())
    {
        return;
    }
    CCAffineTransform displayTransform = node->nodeToParentTransform();
    // Keeps the node's rotation and scale but moves the origin to its anchor point, so contour
    // point (0, 0) lands on the anchor. With no rotation or scale, a translation of (10, 20) and
    // an anchor of (5, 5) give an origin of (15, 25).
    const CCPoint anchor = CCPointApplyAffineTransform(node->getAnchorPointInPoints(), displayTransform);
    displayTransform.tx = anchor.x;
    displayTransform.ty = anchor.y;
    // The display transform applies first and the armature's second, which takes the contour into
    // the space of the armature's parent.
    detector->updateTransform(
        CCAffineTransformConcat(displayTransform, bone->getArmature()->nodeToParentTransform()));
}

} // namespace

void CCDisplayFactory::createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    switch (decoDisplay->getDisplayData()->displayType)
    {
    case CS_DISPLAY_SPRITE: createSpriteDisplay(bone, decoDisplay); break;
    case CS_DISPLAY_ARMATURE: createArmatureDisplay(bone, decoDisplay); break;
    case CS_DISPLAY_PARTICLE: createParticleDisplay(bone, decoDisplay); break;
    default: break;
    }
}

void CCDisplayFactory::updateDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, float dt, bool dirty)
{
    if (!decoDisplay)
    {
        return;
    }
    CCNode* display = decoDisplay->getDisplay();
    switch (decoDisplay->getDisplayData()->displayType)
    {
    // The display may be null here; updateParticleDisplay() checks for that itself.
    case CS_DISPLAY_PARTICLE:
        updateParticleDisplay(bone, static_cast<CCParticleSystemQuad*>(display), dt, dirty);
        break;
    case CS_DISPLAY_ARMATURE:
        if (display)
        {
            // Runs whether or not the bone is dirty, since the child armature needs the elapsed
            // time even while the bone stands still.
            display->sortAllChildren();
            display->update(dt);
        }
        break;
    case CS_DISPLAY_SPRITE:
        if (dirty && display)
        {
            // The skin keeps its combined transform between frames, so it is recomputed only after
            // the bone or its armature moved.
            static_cast<CCSkin*>(display)->updateArmatureTransform();
        }
        break;
    default:
        // createDisplay() builds nothing for other types, but a node put in the slot through
        // setDisplay() still follows the bone.
        if (display)
        {
            display->setAdditionalTransform(bone->nodeToArmatureTransform());
        }
        break;
    }
    // After the display has moved, so the shapes follow the bone in the same frame.
    if (dirty)
    {
        updateCollider(bone, decoDisplay);
    }
}

void CCDisplayFactory::createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    CCSpriteDisplayData* displayData = static_cast<CCSpriteDisplayData*>(decoDisplay->getDisplayData());
    const std::string name = baseName(displayData->displayName);
    CCSkin* skin = nullptr;
    if (!name.empty())
    {
        // The extension is replaced, not kept: "arm.psd", "arm.png" and "arm" all ask for the
        // frame "arm.png".
        skin = CCSkin::createWithSpriteFrameName((name + kFrameExtension).c_str());
    }
    // A frame the cache lacks leaves the slot with an empty skin, which draws nothing.
    if (!skin)
    {
        skin = CCSkin::create();
    }
    // The bone has to be set before setSkinData(), which ends by combining the skin's transform
    // with the bone's. Without a bone the skin would hold only its own offset until the next dirty
    // update.
    skin->setBone(bone);
    initSpriteDisplay(bone, decoDisplay, displayData->displayName.c_str(), skin);

    CCArmature* armature = bone->getArmature();
    if (armature)
    {
        // Combined data gives each display its own placement, while older data places the skin by
        // the bone. The skin data stays untouched when there is no armature, or when the older
        // path finds no bone data.
        if (usesCombinedData(armature))
        {
            skin->setSkinData(displayData->skinData);
        }
        else if (bone->getBoneData())
        {
            skin->setSkinData(*bone->getBoneData());
        }
    }
    decoDisplay->setDisplay(skin);
}

void CCDisplayFactory::initSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, const char* displayName,
                                         CCSkin* skin)
{
    const std::string textureName = baseName(displayName);
    CCTextureData* textureData =
        CCArmatureDataManager::sharedArmatureDataManager()->getTextureData(textureName.c_str());
    // Without texture data the skin keeps the anchor it has and the slot gets no detector.
    if (!textureData)
    {
        return;
    }
    skin->setAnchorPoint(CCPoint(textureData->pivotX, textureData->pivotY));
    if (textureData->contours.count() > 0)
    {
        CCColliderDetector* detector = CCColliderDetector::create(bone);
        detector->addContourDataList(&textureData->contours);
        // The slot's retain keeps the detector alive, as create() returns it autoreleased.
        decoDisplay->setColliderDetector(detector);
    }
}

void CCDisplayFactory::createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    CCArmatureDisplayData* displayData = static_cast<CCArmatureDisplayData*>(decoDisplay->getDisplayData());
    if (isArmatureAround(bone, displayData->displayName))
    {
        CCLog("CCDisplayFactory: armature %s cannot show itself on bone %s", displayData->displayName.c_str(),
              bone->getName().c_str());
        return;
    }
    CCArmature* armature = CCArmature::create(displayData->displayName.c_str(), bone);
    if (!armature)
    {
        return;
    }
    // The child is named after the bone that shows it: on bone "hand" it becomes
    // "hand_armatureChild".
    armature->setName(bone->getName() + kChildArmatureSuffix);
    decoDisplay->setDisplay(armature);
}

void CCDisplayFactory::createParticleDisplay(CCBone*, CCDecorativeDisplay* decoDisplay)
{
    CCParticleDisplayData* displayData = static_cast<CCParticleDisplayData*>(decoDisplay->getDisplayData());
    // If no particle system can be made, the slot simply holds null and later updates skip it.
    decoDisplay->setDisplay(CCParticleSystemQuad::create(displayData->plist.c_str()));
}

void CCDisplayFactory::updateParticleDisplay(CCBone* bone, CCParticleSystemQuad* system, float dt, bool)
{
    if (!system)
    {
        return;
    }
    // The bone's matrix is split into separate values, of which position and scale go to the
    // system. The dirty flag is not consulted, since the particles need the elapsed time on each
    // call.
    CCBaseData node;
    CCTransformHelp::matrixToNode(bone->nodeToArmatureTransform(), node);
    system->setPosition(CCPoint(node.x, node.y));
    system->setScaleX(node.scaleX);
    system->setScaleY(node.scaleY);
    system->update(dt);
}

NS_CC_EXT_END
