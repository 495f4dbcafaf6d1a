/*
 * Makes a shared layer for a tag, and names its layout, from a table of registered makers with
 * built-in classes as the fallback. Both questions look at the same maker slot, so a tag's layer
 * and layout come from the same source. Tags run from 100 to 108; SL_All is outside and fails the
 * assertion.
 */
#include "Game/SLayer/shared/ShareLayerFactory.h"

#include "Game/SLayer/shared/CLevelUpLayer.h"
#include "Game/SLayer/shared/MessageBoxLayer.h"
#include "Game/SLayer/shared/ShareLayerPlaceholder.h"
#include "ccMacros.h"

namespace {

const int kFirstTag = SL_MainLabel;
const int kLastTag = SL_PlayerInfo;
const int kTagCount = kLastTag - kFirstTag + 1;

// Nine slots indexed by tag less 100, such as 5 for the player board; null means the built-in
// class.
ShareLayerFactory::Maker s_makers[kTagCount] = {};
std::string s_layouts[kTagCount];

bool isShareTag(shareLayer_t tag)
{
    return tag >= kFirstTag && tag <= kLastTag;
}

std::string builtInLayout(shareLayer_t tag)
{
    switch (tag)
    {
    case SL_MessageBox:
        return MessageBoxLayer::layoutDeclaration().layout;
    case SL_LevelUp:
        return CLevelUpLayer::layoutDeclaration().layout;
    default:
        return std::string();
    }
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

void ShareLayerFactory::Register(shareLayer_t tag, Maker maker, const std::string& layout)
{
    CCAssert(isShareTag(tag), "should not run here!");
    s_makers[tag - kFirstTag] = maker;
    // A null maker also clears the layout, so nothing stale stays behind.
    s_layouts[tag - kFirstTag] = maker ? layout : std::string();
}

ShareLayer* ShareLayerFactory::Make(shareLayer_t tag)
{
    CCAssert(isShareTag(tag), "should not run here!");
    const Maker maker = s_makers[tag - kFirstTag];
    return maker ? maker() : makeBuiltIn(tag);
}

std::string ShareLayerFactory::LayoutOf(shareLayer_t tag)
{
    CCAssert(isShareTag(tag), "should not run here!");
    return s_makers[tag - kFirstTag] ? s_layouts[tag - kFirstTag] : builtInLayout(tag);
}
