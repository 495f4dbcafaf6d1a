/*
 * Shows a received renown title as a card and writes the same title into the player's record. Both
 * setData overloads lead to show, which picks the single card for a level below 2 and the
 * before-and-after pair for a higher one. Each variant first calls buildCard to load the layout,
 * then fillCard for the pictures and texts, and stops before touching the record if the layout
 * fails to load. The overload taking a gift leaves adding the layer to a scene to its caller,
 * while the one taking a z-order does it itself.
 */
#include "Game/SLayer/PresentLayer.h"

#include <cstdio>
#include <string>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"
#include "network/Gift.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "Get_Presents.json";
const char kCloseButton[] = "close_btn";
const char kGuanbiButton[] = "guanbi_btn";
const char kLookButton[] = "look_btn";
const char kView[] = "shengwang_view";
const char kName[] = "sheng_name";
const char kMarker[] = "Img_per";
const char kNumber[] = "shengwang_num";
const char kLevel[] = "level";
const char kBackground[] = "image_bg";
const char kPoint[] = "img_Point";
const char kFormerBackground[] = "image_bg2";
const char kFormerView[] = "shengwang_view2";
const char kFormerName[] = "sheng_name2";
const char kFormerMarker[] = "Img_per2";
const char kFormerNumber[] = "shengwang_num2";
const char kFormerLevel[] = "level2";

const char kPicturePattern[] = "res/s_cj%02d.png";
const char kNamePattern[] = "Y_%d";
const char kLevelWordKey[] = "A60";
const ccColor4B kCoverColour = {128, 128, 128, 128};
constexpr int kCoverZOrder = -1;
const ccColor3B kLevelColour = {255, 255, 0};
constexpr float kUpgradeShift = 140;
constexpr float kNameShift = 26;

// Titles 23001 to 23024 whose value carries the marker image.
constexpr int kMarkerFirst = 23001;
const bool kMarkerFlags[] = {false, true,  false, false, false, false, false, true,  true,  true,  true,  true,
                             true,  true,  false, false, false, false, true,  true,  true,  true,  false, false};
constexpr int kMarkerCount = sizeof(kMarkerFlags) / sizeof(kMarkerFlags[0]);

// Both ends of the range count, so 23000 and 23999 are renown types.
bool isRenown(int type)
{
    return type >= PresentLayer::kRenownFirst && type <= PresentLayer::kRenownLast;
}

// The number is the offset from kRenownFirst with at least two digits: 23007 gives
// "res/s_cj07.png". The largest offset, 999, still fits the buffer.
std::string pictureOf(int renownType)
{
    char path[32];
    std::snprintf(path, sizeof(path), kPicturePattern, renownType - PresentLayer::kRenownFirst);
    return path;
}

// Names sit under the odd keys, so 23001 gives "Y_1", 23002 gives "Y_3" and 23007 gives "Y_13".
const char* nameOf(int renownType)
{
    char key[16];
    std::snprintf(key, sizeof(key), kNamePattern, 2 * (renownType - PresentLayer::kRenownFirst) - 1);
    return StringManager::GetSingletonPtr()->GetString(key);
}

std::string levelText(int level)
{
    return std::to_string(level) + StringManager::GetSingletonPtr()->GetString(kLevelWordKey);
}

void moveBy(UIWidget* widget, float dx)
{
    widget->setPosition(CCPoint(widget->getPosition().x + dx, widget->getPosition().y));
}

// Only the before-and-after variant calls this; the single card leaves its level label as the
// layout has it.
void showLevel(UILabel* label, int level)
{
    label->setColor(kLevelColour);
    label->setText(levelText(level).c_str());
    label->setVisible(true);
    ViewHelper::addTextBorder(label);
}

} // namespace

