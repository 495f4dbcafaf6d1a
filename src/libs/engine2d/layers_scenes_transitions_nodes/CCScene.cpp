/*
 * Builds a node sized to the director's window when init runs; without a director, init fails and
 * create returns null.
 */
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "CCDirector.h"

NS_CC_BEGIN

CCScene::CCScene()
{
    // Position refers to the bottom-left corner, while scaling and rotation still pivot on the
    // centre.
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene::~CCScene()
{
}

CCScene* CCScene::create()
{
    CCScene* pRet = new CCScene();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCScene::init()
{
    CCDirector* pDirector = CCDirector::sharedDirector();
    if (!pDirector)
    {
        return false;
    }
    setContentSize(pDirector->getWinSize());
    return true;
}

NS_CC_END
