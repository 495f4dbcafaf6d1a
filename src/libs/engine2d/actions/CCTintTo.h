#ifndef ENGINE2D_ACTIONS_CCTINTTO_H
#define ENGINE2D_ACTIONS_CCTINTTO_H

#include "actions/CCActionInterval.h"
#include "ccTypes.h"

NS_CC_BEGIN

// Changes the target's colour from its colour at start to the given one.
class CCTintTo : public CCActionInterval
{
public:
    static CCTintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);

    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

private:
    ccColor3B m_to;
    ccColor3B m_from;
};

NS_CC_END

#endif
