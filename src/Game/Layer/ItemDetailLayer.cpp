/*
 * Runs a detail panel that shows either one item, given to SetCurrentEquipment, or one hero, given
 * to SetHero. Both fill the same widgets and choose m_mode, which decides what the left and right
 * buttons do. For equipment, m_enhanceStep leads from the plain view to a comparison board; from
 * there a press sends an upgrade request, and onRecvEquipUpdate applies the reply. Skill upgrade,
 * experience transfer and the slot picker are separate screens opened through ItemDetailLauncher.
 * The panel holds its item and hero as plain pointers and deletes neither.
 */
#include "Game/Layer/ItemDetailLayer.h"

#include <algorithm>
#include <cstdio>

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/SLayer/shared/CPlayerInfoLayer.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "misc_nodes/CCClippingNode.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "xml/XmlHeroPosition.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr int kGuideEnhance = 26;
constexpr int kGuideEnhanced = 27;
constexpr int kGuideClosed = 16;
constexpr int kLoadingType = 1;
constexpr int kMessageType = 0;
constexpr int kSkillKind = 0;
constexpr int kLastEquipmentKind = 4;
// Also the fallback grade for an item whose table row is not found or whose kind is outside 0 to
// 4.
constexpr int kFirstGrade = 2;
constexpr int kItemWithSpacedName = 1025;
constexpr int kHeroSlot = 8;
constexpr int kFates = 6;
// Has to match the length of kMemberTexts in fateCondition, which holds one text for each count
// from 1 to 7.
constexpr int kMaxFateMembers = 7;
constexpr float kBoardX = 300.0f;
constexpr float kFateRowHeight = 22.0f;
constexpr float kTalentScale = 0.8f;
constexpr float kDragWidth = 596.0f;
constexpr float kDragHeight = 721.0f;
constexpr int kQualityZOrder = 100;
const CCPoint kStarAnimationAt(160.0f, 210.0f);
const CCSize kFateTextArea(580.0f, 300.0f);
const ccColor3B kValueColour = {255, 162, 0};
const ccColor3B kReady = {255, 127, 0};
const ccColor3B kGrey = {166, 166, 166};
// Dark enough to read on the pale fate panel, still apart from an active bond's black.
const ccColor3B kInactiveFate = {96, 96, 96};
const ccColor3B kBlack = {0, 0, 0};
// The font the hero numbers are named with; the font configuration maps it to the labels'.
const char* const kNumberFont = "æ≠µ‰œ∏‘≤ºÚ";
const char* const kNumberBoardFont = "Microsoft YaHei";

// The widgets that make sense only once a result exists: step 3 hides them together and step 4
// shows them together.
const char* const kEnhanceWidgets[] = {"equ_enhance_type_bg", "equ_hance_result_type", "equ_enhance_level_arrow",
                                       "equ_enhance_effect_arrow", "equ_enhance_level_to", "equ_enhance_effect_to"};
// The position in this list is the bond's index in showFates, which reads kFates entries, so the
// two sizes have to stay equal.
const char* const kFateLabels[] = {"message_0", "message_1", "message_2", "message_3", "message_4", "message_5"};

std::string textOf(const char* key)
{
    return Helper::textOf(key);
}

void showMessage(const char* key)
{
    MessageLayer::show(Helper::textOf(key), kMessageType);
}

// The passive skill kinds add a percentage; their value picture follows the kind.
int percentPicture(int skillKind)
{
    constexpr int kFirstPercentKind = 7002;
    constexpr int kLastPercentKind = 7005;
    // Kind 7002 gives picture 1 and 7005 gives 4; any other kind gives 0, which showItemValue
    // takes as a plain value without a percent sign.
    return skillKind >= kFirstPercentKind && skillKind <= kLastPercentKind ? skillKind - kFirstPercentKind + 1 : 0;
}

std::string withBlankAfterFirstCharacter(const std::string& name)
{
    // Names are UTF-8, where each byte after the first of a character has the form 10xxxxxx.
    // Skipping those bytes keeps the blank from splitting a character: with a first character of
    // three bytes, second stops at 3.
    size_t second = 1;
    while (second < name.size() && (static_cast<unsigned char>(name[second]) & 0xC0) == 0x80)
    {
        ++second;
    }
    // An empty name has to leave here, because substr(1) on an empty string throws.
    if (name.empty())
    {
        return name;
    }
    return name.substr(0, second) + " " + name.substr(second);
}

// Looks the item up in the table of its kind, so that the panel refuses an item without a row
// before it changes most of its widgets. Kinds outside 0 to 4 have no table here and are let
// through; itemGrade then gives them the fallback grade and no mode.
bool knownItem(const Equipment& item)
{
    CDataManager* data = CDataManager::Instance();
    switch (item.GetType())
    {
    case 0: return data->GetSkill(item.GetID()) != nullptr;
    case 1: return data->GetWeapon(item.GetID()) != nullptr;
    case 2: return data->GetArmor(item.GetID()) != nullptr;
    case 3: return data->GetHorse(item.GetID()) != nullptr;
    case 4: return data->GetOrnament(item.GetID()) != nullptr;
    default: return true;
    }
}

