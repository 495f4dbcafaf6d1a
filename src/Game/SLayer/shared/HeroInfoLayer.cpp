/*
 * Shows one hero on a panel whose widgets come from a JSON layout. The constructor looks the
 * widgets up and tags those of the eight slots; SetHero then stores the hero and its team index
 * and redraws the parts one after another. A slot tap arrives in one handler, which reads the slot
 * from the widget's tag and leads to a toast, the detail panel or the slot picker. Between onEnter
 * and onExit a line-up event redraws the whole panel, while update watches for the detail panel to
 * close and then rereads the numbers. The hero is held as a plain pointer, so it has to outlive
 * its use here.
 */
#include "Game/SLayer/shared/HeroInfoLayer.h"

#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Editor/Armature/CCArmature.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Skill.h"
#include "Game/Record/rows/cEquipItem.h"
#include "Game/Record/rows/cFateItem.h"
#include "Game/Record/rows/cSkillItem.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "misc_nodes/CCClippingNode.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "xml/XmlHeroPosition.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "HeroInfo.json";
const char kBackground[] = "image_background";
const char kHeroImage[] = "image_hero";
const char kHeroNumber[] = "image_heroNum";
const char kBorder[] = "img_border";
const char kCountry[] = "image_sign";
const char kAnimationPanel[] = "pnl_anim";
const char kExperienceBar[] = "bar_exp";
const char kLevel[] = "hero_level";
const char kLife[] = "hero_ming";
const char kPower[] = "hero_qi";
const char kAttack[] = "hero_gong";
const char kDefence[] = "hero_fang";
const char kExperience[] = "hero_jingyan";

// The slot tables here share one index, which is also the widget tag and the slot number handed to
// the hero: 0 to 3 are skills, 4 to 7 equipment. A change of order in one table has to be made in
// the others too.
const char* const K_INFO_BOX_ICON[HeroInfoLayer::kSlots] = {"image_skill_0_c", "image_skill_1_c", "image_skill_2_c",
                                                            "image_skill_3_c", "image_wuqi_c",    "image_cloth_c",
                                                            "image_mapi_c",    "image_shiping_c"};
const char* const K_INFO_BOX_NAME[HeroInfoLayer::kSlots] = {"image_skill_0", "image_skill_1", "image_skill_2",
                                                            "image_skill_3", "image_wuqi",    "image_cloth",
                                                            "image_mapi",    "image_shiping"};
const char* const kEmptySlot[HeroInfoLayer::kSlots] = {"S_wk26.png", "S_wk26.png", "S_wk26.png", "S_wk21.png",
                                                       "S_wk23.png", "S_wk24.png", "S_wk25.png", "S_wk27.png"};
// Label i shows bond i of the hero, so the order here is the order on screen.
const char* const K_FateTbl[HeroInfoLayer::kFates] = {"lb_fate0", "lb_fate1", "lb_fate2",
                                                      "lb_fate3", "lb_fate4", "lb_fate5"};

const char kFirstFrame[] = "S_wk1.png";
const char kStencil[] = "KP01_2.png";
// The font the hero numbers are named with; the font configuration maps it to the labels'.
const char kNumberFont[] = "æ≠µ‰œ∏‘≤ºÚ";

constexpr int kSkillSlots = 4;
// This skill slot is drawn like the other three, but a tap on it ends in a toast.
constexpr int kComingSkillSlot = 3;
// Equal to kSkillSlots, so the skill loop and the equipment loop together cover slots 0 to 7 with
// no gap or overlap.
constexpr int kFirstWeaponSlot = 4;
constexpr int kHeroNumberZOrder = 9;
constexpr int kNameZOrder = 9;
constexpr int kNameFontSize = 40;
constexpr int kNumberFontSize = 25;
constexpr int kExperienceFontSize = 20;
constexpr int kFateFontSize = 20;
constexpr int kGuideSlotStep = 16;
const CCPoint kNamePosition(10.0f, -50.0f);
const CCSize kNameArea(48.0f, 240.0f);
const ccColor3B kNameColour = {255, 234, 169};
const ccColor3B kBlack = {0, 0, 0};
// Dark enough to read on the pale bond panel, still apart from an active bond's black.
const ccColor3B kInactiveFate = {96, 96, 96};
const CCPoint kStarAnimationAt(160.0f, 210.0f);

