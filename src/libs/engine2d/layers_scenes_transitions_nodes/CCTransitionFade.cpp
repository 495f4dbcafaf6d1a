/*
 * Runs a scene change behind a coloured layer that starts transparent. One sequence on that layer
 * drives it all: fade in, swap the scenes, fade out, then finish. The layer is found again by its
 * tag when the transition exits.
 */
#include "layers_scenes_transitions_nodes/CCTransitionFade.h"

#include "actions/CCCallFunc.h"
#include "actions/CCFadeIn.h"
#include "actions/CCFadeOut.h"
#include "actions/CCSequence.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCTransitionTags.h"

NS_CC_BEGIN

CCTransitionFade::CCTransitionFade()
    : m_tColor(ccc4(0, 0, 0, 0))
{
}

CCTransitionFade::~CCTransitionFade() {}

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene, const ccColor3B& color)
{
    CCTransitionFade* transition = new CCTransitionFade();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    transition->initWithDuration(duration, scene, color);
    return transition;
}

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene)
{
    return create(duration, scene, ccc3(0, 0, 0));
}

bool CCTransitionFade::initWithDuration(float t, CCScene* scene, const ccColor3B& color)
{
    // The qualified call matters: an unqualified two-argument call would reach the override below,
    // which calls back here without end.
    if (CCTransitionScene::initWithDuration(t, scene))
    {
        // Alpha 0 lets the cover start invisible, so the fade in begins from the plain out scene.
        m_tColor = ccc4(color.r, color.g, color.b, 0);
    }
    return true;
}

bool CCTransitionFade::initWithDuration(float t, CCScene* scene)
{
    return initWithDuration(t, scene, ccc3(0, 0, 0));
}

void CCTransitionFade::onEnter()
{
    CCTransitionScene::onEnter();
    CCLayerColor* cover = CCLayerColor::create(m_tColor);
    m_pInScene->setVisible(false);
    addChild(cover, kTransitionCoverZOrder, kSceneFadeTag);
    CCNode* layer = getChildByTag(kSceneFadeTag);
    // The swap happens when the cover is fully opaque, so it is not seen. For a duration of 1
    // second, the colour is complete at 0.5 and gone at 1.
    layer->runAction(CCSequence::create(
        CCFadeIn::create(m_fDuration / 2),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
        CCFadeOut::create(m_fDuration / 2),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr));
}

void CCTransitionFade::onExit()
{
    CCTransitionScene::onExit();
    removeChildByTag(kSceneFadeTag, false);
}

NS_CC_END
