/*
 * Runs a modal dialog that fetches announcements and stacks them in a scroll view. create and init
 * prepare the panel, show puts the layer on the running scene, and entering the scene registers
 * for the reply and sends the request. The reply arrives as a message, is unpacked by onRecvAlerts
 * and becomes cards in setData. Leaving the scene ends the registration.
 */
#include "Game/SLayer/GongGaoLayer.h"

#include <vector>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/SLayer/GongGaoItem.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "HuoDong.json";
const char kList[] = "lst_msg";
const char kClose[] = "btn_close";
// The events page shares this layout and closes through its own button on the left: the
// announcements hide it, so that one close button shows.
const char kSharedClose[] = "bt_close";

} // namespace

LayoutDeclaration GongGaoLayer::layoutDeclaration()
{
    return LayoutDeclaration{"GongGaoLayer", kLayout, {{kList, "UIScrollView"}, {kClose, "UIButton"}, {kSharedClose, "UIButton"}}};
}

GongGaoLayer* GongGaoLayer::create()
{
    return createNode<GongGaoLayer>();
}

GongGaoLayer::GongGaoLayer() : m_panel(nullptr), m_list(nullptr), m_close(nullptr)
{
}

bool GongGaoLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_panel = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_panel);
    m_list = widgetOf<UIScrollView>(m_panel, kList);
    m_close = widgetOf<UIButton>(m_panel, kClose);
    // The handler belongs to this layer and not to the panel that owns the button, so this layer
    // is passed as the target.
    m_panel->MapRelease(kClose, callfuncO_selector(GongGaoLayer::onBtnCloseClick), this);
    UIWidget* sharedClose = m_panel->GetUIWidget(kSharedClose);
    sharedClose->setVisible(false);
    sharedClose->setTouchEnabled(false);
    m_panel->setTouchPriority(kTouchPriority);
    setTouchPriority(kTouchPriority);
    return true;
}

void GongGaoLayer::show()
{
    ViewHelper::attachTo(this, ViewHelper::kAttachCentre);
    // Needs a running scene, as the result is used without a check.
    CCDirector::sharedDirector()->getRunningScene()->addChild(this, kZOrder);
}

void GongGaoLayer::onEnter()
{
    UILayer::onEnter();
    // Registered before the request goes out, so that the reply finds its observer.
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kAlertsIndex,
                                              message_selector(GongGaoLayer::onRecvAlerts));
    Client::getInstance()->request_alerts();
}

void GongGaoLayer::onExit()
{
    // Keeps a late reply from being delivered to a layer that has left the scene.
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

void GongGaoLayer::onRecvAlerts(void* data)
{
    const game::m_alerts_index* alerts = replyOf<game::m_alerts_index>(data);
    if (!alerts)
    {
        // Without a usable reply the list stays as it is.
        return;
    }
    setData(*alerts);
}

void GongGaoLayer::setData(const game::m_alerts_index& alerts)
{
    std::vector<GongGaoItem*> cards;
    float total = 0;
    for (const game::Alert& alert : alerts.alerts())
    {
        GongGaoItem* card = new GongGaoItem();
        card->init();
        // The list retains the card when it is added; this gives up the reference made by new.
        card->autorelease();
        card->setData(alert);
        m_list->addChild(card);
        cards.push_back(card);
        total += card->getSize().height + kCardGap;
    }
    // Cards are placed from the top, so the full height must be known first, which is why they are
    // placed in a second loop. Heights of 133 and 207 give 143 + 217 = 360, with a gap counted
    // after the last card too.
    m_list->setInnerContainerSize(CCSize(kListWidth, total));
    // A short list is raised to the view's height: its cards start at the top all the same.
    float y = m_list->getInnerContainerSize().height;
    for (GongGaoItem* card : cards)
    {
        const float height = card->getSize().height;
        // With a container height of 360 the first card is centred at 293.5; y then drops by 143
        // to 217, and the second is centred at 113.5.
        card->setPosition(CCPoint(kListWidth / 2, y - height / 2));
        y -= height + kCardGap;
    }
}

void GongGaoLayer::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    removeFromParentAndCleanup(true);
}

bool GongGaoLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    UILayer::ccTouchBegan(pTouch, pEvent);
    // Claims the touch whatever the base class answers, so the dialog stays modal.
    return true;
}
