/*
 * Fills a result panel for one hero and, on the way, credits that hero with the experience shown.
 * SetHero drives everything: it reads the old level, draws picture and star animation, lets
 * showLevels apply the gain, and only then has showValues and showFates read the hero. That order
 * matters, because the old level is lost once the gain is in and the value texts must come from
 * the updated hero. The widget name constants are shared by the layout declaration and the drawing
 * code, so both name the same widgets.
 */
#include "Game/SLayer/ZhiDianReslt.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/rows/cFateItem.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "dianhua_result.json";
const char kOkButton[] = "btn_ok";
const char kCloseButton[] = "btn_close_Clone";
const char kTitle[] = "image_title";
const char kLevelTip[] = "zd_lab_lvtip";
const char kLevelTipWord[] = "zd_lab_lvtipdict";
const char kPicture[] = "image_content";
const char kBorder[] = "img_border";
const char kName[] = "text_name";
const char kSign[] = "item_sign";
const char kAnimationPanel[] = "pnl_anim";
const char kNewLevel[] = "lvqianHou";
const char kOldLevel[] = "lvqian";
const char kLevel[] = "Label_lv";
const char kExp[] = "Text_exp";
const char kLife[] = "Text_ming";
const char kPower[] = "Text_qi";
const char kAttack[] = "Text_gong";
const char kDefence[] = "Text_fang";
const char kExpBar[] = "bar_exp";
const char kGain[] = "addExpLable";
// The position in this table is the fate's index: entry i shows row i of the hero's fates and
// takes its colour from GetFateEnabled(i).
const char* const kFateLabels[] = {"message_0", "message_1", "message_2", "message_3", "message_4", "message_5"};
constexpr int kFateLabelCount = sizeof(kFateLabels) / sizeof(kFateLabels[0]);

const char kTitleImage[] = "res/ZD10.png";
// Filled with the number a fate row carries, so 12 gives the string key V_12.
const char kFateKeyPattern[] = "V_%d";
// The panel's value font, named as the game's layouts name it; no such font exists, so the
// texts are drawn with the fallback font.
const char kValueFont[] = "æ≠µ‰œ∏‘≤ºÚ";

// What the panel shows for one star count: a border image, an animation whose name serves as both
// the second and third argument of playAnimation, and the sheet count passed with it.
struct StarLook
{
    const char* border;
    const char* animation;
    int sheets;
};
// The star count of the first row in kStarLooks. The five rows therefore cover stars 2 to 6; a new
// row at the end extends the range by itself, while one put in front also needs this number
// lowered.
constexpr int kFirstStar = 2;
const StarLook kStarLooks[] = {{"KP01_1.png", "1xing", 3},
                               {"KP02_1.png", "2xing", 3},
                               {"KP03_1.png", "3xing", 3},
                               {"KP04_1.png", "4xing", 2},
                               {"KP05_1.png", "5xing", 4}};
constexpr int kStarLookCount = sizeof(kStarLooks) / sizeof(kStarLooks[0]);
// Indexed by the hero's country, and not in file name order: country 1 takes KP09.png and country
// 3 takes KP08.png. Sorting the names would swap the signs.
const char* const kSigns[] = {"KP07.png", "KP09.png", "KP10.png", "KP08.png"};
constexpr int kSignCount = sizeof(kSigns) / sizeof(kSigns[0]);

const ccColor3B kEnabledFateColour = {0, 0, 0};
// Dark enough to read on the pale bond paper, still apart from a held bond's black.
const ccColor3B kDisabledFateColour = {96, 96, 96};

const CCPoint kAnimationPosition(160, 210);
constexpr int kNameSize = 30;
constexpr int kNewLevelSize = 30;
constexpr int kValueSize = 25;
constexpr int kExpSize = 20;
constexpr int kOldLevelSize = 20;
constexpr int kGainSize = 25;
constexpr int kFateSize = 20;
constexpr int kOkTitleSize = 28;

// Stars without a look in the table show no border and play nothing.
const StarLook* lookOf(int star)
{
    // Star 4 gives index 2 and so the KP03_1.png row; star 1 gives -1 and star 7 gives 5, and both
    // end in null.
    const int index = star - kFirstStar;
    return index >= 0 && index < kStarLookCount ? &kStarLooks[index] : nullptr;
}

const char* signOf(int country)
{
    // Null for a country outside 0 to 3, in which case showPicture leaves the sign widget as it
    // is.
    return country >= 0 && country < kSignCount ? kSigns[country] : nullptr;
}

