#ifndef GAME_GAME_LAYER_ZHENGTAOREWARDITEM_H
#define GAME_GAME_LAYER_ZHENGTAOREWARDITEM_H

#include "Editor/GUI/UIWidget.h"

namespace game {
class Gift;
}

// One reward of a crusade attack on the attack result panel: its picture, name and count.
class ZhengTaoRewardItem : public engine2d::extension::UIWidget
{
public:
    static constexpr int kCrusadeToken = 6072;
    static constexpr int kStamina = 22001;
    static constexpr int kSilver = 21001;

    static ZhengTaoRewardItem* create();

    bool init() override;
    void setData(const game::Gift& gift);

private:
    void show(const std::string& name, const char* picture);

    engine2d::extension::UIWidget* m_root = nullptr;
};

#endif
