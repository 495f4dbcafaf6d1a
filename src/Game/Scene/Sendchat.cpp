/*
 * Builds the message dialog from its layout file and sends what the player typed. The caller
 * creates it, then names the addressee with SetPlayerID; the two button callbacks do the rest.
 * Cancel closes at once, while sending checks the text first and keeps the dialog open when the
 * text is empty or too long.
 */
#include "Game/Scene/Sendchat.h"

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UITextField.h"
#include "Game/SLayer/MessageLayer.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "liuyan_chat.json";
const char kCloseButton[] = "close_btn";
const char kSendButton[] = "send_btn";
const char kNameLabel[] = "PlayerName";
const char kTextField[] = "wordField";
const char kSentKey[] = "A397";
const char kTooLongKey[] = "A589";
const ccColor3B kTitleColour = {255, 255, 255};
const ccColor3B kTextColour = {0, 0, 0};
constexpr int kTextFontSize = 24;
constexpr int kPlainMessage = 0;

void styleButton(UIButton* button)
{
    button->setTitleColor(kTitleColour);
    button->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

} // namespace

// Lists the same widget names and types that init looks up, so a widget added to or dropped from
// init has to change here too.
LayoutDeclaration Sendchat::layoutDeclaration()
{
    return LayoutDeclaration{"Sendchat",
                             kLayout,
                             {{kCloseButton, "UIButton"},
                              {kSendButton, "UIButton"},
                              {kNameLabel, "UILabel"},
                              {kTextField, "UITextField"}}};
}

Sendchat* Sendchat::create()
{
    return createNode<Sendchat>();
}

Sendchat::Sendchat() : m_textField(nullptr), m_nameLabel(nullptr)
{
}

bool Sendchat::init()
{
    // The base layer must be set up before widgets are added to it. A false return here or for an
    // unreadable layout makes create give null.
    if (!UILayer::init())
    {
        return false;
    }
    UIWidget* root = UIHelper::instance()->createWidgetFromJsonFile(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    if (!root)
    {
        return false;
    }
    addWidget(root);
    UIButton* close = MissingResource::widget<UIButton>(root, kLayout, kCloseButton);
    close->setReleaseListener(this, callfuncO_selector(Sendchat::onBtnCancelMessageClick));
    styleButton(close);
    UIButton* send = MissingResource::widget<UIButton>(root, kLayout, kSendButton);
    send->setReleaseListener(this, callfuncO_selector(Sendchat::onBtnSendMessageClick));
    styleButton(send);
    m_nameLabel = MissingResource::widget<UILabel>(root, kLayout, kNameLabel);
    m_nameLabel->setFontName(GameFont::kBody);
    m_nameLabel->setText("");
    m_textField = MissingResource::widget<UITextField>(root, kLayout, kTextField);
    m_textField->setColor(kTextColour);
    m_textField->setFontSize(kTextFontSize);
    m_textField->setMaxLengthEnabled(true);
    m_textField->setMaxLength(kMaxCharacters);
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    return true;
}

bool Sendchat::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    // The base class still gets the touch so that its widgets react, but its answer is dropped:
    // the dialog claims the touch even where no widget was hit.
    return true;
}

// Needs a dialog whose init succeeded, as it writes to the name label. A null id is stored as
// empty, which later makes the send button close the dialog without a request.
void Sendchat::SetPlayerID(const char* playerId, const char* name)
{
    m_playerId = playerId ? playerId : "";
    m_nameLabel->setText(name ? name : "");
    ViewHelper::addTextBorder(m_nameLabel);
}

void Sendchat::onBtnCancelMessageClick(CCObject*)
{
    removeFromParent();
}

void Sendchat::onBtnSendMessageClick(CCObject*)
{
    PlayMusicMgr::playClick();
    const std::string text = m_textField->getStringValue();
    if (text.empty())
    {
        return;
    }
    // Exactly 20 characters pass. With 21 the player gets a notice and the dialog stays open with
    // the text still in it, ready to be shortened.
    if (Helper::_calcCharCount(text.c_str()) > kMaxCharacters)
    {
        MessageLayer::show(StringManager::GetSingletonPtr()->GetString(kTooLongKey), kPlainMessage);
        return;
    }
    // Without an addressee there is nothing to send, and nothing to claim was sent.
    if (m_playerId.empty())
    {
        removeFromParent();
        return;
    }
    Client::getInstance()->request_messages_Content(m_playerId.c_str(), text.c_str());
    MessageLayer::show(StringManager::GetSingletonPtr()->GetString(kSentKey), kPlainMessage);
    // Comes last, since the parent may hold the last reference and the dialog may be gone
    // afterwards.
    removeFromParent();
}
