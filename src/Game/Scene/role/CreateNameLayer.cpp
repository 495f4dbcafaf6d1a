/*
 * Runs the name step of role creation: a text field starts with a rolled name, the player may type
 * over it or roll again, and the accepted name goes to the player record. The OK button checks the
 * text and sends it, and the reply comes back through MessageCenter to onRecvName(), which hands
 * over to the story through RoleCreationHooks. The observer is added in onEnter() and removed in
 * onExit(), so replies are heard while the layer is on stage. The field is the one store of the
 * name here: the request and the record both read it from there.
 */
#include "Game/Scene/role/CreateNameLayer.h"

#include <algorithm>

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/RandomSource.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "label_nodes/CCLabelTTF.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/PanelText.h"
#include "Game/Scene/role/RoleCreationHooks.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kNameField[] = "txt_name";
const char kRandomButton[] = "btn_random";
const char kCreateButton[] = "btn_create";
const char kNameBack[] = "lable_back";
const char kMascotMark[] = "sprite_action";
const char kLimitLabel[] = "txt_limit";
const char kBadNameKey[] = "A466";
const char kLimitKey[] = "A875";
const char kNamePartKey[] = "Z_";
// Goes through the setLayerType hook as a plain int, which SC_CreateRole casts to its LayerType,
// so it must stay equal to kStory there.
constexpr int kStoryLayerType = 3;
constexpr int kNameAcceptedStep = 1;
const CCPoint kNameBackRaised(8.0f, 300.0f);
const CCPoint kNameBackLowered(8.0f, -11.0f);
const char kMascot[] = "niu";
constexpr int kMascotSheets = 1;
constexpr int kMascotMovement = 0;
constexpr float kMascotShiftX = -5.0f;

// Joins the prefix and the number to a string table key: index 55 reads the entry Z_55.
std::string namePart(int index)
{
    const std::string key = kNamePartKey + std::to_string(index);
    return StringManager::GetSingletonPtr()->GetString(key.c_str());
}

} // namespace

const char CreateNameLayer::kLayout[] = "CreateRole_role_name.json";

LayoutDeclaration CreateNameLayer::layoutDeclaration()
{
    // Names and types match the widgetOf() lookups in init(), showLimit() and addMascot(); change
    // both sides together.
    return LayoutDeclaration{"CreateNameLayer",
                             kLayout,
                             {{kNameField, "UITextField"},
                              {kRandomButton, "UIButton"},
                              {kCreateButton, "UIButton"},
                              {kNameBack, "UIImageView"},
                              {kMascotMark, "UIImageView"},
                              {kLimitLabel, "UILabel"}}};
}

CreateNameLayer::CreateNameLayer()
    : m_layout(nullptr), m_name(nullptr), m_random(nullptr), m_create(nullptr), m_nameBack(nullptr), m_mascot(nullptr)
{
}

CreateNameLayer::~CreateNameLayer() = default;

CreateNameLayer* CreateNameLayer::create()
{
    return createNode<CreateNameLayer>();
}

// Expects a draw from 0 to 2147483647, scales it to a slot among count and shifts it by first.
// Draw 1073741824 with count 109 and first 1 gives 0.5 * 109 + 1 = 55.5, cut to 55.
int CreateNameLayer::partIndex(int draw, int count, int first)
{
    // In single precision a draw next to the maximum rounds up to a whole count and would
    // name a part the table does not have.
    const int index = static_cast<int>(static_cast<float>(draw) * (1.0f / 2147483648.0f) * count + first);
    // With the same count and first, draw 2147483647 becomes 2147483648 as a float, so the sum is
    // 110 and is brought back to 109.
    return std::min(index, first + count - 1);
}

std::string CreateNameLayer::randomName()
{
    // Two statements keep the order of the draws fixed, the first one picking the first part;
    // within one expression the compiler could take them either way.
    const int first = partIndex(RandomSource::next(), kFirstPartCount, 1);
    const int second = partIndex(RandomSource::next(), kSecondPartCount, kSecondPartFirst);
    return namePart(first) + namePart(second);
}

