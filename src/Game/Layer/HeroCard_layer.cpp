/*
 * Fills a card loaded from a layout file with one hero's frame, portrait, country, values and
 * fates. init() loads the layout, binds its widgets to members and hangs a clipped portrait sprite
 * under the background; this has to happen before setHero(), whose update writes to those widgets.
 * setHero() stores the hero's pointer and calls UpdateContent(), which hands each part of the card
 * to its own show method. The widgets are reused from hero to hero, so those methods also hide or
 * restore what the previous hero left.
 */
#include "Game/Layer/HeroCard_layer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Common/GameFont.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "ccMacros.h"
#include "misc_nodes/CCClippingNode.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "xml/XmlHeroPosition.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The names below have to match the widget names in this layout; layoutDeclaration() and
// bindWidgets() both look them up through these constants.
const char kLayout[] = "hero_card.json";
const char kBackground[] = "card_background_image";
const char kBorder[] = "img_border";
const char kCountry[] = "country_font_image";
const char kHeroImage[] = "hero_image";
const char kExp[] = "hero_exp_textArea";
const char kLife[] = "hero_life_textArea";
const char kPower[] = "hero_power_textArea";
const char kAttack[] = "hero_attack_textArea";
const char kDefence[] = "hero_defence_textArea";
const char kLevel[] = "hero_level_textArea";
const char kName[] = "txt_name";
const char kExpBar[] = "bar_exp";
// In display order: entry i names the label that shows the hero's fate i.
const char* const kFateNames[HeroCard_layer::kFateLabels] = {"fate_label_0", "fate_label_1", "fate_label_2",
                                                             "fate_label_3", "fate_label_4", "fate_label_5"};

// The stencil is always the first card back: every back has its outline.
const char kStencilImage[] = "KP01_2.png";
// Takes the star minus one, so star 2 uses KP01_2.png.
const char kBackPattern[] = "KP0%d_2.png";
const char kBorderPattern[] = "KP0%d_1.png";
// Card backs and borders exist for the stars 2 to 6, numbered from 1.
constexpr int kFirstStar = 2;
constexpr int kLastStar = 6;
// Indexed by country, in the same order as the table in GradePictures::countryBadge.
const char* const kCountryBadges[] = {"KP07.png", "KP09.png", "KP10.png", "KP08.png"};
constexpr int kCountryCount = sizeof(kCountryBadges) / sizeof(kCountryBadges[0]);

// The hero-position table places a portrait's top-left corner in a frame of this size
// centred on the card, y growing downward.
constexpr float kFrameHalfWidth = 320.0f;
constexpr float kFrameHalfHeight = 290.0f;

const ccColor3B kActiveFate = {0, 0, 0};
// Dark enough to read on the card's pale fate panel, still apart from the active black.
const ccColor3B kInactiveFate = {96, 96, 96};
const char kFateKeyPattern[] = "V_%d";

const char* imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

// The pattern must hold exactly one %d. Results longer than 31 characters would be cut, as the
// buffer keeps one place for the terminator.
std::string numbered(const char* pattern, int number)
{
    char text[32];
    std::snprintf(text, sizeof(text), pattern, number);
    return text;
}

} // namespace

// The widget types are given as text, so the compiler does not tie them to the types bindWidgets()
// asks for. Adding or retyping a widget means changing both.
LayoutDeclaration HeroCard_layer::layoutDeclaration()
{
    LayoutDeclaration declaration{"HeroCard_layer",
                                  kLayout,
                                  {{kBackground, "UIImageView"},
                                   {kBorder, "UIImageView"},
                                   {kCountry, "UIImageView"},
                                   {kHeroImage, "UIImageView"},
                                   {kExp, "UILabel"},
                                   {kLife, "UILabel"},
                                   {kPower, "UILabel"},
                                   {kAttack, "UILabel"},
                                   {kDefence, "UILabel"},
                                   {kLevel, "UILabel"},
                                   {kName, "UILabel"},
                                   {kExpBar, "UILoadingBar"}}};
    for (const char* fate : kFateNames)
    {
        declaration.widgets.push_back({fate, "UILabel"});
    }
    return declaration;
}

