#include "layers_scenes_transitions_nodes/CCTransitionCrossFade.h"

#include "CCDirector.h"
#include "actions/CCCallFunc.h"
#include "actions/CCFadeTo.h"
#include "actions/CCSequence.h"
#include "ccMacros.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCTransitionTags.h"
#include "misc_nodes/CCRenderTexture.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

namespace {

// A window-sized snapshot of the scene, centred on the window; null when it cannot be made.
CCRenderTexture* snapshot(CCScene* scene)
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCRenderTexture* texture = CCRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (texture == nullptr)
    {
        return nullptr;
    }
    texture->getSprite()->setAnchorPoint(CCPoint(0.5f, 0.5f));
    texture->setPosition(CCPoint(size.width / 2, size.height / 2));
    texture->setAnchorPoint(CCPoint(0.5f, 0.5f));
    texture->begin();
    scene->visit();
    texture->end();
    return texture;
}

} // namespace

CCTransitionCrossFade* CCTransitionCrossFade::create(float t, CCScene* scene)
{
    CCTransitionCrossFade* transition = new CCTransitionCrossFade();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionCrossFade::draw() {}

void CCTransitionCrossFade::onEnter()
{
    CCTransitionScene::onEnter();
    CCLayerColor* layer = CCLayerColor::create(ccc4(0, 0, 0, 0));

    CCRenderTexture* inTexture = snapshot(m_pInScene);
    CCRenderTexture* outTexture = inTexture ? snapshot(m_pOutScene) : nullptr;
    if (outTexture == nullptr)
    {
        // Without both snapshots nothing would ever call finish and touches would stay off
        // for good; show the in scene and hand over at once.
        hideOutShowIn();
        finish();
        return;
    }

    inTexture->getSprite()->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
    outTexture->getSprite()->setBlendFunc(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    layer->addChild(inTexture);
    layer->addChild(outTexture);
    inTexture->getSprite()->setOpacity(255);
    outTexture->getSprite()->setOpacity(255);

    outTexture->getSprite()->runAction(CCSequence::create(
        CCFadeTo::create(m_fDuration, 0),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr));
    addChild(layer, kTransitionCoverZOrder, kSceneFadeTag);
}

void CCTransitionCrossFade::onExit()
{
    removeChildByTag(kSceneFadeTag, false);
    CCTransitionScene::onExit();
}

NS_CC_END
