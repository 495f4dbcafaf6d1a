/*
 * Presents one reward in stages and then starts a guide step. On entering, the layer shows a
 * bubble with mascot and words over a dim cover and waits there until runAnimation is called. That
 * swaps everything for a black cover with a burst; after a delay onAnimation2 adds the reward's
 * picture, and after another onAnimationFinish empties the layer. The child pointers are borrowed
 * from the node tree, so each removal of the children must be followed by resetting or replacing
 * them. The gift type has to be set before onAnimation2 runs for a picture to appear.
 */
#include "Game/Layer/rewards/ResultGuideLayer.h"

#include <string>

#include "CCDirector.h"
#include "Common/GameFont.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/Layer/rewards/RewardImages.h"
#include "Game/Layer/rewards/RewardLabels.h"
#include "Game/Record/CDataManager.h"
#include "Game/SLayer/GuideLayer.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCFadeIn.h"
#include "actions/CCSequence.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const ccColor4B kDimCover = {0, 0, 0, 128};
const ccColor4B kBlackCover = {0, 0, 0, 255};
const char* const kBubbleImage = "XS007.png";
const CCSize kBubbleSize(500.0f, 200.0f);
const CCPoint kBubblePosition(320.0f, 300.0f);
const CCPoint kMascotPosition(50.0f, 100.0f);
// Mascot and text are placed in the bubble's own coordinates. The text, 300 wide and centred at
// 330, spans 180 to 480 of the bubble's 500 units, which keeps the left part for the mascot.
const CCPoint kTextPosition(330.0f, 100.0f);
const CCSize kTextSize(300.0f, 170.0f);
// The fight result is closed by the time the cover shows: the words ask only for the touch
// that presents the reward.
const char* const kWordsKey = "X_94";
constexpr float kTextFontSize = 24.0f;
const char* const kMascot = "niu";
const char* const kBurst = "zhaomu";
constexpr int kLoop = 1;
constexpr int kKeepEasing = 10000;
constexpr int kFrameZOrder = 8;
constexpr int kImageZOrder = 9;
constexpr float kImageScale = 0.9f;
constexpr float kFadeSeconds = 0.5f;

// Returns null when the armature cannot be created; both callers then carry on without it.
CCArmature* playArmature(const char* name)
{
    CCArmature* armature = CCArmature::create(name);
    if (armature)
    {
        armature->getAnimation()->playByIndex(0, -1, -1, kLoop, kKeepEasing);
    }
    return armature;
}

void registerArmature(const std::string& base, bool withSheet)
{
    ResManager* paths = ResManager::GetSingletonPtr();
    const std::string exportFile = paths->GetAnimationPath((base + ".ExportJson").c_str());
    if (!withSheet)
    {
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(exportFile.c_str());
        return;
    }
    const std::string image = paths->GetAnimationPath((base + "0.png").c_str());
    const std::string plist = paths->GetAnimationPath((base + "0.plist").c_str());
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(image.c_str(), plist.c_str(),
                                                                            exportFile.c_str());
}

// A null name gives a null sprite, so the caller can leave out that picture.
CCSprite* spriteOf(const char* name)
{
    return name ? CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(name)) : nullptr;
}

} // namespace

ResultGuideLayer::ResultGuideLayer()
    : m_cover(nullptr)
    , m_bubble(nullptr)
    , m_text(nullptr)
    , m_giftType(0)
    , m_started(false)
    , m_finished(false)
{
}

ResultGuideLayer* ResultGuideLayer::create()
{
    return createNode<ResultGuideLayer>();
}

bool ResultGuideLayer::init()
{
    return UILayer::init();
}

