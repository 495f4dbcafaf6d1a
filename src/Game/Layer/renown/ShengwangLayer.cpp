/*
 * Builds the page in init from the layout file, then fills it through two independent feeds:
 * onRecvRenown sets the medal levels and the total, setheros rebuilds the hero rows. Both write to
 * widgets that init creates, so init has to succeed first. An index into kMedalTable is also the
 * medal's place in m_medals and m_levels and the number its click handler passes to openMedal.
 * Clicks read the list stored by onRecvRenown, which is held by plain pointer and must stay alive
 * while the page can use it.
 */
#include "Game/Layer/renown/ShengwangLayer.h"

#include <cstdint>
#include <limits>
#include <string>

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Layer/renown/ShengwangPanels.h"
#include "Game/Record/Hero.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "chengjiu.json";
const char kBack[] = "img_back";
const char kBackImage[] = "Gy90.png";
const char kTotal[] = "txt_zhan";
const char kAll[] = "btn_all";
const char kTitleMark[] = "img_1";
const char kTitleMarkImage[] = "CJ07.png";

struct Medal
{
    const char* widget;
    const char* image;
    int renownType;
    int defaultNeed;
    int defaultUpgrade;
};

// Row order is the medal order on the page, so moving a row changes which renown a click opens.
// The types, pictures and default values equal those of the main types in RenownTypes.cpp, and a
// change to one table has to be made in the other.
const Medal kMedalTable[ShengwangLayer::kMedals] = {{"img_chengjiu_1", "s_cj06.png", 23006, 10, 10},
                                                    {"img_chengjiu_2", "s_cj04.png", 23004, 1, 10},
                                                    {"img_chengjiu_3", "s_cj05.png", 23005, 1, 10},
                                                    {"img_chengjiu_4", "s_cj03.png", 23003, 10000, 10},
                                                    {"img_chengjiu_5", "s_cj01.png", 23001, 1, 10},
                                                    {"img_chengjiu_6", "s_cj02.png", 23002, 1, 5}};

constexpr int kFirstTyped = 23001;
// Renown types 23001 to 23024: flagged ones count as a percentage of the base renown.
const bool kPercentageTypes[] = {false, true,  false, false, false, false, false, true,  true,  true,  true,  true,
                                 true,  true,  false, false, false, false, true,  true,  true,  true,  false, false};
// Taken from the table, so the range check in isPercentage follows when a type is appended.
// Flagged now are 23002, 23008 to 23014 and 23019 to 23022.
constexpr int kTypedCount = sizeof(kPercentageTypes) / sizeof(kPercentageTypes[0]);

constexpr float kMedalScale = 0.7f;
const CCPoint kLeftMedalShift(10.0f, 50.0f);
const CCPoint kRightMedalShift(-15.0f, 50.0f);
constexpr int kLeftMedals = 3;
const CCPoint kAllShift(-15.0f, -30.0f);
const CCPoint kTitleMarkShift(0.0f, 40.0f);
constexpr int kLevelSize = 24;
// A medal's level stands in its lower left corner, this far inside the medal's edges.
const CCPoint kLevelInset(8.0f, 4.0f);
const char kNumberFont[] = "Microsoft YaHei";

constexpr float kFirstRowY = 580.0f;
constexpr float kRowStep = 45.0f;
constexpr int kRowZOrder = 10;
constexpr int kRowTextSize = 24;
constexpr float kNameX = 160.0f;
constexpr float kStarX = 320.0f;
constexpr float kLevelX = 430.0f;
constexpr float kLevelWordX = 480.0f;
const ccColor3B kLevelColour = {255, 255, 0};
const char kLevelWordKey[] = "A60";
// "XJ1.png" to "XJ5.png": the star pictures of heroes of 2 to 6 stars.
constexpr int kFirstStarPicture = 1;
constexpr int kLastStarPicture = 5;

