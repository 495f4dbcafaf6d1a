#ifndef GAME_SCENE_WUJIANGDIANHUAITEM_H
#define GAME_SCENE_WUJIANGDIANHUAITEM_H

#include "Game/Scene/heroes/WujiangJichengItem.h"

// One row of the hero scene's refine tab: the inherit row whose button opens the
// refinement of the hero, with no level limit.
class WujiangDianhuaItem : public WujiangJichengItem
{
public:
    static WujiangDianhuaItem* create();

    WujiangDianhuaItem();
    ~WujiangDianhuaItem() override;

    bool init() override;
    void onBtnJichengClick(engine2d::CCObject* sender) override;
};

#endif
