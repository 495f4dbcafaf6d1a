#ifndef GAME_COMMON_ITEMDETAILPANELFACTORY_H
#define GAME_COMMON_ITEMDETAILPANELFACTORY_H

class ItemDetailPanel;

// Makes detail panels for the icons; the hero screens install theirs.
class ItemDetailPanelFactory
{
public:
    virtual ~ItemDetailPanelFactory() {}

    // Null when there is no factory; the factory stays owned by whoever installed it.
    static ItemDetailPanelFactory* installed();
    static void install(ItemDetailPanelFactory* factory);

    // A new autoreleased panel, or null when it cannot be built.
    virtual ItemDetailPanel* createItemDetailPanel() = 0;

private:
    static ItemDetailPanelFactory* s_installed;
};

#endif