const char* image(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

// The string is returned by value, so a pointer taken from it with c_str() is good only until the
// end of the calling statement. Callers pass it straight into setLabel and keep nothing.
std::string number(int value)
{
    return std::to_string(value);
}

} // namespace

LayoutDeclaration ZhiDianReslt::layoutDeclaration()
{
    // Each name is paired with the widget type the drawing code asks for. A widget newly used
    // below belongs in this list too, with the same type as in its widgetOf call.
    LayoutDeclaration declaration{"ZhiDianReslt",
                                  kLayout,
                                  {{kOkButton, "UIButton"},
                                   {kCloseButton, "UIButton"},
                                   {kTitle, "UIImageView"},
                                   {kLevelTip, "UILabel"},
                                   {kLevelTipWord, "UILabel"},
                                   {kPicture, "UIImageView"},
                                   {kBorder, "UIImageView"},
                                   {kName, "UILabel"},
                                   {kSign, "UIImageView"},
                                   {kAnimationPanel, "Layout"},
                                   {kNewLevel, "UILabel"},
                                   {kOldLevel, "UILabel"},
                                   {kLevel, "UILabel"},
                                   {kExp, "UILabel"},
                                   {kLife, "UILabel"},
                                   {kPower, "UILabel"},
                                   {kAttack, "UILabel"},
                                   {kDefence, "UILabel"},
                                   {kExpBar, "UILoadingBar"},
                                   {kGain, "UILabel"}}};
    // The fate labels are added from their table, so a longer table is declared without a change
    // here.
    for (const char* fate : kFateLabels)
    {
        declaration.widgets.push_back({fate, "UILabel"});
    }
    return declaration;
}

ZhiDianReslt::ZhiDianReslt()
    : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout)), m_starAnimation(nullptr)
{
    // Both buttons share one handler, since closing has no second outcome: the gain is already
    // applied by the time the panel can be dismissed.
    MapRelease(kOkButton, callfuncO_selector(ZhiDianReslt::onOk));
    MapRelease(kCloseButton, callfuncO_selector(ZhiDianReslt::onOk));
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    ViewHelper::attachTo(this, ViewHelper::kAttachCentre);
}

void ZhiDianReslt::onEnter()
{
    LayerBase::onEnter();
}

bool ZhiDianReslt::SetHero(int heroId, int gain)
{
    // The lookup comes before any drawing or change, which is what lets a false return leave both
    // the panel and the record untouched.
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByType(heroId);
    if (!hero)
    {
        CCLog("ZhiDianReslt: the player has no hero %d; no result shown", heroId);
        return false;
    }
    // Must be read before showLevels, which raises the hero's level. Read afterwards, old and new
    // would be equal and a level-up would never be shown.
    const int oldLevel = hero->GetLevel();
    showPicture(hero);
    playStarAnimation(hero->GetStar());
    // This step changes the player's data and is not just drawing: a second SetHero call with the
    // same arguments adds the gain again.
    showLevels(hero, oldLevel, gain);
    showValues(hero, oldLevel, gain);
    showFates(hero);
    UIButton* ok = widgetOf<UIButton>(this, kOkButton);
    ok->setTitleFontName(GameFont::kHeading);
    ok->setTitleFontSize(kOkTitleSize);
    ViewHelper::addTextBorder(ok->getTitleRenderer());
    return true;
}

void ZhiDianReslt::showPicture(Hero* hero)
{
    widgetOf<UIImageView>(this, kTitle)->loadTexture(kTitleImage);
    GetUIWidget(kLevelTip);
    GetUIWidget(kLevelTipWord);
    widgetOf<UIImageView>(this, kPicture)->loadTexture(image(hero->GetImageName()));
    // Without a look for the star count, the border keeps whatever image the widget already has.
    if (const StarLook* look = lookOf(hero->GetStar()))
    {
        widgetOf<UIImageView>(this, kBorder)->loadTexture(image(look->border));
    }
    UILabel* name = widgetOf<UILabel>(this, kName);
    name->setFontName(GameFont::kHeading);
    name->setText(hero->GetHeroName().c_str());
    name->setFontSize(kNameSize);
    if (const char* sign = signOf(hero->GetCountry()))
    {
        widgetOf<UIImageView>(this, kSign)->loadTexture(image(sign));
    }
}

void ZhiDianReslt::playStarAnimation(int star)
{
    UIWidget* panel = GetUIWidget(kAnimationPanel);
    // Takes down the animation of an earlier call first, so that showing another hero does not
    // stack two on the panel. The pointer is cleared as well, because a star count without a look
    // assigns no new one.
    if (m_starAnimation)
    {
        m_starAnimation->removeFromParentAndCleanup(true);
        m_starAnimation = nullptr;
    }
    if (const StarLook* look = lookOf(star))
    {
        m_starAnimation = Helper::playAnimation(panel, look->animation, look->animation, look->sheets, 0, true, false,
                                                kAnimationPosition);
    }
}