// The orange of a ready button reads on the plain grey button only with a dark edge.
void setTitle(UIButton* button, const std::string& text, int size)
{
    button->setTitleText(text.c_str());
    button->setTitleFontSize(size);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

std::string fateName(const cFateItem& fate)
{
    // The text key is built from the number in the row: 12 gives the key V_12.
    return textOf(("V_" + std::to_string(fate.reserved)).c_str());
}

// The condition part of a bond's line; false for a row of no known kind or count.
bool fateCondition(const cFateItem& fate, std::string& condition)
{
    // Chosen by count minus one: a bond with three members uses A448, which takes three names.
    static const char* const kMemberTexts[] = {"A446", "A447", "A448", "A449", "A450", "A451", "A452"};
    CDataManager* data = CDataManager::Instance();
    const std::string name = fateName(fate);
    // Checked before the kind is looked at, because the index into kMemberTexts and the reads of
    // conditionIds both depend on a count from 1 to 7.
    if (fate.conditionCount < 1 || fate.conditionCount > kMaxFateMembers)
    {
        return false;
    }
    switch (fate.conditionKind)
    {
    case 0:
    {
        std::vector<FormatArgument> members;
        for (int i = 0; i < fate.conditionCount; ++i)
        {
            members.emplace_back(data->GetHeroName(fate.conditionIds[i]));
        }
        // Built in two stages: the names are first joined by the text for their count, and that
        // list then becomes the second argument of the whole sentence.
        const std::string list = CheckedFormat::Text(textOf(kMemberTexts[fate.conditionCount - 1]), members);
        condition = CheckedFormat::Text(textOf("A434"), {name, list});
        return true;
    }
    // This kind and the next name only the first id, whatever the count says.
    case 1: condition = CheckedFormat::Text(textOf("A435"), {name, data->GetNameByID(fate.conditionIds[0])}); return true;
    case 2: condition = CheckedFormat::Text(textOf("A436"), {name, data->GetNameByID(fate.conditionIds[0])}); return true;
    default: return false;
    }
}

bool fateBonus(const cFateItem& fate, std::string& bonus)
{
    // Indexed by bonusStat, and the keys are not in rising order: 0 and 1 give A439 and A440, 2
    // and 3 give A437 and A438.
    static const char* const kBonusTexts[] = {"A439", "A440", "A437", "A438"};
    if (fate.bonusStat < 0 || fate.bonusStat > 3)
    {
        return false;
    }
    bonus = CheckedFormat::Text(textOf(kBonusTexts[fate.bonusStat]), {fate.bonus});
    return true;
}

} // namespace

const char* const ItemDetailLayer::kLayout = "ItemDetail.json";

ItemDetailLayer::ItemDetailLayer()
    : LayerBase(nullptr)
    , m_root(nullptr)
    , m_item(nullptr)
    , m_hero(nullptr)
    , m_teamIndex(-1)
    , m_slot(-1)
    , m_mode(kNothing)
    , m_evolutionStep(0)
    , m_enhanceStep(0)
    , m_enhancePending(false)
    , m_keepOnClose(true)
    , m_starAnimation(nullptr)
    , m_cardPicture(nullptr)
{
    // The layout comes first, because every later lookup in the constructor goes through m_root.
    m_root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addWidget(m_root);
    setTouchPriority(kTouchPriority);
    UIDragPanel* drag = find<UIDragPanel>("ItemDrag");
    drag->setDirection(DRAGPANEL_DIR_VERTICAL);
    drag->setInnerContainerSize(CCSize(kDragWidth, kDragHeight));
    // The layout's own places are kept because the upgrade steps move the right button aside;
    // Skill_Evolution and Equ_enhance put the widgets back from these.
    m_cardPosition = widget("image_card")->getPosition();
    m_rightPosition = widget("btn_right")->getPosition();
    show("img_border", false);
    buildClipping();
    for (const char* name : {"equ_enhance_lv_label", "text_Xu"})
    {
        label(name)->setFontName(GameFont::kBody);
        ViewHelper::addTextBorder(label(name));
    }
    for (const char* name :
         {"equ_enhance_effect_from", "equ_enhance_effect_to", "equ_enhance_level_to", "equ_enhance_level_from", "NeedGoldNum"})
    {
        label(name)->setFontName(kNumberBoardFont);
    }
}

// Lists the widgets this class looks up by name, each with the type it is used as. A lookup of a
// new name or as another type needs its row here changed too; the bond labels come from
// kFateLabels so that their names are written once.
LayoutDeclaration ItemDetailLayer::layoutDeclaration()
{
    std::vector<LayoutWidget> widgets = {{"ItemDrag", "UIDragPanel"},     {"image_card", "UIImageView"},
                                         {"img_back", "UIImageView"},      {"img_border", "UIImageView"},
                                         {"btn_left", "UIButton"},         {"btn_right", "UIButton"},
                                         {"btn_close", "UIButton"},        {"Panel_add", "Layout"},
                                         {"ImagType", "UIImageView"},      {"LabelAddNum", "UILabel"},
                                         {"otherLvNuum", "UILabel"},       {"info_equ_enhance_panel", "Layout"},
                                         {"info_skill", "UIImageView"},    {"info_text_des", "UILabel"},
                                         {"info_board", "Layout"},         {"info_title", "UILabel"},
                                         {"image_title", "UIImageView"},   {"item_sign", "UIImageView"},
                                         {"item_Quality", "UIImageView"},  {"item_yuan", "UIImageView"},
                                         {"text_name", "UILabel"},         {"other_lv", "UILabel"},
                                         {"text_Fate1", "UILabel"},        {"imageHeroNumFrame", "UIImageView"},
                                         {"PanelMess", "Layout"},          {"equ_enhance_lv_label", "UILabel"},
                                         {"text_Xu", "UILabel"},           {"equ_enhance_type_bg", "UIImageView"},
                                         {"equ_hance_result_type", "UIImageView"},
                                         {"equ_enhance_level_arrow", "UIImageView"},
                                         {"equ_enhance_effect_arrow", "UIImageView"},
                                         {"equ_enhance_level_from", "UILabel"},
                                         {"equ_enhance_level_to", "UILabel"},
                                         {"equ_enhance_effect_from", "UILabel"},
                                         {"equ_enhance_effect_to", "UILabel"},
                                         {"NeedGoldNum", "UILabel"},
                                         {"equ_enhance_effect_img_font", "UIImageView"},
                                         {"pnl_anim", "Layout"},           {"item_tianfu", "UIImageView"},
                                         {"tianfu_name", "UILabel"},       {"Label_lv", "UILabel"},
                                         {"Text_exp", "UILabel"},          {"bar_exp", "UILoadingBar"},
                                         {"Text_ming", "UILabel"},         {"Text_qi", "UILabel"},
                                         {"Text_gong", "UILabel"},         {"Text_fang", "UILabel"}};
    for (const char* name : kFateLabels)
    {
        widgets.push_back({name, "UILabel"});
    }
    return {"ItemDetailLayer", kLayout, widgets};
}

