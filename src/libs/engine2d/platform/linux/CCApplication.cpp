/*
 * Registers the single application object, launches the game through it and tells which language
 * and device the game should assume. The constructor sets the shared pointer and the destructor
 * clears it, so an application must exist before sharedApplication is called. The launch hook runs
 * first, and the main loop starts only if it returns true. The language is read from the
 * environment on each call, the target from CCDevice.
 */
#include "platform/linux/CCApplication.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "ccMacros.h"
#include "platform/linux/CCDevice.h"
#include "platform/linux/CCDirectorCaller.h"

NS_CC_BEGIN

namespace {

struct LanguageCode
{
    const char* code;
    ccLanguageType language;
};

const LanguageCode kLanguageCodes[] = {
    {"en", kLanguageEnglish}, {"zh", kLanguageChinese},   {"fr", kLanguageFrench},
    {"it", kLanguageItalian}, {"de", kLanguageGerman},    {"es", kLanguageSpanish},
    {"ru", kLanguageRussian}, {"ko", kLanguageKorean},    {"ja", kLanguageJapanese},
    {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic},
};

// In the order the C library gives them precedence for messages; LANGUAGE may list
// several languages separated by colons.
const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

std::string preferredLocale()
{
    for (const char* variable : kLocaleVariables)
    {
        const char* value = std::getenv(variable);
        // An empty variable is passed over like an unset one, so the next in order decides.
        if (value && value[0] != '\0')
        {
            // Only the part before the first colon is kept: "pt_BR:en" gives "pt_BR".
            return std::string(value, std::strcspn(value, ":"));
        }
    }
    return std::string();
}

// "zh_CN.UTF-8", "pt-BR" and "sr@latin" all start with their language code.
std::string languageCodeOf(const std::string& locale)
{
    // Without a separator find_first_of returns npos and substr keeps the whole string, so "en"
    // stays "en".
    return locale.substr(0, locale.find_first_of("_-.@"));
}

} // namespace

CCApplication* CCApplication::sm_pSharedApplication = nullptr;

CCApplication::CCApplication()
{
    CCAssert(!sm_pSharedApplication, "! sm_pSharedApplication");
    sm_pSharedApplication = this;
}

CCApplication::~CCApplication()
{
    CCAssert(this == sm_pSharedApplication, "this == sm_pSharedApplication");
    sm_pSharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication()
{
    CCAssert(sm_pSharedApplication, "sm_pSharedApplication");
    return sm_pSharedApplication;
}

int CCApplication::run()
{
    if (applicationDidFinishLaunching())
    {
        CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
    }
    return 0;
}

void CCApplication::setAnimationInterval(double interval)
{
    CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::getCurrentLanguage()
{
    std::string code = languageCodeOf(preferredLocale());
    for (const LanguageCode& entry : kLanguageCodes)
    {
        if (code == entry.code)
        {
            return entry.language;
        }
    }
    // Reached when no table entry equals the code, as with the locale "C" or when none of the
    // variables is set.
    return kLanguageEnglish;
}

TargetPlatform CCApplication::getTargetPlatform()
{
    return CCDevice::getInterfaceIdiom() == kCCInterfaceIdiomPad ? kTargetIpad : kTargetIphone;
}

NS_CC_END
