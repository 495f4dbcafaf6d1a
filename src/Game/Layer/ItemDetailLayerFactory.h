#ifndef GAME_GAME_LAYER_ITEMDETAILLAYERFACTORY_H
#define GAME_GAME_LAYER_ITEMDETAILLAYERFACTORY_H

#include "Common/ItemDetailPanelFactory.h"

// Makes the game's item detail panel for the touchable icons.
class ItemDetailLayerFactory : public ItemDetailPanelFactory
{
public:
    // Puts the program's one factory in place.
    static void install();

    ItemDetailPanel* createItemDetailPanel() override;
};

#endif
