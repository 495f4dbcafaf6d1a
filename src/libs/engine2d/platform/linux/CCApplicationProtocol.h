#ifndef ENGINE2D_PLATFORM_LINUX_CCAPPLICATIONPROTOCOL_H
#define ENGINE2D_PLATFORM_LINUX_CCAPPLICATIONPROTOCOL_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

enum ccLanguageType
{
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic,
};

enum TargetPlatform
{
    kTargetWindows,
    kTargetLinux,
    kTargetMacOS,
    kTargetAndroid,
    kTargetIphone,
    kTargetIpad,
    kTargetBlackBerry,
};

// What the game's application delegate implements and the platform's application
// object provides.
class CCApplicationProtocol
{
public:
    virtual ~CCApplicationProtocol() {}

    // Sets up the director and the first scene; false leaves the frame driver stopped.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(double interval) = 0;
    virtual ccLanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
};

NS_CC_END

#endif
