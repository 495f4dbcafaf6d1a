/*
 * Gives components a name, an owner and enter, exit and update hooks that do nothing unless
 * overridden; create returns an autoreleased object, or null when init fails.
 */
#include "support/component/CCComponent.h"

NS_CC_BEGIN

CCComponent::CCComponent()
    : m_pOwner(nullptr)
{
}

CCComponent::~CCComponent()
{
}

CCComponent* CCComponent::create()
{
    CCComponent* pRet = new CCComponent();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCComponent::init()
{
    return true;
}

void CCComponent::onEnter()
{
}

void CCComponent::onExit()
{
}

void CCComponent::update(float delta)
{
    CC_UNUSED_PARAM(delta);
}

const char* CCComponent::getName() const
{
    return m_strName.c_str();
}

void CCComponent::setName(const char* pName)
{
    // A null name becomes empty, as std::string cannot be assigned from null.
    m_strName = pName ? pName : "";
}

CCNode* CCComponent::getOwner() const
{
    return m_pOwner;
}

void CCComponent::setOwner(CCNode* pOwner)
{
    // The node is not retained here.
    m_pOwner = pOwner;
}

NS_CC_END
