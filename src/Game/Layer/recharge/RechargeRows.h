#ifndef GAME_LAYER_RECHARGEROWS_H
#define GAME_LAYER_RECHARGEROWS_H

#include <string>

#include "actions/CCCallFunc.h"

namespace game {
class Gift;
class Product;
} // namespace game

namespace engine2d {
namespace extension {
class UIImageView;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The rows of the recharge screen: a product with its buy button, a VIP level with its
// privileges, and the framed first-recharge gifts.
class RechargeRows
{
public:
    static constexpr int kVipLevels = 13;
    static constexpr int kMaxVipLines = 7;

    // The product's row; its buy button carries the tag and calls the handler on release.
    static engine2d::extension::UIImageView* product(const game::Product& product, int price, int tag,
                                                     engine2d::CCObject* target, engine2d::SEL_CallFuncO onBuy);
    // The level's row (1 to 13), in yellow when it is the player's own level.
    static engine2d::extension::UIImageView* vipLevel(int level, bool own);
    // The frame of a gift with its image and its label; the first gift's label differs.
    static engine2d::extension::UIImageView* gift(const game::Gift& gift, bool first);
    // The frame picture of a star, or null outside 2 to 6.
    static const char* borderOf(int star);
    // The privilege keys of a level: the count, and the keys through the out parameter.
    static int privilegesOf(int level, const char* const** keys);
};

#endif
