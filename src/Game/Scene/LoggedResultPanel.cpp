/*
 * Puts up a modal layer with a single button and carries the new-player guide across it. Creation
 * builds the button and, only if that succeeds, plays the opening guide moves; the closing moves
 * are stored until the button is released. Closing then removes the panel, plays them and pushes
 * the next message, in that order.
 */
#include "Game/Scene/LoggedResultPanel.h"

#include "Common/ResManager.h"
#include "Editor/GUI/UIButton.h"
#include "Game/SLayer/GuideLayer.h"
#include "network/DataContainer.h"
#include "touch_dispatcher/CCTouch.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kButtonImage[] = "Gy126.png";
const CCSize kButtonSize(200.0f, 64.0f);
const char kCloseTitle[] = "OK";

} // namespace

const char LoggedResultPanel::kCloseButton[] = "btn_closeResult";

// In {2, 3} step 2 is closed and step 3 started; {-1, 32} closes nothing and only starts 32.
const LoggedResultPanel::GuideMoves LoggedResultPanel::kFightResultOnShow = {{2, 3}, {-1, 32}, {-1, 37}};
// Here {13, -1} only closes step 13.
const LoggedResultPanel::GuideMoves LoggedResultPanel::kFightResultOnClose = {{3, 4}, {13, -1}, {32, 33}, {37, 38}};

LoggedResultPanel* LoggedResultPanel::create(const char* standsFor, const CCPoint& closeAt, const GuideMoves& onShow,
                                             const GuideMoves& onClose)
{
    LoggedResultPanel* panel = new LoggedResultPanel();
    if (panel->initFor(standsFor, closeAt))
    {
        // The caller must add the panel to a parent, or it is freed when the pool drains.
        panel->autorelease();
        panel->m_onClose = onClose;
        moveGuide(onShow);
        return panel;
    }
    delete panel;
    return nullptr;
}

void LoggedResultPanel::moveGuide(const GuideMoves& moves)
{
    for (const std::pair<int, int>& move : moves)
    {
        if (move.first >= 0)
        {
            // Closing comes first, so the old step has ended before its successor starts.
            GuideLayer::getInstance()->close(move.first);
        }
        if (move.second >= 0)
        {
            GuideLayer::getInstance()->startGuide(move.second);
        }
    }
}

bool LoggedResultPanel::initFor(const char* standsFor, const CCPoint& closeAt)
{
    if (!UIModalLayer::init())
    {
        return false;
    }
    m_standsFor = standsFor;
    CCLog("result panel stand-in: %s", standsFor);
    const char* image = ResManager::GetSingletonPtr()->GetImagePath(kButtonImage);
    UIButton* close = UIButton::create();
    close->setName(kCloseButton);
    close->loadTextures(image, image, "");
    close->setScale9Enabled(true);
    close->setSize(kButtonSize);
    close->setTitleText(kCloseTitle);
    close->setTouchEnabled(true);
    close->setPosition(closeAt);
    close->setReleaseListener(this, callfuncO_selector(LoggedResultPanel::onClose));
    addWidget(close);
    return true;
}

bool LoggedResultPanel::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UIWidget* close = getWidgetByName(kCloseButton);
    if (close == nullptr || !close->hitTest(touch->getLocation()))
    {
        // Refusing the touch here lets it travel on to the layers below.
        return false;
    }
    return UIModalLayer::ccTouchBegan(touch, event);
}

void LoggedResultPanel::onClose(CCObject*)
{
    // The touch that closes the panel is still being handled by it.
    retain();
    // Together with retain, this puts off destruction until the pool drains, so m_onClose can
    // still be read after the removal.
    autorelease();
    removeFromParentAndCleanup(true);
    moveGuide(m_onClose);
    MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId(), nullptr);
}
