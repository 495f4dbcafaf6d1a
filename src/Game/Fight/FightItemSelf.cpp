#include "Game/Fight/FightItemSelf.h"

FightItemSelf* FightItemSelf::create()
{
    FightItemSelf* tile = new FightItemSelf();
    if (tile->init())
    {
        tile->autorelease();
        return tile;
    }
    delete tile;
    return nullptr;
}

LayoutDeclaration FightItemSelf::layoutDeclaration()
{
    return tileDeclaration("FightItemSelf", kLayout);
}