HeroCard_layer::HeroCard_layer()
    : m_background(nullptr)
    , m_border(nullptr)
    , m_country(nullptr)
    , m_heroImage(nullptr)
    , m_exp(nullptr)
    , m_life(nullptr)
    , m_power(nullptr)
    , m_attack(nullptr)
    , m_defence(nullptr)
    , m_level(nullptr)
    , m_name(nullptr)
    , m_expBar(nullptr)
    , m_fates()
    , m_clipper(nullptr)
    , m_portrait(nullptr)
    , m_hero(nullptr)
    , m_shownHero(nullptr)
{
}

// The order matters: bindWidgets() searches the widgets added just before it, and
// makeClippedPortrait() needs the background it binds.
bool HeroCard_layer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    const char* path = ResManager::GetSingletonPtr()->GetJsonPath(kLayout);
    addWidget(MissingResource::readLayout(path));
    bindWidgets();
    makeClippedPortrait();
    // Placeholders until a hero is set. showValues() replaces the level but leaves the experience
    // text empty, showing experience on the bar alone.
    m_level->setText("1");
    m_exp->setText("");
    return true;
}

void HeroCard_layer::bindWidgets()
{
    const std::string layout = ResManager::GetSingletonPtr()->GetJsonPath(kLayout);
    m_background = widgetOf<UIImageView>(this, layout, kBackground);
    m_border = widgetOf<UIImageView>(this, layout, kBorder);
    m_country = widgetOf<UIImageView>(this, layout, kCountry);
    m_heroImage = widgetOf<UIImageView>(this, layout, kHeroImage);
    m_exp = widgetOf<UILabel>(this, layout, kExp);
    m_life = widgetOf<UILabel>(this, layout, kLife);
    m_power = widgetOf<UILabel>(this, layout, kPower);
    m_attack = widgetOf<UILabel>(this, layout, kAttack);
    m_defence = widgetOf<UILabel>(this, layout, kDefence);
    m_level = widgetOf<UILabel>(this, layout, kLevel);
    m_name = widgetOf<UILabel>(this, layout, kName);
    m_expBar = widgetOf<UILoadingBar>(this, layout, kExpBar);
    m_name->setFontName(GameFont::kBody);
    for (int i = 0; i < kFateLabels; ++i)
    {
        m_fates[i] = widgetOf<UILabel>(this, layout, kFateNames[i]);
        m_fates[i]->setFontName(GameFont::kBody);
    }
}

void HeroCard_layer::makeClippedPortrait()
{
    // The clipping node draws its children only within the area the stencil covers, so a portrait
    // larger than the card is cut at its edge.
    const char* stencilPath = imagePath(kStencilImage);
    CCSprite* stencil = CCSprite::create(stencilPath);
    MissingResource::require(stencil != nullptr, stencilPath, "the image could not be loaded");
    m_clipper = CCClippingNode::create(stencil);
    // Created without an image: showPortrait() loads each hero's file into this same sprite, so
    // the clipper is built only once.
    m_portrait = CCSprite::create();
    m_clipper->addChild(m_portrait);
    m_background->addRenderer(m_clipper, 0);
}

void HeroCard_layer::setHero(const Hero* hero)
{
    m_hero = hero;
    UpdateContent();
}

// Returns 1 when the card was redrawn and 0 when the hero is already shown. Heroes are compared by
// address, not by value, so setting the same object again touches no widget even if its level has
// changed.
int HeroCard_layer::UpdateContent()
{
    CCAssert(m_hero, "m_hero must be set before call UpdateContent!");
    if (m_hero == m_shownHero)
    {
        return 0;
    }
    // Recorded before drawing, so a hero whose portrait is missing is not tried again on each
    // call.
    m_shownHero = m_hero;
    showFrame(m_hero->GetStar());
    showPortrait(*m_hero);
    showCountry(m_hero->GetCountry());
    m_name->setFontName(GameFont::kBody);
    m_name->setText(m_hero->GetHeroName().c_str());
    ViewHelper::addTextBorder(m_name);
    showValues(*m_hero);
    showFates(*m_hero);
    return 1;
}

