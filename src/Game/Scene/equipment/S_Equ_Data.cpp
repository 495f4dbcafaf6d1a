/*
 * Builds and updates one row of the equipment list, and holds the rules on items that the row
 * rests on: which design table an id belongs to, whether the item can be listed and what it sells
 * for. The constructor makes the widgets, hangs them on the root and sets the button's look, but
 * the item's own texts stay empty until fill runs. An id's thousands pick both the design table
 * and the kind picture, so an item should pass listable before its row is filled. SellMode and
 * setTicked share the remembered mode, since both change the same button.
 */
#include "Game/Scene/equipment/S_Equ_Data.h"

#include <algorithm>
#include <climits>

#include "Common/CTouchEquip.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/rows/cEquipItem.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kRootPicture[] = "Cg008.png";
const char kStarPicture[] = "Cg0016.png";
const char kEnhanceNormal[] = "Gy124.png";
const char kEnhancePressed[] = "Gy125.png";
const char kTickBox[] = "Gy61.png";
const char kTicked[] = "Gy60.png";
// Indexed by the id's thousands less kFirstKind, so the order must follow the kinds: id 5012 gives
// 5 - 2 = 3, the last picture.
const char* const kKindPictures[] = {"Gy81.png", "Gy82.png", "Gy83.png", "Gy80.png"};
constexpr int kKindSpan = 1000;
constexpr int kFirstKind = 2;
constexpr int kLastKind = 5;
constexpr int kFirstGrade = 2;
constexpr int kLastGrade = 6;
constexpr int kNameSize = 24;
constexpr int kSmallSize = 20;
constexpr int kPriceSize = 24;
constexpr float kActionTitleSize = 28.0f;
constexpr float kIconScale = 0.9f;
const CCSize kEnhanceSize(116.0f, 50.0f);
const CCSize kTickSize(89.0f, 88.0f);
const CCPoint kIconAt(-295.0f, -52.0f);
const CCPoint kKindAt(-180.0f, -50.0f);
const CCPoint kNameAt(-180.0f, 25.0f);
const CCPoint kCaptionAt(-180.0f, -10.0f);
const CCPoint kValueCaptionAt(-138.0f, -50.0f);
const CCPoint kValueAt(-120.0f, -50.0f);
const CCPoint kWornAt(0.0f, 25.0f);
const CCPoint kWearerAt(70.0f, 25.0f);
const CCPoint kLevelAt(0.0f, -50.0f);
// The same spot as the worn marker. SellMode does not hide that marker, so the two stay apart only
// because sell mode lists unworn items.
const CCPoint kPriceAt(0.0f, 25.0f);
const CCPoint kActionAt(230.0f, -5.0f);
constexpr float kFirstStarX = -100.0f;
constexpr float kStarStep = 35.0f;
constexpr float kStarY = 5.0f;

// The anchor is the lower left corner, so a text set later grows to the right from its place and
// the columns stay aligned.
UILabel* makeLabel(const std::string& text, int size, const CCPoint& at)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(static_cast<float>(size));
    label->setAnchorPoint(CCPoint(0.0f, 0.0f));
    label->setTextHorizontalAlignment(kCCTextAlignmentLeft);
    label->setText(text.c_str());
    label->setPosition(at);
    ViewHelper::addTextBorder(label);
    return label;
}

std::string levelText(int level)
{
    return CheckedFormat::Text("%s%d", {Helper::textOf("A591"), level});
}

// Yields 0 for a level below 1 and also when enhanceCost reports no cost, so callers can add the
// result without a check.
int upgradeCost(const Equipment& item, int level)
{
    int cost = 0;
    return level >= 1 && GradePictures::enhanceCost(item.GetID(), level, item.GetStar(), cost) ? cost : 0;
}

// Levels come from the server and costs saturate: a price past the int range stops there.
int cappedSum(int value, int added)
{
    // Widened before adding, so the sum itself cannot overflow: 2147483000 + 1000 makes 2147484000
    // here and comes back as 2147483647.
    const long long sum = static_cast<long long>(value) + added;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, sum)));
}

} // namespace

const cEquipItem* S_Equ_Data::designRow(int id)
{
    CDataManager* data = CDataManager::Instance();
    // Integer division drops the last three digits: 3000 to 3999 all give 3 and are looked up as
    // armour.
    switch (id / kKindSpan)
    {
    case 2: return data->GetWeapon(id);
    case 3: return data->GetArmor(id);
    case 4: return data->GetHorse(id);
    case 5: return data->GetOrnament(id);
    default: return nullptr;
    }
}

bool S_Equ_Data::listable(const Equipment& item)
{
    const cEquipItem* row = designRow(item.GetID());
    if (!row || row->star < kFirstGrade || row->star > kLastGrade)
    {
        CCLog("S_Equ_Data: item %s of id %d has no kind or grade to list", item.getUniqueId().c_str(), item.GetID());
        return false;
    }
    return true;
}

// The level below 1 costs nothing: a level-1 item brings its sale price alone.
int S_Equ_Data::saleCredit(const Equipment& item)
{
    // With a sale price of 300 and a cost of 200 at level 4, a level 5 item brings 500. An item
    // without a design row brings 0.
    const cEquipItem* row = designRow(item.GetID());
    const int level = item.getLevel();
    return row ? cappedSum(row->sellPrice, level > 1 ? upgradeCost(item, level - 1) : 0) : 0;
}