UIWidget* ItemDetailLayer::widget(const char* name)
{
    return find<UIWidget>(name);
}

// Searches below m_root, so it works as soon as the layout is read, before the panel is part of
// any scene. The layout path goes along with the name.
template <class Widget>
Widget* ItemDetailLayer::find(const char* name)
{
    return MissingResource::widget<Widget>(m_root, ResManager::GetSingletonPtr()->GetJsonPath(kLayout), name);
}

void ItemDetailLayer::show(const char* name, bool visible)
{
    widget(name)->setVisible(visible);
}

// A null picture hides the widget instead of leaving the old image, so callers can pass on the
// result of a GradePictures lookup that found nothing.
void ItemDetailLayer::showPicture(const char* name, const char* picture)
{
    UIImageView* view = image(name);
    view->setVisible(picture != nullptr);
    if (picture)
    {
        view->loadTexture(Helper::imagePath(picture));
    }
}

// A null font and a size of 0 keep what the label has. That lets setNumber change the text of a
// label whose font was chosen in the constructor.
void ItemDetailLayer::setLabel(const char* name, const std::string& text, const char* font, int size, bool outlined)
{
    UILabel* target = label(name);
    if (font)
    {
        target->setFontName(font);
    }
    if (size > 0)
    {
        target->setFontSize(size);
    }
    target->setText(text.c_str());
    if (outlined)
    {
        ViewHelper::addTextBorder(target);
    }
}

void ItemDetailLayer::setNumber(const char* name, int value)
{
    setLabel(name, std::to_string(value), nullptr, 0, true);
}

void ItemDetailLayer::buildClipping()
{
    CCSprite* stencil = CCSprite::create(Helper::imagePath("KP01_2.png"));
    CCClippingNode* clip = CCClippingNode::create(stencil);
    image("img_back")->addRenderer(clip, 0);
    // Created empty and only once: later items and heroes load their image into this same sprite,
    // which stays inside the clipping node and is cut to the stencil.
    m_cardPicture = CCSprite::create();
    clip->addChild(m_cardPicture);
}

void ItemDetailLayer::removeStarAnimation()
{
    // The pointer is cleared together with the removal, so that a second call, for instance from
    // onExit after a new item was shown, does not touch an animation already gone.
    if (m_starAnimation)
    {
        m_starAnimation->removeFromParent();
        m_starAnimation = nullptr;
    }
}

void ItemDetailLayer::onEnter()
{
    LayerBase::onEnter();
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kEquipsUpdate, message_selector(ItemDetailLayer::onRecvEquipUpdate));
    // Both kinds of failure end in the same handler, since either one means that no upgrade reply
    // can be expected.
    bus->addObserver(this, GameEvent::kServerError, message_selector(ItemDetailLayer::onRecvRequestFailed));
    bus->addObserver(this, GameEvent::kTransportFailure, message_selector(ItemDetailLayer::onRecvRequestFailed));
}

void ItemDetailLayer::onExit()
{
    removeStarAnimation();
    LayerBase::onExit();
}

void ItemDetailLayer::UseBtnEvent()
{
    // Maps the right button to TouchReleaseRight, replacing the direct close that bindRightToClose
    // may have set. A panel that only shows still closes then, through the kViewOnly case there.
    MapRelease("btn_close", callfuncO_selector(ItemDetailLayer::TouchReleaseClose));
    MapRelease("btn_right", callfuncO_selector(ItemDetailLayer::TouchReleaseRight));
    MapRelease("btn_left", callfuncO_selector(ItemDetailLayer::TouchReleaseLeft));
}

void ItemDetailLayer::FateVisiable(bool visible)
{
    label("text_Fate1")->setFontName(GameFont::kBody);
    show("text_Fate1", visible);
    show("imageHeroNumFrame", visible);
    show("info_skill", visible);
}

void ItemDetailLayer::setPanelMessVisiable(bool visible)
{
    show("PanelMess", visible);
}

