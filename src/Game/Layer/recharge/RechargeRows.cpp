/*
 * Builds the widget rows of the recharge screen from plain data and hands back the root widget,
 * not yet attached to a parent. The caller adds it to a panel and places it. Pictures and texts
 * come from a few small helpers, and display strings are looked up by key at the moment a row is
 * built. VIP privileges are read from constant tables indexed by level, while gift names, stars
 * and images come from the design tables. No state is kept between calls, so a row shows the
 * values it was built with and must be rebuilt when they change.
 */
#include "Game/Layer/recharge/RechargeRows.h"

#include <string>
#include <vector>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/KeptEquipment.h"
#include "Game/Layer/rewards/RewardImages.h"
#include "Game/Record/CDataManager.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Index 0 belongs to star 2 and index 4 to star 6, so the array length must stay kLastBorderStar -
// kFirstBorderStar + 1 = 5.
const char* const kHeroBorder[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
constexpr int kFirstBorderStar = 2;
constexpr int kLastBorderStar = 6;

// One array of string keys per VIP level, in display order. The numbering has gaps (in level 7,
// A790 is followed by A792), so the keys cannot be computed from a first key and a count.
const char* const kVip1[] = {"A758"};
const char* const kVip2[] = {"A760", "A761", "A762", "A763"};
const char* const kVip3[] = {"A764", "A765", "A766", "A767", "A768"};
const char* const kVip4[] = {"A769", "A770", "A771", "A772", "A773"};
const char* const kVip5[] = {"A774", "A775", "A776", "A777", "A778", "A779", "A780"};
const char* const kVip6[] = {"A781", "A782", "A783", "A784", "A785"};
const char* const kVip7[] = {"A786", "A787", "A788", "A789", "A790", "A792"};
const char* const kVip8[] = {"A793", "A794", "A795", "A798"};
const char* const kVip9[] = {"A799", "A800", "A801", "A802", "A803", "A805"};
const char* const kVip10[] = {"A806", "A807", "A808", "A810"};
const char* const kVip11[] = {"A811", "A812", "A813", "A814"};
const char* const kVip12[] = {"A815", "A816", "A817", "A818", "A819"};
const char* const kVip13[] = {"A820", "A821", "A822"};

struct VipLines
{
    int count;
    const char* const* keys;
};

// Taking the array by reference lets the compiler deduce N, so the stored count follows the key
// array when keys are added or removed.
template <int N>
constexpr VipLines linesOf(const char* const (&keys)[N])
{
    return VipLines{N, keys};
}

// Level n stands at index n - 1. privilegesOf checks the level against kVipLevels and not against
// this table, so the two must both stay at 13.
const VipLines kVipLines[] = {linesOf(kVip1),  linesOf(kVip2),  linesOf(kVip3), linesOf(kVip4), linesOf(kVip5),
                              linesOf(kVip6),  linesOf(kVip7),  linesOf(kVip8), linesOf(kVip9), linesOf(kVip10),
                              linesOf(kVip11), linesOf(kVip12), linesOf(kVip13)};

const char kRowBackground[] = "Gy8.png";
// Names a test finds the product rows and their buttons by.
const char kRowName[] = "list_row";
const char kBuyName[] = "btn_buy";
const char kVipBackground[] = "Gy62.png";
const char kBuyNormal[] = "Gy124.png";
const char kBuyPressed[] = "Gy125.png";
const char kBadge[] = "Gy12.png";
const char kIngot[] = "SJ7.png";
const char kNumberFont[] = "Microsoft YaHei";
const char kBuyTitleKey[] = "A22";
const char kPriceKey[] = "A528";
const char kAdditionKey[] = "F20";
const char kFirstGiftKey[] = "A101";
const char kGoldWordKey[] = "A149";
constexpr int kGoldGift = 21002;
const CCSize kRowSize(600, 170);
const CCSize kVipRowSize(600, 225);
const CCSize kBuySize(116, 50);
const CCSize kVipTextArea(500, 25);
const ccColor3B kOwnLevel = {255, 255, 0};
constexpr float kGiftScale = 0.9f;
const CCPoint kIngotAt(-120, 30);
constexpr float kIngotGap = 6.0f;
constexpr float kBeforeIngot = -1.0f;
constexpr float kAfterIngot = 1.0f;

// A null picture leaves the view without a texture but still usable as a parent. gift relies on
// this for a star that has no border.
UIImageView* image(const char* picture, const CCPoint& at)
{
    UIImageView* view = UIImageView::create();
    if (picture)
    {
        view->loadTexture(Helper::imagePath(picture));
    }
    view->setPosition(at);
    return view;
}

UIImageView* slab(const char* picture, const CCSize& size)
{
    UIImageView* view = image(picture, CCPointZero);
    // Scale 9 stretches the middle of the picture and keeps its corners, so the row background
    // takes the wanted size without distorted edges.
    view->setScale9Enabled(true);
    view->setSize(size);
    return view;
}

UILabel* label(const std::string& text, const CCPoint& at, int size, const char* font)
{
    UILabel* made = UILabel::create();
    made->setFontName(font);
    made->setFontSize(size);
    made->setText(text.c_str());
    made->setPosition(at);
    return made;
}

UILabel* bordered(UILabel* made)
{
    ViewHelper::addTextBorder(made);
    return made;
}

// The first-gift form wins over the gold form. A count of 3 gives the name, the first-gift word
// and "x3" when first is set; otherwise gold gives the name, "x3" and the gold word, and other
// types end at "x3".
std::string giftText(const game::Gift& gift, bool first)
{
    const std::string name = CDataManager::Instance()->GetNameByID(gift.gift_type());
    if (first)
    {
        return CheckedFormat::Text("%s%sx%d", {name, Helper::textOf(kFirstGiftKey), gift.num()});
    }
    if (gift.gift_type() == kGoldGift)
    {
        return CheckedFormat::Text("%sx%d%s", {name, gift.num(), Helper::textOf(kGoldWordKey)});
    }
    return CheckedFormat::Text("%sx%d", {name, gift.num()});
}


// The price and the ingots grow away from the ingot picture (side -1 before it, 1 after it),
// so that four-digit figures stay clear of it.
void addBesideIngot(UIImageView* row, UIImageView* ingot, const std::string& text, float side)
{
    UILabel* made = bordered(label(text, kIngotAt, 24, kNumberFont));
    // The text is anchored at the edge that faces the ingot, so longer figures grow outwards. With
    // an ingot 40 wide the offset is 20 + 6 = 26: the price ends at x = -146 and the amount begins
    // at x = -94.
    made->setAnchorPoint(CCPoint(side < 0 ? 1.0f : 0.0f, 0.5f));
    made->setPosition(CCPoint(kIngotAt.x + side * (ingot->getSize().width / 2 + kIngotGap), kIngotAt.y));
    row->addChild(made);
}

} // namespace

