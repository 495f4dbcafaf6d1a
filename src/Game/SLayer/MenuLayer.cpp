/*
 * Loads a dialog layout and fills it with a title and a column of widgets from the caller. init
 * has to succeed before initWithItems is called, since that writes to the title label and inner
 * layer that init sets up. Releasing the close button takes the dialog off its parent.
 */
#include "Game/SLayer/MenuLayer.h"

#include <cstdarg>
#include <vector>

#include "Common/LayerBase.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "actions/CCCallFunc.h"
#include "ccMacros.h"

using engine2d::CCEvent;
using engine2d::CCObject;
using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::CCTouch;
using engine2d::extension::UIButton;
using engine2d::extension::UILabel;
using engine2d::extension::UIWidget;

namespace {

const char* const kLayout = "ui_menu.json";
const char* const kTitle = "txt_title";
const char* const kClose = "btn_close";
const int kInnerPriority = -170;
// Keeps the dialog's distance from the centre on taller screens.
const int kAttachToCentre = 1;
const float kRowHeight = 128.0f;
const engine2d::ccColor3B kTitleColour = {0, 0, 0};

} // namespace

LayoutDeclaration MenuLayer::layoutDeclaration()
{
    return LayoutDeclaration{"MenuLayer", kLayout, {{kTitle, "UILabel"}, {kClose, "UIButton"}}};
}

MenuLayer::MenuLayer()
    : m_layer(nullptr)
    , m_close(nullptr)
    , m_title(nullptr)
{
}

bool MenuLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout), false);
    addChild(m_layer);
    m_title = widgetOf<UILabel>(m_layer, kTitle);
    m_close = widgetOf<UIButton>(m_layer, kClose);
    m_layer->MapRelease(kClose, callfuncO_selector(MenuLayer::onBtnCloseClick), this);
    m_layer->setTouchEnabled(true);
    m_layer->setTouchPriority(kInnerPriority);
    ViewHelper::attachTo(m_layer, kAttachToCentre);
    return true;
}

void MenuLayer::initWithItems(const char* title, ...)
{
    m_title->setText(title);
    m_title->setColor(kTitleColour);

    std::vector<UIWidget*> widgets;
    va_list args;
    va_start(args, title);
    // Arguments are read as UIWidget* until the first null, so a null item in the middle drops
    // those behind it. They are collected first because the column's start depends on their
    // number.
    for (UIWidget* widget = va_arg(args, UIWidget*); widget; widget = va_arg(args, UIWidget*))
    {
        widgets.push_back(widget);
    }
    va_end(args);

    const CCSize& size = m_layer->getContentSize();
    // With a height of 600 and two widgets, top is 300 + 64 * 2 = 428, which places them at 428
    // and 300.
    const float top = size.height / 2 + kRowHeight / 2 * widgets.size();
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        widgets[i]->setPosition(CCPoint(size.width / 2, top - kRowHeight * i));
        m_layer->addWidget(widgets[i]);
    }
}

void MenuLayer::onBtnCloseClick(CCObject*)
{
    removeFromParent();
}

bool MenuLayer::ccTouchBegan(CCTouch*, CCEvent*)
{
    // The base is not called: the widgets sit in m_layer, which has touch enabled on its own.
    return true;
}