void ResultGuideLayer::onEnter()
{
    UILayer::onEnter();
    // Once the animation has started, entering again must not rebuild the bubble: that would throw
    // away the black cover and the burst in the middle of the run.
    if (m_started)
    {
        return;
    }
    // Entering a second time before the start builds everything anew, so the earlier children go
    // first or they would pile up.
    removeAllChildren();
    m_cover = CCLayerColor::create(kDimCover);
    addChild(m_cover);
    const std::string bubbleImage = ResManager::GetSingletonPtr()->GetImagePath(kBubbleImage);
    m_bubble = CCScale9Sprite::create(bubbleImage.c_str());
    // Checked here because the lines below use the bubble without a test, as does addMascot.
    MissingResource::require(m_bubble != nullptr, bubbleImage, "the image could not be loaded");
    m_bubble->setPreferredSize(kBubbleSize);
    m_bubble->setPosition(kBubblePosition);
    addChild(m_bubble);
    ViewHelper::attachTo(m_bubble, ViewHelper::kAttachCentre);
    addMascot();
    m_text = CCLabelTTF::create(RewardLabels::text(kWordsKey).c_str(), GameFont::kBody, kTextFontSize, kTextSize,
                                kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
    m_text->setPosition(kTextPosition);
    m_bubble->addChild(m_text);
}

void ResultGuideLayer::addMascot()
{
    registerArmature(kMascot, true);
    if (CCArmature* mascot = playArmature(kMascot))
    {
        mascot->setPosition(kMascotPosition);
        m_bubble->addChild(mascot);
    }
}

void ResultGuideLayer::runAnimation()
{
    // A second call would queue a second sequence, and with it a second end and another start of
    // the guide step.
    if (m_started)
    {
        return;
    }
    m_started = true;
    removeAllChildren();
    m_bubble = nullptr;
    m_text = nullptr;
    m_cover = CCLayerColor::create(kBlackCover);
    addChild(m_cover);
    registerArmature(kBurst, false);
    if (CCArmature* burst = playArmature(kBurst))
    {
        const CCSize size = m_cover->getContentSize();
        burst->setPosition(CCPoint(size.width / 2, size.height / 2));
        m_cover->addChild(burst);
    }
    // The rest of the run hangs on this action: onAnimation2 queues the next one, which leads to
    // onAnimationFinish.
    runAction(CCSequence::create(CCDelayTime::create(kFrameDelay),
                                 CCCallFunc::create(this, callfunc_selector(ResultGuideLayer::onAnimation2)), nullptr));
}

void ResultGuideLayer::onAnimation2()
{
    // Without a reward to show the cover still lifts: it would hide the screen for good.
    if (m_giftType > 0)
    {
        showReward();
    }
    runAction(CCSequence::create(CCDelayTime::create(kShowSeconds),
                                 CCCallFunc::create(this, callfunc_selector(ResultGuideLayer::onAnimationFinish)),
                                 nullptr));
}

void ResultGuideLayer::showReward()
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    const CCPoint centre(size.width / 2, size.height / 2);
    CDataManager* tables = CDataManager::Instance();
    if (CCSprite* frame = spriteOf(RewardImages::smallFrame(tables->GetStartById(m_giftType))))
    {
        frame->setPosition(centre);
        // The fade raises the opacity from 0, so starting there avoids a flash of the full frame
        // before its first step.
        frame->setOpacity(0);
        frame->runAction(CCFadeIn::create(kFadeSeconds));
        m_cover->addChild(frame, kFrameZOrder);
    }
    // Drawn above the frame (order 9 over 8) and at full opacity at once, while the frame fades in
    // behind it. Frame and image are looked up separately, so either shows without the other.
    if (CCSprite* image = spriteOf(tables->GetImageSById(m_giftType)))
    {
        image->setScale(kImageScale);
        image->setPosition(centre);
        m_cover->addChild(image, kImageZOrder);
    }
}

void ResultGuideLayer::onAnimationFinish()
{
    stopAllActions();
    // Cover, burst and pictures go together here, since the last two are children of the cover.
    removeAllChildren();
    m_cover = nullptr;
    // Set before the guide step starts, so code reached from startGuide already finds this layer
    // finished.
    m_finished = true;
    GuideLayer::getInstance()->startGuide(kGuideStep);
}
