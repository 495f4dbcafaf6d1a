#ifndef ENGINE2D_BASE_NODES_CCLABELPROTOCOL_H
#define ENGINE2D_BASE_NODES_CCLABELPROTOCOL_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The text of a label node, whatever kind of label it is; menu items and widgets reach a
// label's text through this interface.
class CCLabelProtocol
{
public:
    virtual ~CCLabelProtocol() {}
    virtual void setString(const char* label) = 0;
    virtual const char* getString() = 0;
};

NS_CC_END

#endif
