/*
 * Builds a modal dialog from a content layer with a centred panel and a menu with a button. init
 * lays out the nodes, while onEnter and onExit tie the showing flag and the touch registration to
 * the time on stage. An OK click and a touch outside the panel both end in close, which detaches
 * the alert. showAlert puts the alert on a static layer shared by all alerts, so setAlertLayer has
 * to come first.
 */
#include "Game/SLayer/Alert.h"

#include "CCDirector.h"
#include "Common/AudioFacade.h"
#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using engine2d::CCDirector;
using engine2d::CCEvent;
using engine2d::CCLabelTTF;
using engine2d::CCLayer;
using engine2d::CCMenu;
using engine2d::CCMenuItemSprite;
using engine2d::CCNode;
using engine2d::CCObject;
using engine2d::CCPoint;
using engine2d::CCRect;
using engine2d::CCSize;
using engine2d::CCSprite;
using engine2d::CCTouch;
using engine2d::SEL_CallFunc;
using engine2d::extension::CCScale9Sprite;

namespace xe {

bool S_isShowing = false;

namespace {

const char* const kPanelImage = "res/DL18.png";
// The alert's own closing sound, played through the audio engine whatever the sound
// setting; not the buttons' click.
const char* const kCloseSound = "music/menuSelect.mp3";
const char* const kOkKey = "A58";
const char* const kOkNormal = "res/Gy124.png";
const char* const kPressed = "res/Gy128.png";
const float kButtonFontSize = 32.0f;
const CCSize kButtonSize(166.0f, 64.0f);
const CCPoint kTitleInButton(85.0f, 34.0f);
const int kTitleZOrder = 2;
const float kButtonsBelowCentre = 90.0f;
// Below the buttons' menu, so a touch on a button reaches the menu first.
const int kTouchPriority = -127;

CCLayer* s_alertLayer = nullptr;

CCNode* nineSlice(const char* image)
{
    CCScale9Sprite* sprite = CCScale9Sprite::create(image);
    if (sprite)
    {
        sprite->setPreferredSize(kButtonSize);
    }
    return sprite;
}

// The panel from a loaded sheet when it is there, else from its file; null without either.
CCSprite* panelImage()
{
    if (engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kPanelImage))
    {
        return CCSprite::createWithSpriteFrameName(kPanelImage);
    }
    return CCSprite::create(kPanelImage);
}

} // namespace

Alert::Alert()
    : m_content(nullptr)
    , m_touchRect(CCRect(0.0f, 0.0f, 0.0f, 0.0f))
    , m_menu(nullptr)
    , m_target(nullptr)
    , m_okSelector(nullptr)
{
}

Alert::~Alert()
{
    // Gives back the reference that setTarget took.
    if (m_target)
    {
        m_target->release();
    }
}

bool Alert::init()
{
    if (!CCLayer::init())
    {
        return false;
    }
    // The background goes first, so the content layer is drawn under the menu. Both steps are
    // virtual, which lets a subclass replace one and keep the other.
    _initBackground();
    _initButton();
    return true;
}

void Alert::_initBackground()
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_content = CCLayer::create();
    addChild(m_content);
    CCSprite* panel = panelImage();
    if (!panel)
    {
        // Without an image m_content still exists for addContent, but m_touchRect keeps its zero
        // size, so touches that miss the buttons count as outside and close the alert.
        return;
    }
    panel->setPosition(CCPoint(win.width / 2, win.height / 2));
    m_content->addChild(panel, 0);
    // The box is in m_content's coordinates; touchesPanel compares it in the alert's own, which
    // agree as long as m_content stays at the origin.
    m_touchRect = panel->boundingBox();
}

void Alert::_initButton()
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // On a 960 by 640 screen the button's centre is at (480, 230).
    CCMenuItemSprite* ok = makeButton(kOkKey, kOkNormal, menu_selector(Alert::_clickOKCallback),
                                      CCPoint(win.width / 2, win.height / 2 - kButtonsBelowCentre));
    addMenu(CCMenu::create(ok, nullptr));
}