const char* image(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

// Holds what the texts of a hero row share. The anchor decides which way a text grows from x:
// names start at their x, while levels and the level word end at theirs, which keeps numbers of
// different lengths aligned on the right.
UILabel* rowLabel(const std::string& text, const CCPoint& anchor, float x, float y, const char* font)
{
    UILabel* label = UILabel::create();
    label->setText(text.c_str());
    label->setAnchorPoint(anchor);
    label->setFontSize(kRowTextSize);
    label->setPosition(CCPoint(x, y));
    label->setFontName(font);
    label->setZOrder(kRowZOrder);
    return label;
}

} // namespace

LayoutDeclaration ShengwangLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{"ShengwangLayer",
                                  kLayout,
                                  {{kBack, "UIImageView"}, {kTotal, "UILabelAtlas"}, {kAll, "UIButton"},
                                   {kTitleMark, "UIImageView"}}};
    // The medal names come from the same table that bindMedals reads, so the declaration and the
    // binding cannot drift apart.
    for (const Medal& medal : kMedalTable)
    {
        declaration.widgets.push_back({medal.widget, "UIImageView"});
    }
    return declaration;
}

ShengwangLayer* ShengwangLayer::create()
{
    return createNode<ShengwangLayer>();
}

// The bounds are tested before the array is read: 23000 gives index -1 and 23025 gives 24, and
// both answer false, so an unknown type counts with its plain num.
bool ShengwangLayer::isPercentage(int renownType)
{
    const int index = renownType - kFirstTyped;
    return index >= 0 && index < kTypedCount && kPercentageTypes[index];
}

int ShengwangLayer::totalOf(const game::m_renowns_index& renowns)
{
    // The base is found in a pass of its own because a percentage renown may stand before it in
    // the list. Without a base renown it stays 0 and the percentage types add nothing.
    int64_t base = 0;
    for (const game::Renown& renown : renowns.renowns())
    {
        base = renown.renown_type() == kBaseRenown ? renown.num() : base;
    }
    // The values come from another player's reply: summed wide, shown clamped.
    int64_t total = 0;
    // The base renown is not flagged, so it adds its own num here too. With a base of 150 and
    // 23002 at 5, the share is 150 * 5 / 100 = 7, cut to a whole number for each renown, and the
    // total is 157.
    for (const game::Renown& renown : renowns.renowns())
    {
        total += isPercentage(renown.renown_type()) ? base * renown.num() / 100 : renown.num();
    }
    const int64_t highest = std::numeric_limits<int>::max();
    const int64_t lowest = std::numeric_limits<int>::min();
    return static_cast<int>(total > highest ? highest : (total < lowest ? lowest : total));
}

ShengwangLayer::ShengwangLayer()
    : m_root(nullptr)
    , m_medals()
    , m_levels()
    , m_total(nullptr)
    , m_all(nullptr)
    , m_renowns(nullptr)
{
}

ShengwangLayer::~ShengwangLayer() = default;

bool ShengwangLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    const std::string path = ResManager::GetSingletonPtr()->GetJsonPath(kLayout);
    m_root = MissingResource::readLayout(path);
    // The layout goes in before the lookups below, since widgetOf searches for the widgets through
    // this layer. bindMedals then comes before the other two steps, which use the m_all and
    // m_medals pointers it sets.
    addWidget(m_root);
    widgetOf<UIImageView>(this, kLayout, kBack)->loadTexture(image(kBackImage));
    bindMedals();
    bindButtons();
    addLevelLabels();
    return true;
}

void ShengwangLayer::onEnter()
{
    UILayer::onEnter();
}

void ShengwangLayer::onExit()
{
    UILayer::onExit();
}

// Positions are moved relative to where the layout put them, so a second call would shift
// everything again. The first three medals move right and the last three left, all of them up.
void ShengwangLayer::bindMedals()
{
    for (int i = 0; i < kMedals; ++i)
    {
        UIImageView* medal = widgetOf<UIImageView>(this, kLayout, kMedalTable[i].widget);
        medal->setScale(kMedalScale);
        medal->setPosition(medal->getPosition() + (i < kLeftMedals ? kLeftMedalShift : kRightMedalShift));
        m_medals[i] = medal;
    }
    m_total = widgetOf<UILabelAtlas>(this, kLayout, kTotal);
    m_all = widgetOf<UIButton>(this, kLayout, kAll);
    m_all->setPosition(m_all->getPosition() + kAllShift);
    UIWidget* titleMark = widgetOf<UIWidget>(this, kLayout, kTitleMark);
    UIImageView* mark = UIImageView::create();
    mark->loadTexture(image(kTitleMarkImage));
    titleMark->addChild(mark);
    titleMark->setPosition(titleMark->getPosition() + kTitleMarkShift);
    titleMark->setVisible(false);
}