// Shows one item. teamIndex and slot say where it is worn: -1 as slot makes the panel view-only,
// and slot 0 gets its own button titles. What an earlier hero left behind is hidden first, then
// the value, level, picture, name, grade and titles are filled in. itemGrade chooses the mode on
// the way, and the first step of that mode lays out the buttons. The item is not copied, so it has
// to outlive its display or be reported through forgetItem.
void ItemDetailLayer::SetCurrentEquipment(Equipment* item, int teamIndex, int slot)
{
    button("btn_right")->setTouchEnabled(true);
    button("btn_right")->loadTextureNormal(Helper::imagePath("Gy124.png"));
    FateVisiable(false);
    setPanelMessVisiable(false);
    removeStarAnimation();
    m_hero = nullptr;
    if (!item || !knownItem(*item))
    {
        CCLog("ItemDetailLayer: no item to show");
        close();
        return;
    }
    show("item_yuan", false);
    show("Panel_add", true);
    const int kind = item->GetType();
    showPicture("item_sign", GradePictures::kindBadge(kind));
    showItemValue(item);
    // Equipment is shown no higher than the player's cap: level 40 under a cap of 35 reads 35.
    // Skills show their level as it is.
    const int shownLevel = kind == kSkillKind ? item->getLevel() : std::min(item->getLevel(), levelCap());
    setLabel("otherLvNuum", std::to_string(shownLevel), GameFont::kHeading, 26, false);
    showPicture("image_title", "Gy88.png");
    // Cleared before itemGrade sets it, so that an item of an unknown kind does not inherit the
    // mode of the one shown before.
    m_mode = kNothing;
    SetEquEnhanceStep(0);
    m_item = item;
    m_teamIndex = teamIndex;
    m_slot = slot;
    m_cardPicture->initWithFile(Helper::imagePath(item->GetBImageName()));
    setLabel("info_text_des", item->GetDes(), GameFont::kBody, 24, false);
    showItemName(item);
    // Has to come before the mode is tested below, as this call also sets m_mode. For a skill it
    // replaces the title picture chosen above as well.
    const int grade = itemGrade(item);
    showPicture("image_card", GradePictures::cardFrame(grade));
    showPicture("img_back", GradePictures::cardBack(grade));
    // Raised so that the skill frame is drawn over the card.
    widget("item_Quality")->setZOrder(kQualityZOrder);
    if (kind == kSkillKind)
    {
        showPicture("item_Quality", GradePictures::skillFrame(grade));
    }
    else
    {
        show("item_Quality", false);
    }
    setButtonTitles(kind, slot);
    if (m_mode == kEquipment)
    {
        Equ_enhance();
    }
    else if (m_mode == kSkill)
    {
        Skill_Evolution();
    }
    // Set last, because the branches above need the item's real mode to lay out the board and
    // buttons. From here on the buttons only close the panel.
    if (slot == -1)
    {
        m_mode = kViewOnly;
    }
    UIDragPanel* drag = find<UIDragPanel>("ItemDrag");
    // Takes back the extra height showFates gives the scrolled area, so an item shown after a hero
    // starts at the top with nothing left to scroll.
    drag->setInnerContainerSize(drag->getSize());
    drag->setInnerContainerPosition(CCPointZero, false);
    setLabel("info_title", textOf("A724"), GameFont::kHeading, 34, true);
    // Writes the label's own text back, only to give it the font and size.
    setLabel("other_lv", label("other_lv")->getStringValue(), GameFont::kHeading, 25, false);
}

void ItemDetailLayer::showItemValue(Equipment* item)
{
    // Recalculated before GetDstValue is read, so the figure belongs to the item's current level.
    item->CalcBaseValue();
    std::string value = "+ " + std::to_string(item->GetDstValue());
    // For equipment the kind itself, 1 to 4, picks the picture; percentPicture maps the percentage
    // skills onto the same four numbers.
    int picture = item->GetType();
    if (picture == kSkillKind)
    {
        const cSkillItem* row = CDataManager::Instance()->GetSkill(item->GetID());
        picture = row ? percentPicture(row->type) : 0;
        if (picture > 0)
        {
            // Level 1 gives the base value and each further level adds one growth: base 3.0,
            // growth 0.5 and level 5 make 3.0 + 0.5 * 4, shown as + 5.00%.
            const float percent = row->baseValue + row->growth * static_cast<float>(item->getLevel() - 1);
            char text[64];
            snprintf(text, sizeof(text), "+ %.2f%s", percent, "%");
            value = text;
        }
    }
    showPicture("ImagType", GradePictures::valuePicture(picture));
    UILabel* added = label("LabelAddNum");
    setLabel("LabelAddNum", value, GameFont::kHeading, 30, true);
    added->setColor(kValueColour);
}

void ItemDetailLayer::showItemName(const Equipment* item)
{
    std::string name = item->GetName();
    if (item->GetID() == kItemWithSpacedName)
    {
        name = withBlankAfterFirstCharacter(name);
    }
    setLabel("text_name", name, GameFont::kBody, 30, false);
}

// Returns the star of the item's table row and, as a side effect, sets m_mode to kSkill or
// kEquipment. A missing row still sets the mode and falls back to kFirstGrade; an unknown kind
// returns the same grade but leaves the mode alone.
int ItemDetailLayer::itemGrade(const Equipment* item)
{
    CDataManager* data = CDataManager::Instance();
    const cEquipItem* row = nullptr;
    switch (item->GetType())
    {
    case 0:
    {
        showPicture("image_title", "Gy24.png");
        m_mode = kSkill;
        const cSkillItem* skill = data->GetSkill(item->GetID());
        return skill ? skill->star : kFirstGrade;
    }
    case 1: row = data->GetWeapon(item->GetID()); break;
    case 2: row = data->GetArmor(item->GetID()); break;
    case 3: row = data->GetHorse(item->GetID()); break;
    case 4: row = data->GetOrnament(item->GetID()); break;
    default: return kFirstGrade;
    }
    m_mode = kEquipment;
    return row ? row->star : kFirstGrade;
}

// The slot is tested before the kind: -1 and 0 have fixed titles whatever the item is, and only a
// worn item in another slot gets titles by kind. For a kind above 4 both stay null, and the
// buttons keep their old text.
void ItemDetailLayer::setButtonTitles(int kind, int slot)
{
    const char* right = nullptr;
    const char* left = nullptr;
    int rightSize = 32;
    if (slot == -1)
    {
        right = "A58";
        left = "A292";
        rightSize = 30;
        bindRightToClose();
    }
    else if (slot == 0)
    {
        right = "A54";
        left = "A292";
    }
    else if (kind == kSkillKind)
    {
        right = "A749";
        left = "A748";
    }
    else if (kind <= kLastEquipmentKind)
    {
        right = "A680";
        left = "A679";
    }
    for (auto title : {std::make_pair("btn_right", right), std::make_pair("btn_left", left)})
    {
        UIButton* target = button(title.first);
        target->setTitleFontName(GameFont::kHeading);
        if (title.second)
        {
            // The name is compared as a std::string, since comparing the two pointers would not
            // compare the text. Only the right title can shrink to 30, for the view-only case.
            setTitle(target, Helper::textOf(title.second), title.first == std::string("btn_right") ? rightSize : 32);
        }
    }
}

