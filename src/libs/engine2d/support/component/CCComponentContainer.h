/*
 * Declares a per-node component store that looks up, adds and removes by component name and
 * updates all its contents through visit().
 */
#ifndef ENGINE2D_SUPPORT_COMPONENT_CCCOMPONENTCONTAINER_H
#define ENGINE2D_SUPPORT_COMPONENT_CCCOMPONENTCONTAINER_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCComponent;
class CCDictionary;
class CCNode;

// The named components of one node; owned by the node, not reference counted.
class CCComponentContainer
{
public:
    explicit CCComponentContainer(CCNode* pNode);
    virtual ~CCComponentContainer();
    CCComponentContainer(const CCComponentContainer&) = delete;
    CCComponentContainer& operator=(const CCComponentContainer&) = delete;

    virtual CCComponent* get(const char* pName) const;
    virtual bool add(CCComponent* pCom);
    virtual bool remove(const char* pName);
    virtual void removeAll();
    virtual void visit(float fDelta);

    bool isEmpty() const;

private:
    // Null until the first add(); the other methods read null as an empty container.
    CCDictionary* m_pComponents;
    // Not retained here, so the node has to outlive the container.
    CCNode* m_pOwner;
};

NS_CC_END

#endif
