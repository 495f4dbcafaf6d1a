/*
 * Builds a two-page screen in which a strip of icons and a paged view steer each other. The first
 * onEnter creates the widgets from the layout; afterwards an icon's release scrolls the page view,
 * and the page view's turning event moves the enlarged scale to the matching icon. Both directions
 * rest on one mapping, tag = page index + kFirstIconTag, so page 0 belongs to tag 9 and page 1 to
 * tag 10.
 */
#include "Game/Scene/training/SC_LiLian.h"

#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "CanZhang.json";
const char kIconStrip[] = "dp_upIcon";
const char* const kHidden[] = {"canzhang_3", "canzhang_4"};
// Sized by kPages, so raising kPages without adding a picture leaves a null entry for InitFrame to
// load.
const char* const kPagePictures[SC_LiLian::kPages] = {"XZ01.png", "XZ01.png"};
const char kBackground[] = "BG2.png";
constexpr int kBackgroundZOrder = -2;
constexpr float kLayerY = 100.0f;
constexpr float kStripWidth = 250.0f;
const CCSize kPageSize(640.0f, 660.0f);
const CCPoint kPagesPosition(0.0f, 6.0f);

} // namespace

LayoutDeclaration SC_LiLian::layoutDeclaration()
{
    // Lists the widgets that are looked up by name. The icons are found by tag instead, and
    // buildScreen checks those.
    return {"SC_LiLian", kLayout, {{kIconStrip, "UIDragPanel"}, {kHidden[0], "UIImageView"}, {kHidden[1], "UIImageView"}}};
}

void SC_LiLian::Register()
{
    SceneMgr::setSceneMaker(SS_LiLian, &SceneMgr::newScene<SC_LiLian>);
}

// m_highlighted starts at the icon InitFrame enlarges, so the first page turn shrinks the right
// one.
SC_LiLian::SC_LiLian() : m_layer(nullptr), m_icons(nullptr), m_pages(nullptr), m_highlighted(kFirstIconTag)
{
}

bool SC_LiLian::init()
{
    return true;
}

sceneState_t SC_LiLian::GetSceneState()
{
    return SS_LiLian;
}

void SC_LiLian::UpdateScene(float) {}

void SC_LiLian::MapTouchKey() {}

void SC_LiLian::onEnter()
{
    // Once: a scene pushed over the hub and popped again finds it as it was.
    if (!m_layer)
    {
        buildScreen();
    }
    // Runs on each entry, unlike buildScreen, and is skipped while no manager exists.
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_MainLabel, CCPointZero, 0);
    }
    SceneBase::onEnter();
}

void SC_LiLian::buildScreen()
{
    CCSprite* background = CCSprite::create(Helper::imagePath(kBackground));
    if (background)
    {
        background->setAnchorPoint(CCPointZero);
        addChild(background, kBackgroundZOrder);
        ViewHelper::attachTo(background, ViewHelper::kAttachTop);
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_layer->setPositionY(kLayerY);
    addChild(m_layer);
    m_icons = widgetOf<UIDragPanel>(m_layer, kIconStrip);
    m_icons->setDirection(DRAGPANEL_DIR_HORIZONTAL);
    for (int tag = kFirstIconTag; tag < kFirstIconTag + kPages; ++tag)
    {
        UIWidget* icon = m_icons->getChildByTag(tag);
        // Reports the tag the layout lacks before the next line uses the pointer.
        MissingResource::require(icon != nullptr, kLayout, kIconStrip + std::string(" icon ") + std::to_string(tag));
        icon->setReleaseListener(this, callfuncO_selector(SC_LiLian::OnTouchUpIcon));
    }
    // Needs m_layer and m_icons, so it can't run any earlier.
    InitFrame();
    ViewHelper::attachTo(m_icons, ViewHelper::kAttachTop);
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachCentre);
}

void SC_LiLian::InitFrame()
{
    // Replaces the width alone; the height stays as the layout gave it.
    m_icons->setInnerContainerSize(CCSize(kStripWidth, m_icons->getInnerContainerSize().height));
    for (const char* name : kHidden)
    {
        UIWidget* hidden = widgetOf<UIWidget>(m_layer, name);
        hidden->setVisible(false);
        hidden->setTouchEnabled(false);
    }
    m_pages = UIPageView::create();
    m_pages->setTouchEnabled(true);
    m_pages->setSize(kPageSize);
    m_pages->setPosition(kPagesPosition);
    // The order of the pictures fixes the page indices, and through them which icon belongs to
    // which page.
    for (const char* picture : kPagePictures)
    {
        Layout* page = Layout::create();
        page->setSize(kPageSize);
        UIImageView* image = UIImageView::create();
        image->setTouchEnabled(true);
        image->loadTexture(Helper::imagePath(picture));
        image->setAnchorPoint(CCPointZero);
        image->setPosition(CCPointZero);
        page->addChild(image);
        m_pages->addPage(page);
    }
    m_pages->addEventListener(this, pagevieweventselector(SC_LiLian::pageViewEvent));
    m_layer->addWidget(m_pages);
    // No turning event has arrived yet, so the first icon is enlarged by hand.
    m_icons->getChildByTag(kFirstIconTag)->setScale(kHighlightScale);
}

void SC_LiLian::OnTouchUpIcon(CCObject* icon)
{
    PlayMusicMgr::playClick();
    if (UIWidget* widget = dynamic_cast<UIWidget*>(icon))
    {
        // Tag 10 gives page 1. The icon's scale is left to pageViewEvent, so a tap and a swipe
        // highlight in the same way.
        m_pages->scrollToPage(widget->getTag() - kFirstIconTag);
    }
}

void SC_LiLian::pageViewEvent(CCObject*, PageViewEventType type)
{
    PlayMusicMgr::playClick();
    if (type != PAGEVIEW_EVENT_TURNING)
    {
        return;
    }
    const int tag = m_pages->getCurPageIndex() + kFirstIconTag;
    // A turn that ends on the page already marked leaves the scales alone.
    if (tag == m_highlighted)
    {
        return;
    }
    // The old icon must shrink before m_highlighted is overwritten, as nothing else remembers its
    // tag.
    m_icons->getChildByTag(m_highlighted)->setScale(1.0f);
    m_highlighted = tag;
    m_icons->getChildByTag(m_highlighted)->setScale(kHighlightScale);
}
