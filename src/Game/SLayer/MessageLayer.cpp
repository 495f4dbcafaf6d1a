/*
 * Shows one modal message over the running scene and acts on the button pressed. show creates the
 * pop-up or reuses the one in m_instance, resets it to the single confirm button and sets its text
 * and type. showRetry builds on show, then stores a retained target with its selector and switches
 * to the retry and cancel buttons. Both click handlers copy what they need out of the pop-up,
 * remove it and only then act. onExit clears m_instance and the stored target, so the next show
 * starts with a new pop-up.
 */
#include "Game/SLayer/MessageLayer.h"

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCScaleTo.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "MessageBox.json";
const char kBackground[] = "background";
const char kText[] = "txt_msg";
const char kYes[] = "btn_YES";
const char kNo[] = "btn_No";
const char kConfirm[] = "btn_confirm";
const char kConfirmTitleKey[] = "A732";
const char kRetryTitleKey[] = "AA_RETRY";
const char kCancelTitleKey[] = "A360";
const ccColor4B kCoverColour = {128, 128, 128, 128};
constexpr int kCoverZOrder = -1;
constexpr float kPopInScale = 0.1f;
constexpr float kPopInTime = 0.2f;

// A layout that came with an update may lack any of the pop-up's widgets: the pop-up still
// shows, with what it finds, since it carries the messages of every failure.
template <class Widget>
Widget* childOf(UIWidget* root, const char* name)
{
    // Null when the name is absent and also when the widget has another type, so callers check
    // each result.
    return dynamic_cast<Widget*>(root->getChildByName(name));
}

void setTitleFont(UIButton* button)
{
    if (button)
    {
        button->setTitleFontName(GameFont::kHeading);
    }
}

void outlineTitle(UIButton* button)
{
    if (button)
    {
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
}

void openInstallPage()
{
    if (ShellHooks::installPageUrl.empty())
    {
        CCLog("no install page is set");
        return;
    }
    ShellHooks::openUrl(ShellHooks::installPageUrl);
}

} // namespace

MessageLayer* MessageLayer::m_instance = nullptr;

LayoutDeclaration MessageLayer::layoutDeclaration()
{
    return LayoutDeclaration{"MessageLayer",
                             kLayout,
                             {{kBackground, "UIImageView"},
                              {kText, "UILabel"},
                              {kYes, "UIButton"},
                              {kNo, "UIButton"},
                              {kConfirm, "UIButton"}}};
}

MessageLayer::MessageLayer()
    : m_label(nullptr)
    , m_yes(nullptr)
    , m_no(nullptr)
    , m_confirm(nullptr)
    , m_background(nullptr)
    , m_type(kTypeClose)
    , m_retryTarget(nullptr)
    , m_retry(nullptr)
{
}

MessageLayer::~MessageLayer()
{
    // Releases the target of a pop-up that ends without having entered a scene; after onExit there
    // is nothing left to release.
    setRetry(nullptr, nullptr);
}

MessageLayer* MessageLayer::create()
{
    return createNode<MessageLayer>();
}

void MessageLayer::show(const char* text, int type)
{
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    // Nothing could hold a pop-up made now.
    if (!m_instance && !running)
    {
        return;
    }
    if (!m_instance)
    {
        m_instance = create();
        if (!m_instance)
        {
            return;
        }
    }
    m_instance->m_type = type;
    // A reused pop-up may still carry the retry of an earlier message, which must not stay
    // attached to this one.
    m_instance->setRetry(nullptr, nullptr);
    m_instance->offerRetry(false);
    if (m_instance->m_label)
    {
        m_instance->m_label->setText(text);
    }
    // A reused pop-up that already has a parent stays where it is, since a node can have only one.
    if (!m_instance->getParent() && running)
    {
        running->addChild(m_instance, kZOrder);
    }
}

void MessageLayer::showRetry(const char* text, CCObject* target, SEL_CallFunc retry)
{
    // Has to run first, as show clears any stored retry and brings back the confirm button.
    show(text, kTypeClose);
    // If the layout lacks either button, the pop-up stays a plain message with its confirm button
    // and the target is not retained.
    if (m_instance && m_instance->m_yes && m_instance->m_no)
    {
        m_instance->setRetry(target, retry);
        m_instance->offerRetry(true);
    }
}

void MessageLayer::setRetry(CCObject* target, SEL_CallFunc retry)
{
    // Retains the new target before releasing the old one: if both are the same object and this is
    // its last reference, the opposite order would destroy it.
    if (target)
    {
        target->retain();
    }
    if (m_retryTarget)
    {
        m_retryTarget->release();
    }
    m_retryTarget = target;
    m_retry = retry;
}