void ItemDetailLayer::bindRightToClose()
{
    MapRelease("btn_right", callfuncO_selector(ItemDetailLayer::TouchReleaseClose));
}

int ItemDetailLayer::levelCap() const
{
    // The cap follows the player's level, not the item's, and holds for heroes and equipment
    // alike.
    return static_cast<int>(Helper::getEquipMaxLevel(static_cast<unsigned int>(PlayerRecord::GetSingletonPtr()->getLevel())));
}

bool ItemDetailLayer::belowCap(int level) const
{
    // Strictly below: with a cap of 30, level 29 can still rise and level 30 cannot.
    return level < levelCap();
}

void ItemDetailLayer::TouchReleaseRight(CCObject* sender)
{
    (void)sender;
    PlayMusicMgr::playClick();
    switch (m_mode)
    {
    case kTeamHero:
    {
        // Looked up afresh by team index instead of through m_hero, so the check uses what the
        // player's record holds at the moment of the tap.
        Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(m_teamIndex);
        if (!hero || !belowCap(hero->GetLevel()))
        {
            showMessage("A473");
            return;
        }
        // Once another screen is open, the panel gives up its touches; when nothing opened it
        // stays usable. The other launcher calls in this class follow the same rule.
        if (ItemDetailLauncher::current()->openTransfer(m_teamIndex))
        {
            CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        }
        return;
    }
    case kSkill: Skill_Evolution(); return;
    case kEquipment:
        if (!m_item || !belowCap(m_item->getLevel()))
        {
            showMessage("AA_9051");
            return;
        }
        // Switched off before Equ_enhance, because lookForLevel at the end of that method switches
        // it on again. In the other order the button would stay dead.
        button("btn_right")->setTouchEnabled(false);
        Equ_enhance();
        GuideLayer::getInstance()->close(kGuideEnhance);
        GuideLayer::getInstance()->startGuide(kGuideEnhanced);
        return;
    case kViewOnly:
        SetVisible(false);
        TouchReleaseClose(sender);
        return;
    default: return;
    }
}

void ItemDetailLayer::TouchReleaseLeft(CCObject* sender)
{
    (void)sender;
    PlayMusicMgr::playClick();
    // Tested before the mode: an item in slot 0 cannot be exchanged through the picker, so here
    // the left button just hides the panel.
    if (m_slot == 0)
    {
        SetVisible(false);
        m_evolutionStep = 0;
        return;
    }
    switch (m_mode)
    {
    // SetHero leaves m_slot at -1, so the picker is told slot 8 when the hero itself is to be
    // exchanged. m_slot keeps that value until the next item or hero is set.
    case kTeamHero: m_slot = kHeroSlot; // fall through
    case kSkill:
    case kEquipment:
        if (ItemDetailLauncher::current()->openSlotPicker(m_teamIndex, m_slot))
        {
            CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        }
        return;
    case kViewOnly:
        SetVisible(false);
        m_evolutionStep = 0;
        if (!m_keepOnClose)
        {
            removeFromParent();
        }
        return;
    default: return;
    }
}

void ItemDetailLayer::TouchReleaseClose(CCObject* sender)
{
    (void)sender;
    PlayMusicMgr::playClick();
    SetVisible(false);
    // Back to 0 so that the next skill begins with the layout step. Left at 2, merely showing it
    // would open the upgrade screen.
    m_evolutionStep = 0;
    GuideLayer::getInstance()->startGuide(kGuideClosed);
    // Removal may destroy the panel, so it stays the last statement and nothing after it may use a
    // member. Panels kept by their owner are only hidden.
    if (!m_keepOnClose)
    {
        removeFromParent();
    }
}

// The quiet way out, used when there is nothing to show: no click sound and no guide step, unlike
// TouchReleaseClose.
void ItemDetailLayer::close()
{
    SetVisible(false);
    if (!m_keepOnClose)
    {
        removeFromParent();
    }
}

// Works in two calls. The first comes from SetCurrentEquipment, finds step 0, lays out the board
// and buttons and moves to step 2. Every later one comes from the right button and opens the skill
// upgrade screen.
void ItemDetailLayer::Skill_Evolution()
{
    show("info_skill", false);
    widget("btn_right")->setPosition(m_rightPosition);
    widget("image_card")->setPosition(m_cardPosition);
    if (m_evolutionStep == 0)
    {
        show("info_board", true);
        show("btn_left", true);
        button("btn_left")->setTouchEnabled(true);
        m_evolutionStep = 2;
        return;
    }
    // The cast holds only for items of kind 0, so the kind is tested first; with no item or
    // another kind the launcher gets null.
    const Skill* skill = m_item && m_item->GetType() == kSkillKind ? static_cast<const Skill*>(m_item) : nullptr;
    if (ItemDetailLauncher::current()->openSkillUpgrade(skill, m_hero))
    {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    }
}

// Returns -1 when there is no price for this item, level and star, so that a missing price differs
// from a cost of 0. m_item is used without a test, so callers check it first.
int ItemDetailLayer::costAt(int level) const
{
    int cost = 0;
    return GradePictures::enhanceCost(m_item->GetID(), level, m_item->GetStar(), cost) ? cost : -1;
}

