/*
 * Puts up a rename dialog and carries the new name from the edit box to the server and into the
 * player's record. init builds the page, maps its two buttons and adds the box. The ok button
 * stores the text in m_name, checks it and sends it; the dialog then stays up until the name reply
 * arrives, which writes m_name to the record, refreshes the player boards and removes the dialog.
 * Cancel removes it without a request.
 */
#include "Game/Scene/bag/IteamChangeNameLayer.h"

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/bag/BagPropUse.h"
#include "Game/Scene/bag/SC_BaoGuo.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "changename.json";
const char kOk[] = "ok_btn";
const char kCancel[] = "cancle_btn";
const char kBoxImage[] = "Gy66.png";
// Room for the longest name at the box's font, with a margin around it.
const CCSize kBoxSize(240.0f, 48.0f);
const CCPoint kBoxAt(320.0f, 486.0f);
constexpr int kBoxFontSize = 24;
constexpr float kLabelOffsetX = 12.0f;
const char kPlaceholderKey[] = "A211";
const char kRefusedKey[] = "A466";
const ccColor3B kWhite = {255, 255, 255};
constexpr int kMessageType = 0;
// The ideographic space, a blank a Chinese keyboard types.
const char kWideBlank[] = "\xE3\x80\x80";

// Counts the UTF-8 bytes that start a character: continuation bytes have the form 10xxxxxx, so
// masking with 0xC0 gives 0x80 and they add nothing. The wide blank followed by "a" is the four
// bytes E3 80 80 61 and counts as 2.
int characterCount(const std::string& text)
{
    int count = 0;
    for (unsigned char byte : text)
    {
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

bool beginsWithBlank(const std::string& text)
{
    // For an empty std::string text[0] is the null character, so an empty text answers false here
    // and isAcceptableName has to reject it itself. sizeof includes the closing null, hence the -
    // 1: three bytes are compared.
    return text[0] == ' ' || text[0] == '\t' || text.compare(0, sizeof(kWideBlank) - 1, kWideBlank) == 0;
}

} // namespace

LayoutDeclaration IteamChangeNameLayer::layoutDeclaration()
{
    return LayoutDeclaration{"IteamChangeNameLayer", kLayout, {{kOk, "UIButton"}, {kCancel, "UIButton"}}};
}

IteamChangeNameLayer* IteamChangeNameLayer::create()
{
    return createNode<IteamChangeNameLayer>();
}

bool IteamChangeNameLayer::isAcceptableName(const std::string& name)
{
    return !name.empty() && !beginsWithBlank(name) && characterCount(name) <= kMaxNameCharacters;
}

IteamChangeNameLayer::IteamChangeNameLayer()
    : m_page(nullptr), m_nameBox(nullptr), m_propType(BagPropUse::kRenameProp)
{
}

bool IteamChangeNameLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_page = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_page);
    for (const char* name : {kOk, kCancel})
    {
        UIButton* button = widgetOf<UIButton>(m_page, name);
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
        button->setTouchEnabled(true);
    }
    m_page->MapRelease(kOk, callfuncO_selector(IteamChangeNameLayer::onBtnOkClick), this);
    m_page->MapRelease(kCancel, callfuncO_selector(IteamChangeNameLayer::onBtnCancleClick), this);
    addNameBox();
    m_page->setTouchEnabled(true);
    m_page->setTouchPriority(kPageTouchPriority);
    return true;
}

void IteamChangeNameLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kUsersSetName,
                                              message_selector(IteamChangeNameLayer::onRecvName));
}

void IteamChangeNameLayer::onExit()
{
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

void IteamChangeNameLayer::addNameBox()
{
    m_nameBox = CCEditBox::create(kBoxSize, CCScale9Sprite::create(Helper::imagePath(kBoxImage)));
    m_nameBox->setFont(GameFont::kBody, kBoxFontSize);
    m_nameBox->setPlaceholderFontName(GameFont::kBody);
    m_nameBox->SetLabelOffSet(kLabelOffsetX, 0);
    // This limits the length only; an empty text or a leading blank still gets as far as
    // onBtnOkClick and is refused there.
    m_nameBox->setMaxLength(kMaxNameCharacters);
    m_nameBox->setPosition(kBoxAt);
    m_nameBox->setPlaceHolder(Helper::textOf(kPlaceholderKey));
    m_nameBox->setPlaceholderFontColor(kWhite);
    m_nameBox->setReturnType(kKeyboardReturnTypeDone);
    m_nameBox->setTouchPriority(kBoxTouchPriority);
    m_nameBox->SetHidePlaceHolder(true);
    m_page->addChild(m_nameBox);
}

// Claims each touch that reaches the layer, whatever the base class answers.
bool IteamChangeNameLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void IteamChangeNameLayer::onBtnOkClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // Kept in a member because onRecvName does not read its reply and takes the name from here.
    m_name = m_nameBox->getText();
    if (!isAcceptableName(m_name))
    {
        MessageLayer::show(Helper::textOf(kRefusedKey), kMessageType);
        return;
    }
    Client::getInstance()->request_reset_name(m_name.c_str());
    // With a count of 0 a prop gets no row in the bag (SC_BaoGuo::isShown), so the old counts are
    // out of sight until the list requested below arrives.
    for (Consumable* prop : PlayerRecord::GetSingletonPtr()->getConsumableList())
    {
        prop->setCount(0);
    }
    Client::getInstance()->request_props_list();
}

void IteamChangeNameLayer::onBtnCancleClick(CCObject*)
{
    PlayMusicMgr::playClick();
    removeFromParent();
}

void IteamChangeNameLayer::onRecvName(void*)
{
    PlayerRecord::GetSingletonPtr()->setName(m_name);
    SC_BaoGuo::refreshPlayerBoards();
    // Comes last: leaving the parent can release the dialog, and m_name with it.
    removeFromParent();
}
