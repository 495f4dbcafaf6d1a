#include "Common/MissingResource.h"

#include <cstdio>
#include <cstdlib>

#include "Editor/GUI/UIHelper.h"

namespace {

const int kResourceFailureStatus = 1;

} // namespace

void MissingResource::stop(const std::string& file, const std::string& what)
{
    // The program's last word goes to standard error, after whatever the log holds.
    std::fflush(stdout);
    std::fprintf(stderr, "Engine2d: %s: %s; the program cannot go on\n", file.c_str(), what.c_str());
    std::fflush(stderr);
    // Mid-frame, the screens above hold half-built state: nothing of it is unwound.
    std::_Exit(kResourceFailureStatus);
}

void MissingResource::require(bool present, const std::string& file, const std::string& what)
{
    if (!present)
    {
        stop(file, what);
    }
}

engine2d::extension::UIWidget* MissingResource::readLayout(const std::string& file)
{
    engine2d::extension::UIWidget* tree = engine2d::extension::UIHelper::instance()->createWidgetFromJsonFile(file.c_str());
    require(tree != nullptr, file, "the layout could not be read");
    return tree;
}

engine2d::extension::UIWidget* MissingResource::seekWidget(engine2d::extension::UIWidget* root, const char* name)
{
    return engine2d::extension::UIHelper::instance()->seekWidgetByName(root, name);
}
