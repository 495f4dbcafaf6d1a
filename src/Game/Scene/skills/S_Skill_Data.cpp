/*
 * Builds one list row as a small widget tree and then fills it from a skill. The constructor hangs
 * every part that does not depend on a skill under `background`, including texts that stay the
 * same for all rows. `fill` then sets the skill's own texts, adds its stars and wires the button.
 * The caller must attach `background` to a parent, since nothing here does.
 */
#include "Game/Scene/skills/S_Skill_Data.h"

#include <string>

#include "Common/CTouchSkill.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBackground[] = "Cg008.png";
const char kStar[] = "Cg0016.png";
const char kChooseNormal[] = "Gy125.png";
const char kChoosePressed[] = "Gy124.png";
const CCSize kChooseSize(117.0f, 55.0f);
const int kChooseTitleSize = 25;
const float kIconScale = 0.9f;
const float kFirstStarX = -100.0f;
const float kStarStep = 35.0f;
const float kStarY = 5.0f;

// The zero anchor makes `position` the text's lower left corner, so names of different lengths
// start at the same x. Labels created with an empty text pass false for `outlined` and get their
// border in `fill`, once the text is known.
UILabel* rowLabel(UIWidget* row, const CCPoint& position, const char* text, bool outlined)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(S_Skill_Data::kFontSize);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(position);
    label->setText(text);
    if (outlined)
    {
        ViewHelper::addTextBorder(label);
    }
    row->addChild(label);
    return label;
}

} // namespace

// `background` must exist before the body runs, because each `rowLabel` call adds to it. `stars()`
// sets all slots to null, so a slot `fill` does not reach stays null.
S_Skill_Data::S_Skill_Data()
    : background(UIImageView::create())
    , icon(CTouchSkill::create())
    , stars()
    , choose(UIButton::create())
{
    background->loadTexture(Helper::imagePath(kBackground));
    icon->setScale(kIconScale);
    icon->setPosition(ccp(-295.0f, -52.0f));
    background->addChild(icon);
    name = rowLabel(background, ccp(-180.0f, 25.0f), "", false);
    kind = rowLabel(background, ccp(-180.0f, -10.0f), Helper::textOf("A105"), true);
    equipped = rowLabel(background, ccp(0.0f, 25.0f), Helper::textOf("A119"), true);
    heroName = rowLabel(background, ccp(70.0f, 25.0f), "", false);
    level = rowLabel(background, ccp(0.0f, -50.0f), "", false);
    choose->loadTextures(Helper::imagePath(kChooseNormal), Helper::imagePath(kChoosePressed), "");
    choose->setScale9Enabled(true);
    choose->setSize(kChooseSize);
    choose->setTitleFontName(GameFont::kHeading);
    choose->setTitleText(Helper::textOf("A248"));
    choose->setTitleFontSize(kChooseTitleSize);
    choose->setTouchEnabled(true);
    choose->setPosition(ccp(230.0f, -5.0f));
    background->addChild(choose);
}

// Meant to run once per row: the stars are created and added here, so a second call would put
// another set on top of the first. `skill` must not be null.
void S_Skill_Data::fill(Skill* skill, int tag, CCObject* target, SEL_CallFuncO onChoose)
{
    icon->setSkill(skill);
    name->setText(skill->GetName().c_str());
    ViewHelper::addTextBorder(name);
    const int star = skill->GetStar();
    // Stars beyond `kMaxStars` are not drawn, which keeps the index inside the array. A skill of 3
    // stars gets them at x -100, -65 and -30.
    for (int k = 0; k < star && k < kMaxStars; ++k)
    {
        stars[k] = UIImageView::create();
        stars[k]->loadTexture(Helper::imagePath(kStar));
        stars[k]->setPosition(ccp(kFirstStarX + kStarStep * static_cast<float>(k), kStarY));
        background->addChild(stars[k]);
    }
    choose->setTag(tag);
    choose->setReleaseListener(target, onChoose);
    const bool worn = skill->getPosition() != 0;
    equipped->setVisible(worn);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // Position 0 means unequipped, so the hero is looked up only for a worn skill. If no hero is
    // found, the equipped text still shows and the name stays empty.
    const Hero* holder =
        worn && record ? record->getHeroByPosition(Helper::getHeroPositionBySkillPosition(skill->getPosition())) : nullptr;
    if (holder)
    {
        heroName->setText(holder->GetHeroName().c_str());
        // Outlined like the texts beside it: plain white is too faint on the row's brown.
        ViewHelper::addTextBorder(heroName);
    }
    level->setText((std::string(Helper::textOf("A591")) + std::to_string(skill->getLevel())).c_str());
    ViewHelper::addTextBorder(level);
}
