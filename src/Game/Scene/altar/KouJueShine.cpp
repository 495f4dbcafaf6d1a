/*
 * Builds a light effect on a widget's renderer: a band clipped to a stencil picture, with a
 * sparkle armature above it. Once both are in place, one endless action on the band carries the
 * timing of the whole effect. It calls back into this object to switch the sparkles, so the object
 * has to live as long as the action runs.
 */
#include "Game/Scene/altar/KouJueShine.h"

#include <string>

#include "Common/Helper.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/UIWidget.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCMoveTo.h"
#include "actions/CCPlace.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSequence.h"
#include "misc_nodes/CCClippingNode.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kStencil[] = "Gy126.png";
const char kBand[] = "TF1.png";
const char kStarsName[] = "stars";
const char kStarsFolder[] = "res/anim/";
const CCSize kStencilSize(129.0f, 64.0f);
// The stencil comes out 129 * 0.8 = 103.2 wide, about 52 to each side of its centre, so a sweep
// from -65 to 65 takes the band's centre past both edges.
const float kStencilScale = 0.8f;
const float kAlphaThreshold = 0.05f;
const float kBandAngle = -70.0f;
const float kBandScaleY = 0.6f;
const float kStarsScale = 0.5f;
const int kStarsZOrder = 100;
const float kRestSeconds = 1.0f;

} // namespace

KouJueShine* KouJueShine::create(UIWidget* light)
{
    KouJueShine* shine = new KouJueShine();
    shine->autorelease();
    shine->build(light);
    return shine;
}

KouJueShine::KouJueShine()
    : m_clip(nullptr)
    , m_band(nullptr)
    , m_stars(nullptr)
{
}

void KouJueShine::build(UIWidget* light)
{
    CCScale9Sprite* stencil = CCScale9Sprite::create(Helper::imagePath(kStencil));
    if (stencil)
    {
        stencil->setContentSize(kStencilSize);
        stencil->setScale(kStencilScale);
    }
    m_clip = CCClippingNode::create(stencil);
    // Stencil pixels with an alpha above 0.05 let the band through. At the node's default of 1 the
    // alpha test is off and the stencil's full rectangle would show.
    m_clip->setAlphaThreshold(kAlphaThreshold);
    m_clip->setInverted(false);
    light->addRenderer(m_clip, 0);
    light->setVisible(true);
    m_band = CCSprite::create(Helper::imagePath(kBand));
    if (m_band)
    {
        m_band->setRotation(kBandAngle);
        m_band->setScaleY(kBandScaleY);
        m_clip->addChild(m_band);
    }
    addStars(light);
    sweep();
}

void KouJueShine::addStars(UIWidget* light)
{
    const std::string sheet = std::string(kStarsFolder) + kStarsName + "0";
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        (sheet + ".png").c_str(), (sheet + ".plist").c_str(),
        (std::string(kStarsFolder) + kStarsName + ".ExportJson").c_str());
    m_stars = CCArmature::create(kStarsName);
    if (!m_stars)
    {
        return;
    }
    m_stars->setScale(kStarsScale);
    m_stars->setVisible(false);
    m_stars->getAnimation()->playByIndex(0, -1, -1, 0);
    light->addRenderer(m_stars, kStarsZOrder);
}

void KouJueShine::sweep()
{
    if (!m_band)
    {
        return;
    }
    const CCPoint from(kSweepFrom, 0.0f);
    m_band->setPosition(from);
    // One round takes two seconds: a pass, a jump back to the start, then a rest. The sparkles
    // begin hidden, so the first toggle shows them for the rest and the second hides them before
    // the next pass.
    m_band->runAction(CCRepeatForever::create(CCSequence::create(
        CCMoveTo::create(kSweepSeconds, CCPoint(kSweepTo, 0.0f)), CCPlace::create(from),
        CCCallFunc::create(this, callfunc_selector(KouJueShine::HideAnimal)), CCDelayTime::create(kRestSeconds),
        CCCallFunc::create(this, callfunc_selector(KouJueShine::HideAnimal)), nullptr)));
}

void KouJueShine::HideAnimal()
{
    if (!m_stars)
    {
        return;
    }
    const bool show = !m_stars->isVisible();
    m_stars->setVisible(show);
    if (show)
    {
        m_stars->getAnimation()->playByIndex(0, -1, -1, 0);
    }
}
