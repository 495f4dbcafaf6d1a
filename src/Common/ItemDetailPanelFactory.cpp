/*
 * Holds the one factory pointer icons ask for; installing replaces it without deleting the former.
 */
#include "Common/ItemDetailPanelFactory.h"

ItemDetailPanelFactory* ItemDetailPanelFactory::s_installed = nullptr;

ItemDetailPanelFactory* ItemDetailPanelFactory::installed()
{
    return s_installed;
}

void ItemDetailPanelFactory::install(ItemDetailPanelFactory* factory)
{
    s_installed = factory;
}
