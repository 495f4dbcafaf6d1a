#ifndef COMMON_STOREPLATFORMDELEGATE_H
#define COMMON_STOREPLATFORMDELEGATE_H

#include <string>

// What the store platform tells the game, on the main thread.
class StorePlatformDelegate
{
public:
    virtual void loginCallBack(const std::string& token) = 0;
    virtual void logOffCallBack() = 0;
    virtual void closedPageCallBack(int pageCode) = 0;
    virtual void closedWebViewCallBack(int code) = 0;
    virtual void payResultCallBack(int resultCode) = 0;

protected:
    ~StorePlatformDelegate() = default;
};

#endif
