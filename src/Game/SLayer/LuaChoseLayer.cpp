/*
 * Builds a scrolling list of selectable heroes and passes the confirmed one to an installed
 * callback. Entering the scene loads the layout, attaches the shared info board if it is free and
 * fills the list from the heroes that candidates returns. The row index ties the parts together:
 * it is the select button's tag and the position in both m_buttons and m_heroIds, so these must
 * grow in step. Selecting only swaps button images and stores the index; confirming removes the
 * layer first, then looks the stored id up again and runs the script.
 */
#include "Game/SLayer/LuaChoseLayer.h"

#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/rows/cHeroItem.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "XiaoXi.json";
const char kDragPanel[] = "XiaoXi_Drag";
const char kTitleTab[] = "btn_XiTong";
const char kHiddenTab[] = "btn_LiuYan";
const char kConfirmButton[] = "btn_LingJiang";

const char kBackground[] = "BG2.png";
const char kTitleImage[] = "Gy125.png";
const char kTitleKey[] = "A609";
const char kConfirmKey[] = "A58";
const char kRowImage[] = "Cg008.png";
const char kStarImage[] = "Cg0016.png";
const char kRowTextKey[] = "A105";
const char kLineupKey[] = "A103";
const char kSelectImage[] = "Gy61.png";
const char kSelectedImage[] = "Gy60.png";

constexpr int kFirstFramedStar = 2;
const char* const kFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
// Counted from the array, so a frame appended there widens the accepted star range by itself.
constexpr int kFramedStars = sizeof(kFrames) / sizeof(kFrames[0]);

constexpr int kButtonFontSize = 25;
constexpr int kRowFontSize = 20;
const ccColor3B kRowTextColour = {106, 0, 0};

const CCPoint kTitlePosition(-180, 324);
const CCSize kTitleSize(240, 64);
const CCPoint kConfirmPosition(230, 324);
constexpr float kRowWidth = 615;
constexpr float kRowX = 310;
const CCPoint kHeadPosition(-230, 0);
constexpr float kHeadScale = 0.66f;
constexpr float kFrameScale = 0.8f;
const CCPoint kNamePosition(-180, 25);
const CCPoint kRowTextPosition(-180, -10);
const CCPoint kLineupTextPosition(0, 25);
const CCPoint kSelectPosition(220, 0);
constexpr float kStarStep = 35;
constexpr float kFirstStarX = -100;
constexpr float kStarY = 5;

