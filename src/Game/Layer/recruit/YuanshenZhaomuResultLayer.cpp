/*
 * Plays an unattended announcement on an opaque black layer: an armature loops, a hero's head pops
 * up, and the layer takes itself away. Entering the scene starts it, and from then on delayed
 * actions on the black background drive it, handing that background to the next callback as
 * sender. The hero type is read when the head is due, 0.7 s after entering, so setData has to be
 * called before then. A missing armature or hero leaves out that picture but does not stop the
 * timing.
 */
#include "Game/Layer/recruit/YuanshenZhaomuResultLayer.h"

#include <string>

#include "Common/Helper.h"
#include "Common/ResManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIImageView.h"
#include "Game/Record/CDataManager.h"
#include "actions/CCCallFuncO.h"
#include "actions/CCDelayTime.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Both the armature's name and the stem of its sheet files, which run from zhaomu0 to zhaomu3.
const char kArmature[] = "zhaomu";
const char kArmatureConfig[] = "zhaomu.ExportJson";
constexpr int kArmatureSheets = 4;
constexpr int kLooped = 1;
constexpr int kOwnEasing = 10000;
const ccColor3B kBlack = {0, 0, 0};
constexpr int kOpaque = 255;

constexpr float kHeadDelay = 0.7f;
// From the head's pop-up to the layer's end: 0.7 + 2.4 = 3.1 s after entering.
constexpr float kHeadStay = 2.4f;
constexpr int kFirstHeroType = 1;
constexpr int kLastHeroType = 999;
constexpr float kIconScale = 0.8f;
constexpr float kPopStartScale = 0.1f;
struct ScaleStep
{
    float seconds;
    float scale;
};
// The head overshoots, shrinks and settles at its full size. The steps take 0.3 + 3 x 0.1 = 0.6 s,
// so it rests for 1.8 s of the 2.4 s stay; longer steps must still fit within kHeadStay.
const ScaleStep kPop[] = {{0.3f, 1.2f}, {0.1f, 0.8f}, {0.1f, 1.1f}, {0.1f, 1.0f}};

const char* imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

// Returns the path by value, so config in playAnimation stays valid while further paths are looked
// up.
std::string animationPath(const std::string& name)
{
    return ResManager::GetSingletonPtr()->GetAnimationPath(name.c_str());
}

} // namespace

YuanshenZhaomuResultLayer::YuanshenZhaomuResultLayer() : m_heroType(0), m_headFrame(nullptr)
{
}

bool YuanshenZhaomuResultLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    return true;
}

void YuanshenZhaomuResultLayer::setData(int heroType)
{
    m_heroType = heroType;
}

void YuanshenZhaomuResultLayer::onEnter()
{
    UILayer::onEnter();
    playAnimation();
}

bool YuanshenZhaomuResultLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base class still passes the touch to the widgets, but its answer is dropped. Returning
    // true claims the touch even where no widget was hit.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void YuanshenZhaomuResultLayer::playAnimation()
{
    Layout* background = Layout::create();
    background->setSize(getContentSize());
    background->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    background->setBackGroundColor(kBlack);
    background->setBackGroundColorOpacity(kOpaque);
    addWidget(background);
    const std::string config = animationPath(kArmatureConfig);
    for (int sheet = 0; sheet < kArmatureSheets; ++sheet)
    {
        const std::string base = kArmature + std::to_string(sheet);
        // The sheets share one config file. They must be registered before CCArmature::create,
        // which finds the armature by name in this manager.
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            animationPath(base + ".png").c_str(), animationPath(base + ".plist").c_str(), config.c_str());
    }
    if (CCArmature* armature = CCArmature::create(kArmature))
    {
        // The durations of -1 and the easing value leave the timing to the exported animation;
        // only the looping is forced here.
        armature->getAnimation()->playByIndex(0, -1, -1, kLooped, kOwnEasing);
        armature->setPosition(Helper::centreOf(this));
        background->addRenderer(armature, 0);
    }
    // Started outside the armature check, so the sequence runs on even when the armature could not
    // be made.
    background->runAction(CCSequence::create(
        CCDelayTime::create(kHeadDelay),
        CCCallFuncO::create(this, callfuncO_selector(YuanshenZhaomuResultLayer::onAnimation2), background), nullptr));
}

void YuanshenZhaomuResultLayer::onAnimation2(CCObject* sender)
{
    Layout* background = dynamic_cast<Layout*>(sender);
    if (!background)
    {
        return;
    }
    // Types from 1 to 999 count as heroes. 0, the constructor's value, falls outside, so a layer
    // that was never given a type logs this and shows no head.
    if (m_heroType >= kFirstHeroType && m_heroType <= kLastHeroType)
    {
        popUpHead(background);
    }
    else
    {
        CCLog("YuanshenZhaomuResultLayer: hero type %d is no hero; no head is shown", m_heroType);
    }
    // The end comes whatever was shown: the layer swallows every touch while it stays.
    background->runAction(CCSequence::create(
        CCDelayTime::create(kHeadStay),
        CCCallFuncO::create(this, callfuncO_selector(YuanshenZhaomuResultLayer::onAnimationFinished), background),
        nullptr));
}

void YuanshenZhaomuResultLayer::popUpHead(UIWidget* background)
{
    const CDataManager* tables = CDataManager::Instance();
    // Covers both missing tables and an unknown type. Returning early leaves m_headFrame null, and
    // onAnimation2 still schedules the end.
    const cHeroItem* row = tables ? tables->GetHero(m_heroType) : nullptr;
    if (!row)
    {
        CCLog("YuanshenZhaomuResultLayer: no hero %d in the design tables; no head is shown", m_heroType);
        return;
    }
    UIImageView* frame = UIImageView::create();
    // A star without a frame name gives an untextured frame, which still carries the icon.
    if (const char* frameName = Helper::getFrameNameByStar(row->star))
    {
        frame->loadTexture(imagePath(frameName));
    }
    frame->setPosition(Helper::centreOf(this));
    background->addChild(frame);
    UIImageView* icon = UIImageView::create();
    icon->loadTexture(imagePath(CDataManager::Instance()->GetImageSById(m_heroType)));
    icon->setScale(kIconScale);
    // As a child of the frame the icon follows its pop-up: it starts at 0.8 x 0.1 = 0.08 of its
    // size and ends at 0.8.
    frame->addChild(icon);
    frame->setScale(kPopStartScale);
    CCArray* steps = CCArray::create();
    for (const ScaleStep& step : kPop)
    {
        steps->addObject(CCScaleTo::create(step.seconds, step.scale));
    }
    frame->runAction(CCSequence::create(steps));
    m_headFrame = frame;
}

void YuanshenZhaomuResultLayer::onAnimationFinished(CCObject*)
{
    // Must stay the last statement, because the parent may hold the last reference to the layer.
    removeFromParentAndCleanup(true);
}