// Gives the right button the look that fits the level: ready below the cap, grey at it.
void ItemDetailLayer::lookForLevel(int level)
{
    UIButton* right = button("btn_right");
    if (belowCap(level))
    {
        right->setTouchEnabled(true);
        right->loadTextures(Helper::imagePath("Gy124.png"), Helper::imagePath("Gy128.png"), "");
        right->setTitleColor(kReady);
        return;
    }
    // Only the look changes here. The button's touch state is left alone, so a tap at the cap can
    // still reach TouchReleaseRight and bring up its message.
    right->loadTextures(Helper::imagePath("Gy127.png"), Helper::imagePath("Gy127.png"), "");
    right->setTitleColor(kGrey);
}

// Does what the current step asks for. Step 0 is the layout done while an item or hero is being
// set and leads to step 2; the first press at 2 opens the comparison board as step 3; a press at 3
// or 4 sends a request. Step 4 is entered only by onRecvEquipUpdate, once a result can be shown.
void ItemDetailLayer::Equ_enhance()
{
    widget("image_card")->setPosition(m_cardPosition);
    switch (m_enhanceStep)
    {
    case 0:
        show("info_board", true);
        show("btn_left", true);
        button("btn_left")->setTouchEnabled(true);
        widget("btn_right")->setPosition(m_rightPosition);
        m_enhanceStep = 2;
        show("info_skill", false);
        break;
    case 2: SetEquEnhanceStep(3); break;
    case 3: sendEnhance(false); break;
    case 4: sendEnhance(true); break;
    default: break;
    }
    // SetHero comes through here with no item, and then the right button keeps its look.
    if (m_item)
    {
        lookForLevel(m_item->getLevel());
    }
}

// Asks the server for one upgrade; level and coins stay unchanged until the reply arrives.
// showFrom is true from step 4, where the board still shows the previous upgrade.
void ItemDetailLayer::sendEnhance(bool showFrom)
{
    if (!m_item)
    {
        return;
    }
    const int cost = costAt(m_item->getLevel());
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // A missing price and too few coins are refused with the same message. A cost equal to the
    // player's coins passes: 500 coins pay for 500 but not for 501.
    if (cost < 0 || cost > player->getCoinNum())
    {
        showMessage("AA_9900");
        return;
    }
    LoadingLayer::show(kLoadingType, 0);
    // Set before the request goes out, so that its reply finds the flag; without it
    // onRecvEquipUpdate ignores the reply.
    m_enhancePending = true;
    Client::getInstance()->request_equip_update(m_item->getUniqueId().c_str());
    // Moves the left side of the comparison up to the present state. After an upgrade from 5 to 6,
    // the next press writes 6 here and the reply then fills in the new level beside it.
    if (showFrom)
    {
        setNumber("equ_enhance_level_from", m_item->getLevel());
        setNumber("equ_enhance_effect_from", m_item->GetDstValue());
    }
}

// Stores the step and arranges the widgets for it: 0 is the plain description, 3 the board with
// the current figures and the cost, 4 the same board with the result widgets added. Other numbers
// are stored without changing the board's figures. The result is 1 for every step.
int ItemDetailLayer::SetEquEnhanceStep(int step)
{
    m_enhanceStep = step;
    switch (step)
    {
    case 0:
        show("info_equ_enhance_panel", false);
        show("info_skill", true);
        show("info_text_des", true);
        break;
    case 2: show("info_skill", false); break;
    case 3:
        show("info_skill", false);
        show("info_text_des", false);
        show("info_equ_enhance_panel", true);
        for (const char* name : kEnhanceWidgets)
        {
            show(name, false);
        }
        // The left button is hidden on the board, so the right one moves to a place of its own;
        // its height stays that of the layout.
        widget("btn_right")->setPosition(CCPoint(kBoardX, m_rightPosition.y));
        show("btn_left", false);
        button("btn_left")->setTouchEnabled(false);
        setLabel("info_title", textOf("A689"), nullptr, 0, true);
        // Without an item the board still opens, but its figures are left as they were.
        if (m_item)
        {
            showPicture("equ_enhance_effect_img_font", GradePictures::enhanceKindPicture(m_item->GetType()));
            setNumber("equ_enhance_level_from", m_item->getLevel());
            setNumber("equ_enhance_effect_from", m_item->GetDstValue());
            setNumber("NeedGoldNum", costAt(m_item->getLevel()));
        }
        break;
    case 4:
        widget("btn_right")->setPosition(CCPoint(kBoardX, m_rightPosition.y));
        for (const char* name : kEnhanceWidgets)
        {
            show(name, true);
        }
        break;
    default: break;
    }
    return 1;
}

void ItemDetailLayer::onRecvRequestFailed(void* unused)
{
    (void)unused;
    // Ends the wait, so a later upgrade reply meant for another panel is not applied to this item.
    // The event does not say which request failed, so any failure ends it.
    m_enhancePending = false;
}

// To be called before an item is destroyed. Only the item on show is dropped; an upgrade reply
// that comes afterwards then just closes the loading layer.
void ItemDetailLayer::forgetItem(const Equipment* item)
{
    if (item && item == m_item)
    {
        m_item = nullptr;
    }
}