const char* RechargeRows::borderOf(int star)
{
    return star >= kFirstBorderStar && star <= kLastBorderStar ? kHeroBorder[star - kFirstBorderStar] : nullptr;
}

int RechargeRows::privilegesOf(int level, const char* const** keys)
{
    // Levels start at 1, so level 13 reads index 12. Outside the range the keys are nulled and the
    // count is 0, which makes a loop over the count do nothing.
    if (level < 1 || level > kVipLevels)
    {
        *keys = nullptr;
        return 0;
    }
    *keys = kVipLines[level - 1].keys;
    return kVipLines[level - 1].count;
}

UIImageView* RechargeRows::product(const game::Product& product, int price, int tag, CCObject* target,
                                   SEL_CallFuncO onBuy)
{
    UIImageView* row = slab(kRowBackground, kRowSize);
    row->setName(kRowName);
    UIButton* buy = UIButton::create();
    buy->setName(kBuyName);
    buy->loadTextures(Helper::imagePath(kBuyNormal), Helper::imagePath(kBuyPressed), "");
    buy->setScale9Enabled(true);
    buy->setSize(kBuySize);
    buy->setTitleFontName(GameFont::kHeading);
    buy->setTitleText(Helper::textOf(kBuyTitleKey));
    buy->setTitleFontSize(28);
    // Lifts the button above the siblings added after it, which stay at the default order.
    buy->setZOrder(1);
    buy->setPosition(CCPoint(230, 0));
    buy->setTag(tag);
    buy->setTouchEnabled(true);
    buy->setReleaseListener(target, onBuy);
    ViewHelper::addTextBorder(buy->getTitleRenderer());
    row->addChild(buy);
    // A badge of 0 would be a bare figure that gives nothing.
    UIImageView* badge = image(kBadge, CCPoint(-80, -55));
    // The badge is hidden and not left out, because its figure is added to it as a child below and
    // disappears along with it.
    badge->setVisible(product.extra() != 0);
    row->addChild(badge);
    UIImageView* ingot = image(kIngot, kIngotAt);
    row->addChild(ingot);
    // The two texts read as an equation around the picture: a price of 30 gives the price word and
    // "30=" on the left, and the product's amount stands on the right.
    addBesideIngot(row, ingot, Helper::textOf(kPriceKey) + std::to_string(price) + "=", kBeforeIngot);
    addBesideIngot(row, ingot, std::to_string(product.num()), kAfterIngot);
    row->addChild(bordered(label(Helper::textOf(kAdditionKey) + std::to_string(product.addition()), CCPoint(63, 30),
                                 24, kNumberFont)));
    badge->addChild(bordered(label(std::to_string(product.extra()), CCPoint(96, 0), 24, kNumberFont)));
    return row;
}