void ShengwangLayer::bindButtons()
{
    m_all->setReleaseListener(this, callfuncO_selector(ShengwangLayer::onBtnAllClick));
    // A handler gets only the sender, not a medal number, so each medal has its own, listed in
    // table order.
    const SEL_CallFuncO handlers[kMedals] = {callfuncO_selector(ShengwangLayer::onBtnWeiwang1Click),
                                             callfuncO_selector(ShengwangLayer::onBtnWeiwang2Click),
                                             callfuncO_selector(ShengwangLayer::onBtnWeiwang3Click),
                                             callfuncO_selector(ShengwangLayer::onBtnWeiwang4Click),
                                             callfuncO_selector(ShengwangLayer::onBtnWeiwang5Click),
                                             callfuncO_selector(ShengwangLayer::onBtnWeiwang6Click)};
    for (int i = 0; i < kMedals; ++i)
    {
        m_medals[i]->setReleaseListener(this, handlers[i]);
    }
    m_all->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_all->getTitleRenderer());
}

void ShengwangLayer::addLevelLabels()
{
    for (int i = 0; i < kMedals; ++i)
    {
        UILabel* level = UILabel::create();
        level->setFontSize(kLevelSize);
        level->setAnchorPoint(CCPoint(0.0f, 0.0f));
        const CCSize& medal = m_medals[i]->getSize();
        // Children are placed from the medal's centre, so half the size is taken off to reach the
        // lower left corner: a medal of 100 by 80 puts the level at (-42, -36).
        level->setPosition(CCPoint(kLevelInset.x - medal.width / 2, kLevelInset.y - medal.height / 2));
        level->setFontName(kNumberFont);
        level->setText("0");
        m_medals[i]->addChild(level);
        m_levels[i] = level;
        m_medals[i]->loadTexture(image(kMedalTable[i].image));
    }
}

// Stores the pointer without copying the list. Null makes the page forget the list but leaves the
// levels and the total as they were; medals then open with their default record and the list
// button does nothing.
void ShengwangLayer::onRecvRenown(game::m_renowns_index* renowns)
{
    m_renowns = renowns;
    if (!renowns)
    {
        return;
    }
    for (const game::Renown& renown : renowns->renowns())
    {
        for (int i = 0; i < kMedals; ++i)
        {
            // Types without a medal match no row and change no level, yet they still count in the
            // total below.
            if (kMedalTable[i].renownType == renown.renown_type())
            {
                m_levels[i]->setText(std::to_string(renown.level()).c_str());
                m_medals[i]->setTouchEnabled(true);
            }
        }
    }
    for (UILabel* level : m_levels)
    {
        ViewHelper::addTextBorder(level);
    }
    m_total->setStringValue(std::to_string(totalOf(*renowns)).c_str());
}

// Copies the pointers, not the heroes, and replaces the earlier rows; an empty list just clears
// them.
void ShengwangLayer::setheros(std::vector<Hero*>& heroes)
{
    m_heroes = heroes;
    clearRows();
    for (size_t i = 0; i < m_heroes.size(); ++i)
    {
        if (m_heroes[i])
        {
            // The height follows the index in the list, so a null hero leaves its row empty
            // instead of pulling the later ones up. Index 2 stands at 580 - 45 * 2 = 490.
            addHeroRow(*m_heroes[i], kFirstRowY - kRowStep * static_cast<float>(i));
        }
    }
}

// The rows hang on m_root among the layout's own widgets, so m_rows is what tells them apart. It
// is emptied along with the removal because its pointers may no longer be valid afterwards.
void ShengwangLayer::clearRows()
{
    for (UIWidget* row : m_rows)
    {
        row->removeFromParent();
    }
    m_rows.clear();
}

