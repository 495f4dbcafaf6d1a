#ifndef ENGINE2D_BASE_NODES_CCLABELPROTOCOL_H
#define ENGINE2D_BASE_NODES_CCLABELPROTOCOL_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The text of a label, whatever kind draws it; menu items reach their labels through it.
class CCLabelProtocol
{
public:
    virtual void setString(const char* label) = 0;
    virtual const char* getString(void) = 0;
};

NS_CC_END

#endif
