/*
 * Shows all renowns in one modal layer and opens the detail of the one touched. init() binds the
 * layout and gives each main icon its picture and a level of 0; setData() then writes the levels
 * from the list and has fillGrid() build the cells for the other types. The list is kept by
 * pointer and read again on a later icon click, so it must outlive the layer.
 * installRenownPanels() routes the ShengwangPanels callbacks to this layer and to
 * WeiwangInfoLayer.
 */
#include "Game/Layer/renown/WeiwangListLayer.h"

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/renown/ShengwangPanels.h"
#include "Game/Layer/renown/WeiwangInfoLayer.h"
#include "Game/Layer/renown/WeiwangListItem.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weiwang_list.json";
const char kTitle[] = "txt_title";
const char kClose[] = "btn_close";
const char kGrid[] = "lst_weiwang";
// Index i belongs to main position i + 1, here, in kLevels and in the handlers of bindIcons(). All
// three need kMainCount entries in the same order.
const char* const kIcons[] = {"img_weiwang_1", "img_weiwang_2", "img_weiwang_3",
                              "img_weiwang_4", "img_weiwang_5", "img_weiwang_6"};
const char* const kLevels[] = {"txt_level_1", "txt_level_2", "txt_level_3",
                               "txt_level_4", "txt_level_5", "txt_level_6"};
const char kNumberFont[] = "Microsoft YaHei";
// Room for four cells of 140 across and five rows down: 4 x 140 = 560 and 5 x 140 = 700.
const CCSize kGridInner(560.0f, 700.0f);
constexpr float kCellStep = 140.0f;
// The lowest of the five rows lands on 0: 560, 420, 280, 140, 0.
constexpr float kFirstRowY = 560.0f;
constexpr int kBase = 23000;
constexpr int kWidgetZOrder = -1;

// The grid starts a new row after these types.
bool endsRow(int k)
{
    // Starting from type 7, this gives rows 7-10, 11-14, 15-18 and 19-22, with 23 and 24 left for
    // the last one. A change to kFirstGridType has to move these ends too.
    return k == 10 || k == 14 || k == 18 || k == 22;
}

} // namespace

LayoutDeclaration WeiwangListLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{
        "WeiwangListLayer", kLayout, {{kTitle, "UILabel"}, {kClose, "UIButton"}, {kGrid, "UIScrollView"}}};
    // Adds the icon and level names from the same arrays bindIcons() reads, so the declaration
    // follows them by itself.
    for (int i = 0; i < RenownTypes::kMainCount; ++i)
    {
        declaration.widgets.push_back({kIcons[i], "UIImageView"});
        declaration.widgets.push_back({kLevels[i], "UILabel"});
    }
    return declaration;
}

void WeiwangListLayer::installRenownPanels()
{
    ShengwangPanels::showList = [](int touchPriority, const game::m_renowns_index& renowns) {
        if (WeiwangListLayer* list = create())
        {
            // Set before any click can happen: openInfo() derives the priority of the detail panel
            // from this one.
            list->setTouchPriority(touchPriority);
            // The layer keeps this address after the callback returns, so the caller's list must
            // stay alive while the layer is up.
            list->setData(&renowns);
            list->show();
        }
    };
    ShengwangPanels::showDetail = [](int touchPriority, const game::Renown& renown, bool obtained) {
        if (WeiwangInfoLayer* info = WeiwangInfoLayer::create())
        {
            info->setTouchPriority(touchPriority);
            // Unlike the list, the detail panel reads the record during this call only, so a
            // short-lived one is enough.
            info->setData(renown, obtained);
            info->show();
        }
    };
}

WeiwangListLayer* WeiwangListLayer::create()
{
    return createNode<WeiwangListLayer>();
}

WeiwangListLayer::WeiwangListLayer() : btn_close(nullptr), img_weiwang(), txt_level(), lst_weiwang(nullptr), m_renowns(nullptr)
{
}

WeiwangListLayer::~WeiwangListLayer() = default;

bool WeiwangListLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addWidget(root);
    // Puts the layout below children added to the layer with the default z-order of 0.
    root->setZOrder(kWidgetZOrder);
    UILabel* title = widgetOf<UILabel>(this, kLayout, kTitle);
    title->setFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(title);
    bindIcons();
    lst_weiwang = widgetOf<UIScrollView>(this, kLayout, kGrid);
    btn_close = widgetOf<UIButton>(this, kLayout, kClose);
    btn_close->setReleaseListener(this, callfuncO_selector(WeiwangListLayer::onBtnCloseClick));
    ViewHelper::attachTo(root, ViewHelper::kAttachCentre);
    setTouchPriority(kTouchPriority);
    return true;
}

