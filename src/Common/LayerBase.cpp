/*
 * Builds a layer from a layout file and gives its subclasses named widgets, button binding and a
 * visibility switch. The constructor does the set-up and the loading; a failed load is only logged
 * there, and the program ends at the first GetUIWidget call. m_visible links SetVisible with
 * onEnter, so that a layer hidden early stays without touch.
 */
#include "Common/LayerBase.h"

#include "Common/MissingResource.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIWidget.h"
#include "ccMacros.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

LayerBase::LayerBase(const char* layoutFile, bool keep)
    : m_pRoot(nullptr)
    , m_layoutFile(layoutFile ? layoutFile : "")
    , m_keep(keep)
    , m_visible(true)
{
    // Comes before addWidget, which needs the UI layer already initialised.
    initOwnership();
    if (layoutFile)
    {
        m_pRoot = dynamic_cast<Layout*>(UIHelper::instance()->createWidgetFromJsonFile(layoutFile));
        if (m_pRoot)
        {
            addWidget(m_pRoot);
            setContentSize(m_pRoot->getContentSize());
        }
        else
        {
            CCLog("LayerBase: layout %s could not be loaded", layoutFile);
        }
    }
}

bool LayerBase::init()
{
    return true;
}

void LayerBase::initOwnership()
{
    const bool initialised = UILayer::init();
    CCAssert(initialised, "false");
    autorelease();
    if (m_keep)
    {
        // This reference outlasts the one the autorelease pool gives back, so a kept layer lives
        // on without a parent.
        retain();
    }
}

UIWidget* LayerBase::GetUIWidget(const char* name)
{
    UIWidget* widget = getWidgetByName(name);
    if (!widget)
    {
        MissingResource::stop(m_layoutFile.empty() ? std::string("a layer without a layout file") : m_layoutFile,
                              m_pRoot ? std::string("no widget named ") + name : std::string("the layout could not be read"));
    }
    return widget;
}

void LayerBase::MapRelease(const char* name, SEL_CallFuncO selector, CCObject* target)
{
    // Needs no null check: GetUIWidget returns a widget or does not return.
    GetUIWidget(name)->setReleaseListener(target, selector);
}

void LayerBase::MapRelease(const char* name, SEL_CallFuncO selector)
{
    MapRelease(name, selector, this);
}

void LayerBase::onEnter()
{
    UILayer::onEnter();
    if (!m_visible)
    {
        // Must follow the base onEnter, which would otherwise turn touch on again.
        setTouchEnabled(false);
    }
}

void LayerBase::onExit()
{
    // A layer made for one showing observes only while it is shown; a kept layer, lent
    // from scene to scene, keeps its observers.
    if (!m_keep)
    {
        MessageCenter::getInstance()->removeAllObservers(this);
    }
    UILayer::onExit();
}

void LayerBase::SetVisible(bool visible)
{
    if (visible == m_visible)
    {
        return;
    }
    m_visible = visible;
    setVisible(visible);
    setTouchEnabled(visible);
}
