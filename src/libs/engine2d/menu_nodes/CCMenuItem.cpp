/*
 * Keeps the enabled and selected state of one menu entry and passes its activation on. activate
 * calls the native target first and then the script engine, each only if present. An item is built
 * disabled, and initWithTarget enables it.
 */
#include "menu_nodes/CCMenuItem.h"

#include "script_support/CCScriptSupport.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

CCMenuItem::CCMenuItem()
    : m_bSelected(false)
    , m_bEnabled(false)
    , m_pListener(nullptr)
    , m_pfnSelector(nullptr)
    , m_nScriptTapHandler(0)
{
}

CCMenuItem::~CCMenuItem()
{
    unregisterScriptTapHandler();
}

bool CCMenuItem::initWithTarget(CCObject* rec, SEL_MenuHandler selector)
{
    setAnchorPoint(ccp(0.5f, 0.5f));
    // The target is not retained here, so it must still exist whenever the item is activated.
    m_pListener = rec;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

CCRect CCMenuItem::rect()
{
    // At position (100, 50) with size 80 by 20 and anchor 0.5 the box is (60, 40, 80, 20); scale
    // is left out.
    return CCRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y,
                  m_obContentSize.width, m_obContentSize.height);
}

void CCMenuItem::activate()
{
    if (!m_bEnabled)
    {
        return;
    }
    if (m_pListener && m_pfnSelector)
    {
        (m_pListener->*m_pfnSelector)(this);
    }
    if (m_eScriptType != kScriptTypeNone)
    {
        CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
        if (pEngine)
        {
            pEngine->executeMenuItemEvent(this);
        }
    }
}

void CCMenuItem::selected()
{
    m_bSelected = true;
}

void CCMenuItem::unselected()
{
    m_bSelected = false;
}

void CCMenuItem::registerScriptTapHandler(int nHandler)
{
    // The old handler is removed first, since the field holds only one.
    unregisterScriptTapHandler();
    m_nScriptTapHandler = nHandler;
}

void CCMenuItem::unregisterScriptTapHandler()
{
    if (!m_nScriptTapHandler)
    {
        return;
    }
    CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (pEngine)
    {
        pEngine->removeScriptHandler(m_nScriptTapHandler);
    }
    // Zero means no handler, so the destructor's call does nothing after an explicit unregister.
    m_nScriptTapHandler = 0;
}

bool CCMenuItem::isEnabled()
{
    return m_bEnabled;
}

void CCMenuItem::setEnabled(bool value)
{
    m_bEnabled = value;
}

bool CCMenuItem::isSelected()
{
    return m_bSelected;
}

NS_CC_END