const char* imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

// The design row of a worn item, by slot: null when the table has no such item.
const cEquipItem* equipmentRow(int slot, int id)
{
    CDataManager* data = CDataManager::Instance();
    switch (slot)
    {
    case 4:
        return data->GetWeapon(id);
    case 5:
        return data->GetArmor(id);
    case 6:
        return data->GetHorse(id);
    // Slot 7 lands here, as would a number outside 4 to 6; showEquipment passes 4 to 7.
    default:
        return data->GetOrnament(id);
    }
}

} // namespace

LayoutDeclaration HeroInfoLayer::layoutDeclaration()
{
    // Names each widget with the class the code expects of it: 13 fixed ones, two for each of the
    // 8 slots and 6 bond labels, 35 in all. The class strings have to agree with the types given
    // to widgetOf in the methods below.
    LayoutDeclaration declaration{"HeroInfoLayer",
                                  kLayout,
                                  {{kBackground, "UIImageView"},
                                   {kHeroImage, "UIImageView"},
                                   {kHeroNumber, "UIImageView"},
                                   {kBorder, "UIImageView"},
                                   {kCountry, "UIImageView"},
                                   {kAnimationPanel, "Layout"},
                                   {kExperienceBar, "UILoadingBar"},
                                   {kLevel, "UILabel"},
                                   {kLife, "UILabel"},
                                   {kPower, "UILabel"},
                                   {kAttack, "UILabel"},
                                   {kDefence, "UILabel"},
                                   {kExperience, "UILabel"}}};
    for (int slot = 0; slot < kSlots; ++slot)
    {
        declaration.widgets.push_back({K_INFO_BOX_ICON[slot], "UIImageView"});
        declaration.widgets.push_back({K_INFO_BOX_NAME[slot], "UIImageView"});
    }
    for (const char* fate : K_FateTbl)
    {
        declaration.widgets.push_back({fate, "UILabel"});
    }
    return declaration;
}

// The two slot arrays are missing from the initialiser list because bindSlots fills all their
// entries before the constructor ends. m_hero stays null until the first SetHero, which is why the
// handlers test it.
HeroInfoLayer::HeroInfoLayer()
    : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath(kLayout))
    , m_hero(nullptr)
    , m_teamIndex(-1)
    , m_name(nullptr)
    , m_country(nullptr)
    , m_heroPicture(nullptr)
    , m_starAnimation(nullptr)
    , m_detailPanelOpen(false)
{
    GetUIWidget(kBackground);
    // Taps on the card are taken by the animation panel, which gets the handler below, and not by
    // the picture.
    GetUIWidget(kHeroImage)->setTouchEnabled(false);
    GetUIWidget(kHeroNumber)->setZOrder(kHeroNumberZOrder);
    bindSlots();
    buildNameLabel();
    buildClipping();
    UIWidget* animationPanel = GetUIWidget(kAnimationPanel);
    animationPanel->setTouchEnabled(true);
    MapRelease(kAnimationPanel, callfuncO_selector(HeroInfoLayer::OnTouchHero));
    // The touch dispatcher serves lower numbers first, so a negative priority puts the panel ahead
    // of layers left at 0.
    setTouchPriority(kTouchPriority);
}

