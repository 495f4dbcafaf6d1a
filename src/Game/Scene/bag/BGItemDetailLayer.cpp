/*
 * Shows one prop in a modal dialog and sends the request to use it. init() loads the page and
 * wires its buttons, then setItem() fills the widgets and remembers the prop's type, which is what
 * the open button acts on. Opening raises the loading layer, tells the bag scene the type, sends
 * the request and takes the dialog down; either close button only takes it down.
 */
#include "Game/Scene/bag/BGItemDetailLayer.h"

#include <string>

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/Consumable.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/Scene/bag/BagPropUse.h"
#include "Game/Scene/bag/SC_BaoGuo.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "baoguo_item_detail.json";
const char kName[] = "txt_name";
const char kPicture[] = "img_item";
const char kDetail[] = "txt_detail";
const char kOpen[] = "btn_open";
const char kClose[] = "btn_close";
const char kCaption[] = "txt_1";
const char kCloseBelow[] = "btn_close_2";
const ccColor3B kNameColour = {205, 133, 63};
const ccColor3B kDetailColour = {82, 49, 34};
const ccColor3B kWhite = {255, 255, 255};
constexpr int kLoadingType = 1;
constexpr int kLoadingSeconds = 5;

void styleTitle(UIButton* button)
{
    button->setTitleFontName(GameFont::kHeading);
    button->setTitleColor(kWhite);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

} // namespace

LayoutDeclaration BGItemDetailLayer::layoutDeclaration()
{
    return LayoutDeclaration{"BGItemDetailLayer",
                             kLayout,
                             {{kName, "UILabel"},
                              {kPicture, "UIImageView"},
                              {kDetail, "UILabel"},
                              {kOpen, "UIButton"},
                              {kClose, "UIButton"},
                              {kCaption, "UILabel"},
                              {kCloseBelow, "UIButton"}}};
}

BGItemDetailLayer* BGItemDetailLayer::create()
{
    return createNode<BGItemDetailLayer>();
}

BGItemDetailLayer::BGItemDetailLayer()
    : m_page(nullptr)
    , m_name(nullptr)
    , m_picture(nullptr)
    , m_detail(nullptr)
    , m_open(nullptr)
    , m_close(nullptr)
    , m_closeBelow(nullptr)
    , m_propType(kNoProp)
    , m_scene(nullptr)
{
}

BGItemDetailLayer::~BGItemDetailLayer()
{
}

bool BGItemDetailLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_page = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    // The page sits one step ahead of the layer, -180 against -179, as the lower number is served
    // first. The page's buttons therefore get a touch before this layer claims it; swapped, the
    // layer could take touches meant for them.
    m_page->setTouchPriority(kPageTouchPriority);
    setTouchPriority(kTouchPriority);
    addChild(m_page);
    bindWidgets();
    return true;
}

void BGItemDetailLayer::bindWidgets()
{
    m_name = widgetOf<UILabel>(m_page, kName);
    m_name->setColor(kNameColour);
    m_picture = widgetOf<UIImageView>(m_page, kPicture);
    m_detail = widgetOf<UILabel>(m_page, kDetail);
    m_detail->setColor(kDetailColour);
    m_open = widgetOf<UIButton>(m_page, kOpen);
    styleTitle(m_open);
    m_close = widgetOf<UIButton>(m_page, kClose);
    UILabel* caption = widgetOf<UILabel>(m_page, kCaption);
    caption->setColor(kWhite);
    caption->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(caption);
    m_closeBelow = widgetOf<UIButton>(m_page, kCloseBelow);
    styleTitle(m_closeBelow);
    m_page->MapRelease(kOpen, callfuncO_selector(BGItemDetailLayer::onBtnOpenClick), this);
    m_page->MapRelease(kClose, callfuncO_selector(BGItemDetailLayer::onBtnCloseClick), this);
    // Both close buttons share one handler.
    m_page->MapRelease(kCloseBelow, callfuncO_selector(BGItemDetailLayer::onBtnCloseClick), this);
}

bool BGItemDetailLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    // True claims the touch whatever the base class answered, which keeps it from the screen
    // below.
    return true;
}

void BGItemDetailLayer::setItem(const Consumable* prop)
{
    // Without a prop nothing changes. On a new dialog the type then stays kNoProp, and the open
    // button does no more than play its click.
    if (!prop)
    {
        return;
    }
    m_propType = prop->getType();
    m_name->setText(prop->getName().c_str());
    m_picture->loadTexture(Helper::imagePath(prop->GetBImageName()));
    m_detail->setText(Helper::textOf(BagPropUse::descriptionKey(m_propType).c_str()));
}

void BGItemDetailLayer::onBtnOpenClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // Holds when no prop was set, and also after a use, since the type is cleared below.
    if (m_propType == kNoProp)
    {
        return;
    }
    LoadingLayer::show(kLoadingType, kLoadingSeconds);
    // The bag is optional: without one the request still goes out. The pointer is not retained, so
    // a bag that is set has to outlive the dialog. It learns the type before the request is sent,
    // so the type is in place when the reply comes.
    if (m_scene)
    {
        m_scene->setPendingType(m_propType);
    }
    request_use_item(m_propType);
    // Clearing the type makes a second release of the button send nothing.
    m_propType = kNoProp;
    // Kept last, because leaving the parent may free this layer; no member may be touched after
    // it.
    removeFromParent();
}

void BGItemDetailLayer::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    removeFromParent();
}
