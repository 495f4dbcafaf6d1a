#ifndef GAME_SLAYER_SHARELAYERFACTORY_H
#define GAME_SLAYER_SHARELAYERFACTORY_H

#include <string>

#include "Game/SLayer/shared/ShareLayer.h"

// Makes the shared layer of each tag for the shared-layer manager. The message box (103)
// and the level-up notice (106) are built in; a screen's own layer class takes its tag with
// `Register` before the manager is first used. A tag nobody registered gets a
// `ShareLayerPlaceholder`.
class ShareLayerFactory
{
public:
    // Returns a layer made with new: the shared-layer constructor leaves the one reference
    // the manager then owns.
    typedef ShareLayer* (*Maker)();

    // Null gives the tag back its built-in layer. A tag outside 100-108 is a fatal assertion.
    // The layout is the file the maker's layer is built from, as the layer passes it to
    // `ResManager::GetJsonPath`; empty when it has none.
    static void Register(shareLayer_t tag, Maker maker, const std::string& layout = std::string());
    // The registered or built-in layer of the tag, not yet tagged.
    static ShareLayer* Make(shareLayer_t tag);
    // The layout file the tag's layer is built from; empty for a placeholder.
    static std::string LayoutOf(shareLayer_t tag);
};

#endif
