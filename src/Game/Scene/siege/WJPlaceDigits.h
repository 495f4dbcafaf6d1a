#ifndef GAME_GAME_SCENE_WJPLACEDIGITS_H
#define GAME_GAME_SCENE_WJPLACEDIGITS_H

namespace engine2d {
namespace extension {
class UIWidget;
}
} // namespace engine2d

// The place of a siege ladder or reward rule row in digit pictures: digit d of the decimal
// place, k-th from the left, is "XZ<d + 19>.png" at (53 + 53k, 63) on the row.
class WJPlaceDigits
{
public:
    // A row has room for this many digits.
    static constexpr int kMaxDigits = 3;
    static constexpr float kFirstX = 53.0f;
    static constexpr float kStepX = 53.0f;
    static constexpr float kY = 63.0f;

    // Adds the digits to the row and returns how many; a place that is negative or too long
    // for the row adds none and is logged.
    static int add(engine2d::extension::UIWidget* row, int place);
    // The picture of one digit.
    static const char* pictureOf(int digit);
};

#endif
