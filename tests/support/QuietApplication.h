#ifndef TESTS_SUPPORT_QUIETAPPLICATION_H
#define TESTS_SUPPORT_QUIETAPPLICATION_H

#include "platform/linux/CCApplication.h"

namespace testkit {

// The application the director asks for while it draws: it launches nothing and ignores
// background and foreground notices.
class QuietApplication : public engine2d::CCApplication
{
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

} // namespace testkit

#endif
