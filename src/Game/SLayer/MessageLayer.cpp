#include "Game/SLayer/MessageLayer.h"

#include "CCDirector.h"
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
const ccColor4B kCoverColour = {128, 128, 128, 128};
constexpr int kCoverZOrder = -1;
constexpr float kPopInScale = 0.1f;
constexpr float kPopInTime = 0.2f;
constexpr unsigned int kClickSound = 3;

template <class Widget>
Widget* childOf(UIWidget* root, const char* name)
{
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
    : m_label(nullptr), m_yes(nullptr), m_no(nullptr), m_confirm(nullptr), m_background(nullptr), m_type(kTypeClose)
{
}

MessageLayer* MessageLayer::create()
{
    MessageLayer* layer = new MessageLayer();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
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
    if (m_instance->m_label)
    {
        m_instance->m_label->setText(text);
    }
    if (!m_instance->getParent() && running)
    {
        running->addChild(m_instance, kZOrder);
    }
}

bool MessageLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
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
    if (m_yes)
    {
        m_yes->setVisible(false);
    }
    if (m_no)
    {
        m_no->setVisible(false);
    }
    if (m_confirm)
    {
        m_confirm->setVisible(true);
        m_confirm->setTouchEnabled(true);
        m_confirm->setTitleText(StringManager::GetSingletonPtr()->GetString(kConfirmTitleKey));
        m_confirm->setReleaseListener(this, callfuncO_selector(MessageLayer::onBtnConfirmClick));
    }
    for (UIButton* button : {m_yes, m_no, m_confirm})
    {
        outlineTitle(button);
    }
    if (m_background)
    {
        m_background->setScale(kPopInScale);
        m_background->runAction(CCScaleTo::create(kPopInTime, 1.0f));
    }
}

bool MessageLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    UILayer::ccTouchBegan(pTouch, pEvent);
    return true;
}

void MessageLayer::onExit()
{
    m_instance = nullptr;
    UILayer::onExit();
}

void MessageLayer::onBtnConfirmClick(CCObject*)
{
    PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound, false);
    // Removal may free the pop-up: keep what the action needs first.
    const int type = m_type;
    removeFromParent();
    m_instance = nullptr;
    actOn(type);
}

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
        openInstallPage();
        ShellHooks::quitApplication();
        break;
    default:
        break;
    }
}
