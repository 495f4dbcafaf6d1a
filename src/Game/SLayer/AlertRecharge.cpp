/*
 * Shows an alert about recharging and, on OK, brings up the shared recharge panel. show only
 * builds and attaches the alert; onBtnOkClick runs later, called on the single instance that show
 * passed as target.
 */
#include "Game/SLayer/AlertRecharge.h"

#include "CCDirector.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Game/SLayer/AlertTrueOrCancel.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/shared/ShareRecharge.h"
#include "ccMacros.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using engine2d::CCDirector;
using engine2d::CCLabelTTF;
using engine2d::CCLayer;
using engine2d::CCPoint;
using engine2d::CCSize;

namespace xe {

namespace {

const char* const kTextKey = "A160";
const char* const kTextFont = "Marker Felt";
const float kTextSize = 28.0f;
const CCSize kTextArea(480.0f, 160.0f);
const int kTextZOrder = 2;
// Above the recharge panel's 90, so an alert opened while that panel is on the same scene covers
// it.
const int kHoldingLayerZOrder = 99;
const int kRechargeZOrder = 90;

} // namespace

AlertRecharge* AlertRecharge::getInstance()
{
    // The object's initial reference is never released, so an alert's retain and release cannot
    // bring the count to zero and delete a static object.
    static AlertRecharge instance;
    return &instance;
}

void AlertRecharge::show()
{
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize win = director->getWinSize();
    AlertTrueOrCancel* alert =
        AlertTrueOrCancel::create(getInstance(), callfunc_selector(AlertRecharge::onBtnOkClick), nullptr);
    CCLabelTTF* text = CCLabelTTF::create(StringManager::GetSingletonPtr()->GetString(kTextKey), kTextFont, kTextSize,
                                          kTextArea, engine2d::kCCTextAlignmentCenter);
    text->setPosition(CCPoint(win.width / 2, win.height / 2));
    text->setZOrder(kTextZOrder);
    alert->addContent(text);
    CCLayer* holder = CCLayer::create();
    director->getRunningScene()->addChild(holder, kHoldingLayerZOrder);
    // Must come before showAlert, which would otherwise use the previous alert layer, or do
    // nothing if there was none.
    Alert::setAlertLayer(holder);
    alert->showAlert();
    ViewHelper::addTextBorder(text);
}

void AlertRecharge::onBtnOkClick()
{
    if (!ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr = new ShareLayerManager();
    }
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    ShareLayer* recharge = manager->GetLayer(SL_Recharge);
    // A node can have only one parent, so a panel that is already attached is not added again and
    // only made visible below.
    if (!recharge->getParent())
    {
        manager->AddLayer(CCDirector::sharedDirector()->getRunningScene(), SL_Recharge, CCPoint(0.0f, 0.0f),
                          kRechargeZOrder);
    }
    ShareRecharge* panel = dynamic_cast<ShareRecharge*>(recharge);
    CCAssert(panel, "the shared layer of this tag lacks what the manager asks of it");
    panel->ReVisiable(true);
}

} // namespace xe