S_Equ_Data::S_Equ_Data(Equipment* item, bool sellMode)
    : m_item(item)
    , m_root(UIImageView::create())
    , m_kind(UIImageView::create())
    , m_name(makeLabel("", kNameSize, kNameAt))
    , m_value(makeLabel("", kSmallSize, kValueAt))
    , m_worn(makeLabel(Helper::textOf("A119"), kSmallSize, kWornAt))
    , m_wearer(makeLabel("", kSmallSize, kWearerAt))
    , m_level(makeLabel("", kSmallSize, kLevelAt))
    , m_price(makeLabel("", kPriceSize, kPriceAt))
    , m_action(UIButton::create())
    , m_shownMode(kModeUnknown)
{
    m_root->loadTexture(Helper::imagePath(kRootPicture));
    m_kind->setAnchorPoint(CCPoint(0.0f, 0.0f));
    m_kind->setPosition(kKindAt);
    m_price->setVisible(false);
    m_action->setScale9Enabled(true);
    m_action->setTitleFontName(GameFont::kHeading);
    m_action->setTitleFontSize(kActionTitleSize);
    m_action->setTouchEnabled(true);
    m_action->setPosition(kActionAt);
    CTouchEquip* icon = CTouchEquip::create();
    icon->setScale(kIconScale);
    icon->setPosition(kIconAt);
    icon->setEquip(item);
    m_root->addChild(icon);
    m_root->addChild(m_kind);
    m_root->addChild(m_name);
    m_root->addChild(makeLabel(Helper::textOf("A105"), kSmallSize, kCaptionAt));
    m_root->addChild(makeLabel(Helper::textOf("A146"), kSmallSize, kValueCaptionAt));
    // The casts give the braced list a single element type; with labels and a button mixed it
    // could not be deduced.
    for (UIWidget* part : {static_cast<UIWidget*>(m_value), static_cast<UIWidget*>(m_worn),
                           static_cast<UIWidget*>(m_wearer), static_cast<UIWidget*>(m_level),
                           static_cast<UIWidget*>(m_price), static_cast<UIWidget*>(m_action)})
    {
        m_root->addChild(part);
    }
    // The mode is still kModeUnknown here, so this call matches neither look and always loads the
    // button's pictures.
    SellMode(sellMode);
}

// Meant to run once per row, because addStars adds new pictures without removing earlier ones. The
// id's kind must be 2 to 5, as the kind picture is looked up without a range check.
void S_Equ_Data::fill()
{
    const cEquipItem* row = designRow(m_item->GetID());
    m_name->setText(m_item->GetName().c_str());
    addStars(row ? row->star : 0);
    m_kind->loadTexture(Helper::imagePath(kKindPictures[m_item->GetID() / kKindSpan - kFirstKind]));
    const int position = m_item->getPosition();
    // A position of 0 means unworn, and no hero is looked up. A worn item whose hero is not found
    // keeps its marker but shows an empty name.
    const Hero* hero = position > 0
                           ? PlayerRecord::GetSingletonPtr()->getHeroByPosition(Helper::getHeroPositionByEquipPosition(position))
                           : nullptr;
    m_worn->setVisible(position > 0);
    m_wearer->setText(hero ? hero->GetHeroName().c_str() : "");
    setLevel(m_item->getLevel());
    m_value->setText(CheckedFormat::Text("%d", {m_item->GetDstValue()}).c_str());
    m_price->setText(CheckedFormat::Text(Helper::textOf("A469"), {saleCredit(*m_item)}).c_str());
}

void S_Equ_Data::addStars(int grade)
{
    const int stars = GradePictures::starCount(grade);
    for (int i = 0; i < stars; ++i)
    {
        UIImageView* star = UIImageView::create();
        star->loadTexture(Helper::imagePath(kStarPicture));
        // Stars run rightwards from the first: three of them stand at x -100, -65 and -30.
        star->setPosition(CCPoint(kFirstStarX + kStarStep * static_cast<float>(i), kStarY));
        m_root->addChild(star);
    }
}

// Changes the level text alone; the value and the sale price keep what fill last wrote, although
// both may depend on the level.
void S_Equ_Data::setLevel(int level)
{
    m_level->setText(levelText(level).c_str());
}

void S_Equ_Data::SellMode(bool on)
{
    const ShownMode wanted = on ? kSellShown : kEnhanceShown;
    if (m_shownMode == wanted)
    {
        return;
    }
    m_shownMode = wanted;
    if (on)
    {
        m_action->loadTextures(Helper::imagePath(kTickBox), Helper::imagePath(kTicked), "");
        m_action->setTitleText("");
        m_action->setSize(kTickSize);
    }
    else
    {
        m_action->loadTextures(Helper::imagePath(kEnhanceNormal), Helper::imagePath(kEnhancePressed), "");
        m_action->setTitleText(Helper::textOf("A680"));
        m_action->setSize(kEnhanceSize);
    }
    ViewHelper::addTextBorder(m_action->getTitleRenderer());
    m_price->setVisible(on);
}

// Expects the row to be in sell mode, as it loads a tick picture whatever the button shows. A
// later SellMode(true) puts the empty box back, so ticks have to be set again after it.
void S_Equ_Data::setTicked(bool ticked)
{
    // The tick changes the button's look: the next mode asked for is shown afresh.
    m_shownMode = kModeUnknown;
    m_action->loadTextureNormal(Helper::imagePath(ticked ? kTicked : kTickBox));
}
