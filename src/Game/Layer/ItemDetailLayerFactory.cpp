/*
 * Installs one shared factory, a function-local static, whose create call returns a newly
 * allocated ItemDetailLayer each time.
 */
#include "Game/Layer/ItemDetailLayerFactory.h"

#include "Game/Layer/ItemDetailLayer.h"

void ItemDetailLayerFactory::install()
{
    static ItemDetailLayerFactory factory;
    ItemDetailPanelFactory::install(&factory);
}

ItemDetailPanel* ItemDetailLayerFactory::createItemDetailPanel()
{
    return new ItemDetailLayer();
}
