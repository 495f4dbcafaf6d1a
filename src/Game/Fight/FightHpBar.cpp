/*
 * Draws the duel's two bars as fills behind one stencil and drains them by relative moves. Calls
 * add up: a fill keeps the shift of earlier calls, and nothing here moves it back.
 */
#include "Game/Fight/FightHpBar.h"

#include "Common/CreateNode.h"
#include "Game/Fight/FightSprites.h"
#include "actions/CCDelayTime.h"
#include "actions/CCMoveBy.h"
#include "actions/CCSequence.h"
#include "misc_nodes/CCClippingNode.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace {

// NaN fails both comparisons, so it is refused like a value outside 0 to 1.
bool isFraction(float p)
{
    return p >= 0.0f && p <= 1.0f;
}

// The fraction is what this one step leaves: 1 moves nothing, 0 moves the full 350, and 0.8 moves
// 70 to the right.
CCMoveBy* slide(float duration, float p)
{
    return CCMoveBy::create(duration, CCPoint((1.0f - p) * FightHpBar::kTravel, 0.0f));
}

} // namespace

FightHpBar* FightHpBar::create()
{
    return createNode<FightHpBar>();
}

FightHpBar::FightHpBar() : m_clipper(nullptr), m_hp(nullptr), m_force(nullptr)
{
}

bool FightHpBar::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_clipper = CCClippingNode::create(FightSprites::animationPicture("zezao.png"));
    m_clipper->addChild(FightSprites::animationPicture("dise.png"));
    m_hp = FightSprites::animationPicture("hong.png");
    m_clipper->addChild(m_hp);
    // Added after the hit-point fill, so it is drawn over it.
    m_force = FightSprites::animationPicture("lan.png");
    m_clipper->addChild(m_force);
    addChild(m_clipper);
    addChild(FightSprites::animationPicture("kuang.png"));
    return true;
}

void FightHpBar::setForcePercent(float p)
{
    if (isFraction(p))
    {
        m_force->runAction(slide(kForceTime, p));
    }
}

void FightHpBar::setForceNHpPercent(float a, float b)
{
    if (!isFraction(a) || !isFraction(b))
    {
        return;
    }
    // The hit-point move waits out the force move, so the bars drain one after the other.
    m_force->runAction(slide(kStepTime, a));
    m_hp->runAction(CCSequence::create(CCDelayTime::create(kStepTime), slide(kStepTime, b), nullptr));
}

void FightHpBar::playShake(bool right)
{
    const float out = right ? kShakeDistance : -kShakeDistance;
    runAction(CCSequence::create(CCDelayTime::create(kShakeWait), CCMoveBy::create(kShakeOut, CCPoint(out, 0.0f)),
                                 CCMoveBy::create(kShakeBack, CCPoint(-out, 0.0f)), nullptr));
}