// Gives both widgets of a slot the same tag and the same handler, so a tap on the icon or on the
// frame resolves to the same slot.
void HeroInfoLayer::bindSlots()
{
    for (int slot = 0; slot < kSlots; ++slot)
    {
        m_icons[slot] = widgetOf<UIImageView>(this, K_INFO_BOX_ICON[slot]);
        m_icons[slot]->loadTexture(imagePath(kEmptySlot[slot]));
        // Icons take touches from the start; for equipment slots, showEquipmentSlot later decides
        // whether the frame takes them too.
        m_icons[slot]->setTouchEnabled(true);
        m_icons[slot]->setTag(slot);
        MapRelease(K_INFO_BOX_ICON[slot], callfuncO_selector(HeroInfoLayer::OnTouchReleaseSkillAndEquip));
        m_frames[slot] = widgetOf<UIImageView>(this, K_INFO_BOX_NAME[slot]);
        m_frames[slot]->loadTexture(imagePath(kFirstFrame));
        m_frames[slot]->setTag(slot);
        MapRelease(K_INFO_BOX_NAME[slot], callfuncO_selector(HeroInfoLayer::OnTouchReleaseSkillAndEquip));
    }
}

void HeroInfoLayer::buildNameLabel()
{
    m_name = UILabel::create();
    m_name->setFontSize(kNameFontSize);
    m_name->setPosition(kNamePosition);
    // With the anchor at the top left, the position fixes the corner where the text starts, and
    // longer names grow downwards.
    m_name->setAnchorPoint(CCPoint(0.0f, 1.0f));
    // The area is 48 wide and the font 40 high, so a line holds one full-width character and the
    // name runs down as a column, at most six characters in the 240 of height.
    m_name->setTextAreaSize(kNameArea);
    m_name->setColor(kNameColour);
    m_name->setZOrder(kNameZOrder);
    m_name->setFontName(GameFont::kBody);
    m_country = widgetOf<UIImageView>(this, kCountry);
    // As a child of the country badge the label moves with it, and kNamePosition counts from the
    // badge.
    m_country->addChild(m_name);
}

void HeroInfoLayer::buildClipping()
{
    CCSprite* stencil = CCSprite::create(imagePath(kStencil));
    CCClippingNode* clip = CCClippingNode::create(stencil);
    GetUIWidget(kHeroImage)->addRenderer(clip, 0);
    // The sprite starts without an image; showPicture loads one into it for each hero. It is a
    // child of the clipping node, so only the part within the stencil is seen.
    m_heroPicture = CCSprite::create();
    clip->addChild(m_heroPicture);
}

void HeroInfoLayer::Reset()
{
}

void HeroInfoLayer::DOAddLayer(const CCNode* host)
{
    ShareLayer::DOAddLayer(host);
}

void HeroInfoLayer::DORemoveLayer(const CCNode* host)
{
    ShareLayer::DORemoveLayer(host);
}

void HeroInfoLayer::SetHero(Hero* hero, int teamIndex)
{
    if (!hero)
    {
        return;
    }
    // Both fields are set before the drawing starts, because playStarAnimation reads m_hero
    // instead of taking a parameter. The team index is kept for the detail panel and the picker.
    m_hero = hero;
    m_teamIndex = teamIndex;
    showPicture(hero);
    showCard(hero->GetStar());
    showSkills(hero);
    showEquipment(hero);
    showNumbers(hero, true);
    m_name->setText(hero->GetHeroName().c_str());
    ViewHelper::addTextBorder(m_name);
    setPictureOf(m_country, GradePictures::countryBadge(hero->GetCountry()));
    showFates(hero);
    // The old animation has to go first: playStarAnimation overwrites the pointer, and an armature
    // still on the panel could then no longer be removed.
    removeStarAnimation();
    playStarAnimation();
}