void ShengwangLayer::addHeroRow(const Hero& hero, float y)
{
    std::vector<UIWidget*> row;
    UILabel* name = rowLabel(hero.GetHeroName(), CCPoint(0.0f, 0.5f), kNameX, y, GameFont::kBody);
    ViewHelper::addTextBorder(name);
    row.push_back(name);
    // Pictures are numbered one below the stars: 2 stars show XJ1.png and 6 stars XJ5.png. Outside
    // that range the row goes without a picture, so a row has three or four widgets.
    const int picture = hero.GetStar() - 1;
    if (picture >= kFirstStarPicture && picture <= kLastStarPicture)
    {
        UIImageView* star = UIImageView::create();
        // The joined name is a temporary that lives until the end of this statement, long enough
        // for both calls.
        star->loadTexture(image(("XJ" + std::to_string(picture) + ".png").c_str()));
        star->setPosition(CCPoint(kStarX, y));
        star->setZOrder(kRowZOrder);
        row.push_back(star);
    }
    UILabel* level = rowLabel(std::to_string(hero.GetLevel()), CCPoint(1.0f, 0.5f), kLevelX, y, kNumberFont);
    level->setColor(kLevelColour);
    ViewHelper::addTextBorder(level);
    row.push_back(level);
    const std::string text = StringManager::GetSingletonPtr()->GetString(kLevelWordKey);
    UILabel* word = rowLabel(text, CCPoint(1.0f, 0.5f), kLevelWordX, y, GameFont::kBody);
    ViewHelper::addTextBorder(word);
    row.push_back(word);
    for (UIWidget* widget : row)
    {
        m_root->addChild(widget);
        m_rows.push_back(widget);
    }
}

// Returns the first match, or null when the type is missing or no list has been received. The
// result points into the stored list and is good only as long as that list is.
const game::Renown* ShengwangLayer::getRenownByType(int type) const
{
    if (!m_renowns)
    {
        return nullptr;
    }
    for (const game::Renown& renown : m_renowns->renowns())
    {
        if (renown.renown_type() == type)
        {
            return &renown;
        }
    }
    return nullptr;
}

void ShengwangLayer::onBtnAllClick(CCObject*)
{
    if (m_renowns)
    {
        // One below the page's own priority, since lower values are offered touches first; this
        // puts the panel ahead of the page beneath it.
        ShengwangPanels::showList(getTouchPriority() - 1, *m_renowns);
    }
}

// The index has to be 0 to 5 and is not checked; the six handlers below pass constants. The last
// argument of showDetail tells a renown found in the list from one made up here.
void ShengwangLayer::openMedal(int medal)
{
    const Medal& row = kMedalTable[medal];
    if (const game::Renown* renown = getRenownByType(row.renownType))
    {
        ShengwangPanels::showDetail(getTouchPriority() - 1, *renown, true);
        return;
    }
    // Stands in for a renown the player does not have, at level 0 with the table's values for the
    // next step: medal 3 asks for 10000 and offers 10. It is a local and ends with this call.
    game::Renown unobtained;
    unobtained.set_renown_type(row.renownType);
    unobtained.set_level(0);
    unobtained.set_num(0);
    unobtained.set_upgrade_need(row.defaultNeed);
    unobtained.set_upgrade_num(row.defaultUpgrade);
    ShengwangPanels::showDetail(getTouchPriority() - 1, unobtained, false);
}

void ShengwangLayer::onBtnWeiwang1Click(CCObject*)
{
    openMedal(0);
}

void ShengwangLayer::onBtnWeiwang2Click(CCObject*)
{
    openMedal(1);
}

void ShengwangLayer::onBtnWeiwang3Click(CCObject*)
{
    openMedal(2);
}

void ShengwangLayer::onBtnWeiwang4Click(CCObject*)
{
    openMedal(3);
}

void ShengwangLayer::onBtnWeiwang5Click(CCObject*)
{
    openMedal(4);
}

void ShengwangLayer::onBtnWeiwang6Click(CCObject*)
{
    openMedal(5);
}
