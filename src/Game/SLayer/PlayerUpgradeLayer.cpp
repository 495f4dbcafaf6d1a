/*
 * Builds the level-up pop-up from its layout file, fills it from the player's current level and
 * plays a growing animation around it. Everything happens in init: widgets are looked up first,
 * then the limits and reward are written into them, the coins are credited and announced, and the
 * effects start last. Because the credit is part of init, every successful creation pays the coins
 * again, so the layer has to be created once per level-up. Both buttons end in onBtnCloseClick,
 * which removes the layer and sends the next event.
 */
#include "Game/SLayer/PlayerUpgradeLayer.h"

#include <string>

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/PanelText.h"
#include "actions/CCScaleTo.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "player_update.json";
const char kTip[] = "txt_tip";
const char kHeroNum[] = "txt_hero_num";
const char kHeroLevel[] = "txt_hero_level";
const char kEquipLevel[] = "txt_equip_level";
const char kCoins[] = "txt_jinbi";
const char kGold[] = "txt_yuanbao";
const char kReward[] = "txt_reward";
const char kShare[] = "btn_share";
const char kClose[] = "btn_close";

const char kLevelKey[] = "A513";
const char kHeroSlotsKey[] = "A514";
const char kHeroLevelKey[] = "A515";
const char kEquipLevelKey[] = "A516";
const char kRewardKey[] = "A517";
const char kShareTitleKey[] = "A58";

constexpr float kTitleFontSize = 30;
const ccColor3B kTitleColour = {255, 205, 55};
const ccColor3B kLimitColour = {0, 0, 0};
const ccColor3B kRewardColour = {248, 245, 128};
constexpr int kRewardFontSize = 24;
// At this level the guide follows the panel, so there is nothing to share.
constexpr int kGuideLevel = 5;

constexpr float kPanelStartScale = 0.1f;
constexpr float kLayerStartScale = 0.01f;
constexpr float kGrowTime = 0.5f;

// The two-part celebration: the front part over the panel, the looping back part behind it.
const char kFrontImage[] = "SJ-10.png";
const char kFrontSheet[] = "SJ-10.plist";
const char kFrontExport[] = "SJ-1.ExportJson";
const char kFrontArmature[] = "SJ-1";
const CCPoint kFrontPosition(320, 460);
const char kBackImage[] = "SJ-20.png";
const char kBackSheet[] = "SJ-20.plist";
const char kBackExport[] = "SJ-2.ExportJson";
const char kBackArmature[] = "SJ-2";
const char kBackMovement[] = "SJ-2";
const CCPoint kBackPosition(385, 546);
constexpr int kBackLoopForever = 2;

void styleButton(UIButton* button)
{
    button->setTitleFontName(GameFont::kHeading);
    button->setTitleFontSize(kTitleFontSize);
    button->setTitleColor(kTitleColour);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

// The string table supplies the sentence and PanelText puts the value in, so a text such as "Up to
// %d" with 12 reads "Up to 12". A text without the mark shows no number at all.
void setLimit(UILabel* label, const char* key, int value)
{
    label->setText(PanelText::withNumber(StringManager::GetSingletonPtr()->GetString(key), value).c_str());
    label->setColor(kLimitColour);
    label->setFontName(GameFont::kBody);
}

void setReward(UILabel* label, int value)
{
    label->setText(std::to_string(value).c_str());
    label->setColor(kRewardColour);
    label->setFontName(GameFont::kBody);
    label->setFontSize(kRewardFontSize);
    ViewHelper::addTextBorder(label);
}

// The files have to be registered before the create call, because the armature is looked up by
// name in the data they bring. The result can be null, which is why the caller tests it before
// use.
CCArmature* celebration(const char* image, const char* sheet, const char* exportFile, const char* name)
{
    ResManager* paths = ResManager::GetSingletonPtr();
    const std::string imagePath = paths->GetImagePath(image);
    const std::string sheetPath = paths->GetImagePath(sheet);
    const std::string exportPath = paths->GetImagePath(exportFile);
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(imagePath.c_str(), sheetPath.c_str(),
                                                                            exportPath.c_str());
    return CCArmature::create(name);
}

} // namespace

// Each name here is looked up again in init with the same class, so a widget renamed or retyped in
// one place has to change in the other.
LayoutDeclaration PlayerUpgradeLayer::layoutDeclaration()
{
    return LayoutDeclaration{"PlayerUpgradeLayer",
                             kLayout,
                             {{kTip, "UILabel"},
                              {kHeroNum, "UILabel"},
                              {kHeroLevel, "UILabel"},
                              {kEquipLevel, "UILabel"},
                              {kCoins, "UILabel"},
                              {kGold, "UILabel"},
                              {kReward, "UILabel"},
                              {kShare, "UIButton"},
                              {kClose, "UIButton"}}};
}

PlayerUpgradeLayer* PlayerUpgradeLayer::create()
{
    return createNode<PlayerUpgradeLayer>();
}

// The widget pointers stay null until init has looked them up, so getPanel gives null before that.
PlayerUpgradeLayer::PlayerUpgradeLayer()
    : m_panel(nullptr), m_tip(nullptr), m_heroNum(nullptr), m_heroLevel(nullptr), m_equipLevel(nullptr),
      m_coins(nullptr), m_gold(nullptr), m_share(nullptr), m_close(nullptr)
{
}