void ItemDetailLayer::onRecvEquipUpdate(void* reply)
{
    // Every open panel hears every upgrade reply; only the one that asked applies it.
    if (!m_enhancePending)
    {
        return;
    }
    const game::m_equips_update* update = replyOf<game::m_equips_update>(reply);
    // Cleared before the reply is examined, so that an unusable one ends the wait as well.
    m_enhancePending = false;
    if (!update || !m_item)
    {
        LoadingLayer::close();
        return;
    }
    AnimationHelper::playEquipUpdateAnimation();
    SetEquEnhanceStep(4);
    // The old level has to be kept until the end of the update: the price paid and the size of the
    // step are both worked out from it, and setLevel overwrites it.
    const int before = m_item->getLevel();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const int cost = costAt(before);
    // The price is taken off the local record, so 1000 coins and a price of 200 leave 800. The
    // test also keeps the -1 of a missing price from adding a coin.
    if (cost > 0)
    {
        player->setCoinNum(player->getCoinNum() - cost);
    }
    ShareLayerManager* shared = ShareLayerManager::m_ptr;
    // The strip is refreshed after the coins change, and only if the shared layers exist and the
    // layer found there is of this type.
    if (CPlayerInfoLayer* strip = shared ? dynamic_cast<CPlayerInfoLayer*>(shared->GetLayer(SL_PlayerInfo)) : nullptr)
    {
        strip->refresh();
    }
    m_item->setLevel(update->level());
    const int after = m_item->getLevel();
    lookForLevel(after);
    // One upgrade can raise more than one level: going from 5 to 7 asks for the result picture of
    // 2.
    showPicture("equ_hance_result_type", GradePictures::enhanceResult(after - before));
    setNumber("equ_enhance_level_to", after);
    label("otherLvNuum")->setText(std::to_string(after).c_str());
    setNumber("equ_enhance_effect_to", m_item->GetDstValue());
    // The item's figure keeps the signed form it opened with.
    showItemValue(m_item);
    UIButton* right = button("btn_right");
    setTitle(right, Helper::textOf("A703"), static_cast<int>(right->getTitleRenderer()->getFontSize()));
    // Already the price of the next upgrade, since it is read at the new level.
    setNumber("NeedGoldNum", costAt(after));
    GuideLayer::getInstance()->close(kGuideEnhanced);
    LoadingLayer::close();
}

std::string ItemDetailLayer::GetHeroDes(int heroId) const
{
    // Descriptions sit at twice the hero's id: hero 15 uses the key J30.
    return textOf(("J" + std::to_string(2 * heroId)).c_str());
}

// Shows one hero in place of an item. A teamIndex of -1 stands for a hero outside the team: both
// buttons then only close the panel and no bond counts as active. A hero that is null or has no
// table row closes the panel before any member is changed.
void ItemDetailLayer::SetHero(Hero* hero, int teamIndex)
{
    if (!hero || !CDataManager::Instance()->GetHero(hero->GetID()))
    {
        CCLog("ItemDetailLayer: no hero to show");
        close();
        return;
    }
    m_hero = hero;
    // Cleared before Equ_enhance is called below, which would otherwise set the button's look by
    // the level of the item shown before.
    m_item = nullptr;
    m_slot = -1;
    show("Panel_add", false);
    showPicture("image_title", "Gy25.png");
    // The three calls belong together. The first makes Equ_enhance take its step 0, which shows
    // the board and the left button and puts card and right button in place. That also hides the
    // info_skill widget and moves on to step 2, so the last call shows it again and returns to 0.
    SetEquEnhanceStep(0);
    Equ_enhance();
    SetEquEnhanceStep(0);
    show("item_Quality", false);
    const bool viewOnly = teamIndex == -1;
    UIButton* right = button("btn_right");
    UIButton* left = button("btn_left");
    right->setTitleFontName(GameFont::kHeading);
    left->setTitleFontName(GameFont::kHeading);
    setTitle(right, Helper::textOf(viewOnly ? "A58" : "A611"), viewOnly ? 30 : 32);
    setTitle(left, Helper::textOf(viewOnly ? "A292" : "A609"), 32);
    if (viewOnly)
    {
        bindRightToClose();
    }
    FateVisiable(true);
    setPanelMessVisiable(true);
    showPicture("item_yuan", "KP17.png");
    showHeroCard(hero);
    setLabel("text_name", hero->GetHeroName(), GameFont::kHeading, 30, false);
    setLabel("info_text_des", GetHeroDes(hero->GetID()), GameFont::kBody, 24, false);
    m_mode = kTeamHero;
    m_teamIndex = teamIndex;
    showHeroNumbers(hero);
    showTalent(hero);
    showFates(hero, teamIndex);
    if (viewOnly)
    {
        m_mode = kViewOnly;
    }
    // An item shown earlier may have left the button grey or switched off, so touch, colour and
    // picture are all set again.
    right->setTouchEnabled(true);
    right->setTitleColor(kReady);
    right->loadTextureNormal(Helper::imagePath("Gy124.png"));
    setLabel("info_title", textOf("A724"), GameFont::kHeading, 34, true);
}

void ItemDetailLayer::showHeroCard(Hero* hero)
{
    m_cardPicture->initWithFile(Helper::imagePath(hero->GetImageName()));
    if (const st_hero_position* place = XmlHeroPosition::getInstance()->getHeroPositionByType(hero->GetID()))
    {
        // The size is read after the new image is loaded, as the position depends on it. The table
        // holds the picture's top left corner with y running downwards, while the sprite is placed
        // by its centre: x 100 and y 50 with a picture of 400 by 600 give 100 - 320 + 200 = -20
        // and 280 - 50 - 300 = -70.
        const CCSize size = m_cardPicture->getContentSize();
        m_cardPicture->setPosition(
            CCPoint(place->x - 320.0f + size.width / 2.0f, 280.0f - place->y - size.height / 2.0f));
    }
    const int grade = hero->GetStar();
    showPicture("image_card", GradePictures::cardFrame(grade));
    showPicture("img_back", GradePictures::cardBack(grade));
    removeStarAnimation();
    int sheets = 0;
    // A grade without a prefix plays nothing; for the others the lookup also fills in the number
    // of sheets. The old animation is removed just above, so two never run at once.
    if (const char* prefix = GradePictures::starAnimation(grade, sheets))
    {
        m_starAnimation = Helper::playAnimation(widget("pnl_anim"), prefix, prefix, sheets, 0, true, false, kStarAnimationAt);
    }
}

