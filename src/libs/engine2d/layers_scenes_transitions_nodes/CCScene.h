#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCSCENE_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCSCENE_H

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

// The root node the director shows; it spans the window.
class CCScene : public CCNode
{
public:
    CCScene();
    virtual ~CCScene();

    static CCScene* create();
    virtual bool init() override;
};

NS_CC_END

#endif
