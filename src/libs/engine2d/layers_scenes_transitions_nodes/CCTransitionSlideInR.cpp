#include "layers_scenes_transitions_nodes/CCTransitionSlideInR.h"

#include "actions/CCMoveBy.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionSlideInR* CCTransitionSlideInR::create(float t, CCScene* scene)
{
    CCTransitionSlideInR* transition = new CCTransitionSlideInR();
    if (transition->initWithDuration(t, scene))
    {
        transition->autorelease();
        return transition;
    }
    CC_SAFE_DELETE(transition);
    return nullptr;
}

void CCTransitionSlideInR::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void CCTransitionSlideInR::initScenes()
{
    const CCSize d = slideDistance();
    m_pInScene->setPosition(CCPoint(d.width, 0));
}

CCActionInterval* CCTransitionSlideInR::action()
{
    const CCSize d = slideDistance();
    return CCMoveBy::create(m_fDuration, CCPoint(-d.width, 0));
}

NS_CC_END
