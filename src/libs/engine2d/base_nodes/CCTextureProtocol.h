#ifndef ENGINE2D_BASE_NODES_CCTEXTUREPROTOCOL_H
#define ENGINE2D_BASE_NODES_CCTEXTUREPROTOCOL_H

#include "base_nodes/CCBlendProtocol.h"

NS_CC_BEGIN

class CCTexture2D;

// A node that draws with a texture, which can be swapped from outside.
class CCTextureProtocol : public CCBlendProtocol
{
public:
    virtual CCTexture2D* getTexture(void) = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;
};

NS_CC_END

#endif
