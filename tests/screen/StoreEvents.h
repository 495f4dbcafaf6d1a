#ifndef TESTS_SCREEN_STOREEVENTS_H
#define TESTS_SCREEN_STOREEVENTS_H

#include <string>

#include "Common/StorePlatformDelegate.h"
#include "Common/Recharge.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"

// Raises the store platform's login answers as the game's events, as the platform's delegate
// does, for screens that reach the login without the program's own delegate.
class StoreEvents : public StorePlatformDelegate
{
public:
    void loginCallBack(const std::string& token) override
    {
        setPPToken(token.c_str());
        MessageCenter::getInstance()->pushMessage(GameEvent::kStorePlatformLogin, nullptr);
    }
    void logOffCallBack() override {}
    void closedPageCallBack(int) override
    {
        MessageCenter::getInstance()->pushMessage(GameEvent::kStorePlatformPageClosed, nullptr);
    }
    void closedWebViewCallBack(int) override {}
    void payResultCallBack(int) override {}
};

#endif