UIImageView* RechargeRows::vipLevel(int level, bool own)
{
    UIImageView* row = slab(kVipBackground, kVipRowSize);
    UILabel* title = label("VIP" + std::to_string(level), CCPoint(-33, 90), 23, GameFont::kBody);
    title->setTextAreaSize(kVipTextArea);
    row->addChild(title);
    const char* const* keys = nullptr;
    const int count = privilegesOf(level, &keys);
    std::vector<UILabel*> lines;
    // Lines step down by 25 from y = 63, so the seventh and last allowed one stands at 63 - 150 =
    // -87. The cap keeps a longer list from running out of the row.
    for (int j = 0; j < count && j < kMaxVipLines; ++j)
    {
        UILabel* line = label(Helper::textOf(keys[j]), CCPoint(-33, 63 - 25 * j), 22, GameFont::kBody);
        line->setTextAreaSize(kVipTextArea);
        row->addChild(line);
        lines.push_back(line);
    }
    // Title and lines are recoloured together, which is why the lines were collected while they
    // were made.
    if (own)
    {
        title->setColor(kOwnLevel);
        for (UILabel* line : lines)
        {
            line->setColor(kOwnLevel);
        }
    }
    return row;
}

UIImageView* RechargeRows::gift(const game::Gift& gift, bool first)
{
    // Starts at 0 so that a lookup that sets nothing ends in borderOf(0), which is null, and the
    // gift is shown without a border.
    int star = 0;
    CDataManager::Instance()->FindStarById(gift.gift_type(), star);
    UIImageView* frame = image(borderOf(star), CCPointZero);
    KeptEquipment kept;
    UIImageView* picture = image(RewardImages::imageById(gift.gift_type(), kept), CCPointZero);
    picture->setScale(kGiftScale);
    frame->addChild(picture);
    frame->addChild(bordered(label(giftText(gift, first), CCPoint(0, first ? -70 : -65), 24, kNumberFont)));
    return frame;
}