LayoutDeclaration PresentLayer::layoutDeclaration()
{
    return LayoutDeclaration{"PresentLayer",
                             kLayout,
                             {{kCloseButton, "UIButton"},
                              {kGuanbiButton, "UIButton"},
                              {kLookButton, "UIButton"},
                              {kView, "UIImageView"},
                              {kName, "UILabel"},
                              {kMarker, "UIImageView"},
                              {kNumber, "UILabelAtlas"},
                              {kLevel, "UILabel"},
                              {kBackground, "UIImageView"},
                              {kPoint, "UIImageView"},
                              {kFormerBackground, "UIImageView"},
                              {kFormerView, "UIImageView"},
                              {kFormerName, "UILabel"},
                              {kFormerMarker, "UIImageView"},
                              {kFormerNumber, "UILabelAtlas"},
                              {kFormerLevel, "UILabel"}}};
}

PresentLayer* PresentLayer::create()
{
    return createNode<PresentLayer>();
}

// The table starts at 23001, so 23002 reads entry 1 and is true. Types outside it, such as 23000
// with index -1 or 23025 with index 24, have no marker; the range tests must stay ahead of the
// array access.
bool PresentLayer::hasMarker(int renownType)
{
    const int index = renownType - kMarkerFirst;
    return index >= 0 && index < kMarkerCount && kMarkerFlags[index];
}

// No widgets exist after init; the card is built when setData receives a renown title.
bool PresentLayer::init()
{
    return UILayer::init();
}

void PresentLayer::onEnter()
{
    UILayer::onEnter();
}

bool PresentLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    UILayer::ccTouchBegan(pTouch, pEvent);
    return true;
}

void PresentLayer::setData(const Gift& gift)
{
    if (isRenown(gift.giftType))
    {
        show(gift);
    }
    // The priority is set even when the gift was no renown title and no card was built.
    setTouchPriority(kTouchPriority);
}

void PresentLayer::setData(int zOrder)
{
    // The flag is cleared before the search, so it is down even when the presents hold no renown
    // title.
    DataContainer::getInstance()->setRenown(false);
    const std::vector<Gift> presents = DataContainer::getInstance()->getRenowData();
    for (const Gift& gift : presents)
    {
        // Adding the layer to the scene gives it a parent, so this test skips the remaining gifts
        // after the first match. A layer that already has a parent shows nothing.
        if (!isRenown(gift.giftType) || getParent())
        {
            continue;
        }
        show(gift);
        setTouchPriority(kTouchPriority);
        CCDirector::sharedDirector()->getRunningScene()->addChild(this, zOrder);
    }
}

// A level of 0 or 1 means the title is new and is recorded with level 1; from 2 on it is treated
// as a rise of one the player had.
void PresentLayer::show(const Gift& gift)
{
    if (gift.level < 2)
    {
        showGetShengWang(gift.giftType, gift.num);
    }
    else
    {
        showGetShengWang(gift.giftType, gift.num, gift.level);
    }
}

