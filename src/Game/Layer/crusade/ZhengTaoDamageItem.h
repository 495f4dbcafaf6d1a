#ifndef GAME_GAME_LAYER_ZHENGTAODAMAGEITEM_H
#define GAME_GAME_LAYER_ZHENGTAODAMAGEITEM_H

#include "Editor/GUI/UIWidget.h"

namespace game {
class CrusadeUser;
}

// One line of the defeat panel's damage ranking: place, name, level and damage.
class ZhengTaoDamageItem : public engine2d::extension::UIWidget
{
public:
    static ZhengTaoDamageItem* create();

    bool init() override;
    void setData(const game::CrusadeUser& user, int index);

private:
    engine2d::extension::UIWidget* m_root = nullptr;
};

#endif
