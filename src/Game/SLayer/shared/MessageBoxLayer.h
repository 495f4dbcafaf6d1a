#ifndef GAME_SLAYER_MESSAGEBOXLAYER_H
#define GAME_SLAYER_MESSAGEBOXLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Game/SLayer/shared/MessageBoxObserver.h"
#include "Game/SLayer/shared/ShareLayer.h"

namespace engine2d {
class CCNode;
namespace extension {
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

// The buttons the message box offers.
enum messageBoxType_t : int
{
    MB_YesNo = 0,
    MB_Confirm = 1,
};

// The shared message box (shared layer 103): a text with a yes and a no button or a single
// confirm button. The shared-layer manager moves it between hosts and shows it; the pressed
// button goes to the observer, which hides the box when it is done with it.
class MessageBoxLayer : public ShareLayer
{
public:
    static LayoutDeclaration layoutDeclaration();

    // Only the shared-layer manager builds it.
    MessageBoxLayer();

    // Any type but the two is a fatal assertion.
    void SetMessageType(messageBoxType_t type);
    void SetMessageString(const char* text);
    void setFontSize(int size);
    void Dispaly();
    void Hide();

    void SetCurNode(engine2d::CCNode* node) { m_curNode = node; }
    engine2d::CCNode* GetCurNode() const { return m_curNode; }
    // Not owned.
    void SetObserver(MessageBoxObserver* observer) { m_observer = observer; }

    void OnTouchReleaseYes(engine2d::CCObject* sender);
    void OnTouchReleaseNo(engine2d::CCObject* sender);
    void OnTouchReleaseConfirm(engine2d::CCObject* sender);

private:
    // The click, then the observer's handler; a box without an observer is a fatal assertion.
    void report(void (MessageBoxObserver::*handler)());

    engine2d::extension::UILabel* m_info;
    engine2d::extension::UIButton* m_yes;
    engine2d::extension::UIButton* m_no;
    engine2d::extension::UIButton* m_confirm;
    engine2d::CCNode* m_curNode;
    MessageBoxObserver* m_observer;
};

#endif
