/*
 * Shows a short message over the running scene, one at a time, in a plain style that fades by
 * itself or a mascot style that waits for a touch. The static show creates the layer, stores the
 * style, sets the text and adds it to the scene; entering the scene then starts the matching
 * animation. Both styles end by removal from the parent, and onExit clears the shared instance so
 * that the next message can appear.
 */
#include "Game/SLayer/ToastLayer.h"

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Common/ShellHooks.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCFadeIn.h"
#include "actions/CCFadeOut.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kPlainBackground[] = "Gy113.png";
const char kMascotBackground[] = "Gy117.png";
const char kMascotBody[] = "XS006_1.png";
const char kMascotFace[] = "XS005.png";
constexpr float kRaise = 200.0f;
constexpr int kBackgroundZOrder = 1;
constexpr int kLabelZOrder = 9;
constexpr int kFontSize = 24;
constexpr float kPlainPaddingX = 20.0f;
constexpr float kPlainHeight = 76.0f;
// The plain toast's plate keeps this much of its picture's border at each side: the engine's
// default of a third of a large picture would not let the plate shrink to one line.
constexpr float kPlateBorder = 12.0f;
constexpr float kFadeInTime = 0.3f;
constexpr float kHoldTime = 2.0f;
constexpr float kLeaveTime = 0.5f;
const CCPoint kLeaveOffset(0.0f, 50.0f);
constexpr int kDimOpacity = 128;
const CCPoint kMascotBodyPosition(250.0f, -100.0f);
const CCPoint kMascotFacePosition(0.0f, 50.0f);
constexpr float kShakeTime = 0.8f;
const CCPoint kShakeOffset(0.0f, -20.0f);
constexpr int kOpaque = 255;

UIImageView* imageOf(const char* name)
{
    UIImageView* image = UIImageView::create();
    image->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(name));
    return image;
}

} // namespace

ToastLayer* ToastLayer::m_instance = nullptr;

ToastLayer::ToastLayer() : m_background(nullptr), m_label(nullptr), m_plain(true)
{
}

ToastLayer* ToastLayer::create()
{
    return createNode<ToastLayer>();
}

// A message is dropped, not queued, while another toast is up or no scene is running.
void ToastLayer::show(const char* text, bool plain)
{
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (m_instance || !running)
    {
        return;
    }
    m_instance = create();
    if (!m_instance)
    {
        return;
    }
    // The style must be set first: setMessage sizes the plate by it, and onEnter, reached through
    // addChild, picks the animation by it.
    m_instance->m_plain = plain;
    m_instance->setMessage(text);
    running->addChild(m_instance, kZOrder);
}

bool ToastLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    m_background = imageOf(kPlainBackground);
    m_background->setPosition(CCPoint(size.width / 2, size.height / 2 + kRaise));
    // Starts invisible for the fade-in of the plain style; the mascot style sets full opacity
    // itself.
    m_background->setOpacity(0);
    m_background->setZOrder(kBackgroundZOrder);
    addWidget(m_background);

    m_label = UILabel::create();
    m_label->setFontName(GameFont::kBody);
    m_label->setFontSize(kFontSize);
    m_label->setZOrder(kLabelZOrder);
    // The label is a child of the plate, so it moves along when the plate drifts away.
    m_background->addChild(m_label);
    return true;
}

void ToastLayer::setMessage(const char* text)
{
    m_label->setText(text);
    if (m_plain)
    {
        m_background->setScale9Enabled(true);
        const CCSize picture = m_background->getContentSize();
        // The stretchable middle is the picture less 12 at each side: a picture of 100 by 60 gives
        // a middle of 76 by 36.
        m_background->setCapInsets(CCRect(kPlateBorder, kPlateBorder, picture.width - 2 * kPlateBorder,
                                          picture.height - 2 * kPlateBorder));
        // The label is measured after its text is set. A text 200 wide gives a plate of 220 by 76,
        // leaving 10 free at each side if centred.
        m_background->setSize(CCSize(m_label->getContentSize().width + kPlainPaddingX, kPlainHeight));
    }
    else
    {
        ViewHelper::addTextBorder(m_label);
    }
}

void ToastLayer::onEnter()
{
    UILayer::onEnter();
    if (m_plain)
    {
        startPlain();
    }
    else
    {
        startMascot();
    }
}

// Runs for 2.8 seconds in all: 0.3 fading in, 2 holding, and 0.5 in which rising by 50 and fading
// out happen together. The callback at the end removes the toast.
void ToastLayer::startPlain()
{
    m_background->runAction(CCSequence::create(
        CCFadeIn::create(kFadeInTime), CCDelayTime::create(kHoldTime),
        CCSpawn::create(CCMoveBy::create(kLeaveTime, kLeaveOffset), CCFadeOut::create(kLeaveTime), nullptr),
        CCCallFunc::create(this, callfunc_selector(ToastLayer::onFinished)), nullptr));
}

void ToastLayer::startMascot()
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    Layout* dim = Layout::create();
    dim->setSize(size);
    dim->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    dim->setBackGroundColor(ccColor3B{0, 0, 0});
    dim->setBackGroundColorOpacity(kDimOpacity);
    // The dimming sheet keeps the default z-order, below the plate's 1, so it darkens the scene
    // but not the message, although it is added later.
    addWidget(dim);

    UIImageView* body = imageOf(kMascotBody);
    body->setPosition(kMascotBodyPosition);
    m_background->addChild(body);
    UIImageView* face = imageOf(kMascotFace);
    face->setPosition(kMascotFacePosition);
    body->addChild(face);
    // The hook may return no action, and the face then stays still.
    if (CCActionInterval* shake = ShellHooks::makeShakeAction(0.0f, 1, kShakeTime, kShakeOffset))
    {
        face->runAction(CCRepeatForever::create(shake));
    }

    // Turns the plate prepared by init into the mascot one: opaque, with another picture and moved
    // from its raised place to the centre. No timed action is started, so this style stays until
    // touched.
    m_background->setOpacity(kOpaque);
    m_background->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kMascotBackground));
    m_background->setPosition(CCPoint(size.width / 2, size.height / 2));
    setTouchPriority(kMascotTouchPriority);
}

void ToastLayer::onFinished()
{
    removeFromParent();
}

bool ToastLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    UILayer::ccTouchBegan(pTouch, pEvent);
    // Nothing may use the layer after this call, since removal can free it; the return value is a
    // constant. A plain toast touched early goes at once, without waiting for its sequence.
    removeFromParent();
    return true;
}

void ToastLayer::onExit()
{
    // Clearing the pointer here covers every way out, including a scene change that takes the
    // toast with it; otherwise show would refuse all later messages.
    m_instance = nullptr;
    UILayer::onExit();
}
