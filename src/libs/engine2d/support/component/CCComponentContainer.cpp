/*
 * Keeps a node's components in a dictionary keyed by component name and drives their enter, update
 * and exit calls. add() ties a component to the node and enters it, remove() and removeAll() exit
 * it and clear that tie, and visit() passes a time step to everything stored. The dictionary holds
 * the references that keep the components alive.
 */
#include "support/component/CCComponentContainer.h"

#include <vector>

#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "cocoa/CCDictionary.h"
#include "support/component/CCComponent.h"

NS_CC_BEGIN

CCComponentContainer::CCComponentContainer(CCNode* pNode)
    : m_pComponents(nullptr)
    , m_pOwner(pNode)
{
}

CCComponentContainer::~CCComponentContainer()
{
    CC_SAFE_RELEASE(m_pComponents);
}

CCComponent* CCComponentContainer::get(const char* pName) const
{
    CCAssert(pName != nullptr, "Argument must be non-nil");
    if (!m_pComponents)
    {
        return nullptr;
    }
    return dynamic_cast<CCComponent*>(m_pComponents->objectForKey(pName));
}

bool CCComponentContainer::add(CCComponent* pCom)
{
    CCAssert(pCom != nullptr, "Argument must be non-nil");
    CCAssert(pCom->getOwner() == nullptr, "Component already added. It can't be added again");
    if (!m_pComponents)
    {
        m_pComponents = new CCDictionary();
        m_pOwner->scheduleUpdate();
    }
    CCAssert(m_pComponents->objectForKey(pCom->getName()) == nullptr,
             "Component already added. It can't be added again");
    // Owner and dictionary entry are in place before onEnter() runs, so the component can reach
    // its node there and get() already finds it.
    pCom->setOwner(m_pOwner);
    m_pComponents->setObject(pCom, pCom->getName());
    pCom->onEnter();
    return true;
}

bool CCComponentContainer::remove(const char* pName)
{
    CCAssert(pName != nullptr, "Argument must be non-nil");
    CCComponent* pCom = get(pName);
    if (!pCom)
    {
        return false;
    }
    // The component exits while its owner is still set. The dictionary's reference goes last,
    // since dropping it may delete the component.
    pCom->onExit();
    pCom->setOwner(nullptr);
    m_pComponents->removeObjectForKey(pName);
    return true;
}

void CCComponentContainer::removeAll()
{
    if (!m_pComponents)
    {
        return;
    }
    std::vector<CCComponent*> removed;
    CCDictElement* pElement = nullptr;
    CCDictElement* pNext = nullptr;
    HASH_ITER(hh, m_pComponents->m_pElementTable, pElement, pNext)
    {
        CCComponent* pCom = static_cast<CCComponent*>(pElement->getObject());
        // Keeps the component alive past removeAllObjects(), so the loop below can still call it
        // once the dictionary is empty.
        pCom->retain();
        removed.push_back(pCom);
    }
    m_pComponents->removeAllObjects();
    for (CCComponent* pCom : removed)
    {
        pCom->onExit();
        pCom->setOwner(nullptr);
        pCom->release();
    }
    m_pOwner->unscheduleUpdate();
}

void CCComponentContainer::visit(float fDelta)
{
    if (!m_pComponents)
    {
        return;
    }
    CCDictElement* pElement = nullptr;
    CCDictElement* pNext = nullptr;
    // HASH_ITER fetches the next element before the body runs, so an update() that takes out its
    // own entry does not break the walk.
    HASH_ITER(hh, m_pComponents->m_pElementTable, pElement, pNext)
    {
        static_cast<CCComponent*>(pElement->getObject())->update(fDelta);
    }
}

bool CCComponentContainer::isEmpty() const
{
    return !m_pComponents || m_pComponents->count() == 0;
}

NS_CC_END
