#ifndef ENGINE2D_BASE_NODES_CCBLENDPROTOCOL_H
#define ENGINE2D_BASE_NODES_CCBLENDPROTOCOL_H

#include "ccTypes.h"

NS_CC_BEGIN

// A node whose blend factors can be set from outside.
class CCBlendProtocol
{
public:
    virtual ~CCBlendProtocol() {}
    virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
    virtual ccBlendFunc getBlendFunc(void) = 0;
};

NS_CC_END

#endif
