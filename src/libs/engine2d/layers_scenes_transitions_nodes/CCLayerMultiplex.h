#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERMULTIPLEX_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERMULTIPLEX_H

#include <cstdarg>
#include <vector>

#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_BEGIN

// Shows exactly one of several layers: the shown one is its child, the others are only
// held in its list.
class CCLayerMultiplex : public CCLayer
{
public:
    CCLayerMultiplex();
    virtual ~CCLayerMultiplex();

    // An empty multiplex without a layer list: layers cannot be added to it.
    static CCLayerMultiplex* create();
    // The layers up to a terminating null.
    static CCLayerMultiplex* create(CCLayer* layer, ...);
    static CCLayerMultiplex* createWithLayer(CCLayer* layer);
    static CCLayerMultiplex* createWithArray(CCArray* arrayOfLayers);

    bool initWithLayers(CCLayer* layer, va_list params);
    bool initWithArray(CCArray* arrayOfLayers);

    void addLayer(CCLayer* layer);
    void switchTo(unsigned int n);
    // Like switchTo, and the multiplex lets go of the layer shown until now; its slot
    // stays, empty, so the other layers keep their indexes.
    void switchToAndReleaseMe(unsigned int n);

private:
    void startLayerList(unsigned int capacity);
    void showFirstLayer();
    void hideShownLayer();
    void show(unsigned int n);

    unsigned int m_nEnabledLayer;
    bool m_bHasLayerList;
    // Retained entries; null marks a slot emptied by switchToAndReleaseMe.
    std::vector<CCLayer*> m_layers;
};

NS_CC_END

#endif