void ItemDetailLayer::showHeroNumbers(Hero* hero)
{
    hero->ConvertToString();
    showPicture("item_sign", GradePictures::countryBadge(hero->GetCountry()));
    setLabel("Label_lv", hero->GetLevelText(), kNumberFont, 25, false);
    setLabel("Text_exp", hero->GetExpText(), kNumberFont, 20, true);
    find<UILoadingBar>("bar_exp")->setPercent(hero->GetHeroExpPercent());
    setLabel("Text_ming", hero->GetLifeText(), kNumberFont, 25, true);
    setLabel("Text_qi", hero->GetPowerText(), kNumberFont, 25, true);
    setLabel("Text_gong", hero->GetAttackText(), kNumberFont, 25, true);
    setLabel("Text_fang", hero->GetDefenceText(), kNumberFont, 25, true);
}

// Goes from the hero's table row to its skill row, so the talent can be shown even for a hero who
// has no skill object of his own. Without either row the talent picture is hidden.
void ItemDetailLayer::showTalent(const Hero* hero)
{
    const cHeroItem* row = CDataManager::Instance()->GetHero(hero->GetID());
    const cSkillItem* skillRow = row ? CDataManager::Instance()->GetSkill(row->skillId) : nullptr;
    UIImageView* talent = image("item_tianfu");
    if (!skillRow)
    {
        talent->setVisible(false);
        return;
    }
    // A temporary skill made from the id, needed only for its picture and name. A tap on the
    // picture uses the hero's own first skill instead.
    Skill talentSkill(row->skillId);
    talent->setVisible(true);
    talent->loadTexture(Helper::imagePath(talentSkill.GetSImageName()));
    talent->setTouchEnabled(true);
    talent->setReleaseListener(this, callfuncO_selector(ItemDetailLayer::onHeroSkillClick));
    talent->setScale(kTalentScale);
    UIImageView* frame = image("info_skill");
    frame->setVisible(true);
    // A grade without a frame keeps the last one: the talent inside stays shown.
    if (const char* picture = GradePictures::talentFrame(skillRow->star))
    {
        frame->loadTexture(Helper::imagePath(picture));
    }
    setLabel("tianfu_name", talentSkill.GetName(), GameFont::kBody, 26, true);
}

// Shows the bonds twice: as short names in up to six labels, coloured by whether they are active,
// and as full sentences in the text below. The scrolled area is made taller to hold those
// sentences.
void ItemDetailLayer::showFates(Hero* hero, int teamIndex)
{
    std::vector<cFateItem> fates;
    CDataManager::Instance()->GetFateByHero(hero->GetID(), fates);
    const int count = static_cast<int>(fates.size());
    for (int i = 0; i < kFates; ++i)
    {
        UILabel* fate = label(kFateLabels[i]);
        // Labels left over are hidden, or the bonds of the hero shown before would remain.
        if (i >= count)
        {
            fate->setVisible(false);
            continue;
        }
        setLabel(kFateLabels[i], fateName(fates[i]), GameFont::kBody, 18, false);
        // The index i has to mean the same bond in the hero as in the table's list. A hero outside
        // the team is shown with every bond inactive, whatever the hero reports.
        const bool active = teamIndex != -1 && hero->GetFateEnabled(i);
        fate->setColor(active ? kBlack : kInactiveFate);
        fate->setVisible(true);
    }
    UIDragPanel* drag = find<UIDragPanel>("ItemDrag");
    const CCSize own = drag->getSize();
    // Grows by 22 for each bond in the table, so three bonds add 66. It counts all of them, not
    // only the six that have a label.
    drag->setInnerContainerSize(CCSize(own.width, own.height + kFateRowHeight * count));
    drag->setOffsetYInnerContainer(static_cast<int>(kFateRowHeight * count));
    drag->setInnerContainerPosition(CCPointZero, false);
    UILabel* text = label("text_Fate1");
    text->ignoreContentAdaptWithSize(true);
    text->setTextAreaSize(kFateTextArea);
    text->setText(fateText(fates).c_str());
}

// Puts each bond on a line of its own. A row whose condition or bonus cannot be worded is logged
// and left out, so one bad row does not cost the hero the other lines.
std::string ItemDetailLayer::fateText(const std::vector<cFateItem>& fates)
{
    std::string text;
    for (const cFateItem& fate : fates)
    {
        std::string condition;
        std::string bonus;
        if (!fateCondition(fate, condition) || !fateBonus(fate, bonus))
        {
            CCLog("ItemDetailLayer: bond %d has condition kind %d, bonus kind %d and %d members; skipped", fate.id,
                  fate.conditionKind, fate.bonusStat, fate.conditionCount);
            continue;
        }
        // The percent sign is added here for every kind of bonus; fateBonus passes only the number
        // to its text.
        text += condition + bonus + "%\n";
    }
    return text;
}

void ItemDetailLayer::onHeroSkillClick(CCObject* sender)
{
    (void)sender;
    // m_hero is null while an item is shown, so a tap on the talent then does nothing.
    Skill* talent = m_hero ? m_hero->GetSkill(0) : nullptr;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // A catalogue hero has nothing in its first skill slot.
    if (!talent || !scene)
    {
        return;
    }
    ItemDetailLayer* panel = new ItemDetailLayer();
    // For a hero of the team the talent opens as slot 0, which keeps the skill mode and its
    // upgrade on the right button. For any other hero slot -1 makes the new panel view-only.
    panel->SetCurrentEquipment(talent, -1, m_teamIndex != -1 ? 0 : -1);
    // No owner keeps this second panel, so closing it has to take it out of the scene instead of
    // hiding it.
    panel->m_keepOnClose = false;
    // Comes after SetCurrentEquipment, so these are the handlers that stay in force.
    panel->UseBtnEvent();
    scene->addChild(panel, kZOrder, kTag);
}
