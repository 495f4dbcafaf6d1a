/*
 * Resolves layout names through ResManager, so that callers pass names and reading gets full
 * paths.
 */
#include "Common/LayoutFiles.h"

#include "Common/ResManager.h"

std::string LayoutFiles::pathOf(const char* layout)
{
    return ResManager::GetSingletonPtr()->GetJsonPath(layout);
}

engine2d::extension::UIWidget* LayoutFiles::read(const char* layout)
{
    return MissingResource::readLayout(pathOf(layout));
}
