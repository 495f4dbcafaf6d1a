#ifndef PLATFORM_LINUX_ROOTVIEWCONTROLLER_H
#define PLATFORM_LINUX_ROOTVIEWCONTROLLER_H

#include <string>

#include "Common/StorePlatformDelegate.h"

// Receives the store platform's callbacks and turns them into message-bus events for the
// screens: 200 login, 201 page closed, 202 log-off, 203 web page closed, 171 and 172 pay result.
class RootViewController : public StorePlatformDelegate
{
public:
    void loginCallBack(const std::string& token) override;
    void logOffCallBack() override;
    void closedPageCallBack(int pageCode) override;
    void closedWebViewCallBack(int code) override;
    void payResultCallBack(int resultCode) override;
};

#endif