void MessageLayer::offerRetry(bool retry)
{
    if (m_confirm)
    {
        // Visibility and touch change together, so a hidden button does not react to presses.
        m_confirm->setVisible(!retry);
        m_confirm->setTouchEnabled(!retry);
    }
    for (UIButton* button : {m_yes, m_no})
    {
        if (button)
        {
            button->setVisible(retry);
            button->setTouchEnabled(retry);
        }
    }
}

bool MessageLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    // The z-order of -1 draws the half-transparent grey behind the pop-up's widgets.
    addChild(CCLayerColor::create(kCoverColour), kCoverZOrder);
    buildFromLayout();
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void MessageLayer::buildFromLayout()
{
    UIWidget* root = UIHelper::instance()->createWidgetFromJsonFile(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    if (!root)
    {
        CCLog("MessageLayer: %s could not be loaded", kLayout);
        return;
    }
    addWidget(root);
    m_background = childOf<UIImageView>(root, kBackground);
    m_label = childOf<UILabel>(root, kText);
    m_yes = childOf<UIButton>(root, kYes);
    m_no = childOf<UIButton>(root, kNo);
    m_confirm = childOf<UIButton>(root, kConfirm);

    if (m_label)
    {
        m_label->setFontName(GameFont::kBody);
    }
    for (UIButton* button : {m_yes, m_no, m_confirm})
    {
        setTitleFont(button);
    }
    StringManager* strings = StringManager::GetSingletonPtr();
    if (m_yes)
    {
        m_yes->setTitleText(strings->GetString(kRetryTitleKey));
        m_yes->setReleaseListener(this, callfuncO_selector(MessageLayer::onBtnRetryClick));
    }
    if (m_no)
    {
        m_no->setTitleText(strings->GetString(kCancelTitleKey));
        // Cancel shares the confirm handler: showRetry sets kTypeClose, for which actOn does
        // nothing, so the button merely closes.
        m_no->setReleaseListener(this, callfuncO_selector(MessageLayer::onBtnConfirmClick));
    }
    if (m_confirm)
    {
        m_confirm->setTitleText(strings->GetString(kConfirmTitleKey));
        m_confirm->setReleaseListener(this, callfuncO_selector(MessageLayer::onBtnConfirmClick));
    }
    for (UIButton* button : {m_yes, m_no, m_confirm})
    {
        outlineTitle(button);
    }
    offerRetry(false);
    if (m_background)
    {
        // Grows from a tenth to full size in 0.2 seconds. It runs once, when the layout is built,
        // so a reused pop-up changes its text without the effect.
        m_background->setScale(kPopInScale);
        m_background->runAction(CCScaleTo::create(kPopInTime, 1.0f));
    }
}

bool MessageLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    // Lets the pop-up's buttons see the touch, then claims it whatever the base answered.
    UILayer::ccTouchBegan(pTouch, pEvent);
    return true;
}

void MessageLayer::onExit()
{
    m_instance = nullptr;
    // The target is mostly the scene that holds the pop-up: keeping it past here would
    // keep both alive.
    setRetry(nullptr, nullptr);
    UILayer::onExit();
}

void MessageLayer::onBtnConfirmClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // Removal may free the pop-up: keep what the action needs first.
    const int type = m_type;
    removeFromParent();
    // A static member, so this write is valid even if the pop-up is already gone, and a show
    // called from the action makes a new one.
    m_instance = nullptr;
    actOn(type);
}

void MessageLayer::onBtnRetryClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // Removal may free the pop-up, and the retry may show a new one: take the target first.
    CCObject* target = m_retryTarget;
    const SEL_CallFunc retry = m_retry;
    // Moves the pop-up's reference into the local without releasing it. onExit, run by the removal
    // below, then finds no target and cannot release it before the call.
    m_retryTarget = nullptr;
    m_retry = nullptr;
    removeFromParent();
    m_instance = nullptr;
    if (target && retry)
    {
        (target->*retry)();
    }
    if (target)
    {
        // Gives back the reference taken over above, after the call because it may be the last
        // one.
        target->release();
    }
}

// Static and given the type by value, because the pop-up may no longer exist when this runs.
void MessageLayer::actOn(int type)
{
    switch (type)
    {
    case kTypeRelogin:
        SceneMgr::getInstance()->changeSceneTo(SS_Login, false);
        delete PlayerRecord::m_ptr;
        break;
    case kTypeMarket:
        SceneMgr::getInstance()->changeSceneTo(SS_ShiJing, false);
        break;
    case kTypeQuit:
        ShellHooks::quitApplication();
        break;
    case kTypeInstall:
        // If no page is set this only logs, and the game quits all the same.
        openInstallPage();
        ShellHooks::quitApplication();
        break;
    // kTypeClose ends up here: closing the pop-up was its whole effect.
    default:
        break;
    }
}