void WeiwangListLayer::bindIcons()
{
    // The callback receives only the sender, so each position has a handler of its own that passes
    // its number to openInfo().
    const SEL_CallFuncO handlers[RenownTypes::kMainCount] = {
        callfuncO_selector(WeiwangListLayer::onBtnWeiwang1Click), callfuncO_selector(WeiwangListLayer::onBtnWeiwang2Click),
        callfuncO_selector(WeiwangListLayer::onBtnWeiwang3Click), callfuncO_selector(WeiwangListLayer::onBtnWeiwang4Click),
        callfuncO_selector(WeiwangListLayer::onBtnWeiwang5Click), callfuncO_selector(WeiwangListLayer::onBtnWeiwang6Click)};
    for (int i = 0; i < RenownTypes::kMainCount; ++i)
    {
        txt_level[i] = widgetOf<UILabel>(this, kLayout, kLevels[i]);
        txt_level[i]->setFontName(kNumberFont);
        // Stands for a main type that the list does not contain, since setData() writes only the
        // levels it finds.
        txt_level[i]->setText("0");
        img_weiwang[i] = widgetOf<UIImageView>(this, kLayout, kIcons[i]);
        img_weiwang[i]->setReleaseListener(this, handlers[i]);
        // Positions count from 1 while the arrays count from 0. mainAt() is used without a check,
        // which relies on it knowing every position from 1 to kMainCount.
        img_weiwang[i]->loadTexture(Helper::imagePath(RenownTypes::mainAt(i + 1)->icon));
    }
}

bool WeiwangListLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // As in the detail panel, the touch is claimed whatever the base class answers, so nothing
    // beneath the list reacts.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void WeiwangListLayer::setData(const game::m_renowns_index* renowns)
{
    m_renowns = renowns;
    // Without a list the layer keeps the icons and zeros from init(), and the grid stays empty.
    if (!renowns)
    {
        return;
    }
    for (const game::Renown& renown : renowns->renowns())
    {
        const int position = RenownTypes::positionOf(renown.renown_type());
        // Position 0 marks a type that is not a main one; fillGrid() looks for those itself.
        if (position == 0)
        {
            continue;
        }
        UIImageView* icon = img_weiwang[position - 1];
        // Only the first icon is switched on here; the others take touch as the layout says.
        if (position == 1)
        {
            icon->setTouchEnabled(true);
        }
        else
        {
            icon->loadTexture(Helper::imagePath(RenownTypes::mainAt(position)->icon));
        }
        txt_level[position - 1]->setText(std::to_string(renown.level()).c_str());
    }
    // Runs after the loop so that levels still at 0 get their border as well.
    for (UILabel* level : txt_level)
    {
        ViewHelper::addTextBorder(level);
    }
    fillGrid();
}

void WeiwangListLayer::fillGrid()
{
    // The cells are added without removing earlier ones, so setData() with a list is meant to run
    // once per layer.
    lst_weiwang->setInnerContainerSize(kGridInner);
    float x = 0.0f;
    float y = kFirstRowY;
    for (int k = kFirstGridType; k <= kLastGridType; ++k)
    {
        // Each type gets a cell, found or not; one the player lacks remains an empty frame and
        // keeps its place in the grid.
        WeiwangListItem* item = WeiwangListItem::create();
        const game::Renown* found = nullptr;
        for (const game::Renown& renown : m_renowns->renowns())
        {
            // Scans to the end of the list, so of several records with the same type the last one
            // is shown.
            found = renown.renown_type() == kBase + k ? &renown : found;
        }
        if (found)
        {
            item->setData(*found);
        }
        // Type 23012, for example, is k = 12. Row 7-10 has moved y from 560 to 420 and reset x,
        // and cell 11 has moved x to 140, so it sits at (140, 420).
        item->setPosition(CCPoint(x, y));
        lst_weiwang->addChild(item);
        x += kCellStep;
        if (endsRow(k))
        {
            y -= kCellStep;
            x = 0.0f;
        }
    }
}

void WeiwangListLayer::show()
{
    CCDirector::sharedDirector()->getRunningScene()->addChild(this, kZOrder);
}

const game::Renown* WeiwangListLayer::getRenownByType(int type) const
{
    return RenownTypes::find(m_renowns, type);
}

void WeiwangListLayer::openInfo(int position)
{
    // Lower numbers are served first, so the detail panel gets touches ahead of this list: a list
    // at -129 opens it at -130.
    WeiwangInfoLayer::showMainType(m_renowns, position, getTouchPriority() - 1);
}

void WeiwangListLayer::onBtnCloseClick(CCObject*)
{
    retain();
    // The retain before and the autorelease after keep the layer alive while the button's callback
    // is still running on it.
    removeFromParent();
    autorelease();
}

void WeiwangListLayer::onBtnWeiwang1Click(CCObject*)
{
    openInfo(1);
}

void WeiwangListLayer::onBtnWeiwang2Click(CCObject*)
{
    openInfo(2);
}

void WeiwangListLayer::onBtnWeiwang3Click(CCObject*)
{
    openInfo(3);
}

void WeiwangListLayer::onBtnWeiwang4Click(CCObject*)
{
    openInfo(4);
}

void WeiwangListLayer::onBtnWeiwang5Click(CCObject*)
{
    openInfo(5);
}

void WeiwangListLayer::onBtnWeiwang6Click(CCObject*)
{
    openInfo(6);
}
