#ifndef GAME_SLAYER_SHAREHEROLIST_H
#define GAME_SLAYER_SHAREHEROLIST_H

class ShareLayer;

// What the shared-layer manager asks of the hero list bar (shared layer 101), besides being
// a shared layer.
class ShareHeroList
{
public:
    virtual ~ShareHeroList() = default;

    // Selects the hero slot and shows its hero in the linked detail panel.
    virtual void UpdateHeroClick(unsigned int slot) = 0;
    // Links the bar to the hero detail panel (shared layer 104).
    virtual void SetHeroInfoLayer(ShareLayer* heroInfo) = 0;
};

#endif