bool CreateNameLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layout);
    ViewHelper::attachTo(m_layout, ViewHelper::kAttachCentre);

    m_name = widgetOf<UITextField>(m_layout, kNameField);
    m_name->setMaxLengthEnabled(true);
    m_name->setMaxLength(kMaxNameLength);
    m_name->setFontName(GameFont::kBody);
    m_name->addEventListener(this, textfieldeventselector(CreateNameLayer::onInputEvent));

    m_random = widgetOf<UIButton>(m_layout, kRandomButton);
    m_random->setPressedActionEnabled(true);
    m_random->setReleaseListener(this, callfuncO_selector(CreateNameLayer::onBtnRandomClick));

    m_create = widgetOf<UIButton>(m_layout, kCreateButton);
    m_create->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_create->getTitleRenderer());
    m_create->setReleaseListener(this, callfuncO_selector(CreateNameLayer::onBtnOKClick));

    m_nameBack = widgetOf<UIImageView>(m_layout, kNameBack);
    showLimit();
    // Needs m_nameBack, looked up just above, because the animation is played on it.
    addMascot();

    // Seeding comes before the first roll, so that the name offered at the start already depends
    // on the clock.
    RandomSource::seedFromClock();
    m_name->setText(randomName().c_str());
    return true;
}

// The field cuts typing at its maximum; the panel says so beforehand.
void CreateNameLayer::showLimit()
{
    UILabel* label = widgetOf<UILabel>(m_layout, kLimitLabel);
    label->setFontName(GameFont::kBody);
    label->setText(PanelText::withNumber(StringManager::GetSingletonPtr()->GetString(kLimitKey), kMaxNameLength).c_str());
}

void CreateNameLayer::addMascot()
{
    // The mark widget only lends its position: a mark at x 100 puts the mascot at x 95, at the
    // same height.
    const CCPoint mark = widgetOf<UIImageView>(m_layout, kMascotMark)->getPosition();
    m_mascot = Helper::playAnimation(m_nameBack, kMascot, kMascot, kMascotSheets, kMascotMovement, true, false,
                                     CCPoint(mark.x + kMascotShiftX, mark.y));
}

void CreateNameLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kUsersSetName,
                                              message_selector(CreateNameLayer::onRecvName));
}

void CreateNameLayer::onExit()
{
    MessageCenter::getInstance()->removeAllObservers(this);
    PlayerRecord::GetSingletonPtr()->setNewbie(kNameAcceptedStep);
    UILayer::onExit();
}

// A button tapped while the name is typed ends the typing: the keyboard goes and the panel
// comes down, as Return does.
void CreateNameLayer::endTyping()
{
    m_name->didNotSelectSelf();
}

void CreateNameLayer::onBtnRandomClick(CCObject*)
{
    PlayMusicMgr::playClick();
    endTyping();
    m_name->setText(randomName().c_str());
}

void CreateNameLayer::onBtnOKClick(CCObject*)
{
    PlayMusicMgr::playClick();
    endTyping();
    const std::string name = m_name->getStringValue();
    // Only the first character is tested: an empty name or one that starts with a space gets the
    // message and nothing is sent, while a space further on passes.
    if (name.empty() || name[0] == ' ')
    {
        MessageLayer::show(StringManager::GetSingletonPtr()->GetString(kBadNameKey), 0);
        return;
    }
    LoadingLayer::show(1, LoadingLayer::kDefaultSeconds);
    Client::getInstance()->request_set_name(name.c_str());
}

// Moves the panel with the keyboard, from y -11 to y 300 on attach and back on detach. Both places
// are absolute, so a repeated event shifts nothing further, and other events are ignored.
void CreateNameLayer::onInputEvent(CCObject*, TextFiledEventType type)
{
    if (type == TEXTFIELD_EVENT_ATTACH_WITH_IME)
    {
        m_nameBack->setPosition(kNameBackRaised);
    }
    else if (type == TEXTFIELD_EVENT_DETACH_WITH_IME)
    {
        m_nameBack->setPosition(kNameBackLowered);
    }
}

void CreateNameLayer::onRecvName(void*)
{
    PlayerRecord::GetSingletonPtr()->setName(m_name->getStringValue());
    PlayerRecord::GetSingletonPtr()->setNewbie(kNameAcceptedStep);
    // The hook makes the scene remove this layer, which may drop the last reference while this
    // method still runs; the extra reference holds the object until release().
    retain();
    RoleCreationHooks::setLayerType(kStoryLayerType);
    LoadingLayer::close();
    release();
}