// Loads the widget tree over a half-transparent cover and connects the three buttons. It has to
// succeed before any widgetOf lookup by the callers, since those search the tree added here. Each
// call adds another cover and tree, so it belongs once in the life of a layer.
bool PresentLayer::buildCard()
{
    addChild(CCLayerColor::create(kCoverColour), kCoverZOrder);
    UIWidget* tree = UIHelper::instance()->createWidgetFromJsonFile(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    if (!tree)
    {
        CCLog("PresentLayer: %s could not be loaded", kLayout);
        return false;
    }
    addWidget(tree);
    widgetOf<UIButton>(this, kLayout, kCloseButton)
        ->setReleaseListener(this, callfuncO_selector(PresentLayer::closeShengWang));
    for (const char* name : {kGuanbiButton, kLookButton})
    {
        UIButton* button = widgetOf<UIButton>(this, kLayout, name);
        button->setTitleFontName(GameFont::kBody);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
    widgetOf<UIButton>(this, kLayout, kGuanbiButton)
        ->setReleaseListener(this, callfuncO_selector(PresentLayer::closeShengWang));
    widgetOf<UIButton>(this, kLayout, kLookButton)
        ->setReleaseListener(this, callfuncO_selector(PresentLayer::getToShengWang));
    return true;
}

// The widget names are parameters so that the same code fills the new card and the former one;
// picture, name and marker depend on the type alone, and only the count differs between the two.
void PresentLayer::fillCard(int renownType, int count, const char* view, const char* name, const char* marker,
                            const char* number)
{
    widgetOf<UIImageView>(this, kLayout, view)->loadTexture(pictureOf(renownType).c_str(), UI_TEX_TYPE_LOCAL);
    widgetOf<UILabel>(this, kLayout, name)->setText(nameOf(renownType));
    UIImageView* markerImage = widgetOf<UIImageView>(this, kLayout, marker);
    markerImage->setVisible(hasMarker(renownType));
    widgetOf<UILabelAtlas>(this, kLayout, number)->setStringValue(std::to_string(count).c_str());
}

void PresentLayer::showGetShengWang(int renownType, int count)
{
    if (!buildCard())
    {
        return;
    }
    fillCard(renownType, count, kView, kName, kMarker, kNumber);
    // The renown list is fetched after login; before that there is nothing to add to.
    game::m_renowns_index* kept = PlayerRecord::GetSingletonPtr()->getRenowns();
    if (!kept)
    {
        return;
    }
    // The entry is appended without looking for an existing one of the same type, so this variant
    // is meant for titles the list does not hold yet. The list owns the returned entry, and
    // filling it here changes the player's record directly.
    game::Renown* added = kept->add_renowns();
    added->set_renown_type(renownType);
    added->set_level(1);
    added->set_num(count);
    added->set_upgrade_need(0);
    added->set_upgrade_num(0);
}

void PresentLayer::showGetShengWang(int renownType, int count, int level)
{
    if (!buildCard())
    {
        return;
    }
    // The layout is drawn for a single card, so the new card moves 140 to the right and the
    // pointer and the former card are made visible. The shift is relative, so repeating it on the
    // same tree would move the card further.
    moveBy(widgetOf<UIWidget>(this, kLayout, kBackground), kUpgradeShift);
    widgetOf<UIWidget>(this, kLayout, kPoint)->setVisible(true);
    widgetOf<UIWidget>(this, kLayout, kFormerBackground)->setVisible(true);

    fillCard(renownType, count, kView, kName, kMarker, kNumber);
    UILabel* name = widgetOf<UILabel>(this, kLayout, kName);
    moveBy(name, -kNameShift);
    name->setFontName(GameFont::kBody);
    showLevel(widgetOf<UILabel>(this, kLayout, kLevel), level);

    // These values appear on the former card when the record has no entry for the title; in that
    // case nothing is written back either.
    int formerLevel = 1;
    int formerCount = 1;
    if (game::Renown* kept = PlayerRecord::GetSingletonPtr()->getRenownByType(renownType))
    {
        // The old values must be read before the new ones overwrite them, or both cards would show
        // the same. With level 2 and count 30 on record, and a gift of level 3 and count 50, the
        // former card shows 2 and 30 and the record then holds 3 and 50.
        formerLevel = kept->level();
        formerCount = kept->num();
        kept->set_level(level);
        kept->set_num(count);
    }
    fillCard(renownType, formerCount, kFormerView, kFormerName, kFormerMarker, kFormerNumber);
    widgetOf<UILabel>(this, kLayout, kFormerName)->setFontName(GameFont::kBody);
    showLevel(widgetOf<UILabel>(this, kLayout, kFormerLevel), formerLevel);
}

// The next event is sent while this layer is still in the scene. Removal comes last because it may
// free the layer, after which no member may be used.
void PresentLayer::closeShengWang(CCObject*)
{
    MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId(), nullptr);
    removeFromParentAndCleanup(true);
}

// Leaves through a scene change; unlike closing, it neither sends the next event nor removes the
// layer itself.
void PresentLayer::getToShengWang(CCObject*)
{
    SceneMgr::getInstance()->changeSceneTo(SS_Weiwang, false);
}