const char* text(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

const char* image(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

// Heroes of a star without a frame show none.
const char* frameOf(int star)
{
    // Star 2 gives index 0 and S_wk7.png, star 6 gives index 4 and S_wk11.png; stars 1 and 7 fall
    // outside and return null.
    const int index = star - kFirstFramedStar;
    return index >= 0 && index < kFramedStars ? kFrames[index] : nullptr;
}

// Returns 0 alike for missing tables, a missing row and a row whose link is 0, so callers need
// only test for a positive id.
int linkedIdOf(const Hero* hero)
{
    const CDataManager* tables = CDataManager::Instance();
    const cHeroItem* row = tables ? tables->GetHero(hero->GetID()) : nullptr;
    return row ? row->linkedId : 0;
}

UIImageView* imageView(const char* name, const CCPoint& position, int zOrder, float scale)
{
    UIImageView* view = UIImageView::create();
    view->loadTexture(image(name));
    view->setPosition(position);
    view->setZOrder(zOrder);
    view->setScale(scale);
    return view;
}

} // namespace

LuaChoseLayer::RecruitScript LuaChoseLayer::s_recruitScript = nullptr;

// Lists the widgets that buildPanel, dressTabs and MapTouchKey look up by name; a lookup added or
// retyped there belongs here too.
LayoutDeclaration LuaChoseLayer::layoutDeclaration()
{
    return LayoutDeclaration{"LuaChoseLayer",
                             kLayout,
                             {{kDragPanel, "UIDragPanel"},
                              {kTitleTab, "UIButton"},
                              {kHiddenTab, "UIButton"},
                              {kConfirmButton, "UIButton"}}};
}

void LuaChoseLayer::setRecruitScript(RecruitScript script)
{
    // One pointer serves all instances and is read only on confirmation, so a change also affects
    // a layer that is already open.
    s_recruitScript = script;
}

LuaChoseLayer::LuaChoseLayer() : LayerBase(nullptr), m_panel(nullptr), m_dragPanel(nullptr), m_selected(-1)
{
}

// Only reports success; panel() and dragPanel() stay null until onEnter builds the content.
bool LuaChoseLayer::init()
{
    return true;
}

void LuaChoseLayer::onEnter()
{
    // Added before the other children so that it lies beneath them; if the image cannot be loaded,
    // the layer goes on without it.
    CCSprite* background = CCSprite::create(image(kBackground));
    if (background)
    {
        background->setAnchorPoint(CCPoint(0, 0));
        addChild(background);
    }
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    // A board still shown by another host stays there: a layer has one parent.
    if (manager && !manager->GetLayer(SL_SelfInfoBoard)->getParent())
    {
        manager->AddLayer(this, SL_SelfInfoBoard, CCPoint(0, 0), 0);
        ViewHelper::attachTo(manager->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    // The order matters: fillList needs the panel and drag panel that buildPanel creates, and
    // MapTouchKey needs the panel as well. The children are added ahead of the base onEnter, which
    // enters them together with the layer.
    buildPanel();
    fillList();
    LayerBase::onEnter();
    MapTouchKey();
}

void LuaChoseLayer::onExit()
{
    LayerBase::onExit();
}

void LuaChoseLayer::MapTouchKey()
{
    m_panel->MapRelease(kConfirmButton, callfuncO_selector(LuaChoseLayer::onConfirm), this);
}

void LuaChoseLayer::buildPanel()
{
    m_panel = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_dragPanel = widgetOf<UIDragPanel>(m_panel, kDragPanel);
    m_dragPanel->setDirection(DRAGPANEL_DIR_VERTICAL);
    addChild(m_panel);
    m_panel->setTouchPriority(kPanelTouchPriority);
    ViewHelper::attachTo(m_panel, ViewHelper::kAttachCentre);
}

// Turns the layout's tab buttons into a heading and a confirm button. The title stays a UIButton
// but takes no touches, and its image is stretched to the fixed title size by nine-patch scaling.
void LuaChoseLayer::dressTabs()
{
    UIButton* title = widgetOf<UIButton>(m_panel, kTitleTab);
    title->setTouchEnabled(false);
    title->loadTextureNormal(image(kTitleImage));
    title->setPosition(kTitlePosition);
    title->setScale9Enabled(true);
    title->setSize(kTitleSize);
    m_panel->GetUIWidget(kHiddenTab)->setVisible(false);
    UIButton* confirm = widgetOf<UIButton>(m_panel, kConfirmButton);
    confirm->setTouchEnabled(true);
    confirm->setPosition(kConfirmPosition);
    confirm->setTitleFontName(GameFont::kHeading);
    confirm->setTitleText(text(kConfirmKey));
    confirm->setTitleFontSize(kButtonFontSize);
    // Drops the rows the drag panel already holds, so fillList starts from an empty list.
    m_dragPanel->removeAllChildren();
    title->setTitleFontName(GameFont::kHeading);
    title->setTitleText(text(kTitleKey));
    title->setTitleFontSize(kButtonFontSize);
}

void LuaChoseLayer::fillList()
{
    // Cleared before dressTabs empties the drag panel, so m_buttons keeps no pointers to buttons
    // removed there.
    m_heroIds.clear();
    m_buttons.clear();
    dressTabs();
    unsigned int lineupCount = 0;
    const std::vector<Hero*> heroes = candidates(lineupCount);
    const int count = static_cast<int>(heroes.size());
    // Set before any row is added, because rowBackground measures down from this height. Three
    // heroes ask for 3 * 130 + 70 = 460.
    m_dragPanel->setInnerContainerSize(CCSize(m_dragPanel->getSize().width, count * kRowHeight + kListMargin));
    for (int i = 0; i < count; ++i)
    {
        // Relies on candidates putting line-up heroes first: with a lineupCount of 2, rows 0 and 1
        // get the line-up label and row 2 does not.
        addRow(heroes[i], i, static_cast<unsigned int>(i) < lineupCount);
    }
}

// Gathers the heroes with a positive linked id from the line-up and then the pack, skipping null
// slots. The pointers serve only to build the rows; what the layer keeps afterwards are the ids.
std::vector<Hero*> LuaChoseLayer::candidates(unsigned int& lineupCount) const
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    std::vector<Hero*> heroes;
    for (unsigned int i = 0; i < player->GetHeroNum(); ++i)
    {
        Hero* hero = player->GetHero(i);
        if (hero && linkedIdOf(hero) > 0)
        {
            heroes.push_back(hero);
        }
    }
    // Taken between the two loops and after filtering: if 2 of 5 line-up heroes have a link, the
    // count is 2, not 5.
    lineupCount = static_cast<unsigned int>(heroes.size());
    for (unsigned int i = 0; i < player->GetPackHeroNum(); ++i)
    {
        Hero* hero = player->GetPackHero(i);
        if (hero && linkedIdOf(hero) > 0)
        {
            heroes.push_back(hero);
        }
    }
    return heroes;
}

UIWidget* LuaChoseLayer::rowBackground(int index)
{
    UIImageView* row = UIImageView::create();
    row->loadTexture(image(kRowImage));
    row->setScale9Enabled(true);
    // The width is fixed but the height comes from the image, so the texture has to be loaded
    // first.
    row->setSize(CCSize(kRowWidth, row->getContentSize().height));
    const float innerHeight = m_dragPanel->getInnerContainerSize().height;
    // Rows run downwards while y grows upwards. With an inner height of 460, rows 0, 1 and 2 sit
    // at 390, 260 and 130.
    row->setPosition(CCPoint(kRowX, innerHeight - kListMargin - kRowHeight * index));
    return row;
}

void LuaChoseLayer::addRow(Hero* hero, int index, bool inLineup)
{
    UIWidget* row = rowBackground(index);
    // Head and frame share one position; z-order 1 against 0 puts the head in front of the frame.
    row->addChild(imageView(hero->GetHeadImageName(), kHeadPosition, 1, kHeadScale));
    if (const char* frame = frameOf(hero->GetStar()))
    {
        row->addChild(imageView(frame, kHeadPosition, 0, kFrameScale));
    }
    addRowLabel(row, hero->GetHeroName().c_str(), kNamePosition);
    addRowLabel(row, text(kRowTextKey), kRowTextPosition);
    // Star k sits at 35 * k - 100, so three stars land at -100, -65 and -30; a hero with 0 stars
    // gets none.
    for (int k = 0; k < hero->GetStar(); ++k)
    {
        row->addChild(imageView(kStarImage, CCPoint(kStarStep * k + kFirstStarX, kStarY), 0, 1.0f));
    }
    if (inLineup)
    {
        addRowLabel(row, text(kLineupKey), kLineupTextPosition);
    }
    UIButton* select = UIButton::create();
    // onSelect reads this tag back as the index into m_buttons and m_heroIds.
    select->setTag(index);
    select->setReleaseListener(this, callfuncO_selector(LuaChoseLayer::onSelect));
    select->loadTextureNormal(image(kSelectImage));
    select->setTouchEnabled(true);
    select->setPosition(kSelectPosition);
    row->addChild(select);
    m_buttons.push_back(select);
    m_dragPanel->addChild(row);
    // Pushed exactly once per row, like the button above; skipping either push would make later
    // tags point at the wrong hero.
    m_heroIds.push_back(hero->GetUniqueId());
}

void LuaChoseLayer::addRowLabel(UIWidget* row, const char* content, const CCPoint& position)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(kRowFontSize);
    label->setTextHorizontalAlignment(kCCTextAlignmentLeft);
    // Anchored at the lower left corner, so texts of different length start at the same x.
    label->setAnchorPoint(CCPoint(0, 0));
    label->setColor(kRowTextColour);
    label->setText(content);
    label->setPosition(position);
    row->addChild(label);
}

void LuaChoseLayer::onSelect(CCObject* sender)
{
    PlayMusicMgr::playClick();
    // Restores the previous button before marking the new one. Pressing the selected row again
    // therefore leaves it marked, while the reverse order would unmark it. On the first press
    // m_selected is -1 and nothing is restored.
    if (m_selected >= 0 && m_selected < static_cast<int>(m_buttons.size()))
    {
        m_buttons[m_selected]->loadTextureNormal(image(kSelectImage));
    }
    UIButton* pressed = static_cast<UIButton*>(sender);
    m_selected = pressed->getTag();
    pressed->loadTextureNormal(image(kSelectedImage));
}

void LuaChoseLayer::onConfirm(CCObject*)
{
    PlayMusicMgr::playClick();
    // The touch being dispatched belongs to the panel, not to this layer: without a
    // reference of its own the layer would end with its removal, before the script runs.
    retain();
    // The shared board must leave with its own manager's bookkeeping, not as a child of a
    // layer that goes away.
    if (ShareLayerManager* manager = ShareLayerManager::m_ptr)
    {
        manager->RemoveChild(this, SL_SelfInfoBoard);
    }
    removeFromParentAndCleanup(true);
    // Without a selection, confirming just closes the layer. The id is still readable after the
    // removal because of the reference taken above.
    if (m_selected >= 0 && m_selected < static_cast<int>(m_heroIds.size()))
    {
        recruit(m_heroIds[m_selected]);
    }
    // Balances the retain and may destroy the layer, so no member may be used after it.
    release();
}

void LuaChoseLayer::recruit(const std::string& uniqueId)
{
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByUniqueId(uniqueId);
    if (!hero)
    {
        CCLog("LuaChoseLayer: hero %s is no longer the player's; nothing recruited", uniqueId.c_str());
        return;
    }
    if (!s_recruitScript)
    {
        return;
    }
    Choice choice;
    // The strings are copied into the choice, so the script receives no pointer into the player's
    // record.
    choice.uniqueId = hero->GetUniqueId();
    choice.image = hero->GetImageName();
    choice.linkedId = linkedIdOf(hero);
    CDataManager* tables = CDataManager::Instance();
    // Without tables linkedIdOf has returned 0 too, so the script gets id 0 and an empty image
    // name.
    choice.linkedImage = tables ? tables->GetImageSById(choice.linkedId) : "";
    s_recruitScript(choice);
}
