/*
 * Lays a reward list out from the top down in a space whose y grows upwards: a row's place is the
 * area's height less a fixed step for each row above it. The height that prepare returns must
 * therefore go into the later calls for the same list. Pictures and texts become children of the
 * scrolled list, while a level badge hangs on its frame and moves with it.
 */
#include "Game/Layer/rewards/RewardRows.h"

#include <string>

#include "Common/GameFont.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Layer/rewards/RewardLabels.h"
#include "Game/Record/CDataManager.h"
#include "network/Gift.h"

using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::extension::UIImageView;
using engine2d::extension::UILabel;
using engine2d::extension::UIScrollView;

namespace {

constexpr float kWidth = 570.0f;
constexpr float kAreaPerRow = 135.0f;
constexpr float kRowStep = 130.0f;
constexpr float kPictureX = 60.0f;
constexpr float kPictureBelowTop = 61.0f;
constexpr float kTextX = 150.0f;
constexpr float kNameBelowTop = 25.0f;
constexpr float kWordLines = 1.8f;
constexpr float kAmountRight = 100.0f;
constexpr int kTextSize = 28;
constexpr int kBadgeSize = 22;
const CCPoint kBadgeShare(-0.28f, -0.3f);
const engine2d::ccColor3B kBlack = {0, 0, 0};
const CCPoint kLeftMiddle(0.0f, 0.5f);
const char kSoulWordKey[] = "A101";

UILabel* addText(UIScrollView* items, const std::string& text, const CCPoint& at)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(kTextSize);
    label->setText(text.c_str());
    label->setColor(kBlack);
    label->setAnchorPoint(kLeftMiddle);
    label->setPosition(at);
    items->addChild(label);
    return label;
}

// Souls carry their hero's name; without the souls' word ten of them read as ten heroes.
std::string nameOf(const Gift& reward)
{
    const std::string name = CDataManager::Instance()->GetNameByID(reward.giftType);
    return RewardKind::of(reward.giftType) == RewardKind::kSouls ? name + RewardLabels::text(kSoulWordKey) : name;
}

} // namespace

float RewardRows::prepare(UIScrollView* items, size_t rows)
{
    items->setInnerContainerSize(CCSize(kWidth, kAreaPerRow * static_cast<float>(rows)));
    // Read back from the widget instead of reusing the product, so that rows are placed against
    // the size the area really has.
    return items->getInnerContainerSize().height;
}

CCPoint RewardRows::pictureAt(float height, size_t row)
{
    // With three rows and a height of 405, row 0 lies at y 405 - 61 = 344 and row 2 at 344 - 2 *
    // 130 = 84.
    return CCPoint(kPictureX, height - kPictureBelowTop - kRowStep * static_cast<float>(row));
}

UIImageView* RewardRows::addPicture(UIScrollView* items, const char* name, float height, size_t row)
{
    if (!name)
    {
        return nullptr;
    }
    UIImageView* picture = RewardLabels::makePicture(name);
    picture->setPosition(pictureAt(height, row));
    items->addChild(picture);
    return picture;
}

void RewardRows::addBadge(UIImageView* frame, UIImageView* picture, int level)
{
    UILabel* badge = RewardLabels::make(std::to_string(level), kBadgeSize);
    const CCSize size = frame->getContentSize();
    // The shares scale with the frame: one of 100 by 100 gets its badge at (-28, -30).
    badge->setPosition(CCPoint(size.width * kBadgeShare.x, size.height * kBadgeShare.y));
    frame->addChild(badge);
    // Fixed orders keep the frame and its badge above the picture, whichever of the two was added
    // first.
    frame->setZOrder(1);
    if (picture)
    {
        picture->setZOrder(0);
    }
}

void RewardRows::addTexts(UIScrollView* items, float height, size_t row, const Gift& reward)
{
    const float top = height - kRowStep * static_cast<float>(row);
    UILabel* name = addText(items, nameOf(reward), CCPoint(kTextX, top - kNameBelowTop));
    // The word's height is known only once its font and text are set, so it starts at y 0 and is
    // moved afterwards. At a height of 30 it ends 1.8 * 30 = 54 below the name.
    UILabel* word = addText(items, RewardLabels::text("A117"), CCPoint(kTextX, 0.0f));
    word->setPosition(CCPoint(kTextX, name->getPosition().y - kWordLines * word->getContentSize().height));
    addText(items, std::to_string(reward.num), CCPoint(kTextX + kAmountRight, word->getPosition().y));
}
