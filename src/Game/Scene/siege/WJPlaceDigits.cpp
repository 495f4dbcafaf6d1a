/*
 * Builds a place number out of one picture per decimal digit, laid out from left to right on a
 * row.
 */
#include "Game/Scene/siege/WJPlaceDigits.h"

#include <string>

#include "Common/Helper.h"
#include "Editor/GUI/UIImageView.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char* const kDigitPictures[] = {"XZ19.png", "XZ20.png", "XZ21.png", "XZ22.png", "XZ23.png",
                                      "XZ24.png", "XZ25.png", "XZ26.png", "XZ27.png", "XZ28.png"};

} // namespace

// The digit is used directly as an index, so it has to be 0 to 9; add passes nothing else.
const char* WJPlaceDigits::pictureOf(int digit)
{
    return kDigitPictures[digit];
}

int WJPlaceDigits::add(UIWidget* row, int place)
{
    const std::string digits = std::to_string(place);
    // The sign needs its own test: -5 becomes two characters and would pass the length check, but
    // its minus sign is no digit.
    if (place < 0 || static_cast<int>(digits.size()) > kMaxDigits)
    {
        CCLog("siege row place %d does not fit its %d digits", place, kMaxDigits);
        return 0;
    }
    for (size_t k = 0; k < digits.size(); ++k)
    {
        UIImageView* digit = UIImageView::create();
        digit->loadTexture(Helper::imagePath(pictureOf(digits[k] - '0')));
        // For place 47 the 4 stands at x 53 and the 7 at x 106.
        digit->setPosition(CCPoint(kFirstX + kStepX * static_cast<float>(k), kY));
        row->addChild(digit);
    }
    return static_cast<int>(digits.size());
}
