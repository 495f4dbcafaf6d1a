#include "Game/Scene/LoggedResultPanel.h"

#include "CCDirector.h"
#include "Common/ResManager.h"
#include "Editor/GUI/UIButton.h"
#include "network/DataContainer.h"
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

LoggedResultPanel* LoggedResultPanel::create(const char* standsFor)
{
    LoggedResultPanel* panel = new LoggedResultPanel();
    if (panel->initFor(standsFor))
    {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool LoggedResultPanel::initFor(const char* standsFor)
{
    if (!UIModalLayer::init())
    {
        return false;
    }
    m_standsFor = standsFor;
    CCLog("result panel stand-in: %s", standsFor);
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const char* image = ResManager::GetSingletonPtr()->GetImagePath(kButtonImage);
    UIButton* close = UIButton::create();
    close->setName(kCloseButton);
    close->loadTextures(image, image, "");
    close->setScale9Enabled(true);
    close->setSize(kButtonSize);
    close->setTitleText(kCloseTitle);
    close->setTouchEnabled(true);
    close->setPosition(CCPoint(window.width / 2, window.height / 2));
    close->setReleaseListener(this, callfuncO_selector(LoggedResultPanel::onClose));
    addWidget(close);
    return true;
}

void LoggedResultPanel::onClose(CCObject*)
{
    // The touch that closes the panel is still being handled by it.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId(), nullptr);
}