void HeroInfoLayer::showPicture(Hero* hero)
{
    // The same sprite is initialised again rather than replaced, so it stays inside the clipping
    // node and m_heroPicture stays valid.
    m_heroPicture->initWithFile(imagePath(hero->GetImageName()));
    const st_hero_position* place = XmlHeroPosition::getInstance()->getHeroPositionByType(hero->GetID());
    if (!place)
    {
        // Without a position row the sprite stays where it was.
        return;
    }
    const CCSize size = m_heroPicture->getContentSize();
    // The row gives the picture's left and top edges with y counted downwards, while a sprite is
    // placed by its middle. For x 100, y 50 and a picture of 400 by 600 the middle is at (100 -
    // 320 + 200, 290 - 50 - 300), that is (-20, -60); its left edge is then at -220 and its top
    // edge at 240.
    m_heroPicture->setPosition(
        CCPoint(place->x - 320.0f + size.width / 2.0f, kPictureTop - place->y - size.height / 2.0f));
}

void HeroInfoLayer::showCard(int grade)
{
    setPictureOf(widgetOf<UIImageView>(this, kBackground), GradePictures::cardBack(grade));
    setPictureOf(widgetOf<UIImageView>(this, kBorder), GradePictures::cardFrame(grade));
}

void HeroInfoLayer::showSkills(Hero* hero)
{
    for (int slot = 0; slot < kSkillSlots; ++slot)
    {
        const Skill* skill = hero->GetSkill(slot);
        if (!skill)
        {
            // The icon lies over the frame: the previous hero's skill must not stay on it.
            m_icons[slot]->loadTexture(imagePath(kEmptySlot[slot]));
            // Unlike an empty equipment slot, the icon stays visible here and goes on taking the
            // taps.
            m_frames[slot]->loadTexture(imagePath(kEmptySlot[slot]));
            continue;
        }
        m_icons[slot]->loadTexture(imagePath(skill->GetSImageName()));
        const cSkillItem* row = CDataManager::Instance()->GetSkill(skill->GetID());
        // A skill without a table row passes null, which leaves the frame's picture unchanged.
        setPictureOf(m_frames[slot], row ? GradePictures::talentFrame(row->star) : nullptr);
    }
}

void HeroInfoLayer::showEquipment(Hero* hero)
{
    for (int slot = kFirstWeaponSlot; slot < kSlots; ++slot)
    {
        showEquipmentSlot(slot, hero->GetEquipment(slot));
    }
}

// Sets visibility, touch and pictures in both branches, since the widgets still carry the state of
// the hero shown before.
void HeroInfoLayer::showEquipmentSlot(int slot, const Equipment* item)
{
    // An empty equipment slot hides its icon, which would take its taps: the frame that shows
    // the empty slot takes them instead, so the player can fill the slot.
    m_frames[slot]->setTouchEnabled(!item);
    if (!item)
    {
        m_icons[slot]->setVisible(false);
        m_frames[slot]->loadTexture(imagePath(kEmptySlot[slot]));
        return;
    }
    // Undoes the hiding done when the slot was last drawn empty.
    m_icons[slot]->setVisible(true);
    m_icons[slot]->loadTexture(imagePath(item->GetSImageName()));
    const cEquipItem* row = equipmentRow(slot, item->GetID());
    // The star of the table row picks the frame; with no row the earlier frame picture stays.
    setPictureOf(m_frames[slot], row ? GradePictures::itemFrame(row->star) : nullptr);
}

// SetHero asks for the experience too; UpDataNature passes false, which leaves the experience
// label and bar as they are.
void HeroInfoLayer::showNumbers(Hero* hero, bool withExperience)
{
    // Has to stay ahead of the getters below, which read the hero's texts after this call.
    hero->ConvertToString();
    setNumberLabel(kLevel, hero->GetLevelText(), kNumberFontSize);
    setNumberLabel(kLife, hero->GetLifeText(), kNumberFontSize);
    setNumberLabel(kPower, hero->GetPowerText(), kNumberFontSize);
    setNumberLabel(kAttack, hero->GetAttackText(), kNumberFontSize);
    setNumberLabel(kDefence, hero->GetDefenceText(), kNumberFontSize);
    if (withExperience)
    {
        setNumberLabel(kExperience, hero->GetExpText(), kExperienceFontSize);
        widgetOf<UILoadingBar>(this, kExperienceBar)->setPercent(hero->GetHeroExpPercent());
    }
}

