/*
 * Creates a layer for a tag from a table of maker functions, falling back to built-in classes
 * where no maker is set. Register fills or clears a slot, and Make hands out a newly allocated
 * layer.
 */
#include "Game/SLayer/ShareLayerFactory.h"

#include "Game/SLayer/CLevelUpLayer.h"
#include "Game/SLayer/MessageBoxLayer.h"
#include "Game/SLayer/ShareLayerPlaceholder.h"
#include "ccMacros.h"

namespace {

const int kFirstTag = SL_MainLabel;
const int kLastTag = SL_PlayerInfo;
const int kTagCount = kLastTag - kFirstTag + 1;

// All slots start null, so before any registration message box and level-up tags get their own
// classes and others the placeholder.
ShareLayerFactory::Maker s_makers[kTagCount] = {};

bool isShareTag(shareLayer_t tag)
{
    return tag >= kFirstTag && tag <= kLastTag;
}

ShareLayer* makeBuiltIn(shareLayer_t tag)
{
    switch (tag)
    {
    case SL_MessageBox:
        return new MessageBoxLayer();
    case SL_LevelUp:
        return new CLevelUpLayer();
    default:
        return new ShareLayerPlaceholder();
    }
}

} // namespace

void ShareLayerFactory::Register(shareLayer_t tag, Maker maker)
{
    CCAssert(isShareTag(tag), "should not run here!");
    s_makers[tag - kFirstTag] = maker;
}

ShareLayer* ShareLayerFactory::Make(shareLayer_t tag)
{
    CCAssert(isShareTag(tag), "should not run here!");
    const Maker maker = s_makers[tag - kFirstTag];
    return maker ? maker() : makeBuiltIn(tag);
}
