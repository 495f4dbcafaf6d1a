#ifndef ENGINE2D_PLATFORM_LINUX_CCAPPLICATION_H
#define ENGINE2D_PLATFORM_LINUX_CCAPPLICATION_H

#include "platform/linux/CCApplicationProtocol.h"

NS_CC_BEGIN

// The one application object; the game's delegate derives from it.
class CCApplication : public CCApplicationProtocol
{
public:
    CCApplication();
    virtual ~CCApplication();

    static CCApplication* sharedApplication();

    // Launches the game and starts the frame driver; returns at once, the frames come
    // from whoever runs the loop.
    int run();

    void setAnimationInterval(double interval) override;
    // The first language of the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    ccLanguageType getCurrentLanguage() override;
    // A tablet when the device is set up as one, otherwise a phone.
    TargetPlatform getTargetPlatform() override;

protected:
    static CCApplication* sm_pSharedApplication;
};

NS_CC_END

#endif
