#include "Editor/GUI/UILayer.h"

#include <typeinfo>

#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIInputManager.h"
#include "Editor/GUI/UIRootWidget.h"
#include "base_nodes/CCDrawCulling.h"

NS_CC_EXT_BEGIN

namespace {

CCDrawnArea layerArea(CCNode*, CCRect&)
{
    return CCDrawnArea::kOwnRect;
}

const bool kAreaDescribed = (CCDrawCulling::describe(typeid(UILayer), layerArea), true);

} // namespace

UILayer::UILayer() : m_pRootWidget(nullptr), m_pInputManager(nullptr)
{
}

UILayer::~UILayer()
{
    if (m_pRootWidget != nullptr)
    {
        m_pRootWidget->release();
    }
    delete m_pInputManager;
}

UILayer* UILayer::create()
{
    UILayer* layer = new UILayer();
    if (!layer->init())
    {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool UILayer::init()
{
    if (!CCLayer::init())
    {
        return false;
    }
    m_pRootWidget = UIRootWidget::create();
    if (m_pRootWidget == nullptr)
    {
        return false;
    }
    m_pRootWidget->retain();
    // The tree runs from now on, on stage or not, so widgets resolve their sizes as they
    // are added.
    m_pRootWidget->onEnter();
    addChild(m_pRootWidget->getRenderer());
    m_pInputManager = new UIInputManager();
    m_pInputManager->setRootWidget(m_pRootWidget);
    return true;
}

void UILayer::onEnter()
{
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    CCLayer::onEnter();
}

void UILayer::onExit()
{
    setTouchEnabled(false);
    CCLayer::onExit();
}

void UILayer::setVisible(bool visible)
{
    CCLayer::setVisible(visible);
    m_pRootWidget->setVisible(visible);
}

bool UILayer::ccTouchBegan(CCTouch* pTouch, CCEvent*)
{
    return m_pInputManager->onTouchBegan(pTouch);
}

void UILayer::ccTouchMoved(CCTouch* pTouch, CCEvent*)
{
    m_pInputManager->onTouchMoved(pTouch);
}

void UILayer::ccTouchEnded(CCTouch* pTouch, CCEvent*)
{
    // A widget's handler may remove this layer from the screen; it goes after the touch.
    retain();
    m_pInputManager->onTouchEnd(pTouch);
    release();
}

void UILayer::ccTouchCancelled(CCTouch* pTouch, CCEvent*)
{
    // A widget's handler may remove this layer from the screen; it goes after the touch.
    retain();
    m_pInputManager->onTouchCancelled(pTouch);
    release();
}

void UILayer::addWidget(UIWidget* widget)
{
    m_pRootWidget->addChild(widget);
}

void UILayer::removeWidget(UIWidget* widget)
{
    m_pRootWidget->removeChild(widget);
}

UIWidget* UILayer::getWidgetByName(const char* name)
{
    return UIHelper::instance()->seekWidgetByName(m_pRootWidget, name);
}

void UILayer::clear()
{
    m_pRootWidget->removeAllChildren();
}

void UILayer::dispose()
{
    removeFromParentAndCleanup(true);
}

NS_CC_EXT_END
