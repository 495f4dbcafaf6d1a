/*
 * Shows one label node as a menu item, scaling the item while it is pressed and recolouring the
 * label while it is disabled. selected records the resting scale in m_fOriginalScale and starts
 * the zoom, unselected zooms back to that scale, and activate drops the zoom and restores it at
 * once. Both zooms carry kZoomActionTag, so one can find and replace the other. Presses and
 * activation do nothing while the item is disabled.
 */
#include "menu_nodes/CCMenuItemLabel.h"

#include "actions/CCScaleTo.h"
#include "base_nodes/CCLabelProtocol.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

namespace {

const float kZoomDuration = 0.1f;
const float kZoomFactor = 1.2f;
const ccColor3B kLabelDisabledColor = {126, 126, 126};
const ccColor3B kLabelWhite = {255, 255, 255};

} // namespace

CCMenuItemLabel::CCMenuItemLabel()
    : m_pLabel(nullptr)
    , m_fOriginalScale(0.0f)
{
    m_tDisabledColor = kLabelWhite;
    m_tColorBackup = kLabelWhite;
}

CCMenuItemLabel::~CCMenuItemLabel()
{
}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label)
{
    return create(label, nullptr, nullptr);
}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label, CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemLabel* pRet = new CCMenuItemLabel();
    pRet->initWithLabel(label, target, selector);
    pRet->autorelease();
    return pRet;
}

bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector)
{
    initWithTarget(target, selector);
    // Gives activate and unselected a scale to return to before a press has recorded one.
    m_fOriginalScale = 1.0f;
    m_tColorBackup = kLabelWhite;
    setDisabledColor(kLabelDisabledColor);
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemLabel::setString(const char* label)
{
    CCLabelProtocol* text = dynamic_cast<CCLabelProtocol*>(m_pLabel);
    // A missing label, or one without CCLabelProtocol, is left as it is.
    if (!text)
    {
        return;
    }
    text->setString(label);
    setContentSize(m_pLabel->getContentSize());
}

const ccColor3B& CCMenuItemLabel::getDisabledColor()
{
    return m_tDisabledColor;
}

void CCMenuItemLabel::setDisabledColor(const ccColor3B& color)
{
    m_tDisabledColor = color;
}

CCNode* CCMenuItemLabel::getLabel()
{
    return m_pLabel;
}

void CCMenuItemLabel::setLabel(CCNode* label)
{
    if (label)
    {
        addChild(label);
        label->setAnchorPoint(ccp(0, 0));
        setContentSize(label->getContentSize());
    }
    if (m_pLabel)
    {
        removeChild(m_pLabel, true);
    }
    // A plain pointer: the reference is held by the child list. A null label leaves the item
    // without one.
    m_pLabel = label;
}

void CCMenuItemLabel::activate()
{
    if (!m_bEnabled)
    {
        return;
    }
    // Ends the zoom so that it cannot go on changing the scale reset below. This stops the item's
    // other actions too.
    stopAllActions();
    setScale(m_fOriginalScale);
    CCMenuItem::activate();
}

void CCMenuItemLabel::selected()
{
    if (!m_bEnabled)
    {
        return;
    }
    CCMenuItem::selected();
    // A press during the zoom back keeps the scale recorded before the first press.
    CCAction* running = getActionByTag(kZoomActionTag);
    if (running)
    {
        stopAction(running);
    }
    else
    {
        m_fOriginalScale = getScale();
    }
    // The target comes from the recorded scale. With 1.0 it is 1.2, and a press during the zoom
    // back, at 1.1 say, still aims for 1.2 rather than 1.32.
    CCAction* zoom = CCScaleTo::create(kZoomDuration, m_fOriginalScale * kZoomFactor);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void CCMenuItemLabel::unselected()
{
    if (!m_bEnabled)
    {
        return;
    }
    CCMenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    // Starts from the scale reached so far, so an early release does not jump.
    CCAction* zoom = CCScaleTo::create(kZoomDuration, m_fOriginalScale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void CCMenuItemLabel::setEnabled(bool enabled)
{
    // Colours are swapped on a real change only; disabling twice would otherwise back up the
    // disabled colour and lose the label's own.
    if (m_bEnabled != enabled)
    {
        CCRGBAProtocol* coloured = dynamic_cast<CCRGBAProtocol*>(m_pLabel);
        if (coloured && enabled)
        {
            coloured->setColor(m_tColorBackup);
        }
        else if (coloured)
        {
            m_tColorBackup = coloured->getColor();
            coloured->setColor(m_tDisabledColor);
        }
    }
    // Comes last because the test above needs the old m_bEnabled.
    CCMenuItem::setEnabled(enabled);
}

NS_CC_END
