/*
 * Turns the command line into an exit code: asking for help prints the usage and returns 0, a
 * usage error goes to stderr and returns 2, and a normal run returns the controller's result.
 */
#include <cstdio>

#include "AppController.h"
#include "LaunchOptions.h"
#include "platform/linux/CCAllocatorTuning.h"

int main(int argc, char** argv)
{
    LaunchOptions options;
    switch (options.parse(argc, argv))
    {
    case LaunchOptions::kHelp:
        std::fputs(LaunchOptions::usage(), stdout);
        return 0;
    case LaunchOptions::kUsageError:
        std::fprintf(stderr, "game: %s\n%s", options.error().c_str(), LaunchOptions::usage());
        return 2;
    case LaunchOptions::kRun:
        break;
    }
    engine2d::ccKeepFreedMemoryForReuse();
    AppController controller(options);
    return controller.run();
}
