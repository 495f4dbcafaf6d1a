/*
 * Shows a text with either a yes/no pair or a single confirm button, and passes the pressed one to
 * an observer. The type, the text and the observer have to be set before Dispaly, since the
 * constructor chooses none of them. The three touch handlers share report, which leaves the box
 * open, so hiding it is up to the observer.
 */
#include "Game/SLayer/shared/MessageBoxLayer.h"

#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "actions/CCCallFunc.h"
#include "label_nodes/CCLabelTTF.h"
#include "ccMacros.h"

using engine2d::CCObject;
using engine2d::extension::UIButton;
using engine2d::extension::UILabel;

namespace {

const char* const kLayout = "MessageBox.json";
const char* const kInfo = "info";
const char* const kYes = "btn_YES";
const char* const kNo = "btn_No";
const char* const kConfirm = "btn_confirm";

const int kTouchPriority = -2;
const int kInfoFontSize = 25;

} // namespace

LayoutDeclaration MessageBoxLayer::layoutDeclaration()
{
    return LayoutDeclaration{
        "MessageBoxLayer", kLayout, {{kInfo, "UILabel"}, {kNo, "UIButton"}, {kYes, "UIButton"}, {kConfirm, "UIButton"}}};
}

MessageBoxLayer::MessageBoxLayer()
    : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath(kLayout))
    , m_info(widgetOf<UILabel>(this, kInfo))
    , m_yes(widgetOf<UIButton>(this, kYes))
    , m_no(widgetOf<UIButton>(this, kNo))
    , m_confirm(widgetOf<UIButton>(this, kConfirm))
    , m_curNode(nullptr)
    , m_observer(nullptr)
{
    setTouchPriority(kTouchPriority);
    MapRelease(kYes, callfuncO_selector(MessageBoxLayer::OnTouchReleaseYes));
    MapRelease(kNo, callfuncO_selector(MessageBoxLayer::OnTouchReleaseNo));
    MapRelease(kConfirm, callfuncO_selector(MessageBoxLayer::OnTouchReleaseConfirm));
    m_info->setFontSize(kInfoFontSize);
    m_info->setFontName(GameFont::kBody);
    for (UIButton* button : {m_yes, m_no, m_confirm})
    {
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
}

void MessageBoxLayer::SetMessageType(messageBoxType_t type)
{
    CCAssert(type == MB_YesNo || type == MB_Confirm, "should not run here!");
    // One flag drives all three buttons, so the pair and the single button are never visible
    // together.
    const bool yesNo = type == MB_YesNo;
    m_no->setVisible(yesNo);
    m_yes->setVisible(yesNo);
    m_confirm->setVisible(!yesNo);
}

void MessageBoxLayer::SetMessageString(const char* text)
{
    m_info->setText(text);
}

void MessageBoxLayer::setFontSize(int size)
{
    // The size stays for later messages, as the default of 25 is set in the constructor alone.
    m_info->setFontSize(size);
}

void MessageBoxLayer::Dispaly()
{
    // Visibility and touch are switched together, here and in Hide, because in cocos2d an
    // invisible layer can still receive touches.
    setVisible(true);
    setTouchEnabled(true);
}

void MessageBoxLayer::Hide()
{
    setVisible(false);
    setTouchEnabled(false);
}

void MessageBoxLayer::OnTouchReleaseYes(CCObject*)
{
    report(&MessageBoxObserver::HandlerTouchYes);
}

void MessageBoxLayer::OnTouchReleaseNo(CCObject*)
{
    report(&MessageBoxObserver::HandlerTouchNo);
}

void MessageBoxLayer::OnTouchReleaseConfirm(CCObject*)
{
    report(&MessageBoxObserver::HandlerTouchConfirm);
}

void MessageBoxLayer::report(void (MessageBoxObserver::*handler)())
{
    PlayMusicMgr::playClick();
    // The handler call stays last: nothing touches the box after it, so the observer may hide the
    // box or replace itself from inside.
    CCAssert(m_observer, "m_observer");
    (m_observer->*handler)();
}
