#ifndef ENGINE2D_ACTIONS_CCTOGGLEVISIBILITY_H
#define ENGINE2D_ACTIONS_CCTOGGLEVISIBILITY_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

// Shows a hidden target and hides a visible one.
class CCToggleVisibility : public CCActionInstant
{
public:
    static CCToggleVisibility* create();

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
};

NS_CC_END

#endif