CCMenuItemSprite* Alert::makeButton(const char* titleKey, const char* normalImage, engine2d::SEL_MenuHandler selector,
                                    const CCPoint& centre)
{
    CCLabelTTF* title =
        CCLabelTTF::create(StringManager::GetSingletonPtr()->GetString(titleKey), GameFont::kBody, kButtonFontSize);
    CCMenuItemSprite* item = CCMenuItemSprite::create(nineSlice(normalImage), nineSlice(kPressed), this, selector);
    item->setPosition(centre);
    // Measured from the button's lower left corner, close to the middle of its 166 by 64.
    title->setPosition(kTitleInButton);
    item->addChild(title, kTitleZOrder);
    ViewHelper::addTextBorder(title);
    return item;
}

void Alert::addMenu(CCMenu* menu)
{
    // With the menu at the origin, the centres given to makeButton are plain screen positions.
    menu->setPosition(CCPoint(0.0f, 0.0f));
    addChild(menu);
    m_menu = menu;
}

void Alert::setTarget(CCObject* target, SEL_CallFunc okSelector)
{
    m_okSelector = okSelector;
    // The new target is retained before the old one is released, so setting the same object again
    // cannot destroy it in between.
    if (target)
    {
        target->retain();
    }
    if (m_target)
    {
        m_target->release();
    }
    m_target = target;
}

void Alert::_clickOKCallback(CCObject*)
{
    closeWith(m_okSelector);
}

void Alert::closeWith(SEL_CallFunc selector)
{
    PlayMusicMgr::getAudioFacade()->playEffect(kCloseSound, false);
    // Runs while the alert is still attached. Without a selector or a target the button just
    // closes the alert.
    if (selector && m_target)
    {
        (m_target->*selector)();
    }
    close();
}

void Alert::close()
{
    m_content->removeAllChildren();
    // This may drop the last reference to the alert, so no member is touched after it, here or in
    // the callers.
    removeFromParent();
}

void Alert::onEnter()
{
    S_isShowing = true;
    CCLayer::onEnter();
    // The last argument makes the alert swallow the touches it claims, which keeps them from
    // delegates further down the priority order.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void Alert::onExit()
{
    S_isShowing = false;
    m_menu = nullptr;
    CCLayer::onExit();
    // Pairs with the registration in onEnter; left out, the dispatcher would go on sending touches
    // to an alert that is off the stage.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool Alert::touchesPanel(CCTouch* touch)
{
    return m_touchRect.containsPoint(convertTouchToNodeSpace(touch));
}

bool Alert::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!touchesPanel(touch))
    {
        close();
    }
    // Claimed even when the touch has just closed the alert, so the same touch does not also press
    // something underneath.
    return true;
}

void Alert::ccTouchMoved(CCTouch*, CCEvent*) {}

void Alert::ccTouchEnded(CCTouch*, CCEvent*) {}

void Alert::ccTouchCancelled(CCTouch*, CCEvent*) {}

void Alert::addContent(CCNode* node)
{
    // Nodes land beside the panel in m_content, not inside it, so their positions are relative to
    // the screen.
    m_content->addChild(node);
}

void Alert::setAlertLayer(CCLayer* layer)
{
    // Same order as in setTarget, for the same reason; passing null just lets the old layer go.
    if (layer)
    {
        layer->retain();
    }
    if (s_alertLayer)
    {
        s_alertLayer->release();
    }
    s_alertLayer = layer;
}

CCLayer* Alert::getAlertLayer()
{
    return s_alertLayer;
}

void Alert::showAlert()
{
    if (s_alertLayer)
    {
        s_alertLayer->addChild(this);
    }
}

bool Alert::isShowing()
{
    return S_isShowing;
}

} // namespace xe