// Sets font, text and size before the border is added, so the border is applied to the finished
// label. The five numbers use size 25, the experience 20.
void HeroInfoLayer::setNumberLabel(const char* name, const std::string& text, int size)
{
    UILabel* label = widgetOf<UILabel>(this, name);
    label->setFontName(kNumberFont);
    label->setText(text.c_str());
    label->setFontSize(size);
    ViewHelper::addTextBorder(label);
}

// Fills the six labels from the front. With four bonds, labels 0 to 3 are shown and 4 and 5
// hidden; with eight, the last two are not shown.
void HeroInfoLayer::showFates(Hero* hero)
{
    std::vector<cFateItem> fates;
    CDataManager::Instance()->GetFateByHero(hero->GetID(), fates);
    const int count = static_cast<int>(fates.size());
    for (int i = 0; i < kFates; ++i)
    {
        UILabel* label = widgetOf<UILabel>(this, K_FateTbl[i]);
        if (i >= count)
        {
            label->setVisible(false);
            continue;
        }
        // The text key is built from the row's number: a reserved value of 12 gives "V_12".
        label->setText(Helper::textOf(("V_" + std::to_string(fates[i].reserved)).c_str()));
        // Needed after a hero with fewer bonds, for whom this label was hidden.
        label->setVisible(true);
        label->setFontName(GameFont::kBody);
        label->setFontSize(kFateFontSize);
        // The index i serves both the fetched list and the hero's own flags, so the two have to be
        // in the same order.
        label->setColor(hero->GetFateEnabled(i) ? kBlack : kInactiveFate);
    }
}

void HeroInfoLayer::removeStarAnimation()
{
    if (m_starAnimation)
    {
        m_starAnimation->removeFromParent();
        // Cleared at once, because removal can free the armature. A second call then does nothing.
        m_starAnimation = nullptr;
    }
}

// Expects m_starAnimation to be null already, as both callers remove the old one first. For a null
// hero or a grade without an animation it stays null.
void HeroInfoLayer::playStarAnimation()
{
    int sheets = 0;
    // starAnimation returns the name prefix and also fills in sheets, which the call below needs.
    const char* prefix = m_hero ? GradePictures::starAnimation(m_hero->GetStar(), sheets) : nullptr;
    if (prefix)
    {
        m_starAnimation = Helper::playAnimation(GetUIWidget(kAnimationPanel), prefix, prefix, sheets, 0, true, false,
                                                kStarAnimationAt);
    }
}

void HeroInfoLayer::setPictureOf(UIImageView* image, const char* picture)
{
    // A grade the tables do not know keeps the picture shown before.
    if (picture)
    {
        image->loadTexture(imagePath(picture));
    }
}

void HeroInfoLayer::refresh()
{
    // Before the first hero is set, m_hero is null and SetHero returns at once, so an early event
    // is harmless.
    SetHero(m_hero, m_teamIndex);
}

void HeroInfoLayer::onRecvUpdateHeroInfo(void*)
{
    // The event also answers the invitation code, so its data is never read.
    refresh();
}

// Leaves pictures, bonds and the star animation alone, so the animation does not restart when the
// detail panel closes.
void HeroInfoLayer::UpDataNature()
{
    if (m_hero)
    {
        showNumbers(m_hero, false);
    }
}

