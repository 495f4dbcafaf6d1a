/*
 * Creates the attacking side's tile and names its layout; FightItem does the rest.
 */
#include "Game/Fight/FightItemSelf.h"

#include "Common/CreateNode.h"

FightItemSelf* FightItemSelf::create()
{
    return createNode<FightItemSelf>();
}

LayoutDeclaration FightItemSelf::layoutDeclaration()
{
    return tileDeclaration("FightItemSelf", kLayout);
}
