#ifndef ENGINE2D_SUPPORT_COMPONENT_CCCOMPONENT_H
#define ENGINE2D_SUPPORT_COMPONENT_CCCOMPONENT_H

#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCNode;

// A named piece of behaviour a node updates once per frame while it holds it.
class CCComponent : public CCObject
{
public:
    CCComponent();
    virtual ~CCComponent();

    static CCComponent* create();
    virtual bool init();

    virtual void onEnter();
    virtual void onExit();
    virtual void update(float delta) override;

    const char* getName() const;
    void setName(const char* pName);
    CCNode* getOwner() const;
    void setOwner(CCNode* pOwner);

protected:
    CCNode* m_pOwner;
    std::string m_strName;
};

NS_CC_END

#endif
