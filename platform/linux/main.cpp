#include <cstdio>

#include "AppController.h"
#include "LaunchOptions.h"
#include "platform/linux/CCAllocatorTuning.h"

int main(int argc, char** argv)
{
    LaunchOptions options;
    if (!options.parse(argc, argv))
    {
        std::fprintf(stderr, "game: %s\n%s", options.error().c_str(), LaunchOptions::usage());
        return 2;
    }
    if (options.helpRequested)
    {
        std::fputs(LaunchOptions::usage(), stdout);
        return 0;
    }
    engine2d::ccKeepFreedMemoryForReuse();
    AppController controller(options);
    return controller.run();
}
