/*
 * Tests the Linux application object: its single instance, launching, frame interval, language and
 * device answers. TestApplication lets a test choose whether launching succeeds, and
 * LocaleEnvironment isolates the language checks from the machine's own settings. The frame driver
 * and the device idiom are shared by the whole process, so the fixture resets both after each
 * test. Only one application may exist at a time, so every test builds its own and lets it go out
 * of scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "AssertCatcher.h"
#include "platform/linux/CCApplication.h"
#include "platform/linux/CCDevice.h"
#include "platform/linux/CCDirectorCaller.h"

using namespace engine2d;

namespace {

class TestApplication : public CCApplication
{
public:
    explicit TestApplication(bool launches = true) : m_launches(launches) {}
    bool applicationDidFinishLaunching() override
    {
        ++launchCount;
        return m_launches;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int launchCount = 0;

private:
    bool m_launches;
};

// Clears the locale variables for a test and puts them back afterwards.
class LocaleEnvironment
{
public:
    LocaleEnvironment()
    {
        for (const char* name : kNames)
        {
            const char* value = std::getenv(name);
            if (value)
            {
                // Copies the text before unsetenv, which may make the pointer from getenv invalid.
                // A variable that was not set gets no entry and so stays unset after the test.
                m_saved[name] = value;
            }
            unsetenv(name);
        }
    }

    ~LocaleEnvironment()
    {
        // Clears all names first, because a variable that the test set but that was absent before
        // has no saved value to overwrite it.
        for (const char* name : kNames)
        {
            unsetenv(name);
        }
        for (const auto& entry : m_saved)
        {
            setenv(entry.first.c_str(), entry.second.c_str(), 1);
        }
    }

    // Only names listed in kNames are undone afterwards.
    void set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> m_saved;
};

class ApplicationTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CCDirectorCaller::destroy();
        CCDevice::setInterfaceIdiom(kCCInterfaceIdiomPhone);
    }
};

TEST_F(ApplicationTest, ThereIsOnlyOneApplication)
{
    // No application exists yet, so asking for the shared one must assert.
    EXPECT_ENGINE_ASSERT(CCApplication::sharedApplication(), "sm_pSharedApplication");
    TestApplication application;
    EXPECT_EQ(&application, CCApplication::sharedApplication());
    EXPECT_ENGINE_ASSERT(TestApplication second, "! sm_pSharedApplication");
}

TEST_F(ApplicationTest, RunLaunchesAndStartsTheFrameDriverOnlyWhenLaunchingSucceeds)
{
    {
        // The block ends this application's life before the next one is constructed, which would
        // otherwise assert.
        TestApplication refusing(false);
        // run() returns 0 even when launching is refused, so the state of the driver is what tells
        // the two outcomes apart.
        EXPECT_EQ(0, refusing.run());
        EXPECT_EQ(1, refusing.launchCount);
        EXPECT_FALSE(CCDirectorCaller::sharedDirectorCaller()->isRunning());
    }
    TestApplication application;
    EXPECT_EQ(0, application.run());
    EXPECT_TRUE(CCDirectorCaller::sharedDirectorCaller()->isRunning());
}

TEST_F(ApplicationTest, AnimationIntervalBecomesWholeRefreshes)
{
    TestApplication application;
    const struct
    {
        double seconds;
        // Counted at 60 refreshes a second: 0.25 s is 15 refreshes, while 1/40 s is 1.5 and comes
        // out as 1, not 2.
        int refreshes;
    } cases[] = {{1.0 / 60, 1}, {1.0 / 30, 2}, {1.0 / 40, 1}, {0.25, 15}};
    for (const auto& c : cases)
    {
        application.setAnimationInterval(c.seconds);
        EXPECT_EQ(c.refreshes, CCDirectorCaller::sharedDirectorCaller()->interval()) << c.seconds;
        // Setting the interval is enough to get the driver running; run() is not called here.
        EXPECT_TRUE(CCDirectorCaller::sharedDirectorCaller()->isRunning());
    }
}

TEST_F(ApplicationTest, LanguageComesFromTheFirstLocaleVariableSet)
{
    TestApplication application;
    const struct
    {
        const char* variable;
        const char* value;
        // The language code ends at "_", "-", ":", "@" or the end of the text, so "fr:en" means
        // French. Codes without a language of their own, such as "sv" and "C", fall back to
        // English.
        ccLanguageType language;
    } cases[] = {
        {"LANG", "zh_CN.UTF-8", kLanguageChinese},   {"LANG", "pt_BR.UTF-8", kLanguagePortuguese},
        {"LANG", "sv_SE.UTF-8", kLanguageEnglish},   {"LANG", "C", kLanguageEnglish},
        {"LC_ALL", "ja_JP", kLanguageJapanese},      {"LC_MESSAGES", "ar_EG.UTF-8", kLanguageArabic},
        {"LANGUAGE", "fr:en", kLanguageFrench},      {"LANGUAGE", "zh-Hans", kLanguageChinese},
        {"LANG", "de_DE@euro", kLanguageGerman},     {"LANG", "ko", kLanguageKorean},
    };
    for (const auto& c : cases)
    {
        // Constructed anew on each pass, so exactly one variable is set at a time.
        LocaleEnvironment environment;
        environment.set(c.variable, c.value);
        EXPECT_EQ(c.language, application.getCurrentLanguage()) << c.variable << "=" << c.value;
    }

    LocaleEnvironment environment;
    // With none of the variables set the answer is English as well.
    EXPECT_EQ(kLanguageEnglish, application.getCurrentLanguage());
    environment.set("LANG", "it_IT.UTF-8");
    environment.set("LANGUAGE", "ru");
    EXPECT_EQ(kLanguageRussian, application.getCurrentLanguage()) << "LANGUAGE comes before LANG";
}

TEST_F(ApplicationTest, ThePlatformIsAPhoneUnlessTheDeviceIsATablet)
{
    TestApplication application;
    EXPECT_EQ(kTargetIphone, application.getTargetPlatform());
    // The application already exists here, so the platform has to be worked out on each call.
    CCDevice::setInterfaceIdiom(kCCInterfaceIdiomPad);
    EXPECT_EQ(kTargetIpad, application.getTargetPlatform());
}

TEST_F(ApplicationTest, DensityIsAPhoneAtScaleTwoAndKeptAfterTheFirstAnswer)
{
    EXPECT_EQ(kCCInterfaceIdiomPhone, CCDevice::getInterfaceIdiom());
    EXPECT_FLOAT_EQ(2.0f, CCDevice::getScreenScale());
    EXPECT_EQ(326, CCDevice::getDPI());
    // The idiom changes only after the first getDPI call, and the answer must not follow it. Code
    // that needs another density has to choose the idiom before anything asks for it.
    CCDevice::setInterfaceIdiom(kCCInterfaceIdiomPad);
    EXPECT_EQ(326, CCDevice::getDPI());
}

} // namespace
