/*
 * Builds a two-button alert on top of Alert and routes each way of closing it to one of two
 * callbacks on a single target. The base class takes the target and the OK selector, this class
 * keeps the cancel selector, and the cancel button and a touch beside the panel end in the same
 * cancel handler.
 */
#include "Game/SLayer/AlertTrueOrCancel.h"

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemSprite.h"

using engine2d::CCDirector;
using engine2d::CCMenu;
using engine2d::CCMenuItemSprite;
using engine2d::CCObject;
using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::SEL_CallFunc;

namespace xe {

namespace {

const char* const kOkKey = "A58";
const char* const kOkNormal = "res/Gy124.png";
const char* const kCancelKey = "A360";
const char* const kCancelNormal = "res/Gy125.png";
const float kButtonsBelowCentre = 90.0f;
const float kButtonsApart = 105.0f;

} // namespace

AlertTrueOrCancel* AlertTrueOrCancel::create(CCObject* target, SEL_CallFunc okSelector, SEL_CallFunc cancelSelector)
{
    AlertTrueOrCancel* alert = createNode<AlertTrueOrCancel>();
    if (!alert)
    {
        return nullptr;
    }
    alert->setTarget(target, okSelector);
    alert->m_cancelSelector = cancelSelector;
    return alert;
}

AlertTrueOrCancel::AlertTrueOrCancel()
    : m_cancelSelector(nullptr)
{
}

void AlertTrueOrCancel::_initButton()
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Both buttons sit 90 below the middle of the window and 105 to either side of it: in a 640 by
    // 960 window at (215, 390) and (425, 390).
    const float y = win.height / 2 - kButtonsBelowCentre;
    CCMenuItemSprite* ok =
        makeButton(kOkKey, kOkNormal, menu_selector(Alert::_clickOKCallback), CCPoint(win.width / 2 - kButtonsApart, y));
    CCMenuItemSprite* cancel = makeButton(kCancelKey, kCancelNormal, menu_selector(AlertTrueOrCancel::_clickCancelCallback),
                                          CCPoint(win.width / 2 + kButtonsApart, y));
    addMenu(CCMenu::create(ok, cancel, nullptr));
}

bool AlertTrueOrCancel::ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent*)
{
    if (!touchesPanel(touch))
    {
        _clickCancelCallback(nullptr);
    }
    // Claims the touch in both cases, even when it has just closed the alert.
    return true;
}

void AlertTrueOrCancel::_clickCancelCallback(CCObject*)
{
    closeWith(m_cancelSelector);
}

} // namespace xe