void ZhiDianReslt::showLevels(Hero* hero, int oldLevel, int gain)
{
    // Applies the gain and takes the resulting level from the return value. A hero going from
    // level 7 to 9 shows 9 here, and showValues later writes the 7.
    const int newLevel = PlayerRecord::gainHeroExp(hero, gain);
    // With no level gained, the old level, the new level and both tip texts are hidden together,
    // leaving only the plain level that showValues writes.
    if (oldLevel >= newLevel)
    {
        for (const char* name : {kNewLevel, kLevelTip, kLevelTipWord, kOldLevel})
        {
            widgetOf<UIWidget>(this, name)->setVisible(false);
        }
        return;
    }
    setLabel(kNewLevel, number(newLevel).c_str(), kValueFont, kNewLevelSize);
    widgetOf<UIWidget>(this, kNewLevel)->setVisible(true);
}

void ZhiDianReslt::showValues(Hero* hero, int oldLevel, int gain)
{
    // Rebuilds the hero's display texts from its current numbers. It has to run after the gain is
    // applied and before the text getters below, or the panel would show values from before the
    // gain.
    hero->ConvertToString();
    setLabel(kLevel, hero->GetLevelText().c_str(), kValueFont, kValueSize);
    setLabel(kExp, hero->GetExpText().c_str(), kValueFont, kExpSize);
    ViewHelper::addTextBorder(widgetOf<UILabel>(this, kExp));
    // Holds pointers to the hero's own strings, not copies, so nothing may convert the hero again
    // or drop it until the loop is done.
    const std::pair<const char*, const std::string*> values[] = {{kLife, &hero->GetLifeText()},
                                                                 {kPower, &hero->GetPowerText()},
                                                                 {kAttack, &hero->GetAttackText()},
                                                                 {kDefence, &hero->GetDefenceText()}};
    for (const auto& value : values)
    {
        setLabel(value.first, value.second->c_str(), kValueFont, kValueSize);
        ViewHelper::addTextBorder(widgetOf<UILabel>(this, value.first));
    }
    widgetOf<UILoadingBar>(this, kExpBar)->setPercent(hero->GetHeroExpPercent());
    // Written whether or not the level rose; when it did not, showLevels has already hidden this
    // label and the text stays unseen.
    setLabel(kOldLevel, number(oldLevel).c_str(), kValueFont, kOldLevelSize);
    setLabel(kGain, number(gain).c_str(), kValueFont, kGainSize);
}

void ZhiDianReslt::showFates(Hero* hero)
{
    // Stays empty when the tables are not available, and the loop below then hides all the fate
    // labels.
    std::vector<cFateItem> fates;
    const CDataManager* tables = CDataManager::Instance();
    if (tables)
    {
        tables->GetFateByHero(hero->GetID(), fates);
    }
    for (int i = 0; i < kFateLabelCount; ++i)
    {
        UILabel* label = widgetOf<UILabel>(this, kFateLabels[i]);
        // Labels beyond the hero's fates are hidden: with four fates, message_4 and message_5
        // disappear. Fates past the sixth have no label and are left out.
        if (i >= static_cast<int>(fates.size()))
        {
            label->setVisible(false);
            continue;
        }
        // The fate's text is found by the number its row carries after the hero id.
        char key[32];
        // The longest int takes 11 characters, so with the prefix and the terminator at most 14 of
        // the 32 bytes are used.
        std::snprintf(key, sizeof(key), kFateKeyPattern, fates[i].reserved);
        setLabel(kFateLabels[i], StringManager::GetSingletonPtr()->GetString(key), GameFont::kBody, kFateSize);
        label->setColor(hero->GetFateEnabled(i) ? kEnabledFateColour : kDisabledFateColour);
    }
}

// Sets font, text and size in one place for labels that share this treatment. The name must be
// that of a UILabel in the layout.
void ZhiDianReslt::setLabel(const char* name, const char* text, const char* font, int size)
{
    UILabel* label = widgetOf<UILabel>(this, name);
    label->setFontName(font);
    label->setText(text);
    label->setFontSize(size);
}

void ZhiDianReslt::onOk(CCObject*)
{
    PlayMusicMgr::playClick();
    // Has to stay the last statement: leaving the parent can release the last reference to this
    // panel, after which no member may be touched.
    removeFromParentAndCleanup(true);
}