void HeroCard_layer::showFrame(int star)
{
    // A star without a back of its own shows none, rather than a file name that cannot exist.
    const bool known = star >= kFirstStar && star <= kLastStar;
    // Set on both paths, so a hero with a known star brings back a frame that the previous one
    // hid.
    m_background->setVisible(known);
    m_border->setVisible(known);
    if (!known)
    {
        CCLog("HeroCard_layer: no card back for star %d", star);
        return;
    }
    // Star 4 loads KP03_2.png as the back and KP03_1.png as the border.
    m_background->loadTexture(imagePath(numbered(kBackPattern, star - 1).c_str()));
    m_border->loadTexture(imagePath(numbered(kBorderPattern, star - 1).c_str()));
}

void HeroCard_layer::showPortrait(const Hero& hero)
{
    const st_hero_position* place = XmlHeroPosition::getInstance()->getHeroPositionByType(hero.GetID());
    // Without a row the portrait would stand wherever the last hero's stood.
    if (!place || !m_portrait->initWithFile(imagePath(hero.GetImageName())))
    {
        CCLog("HeroCard_layer: hero %d has no portrait place or image; the card shows none", hero.GetID());
        m_portrait->setVisible(false);
        return;
    }
    // Read after initWithFile(), which sets the sprite's size to that of the new image.
    const CCSize& size = m_portrait->getContentSize();
    // The sprite is placed by its centre, so half its size is added to the table's corner, and y
    // is turned to grow upward. A 400 by 500 image at x 100, y 50 lands at 100 - 320 + 200 = -20
    // and 290 - 50 - 250 = -10.
    m_portrait->setPosition(CCPoint(place->x - kFrameHalfWidth + size.width / 2,
                                    kFrameHalfHeight - place->y - size.height / 2));
    // Undoes the hiding done for an earlier hero without a portrait.
    m_portrait->setVisible(true);
}

void HeroCard_layer::showCountry(int country)
{
    // The table has no entry outside 0 to 3, so such a country loads no badge.
    if (country >= 0 && country < kCountryCount)
    {
        m_country->loadTexture(imagePath(kCountryBadges[country]));
    }
}

void HeroCard_layer::showValues(const Hero& hero)
{
    m_life->setText(std::to_string(hero.GetDestLife()).c_str());
    m_power->setText(std::to_string(hero.GetDestPower()).c_str());
    m_attack->setText(std::to_string(hero.GetDestAttack()).c_str());
    m_defence->setText(std::to_string(hero.GetDestDefence()).c_str());
    m_level->setText(std::to_string(hero.GetLevel()).c_str());
    m_expBar->setPercent(hero.GetHeroExpPercent());
}

void HeroCard_layer::showFates(const Hero& hero)
{
    // Stays empty when there are no tables, and the loop below then hides all the labels.
    std::vector<cFateItem> fates;
    if (const CDataManager* tables = CDataManager::Instance())
    {
        tables->GetFateByHero(hero.GetID(), fates);
    }
    // Runs over the labels, not the fates: with two fates the labels from index 2 on are hidden,
    // and fates beyond the last label are not shown.
    for (int i = 0; i < kFateLabels; ++i)
    {
        UILabel* label = m_fates[i];
        if (i >= static_cast<int>(fates.size()))
        {
            label->setVisible(false);
            continue;
        }
        label->setFontName(GameFont::kBody);
        // The text is looked up by the fate's id, so id 12 reads the string V_12.
        label->setText(StringManager::GetSingletonPtr()->GetString(numbered(kFateKeyPattern, fates[i].id).c_str()));
        // Asked by position, not by id, so the list from GetFateByHero() has to be in the same
        // order as the hero's own fates. Sorting or filtering it here would colour the wrong
        // labels.
        label->setColor(hero.GetFateEnabled(i) ? kActiveFate : kInactiveFate);
        label->setVisible(true);
    }
}