bool PlayerUpgradeLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_panel = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_panel, 0);
    // Lower priorities are asked first, so the panel's widgets at -180 see a touch before this
    // layer does at -179.
    m_panel->setTouchPriority(kPanelTouchPriority);
    setTouchPriority(kTouchPriority);

    m_tip = widgetOf<UILabel>(m_panel, kTip);
    m_heroNum = widgetOf<UILabel>(m_panel, kHeroNum);
    m_heroLevel = widgetOf<UILabel>(m_panel, kHeroLevel);
    m_equipLevel = widgetOf<UILabel>(m_panel, kEquipLevel);
    m_coins = widgetOf<UILabel>(m_panel, kCoins);
    m_gold = widgetOf<UILabel>(m_panel, kGold);
    UILabel* reward = widgetOf<UILabel>(m_panel, kReward);
    m_share = widgetOf<UIButton>(m_panel, kShare);
    m_close = widgetOf<UIButton>(m_panel, kClose);

    m_close->setReleaseListener(this, callfuncO_selector(PlayerUpgradeLayer::onBtnCloseClick));
    styleButton(m_close);
    styleButton(m_share);
    reward->setFontName(GameFont::kBody);
    reward->setText(StringManager::GetSingletonPtr()->GetString(kRewardKey));
    m_share->setTitleText(StringManager::GetSingletonPtr()->GetString(kShareTitleKey));
    // The share button has the same handler as the close button, so pressing it only closes the
    // pop-up.
    m_share->setReleaseListener(this, callfuncO_selector(PlayerUpgradeLayer::onBtnCloseClick));

    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const int level = player->getLevel();
    fillLimits(level);
    fillReward(level);
    // The amount comes from the same helper call that fillReward displays, so the shown and the
    // credited coins agree. The gold is only displayed here. The message follows the credit so
    // that its listeners read the new total.
    player->setCoinNum(player->getCoinNum() + Helper::getCoinByLeve(level));
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);

    playeUIEffect();
    // The panel is a child of the layer, so both scales multiply: it starts at 0.01 * 0.1 = 0.001
    // of its size. Halfway through, at 0.25 seconds, it stands at 0.505 * 0.55, about 0.28, and
    // both actions reach full size together.
    m_panel->setScale(kPanelStartScale);
    m_panel->runAction(CCScaleTo::create(kGrowTime, 1.0f));
    // At the guide level the close button is the only one left to press.
    if (level == kGuideLevel)
    {
        m_share->setTouchEnabled(false);
        m_share->setVisible(false);
        m_share->setEnabled(false);
    }
    return true;
}

void PlayerUpgradeLayer::fillLimits(int level)
{
    // A negative level counts as 0 for the limits; converted directly, -1 would become a huge
    // unsigned level. The tip line still shows the level as it was given.
    const unsigned int playerLevel = level < 0 ? 0u : static_cast<unsigned int>(level);
    setLimit(m_tip, kLevelKey, level);
    setLimit(m_heroNum, kHeroSlotsKey, Helper::getTeamMaxNumberByLevel(playerLevel));
    setLimit(m_heroLevel, kHeroLevelKey, static_cast<int>(Helper::getHeroMaxLevel(playerLevel)));
    setLimit(m_equipLevel, kEquipLevelKey, static_cast<int>(Helper::getEquipMaxLevel(playerLevel)));
}

void PlayerUpgradeLayer::fillReward(int level)
{
    setReward(m_coins, Helper::getCoinByLeve(level));
    // The gold is read from DataContainer and does not depend on the level passed in, so it must
    // already be stored there when the pop-up is built.
    setReward(m_gold, DataContainer::getInstance()->getUPLevelGold());
}

void PlayerUpgradeLayer::playeUIEffect()
{
    // The whole layer is scaled, so the two armatures grow with it, while the panel adds its own
    // scaling in init.
    setScale(kLayerStartScale);
    runAction(CCScaleTo::create(kGrowTime, 1.0f, 1.0f));

    // The front part shares z-order 0 with the panel and is drawn over it only because it is added
    // later; init therefore adds the panel before calling this method. The back part gets -1 and
    // lies behind both.
    CCArmature* front = celebration(kFrontImage, kFrontSheet, kFrontExport, kFrontArmature);
    if (front)
    {
        front->getAnimation()->playByIndex(0);
        front->setPosition(kFrontPosition);
        addChild(front, 0);
    }
    CCArmature* back = celebration(kBackImage, kBackSheet, kBackExport, kBackArmature);
    if (back)
    {
        back->getAnimation()->playByIndex(0);
        // This call comes after playByIndex so that the looping movement is the one that keeps
        // running.
        back->getAnimation()->play(kBackMovement, 0, -1, kBackLoopForever);
        back->setPosition(kBackPosition);
        addChild(back, -1);
    }
}

// The layer claims the touch whatever the base class answers, so a touch outside the buttons is
// taken as well.
bool PlayerUpgradeLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    UILayer::ccTouchBegan(pTouch, pEvent);
    return true;
}

void PlayerUpgradeLayer::onBtnCloseClick(CCObject*)
{
    // The panel goes first, so the next pop-up opens on a scene without it.
    retain();
    // Removal can drop the last reference held by the scene; the retain above keeps the object
    // alive until the matching release at the end.
    removeFromParentAndCleanup(true);
    MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId(), nullptr);
    release();
}