void HeroInfoLayer::OnTouchReleaseSkillAndEquip(CCObject* sender)
{
    // Comes before the checks, so a tap on a slot ends this guide step even if nothing opens.
    GuideLayer::getInstance()->close(kGuideSlotStep);
    PlayMusicMgr::playClick();
    // The sender is one of the widgets tagged in bindSlots, so its tag is the slot.
    const int slot = static_cast<UIWidget*>(sender)->getTag();
    if (!m_hero || slot < 0 || slot >= kSlots)
    {
        return;
    }
    if (slot == kComingSkillSlot)
    {
        ToastLayer::show(Helper::textOf("A467"), true);
        return;
    }
    // Skill slots 0 to 2 are looked up through GetEquipment as well, although showSkills draws
    // them through GetSkill. A filled slot 5 opens the detail panel for its item, an empty one the
    // picker for slot 5.
    Equipment* item = m_hero->GetEquipment(slot);
    if (item)
    {
        openDetailPanel(item, slot);
    }
    else
    {
        openSlotPicker(slot);
    }
}

void HeroInfoLayer::openDetailPanel(Equipment* item, int slot)
{
    ItemDetailLayer* panel = new ItemDetailLayer();
    panel->SetCurrentEquipment(item, m_teamIndex, slot);
    // Only the first skill slot hands the hero over as well.
    if (slot == 0)
    {
        panel->setHeroForSkillUpdate(m_hero);
    }
    panel->setRemoveOnClose(true);
    panel->UseBtnEvent();
    // Added directly to the running scene under a fixed tag, by which update notices that the
    // panel is gone and HeroListLayer removes it on a new selection.
    CCDirector::sharedDirector()->getRunningScene()->addChild(panel, ItemDetailLayer::kZOrder, ItemDetailLayer::kTag);
    // Starts the watch in update. The panel is already on the scene here, so the next poll finds
    // it.
    m_detailPanelOpen = true;
}

void HeroInfoLayer::openSlotPicker(int slot)
{
    if (ItemDetailLauncher::current()->openSlotPicker(m_teamIndex, slot))
    {
        // Done only when the picker did open, so that this panel takes no touches meanwhile; if
        // the launcher returns false the panel stays responsive.
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    }
}

void HeroInfoLayer::OnTouchHero(CCObject*)
{
    PlayMusicMgr::playClick();
    if (!m_hero)
    {
        return;
    }
    ItemDetailLayer* panel = new ItemDetailLayer();
    // The panel gets the whole hero here, where openDetailPanel gives it a single item and slot.
    panel->SetHero(m_hero, m_teamIndex);
    panel->setRemoveOnClose(true);
    panel->UseBtnEvent();
    CCDirector::sharedDirector()->getRunningScene()->addChild(panel, ItemDetailLayer::kZOrder, ItemDetailLayer::kTag);
}

// The detail panel is not asked to report its closing; its tag missing from the running scene is
// taken as the sign.
void HeroInfoLayer::update(float)
{
    if (!m_detailPanelOpen)
    {
        return;
    }
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene && scene->getChildByTag(ItemDetailLayer::kTag))
    {
        return;
    }
    // Cleared first, so the numbers are reread once per closing and not on each frame.
    m_detailPanelOpen = false;
    UpDataNature();
}

void HeroInfoLayer::onEnter()
{
    // The armature is made anew, so it starts playing on this scene.
    if (m_starAnimation)
    {
        removeStarAnimation();
        playStarAnimation();
    }
    ShareLayer::onEnter();
    // Polled only while on a scene: a detached panel holds no place in the scheduler, which
    // would otherwise keep it alive past its owner.
    scheduleUpdate();
    resumeSchedulerAndActions();
    // Registered on each entry and dropped on each exit, so the two have to stay paired.
    MessageCenter::getInstance()->addObserver(this, GameEvent::kLineUpChanged,
                                              message_selector(HeroInfoLayer::onRecvUpdateHeroInfo));
}

void HeroInfoLayer::onExit()
{
    // A kept layer's base leaves its observers: the panel follows the line-up only while shown.
    MessageCenter::getInstance()->removeAllObservers(this);
    unscheduleUpdate();
    pauseSchedulerAndActions();
    ShareLayer::onExit();
}
