/*
 * Reads a file through the engine's file utilities and copies its bytes into a string by length; a
 * null buffer leaves the string empty.
 */
#include "Editor/EditorFileText.h"

#include "platform/CCFileUtils.h"

NS_CC_EXT_BEGIN

std::string readEditorFileText(const std::string& fullPath)
{
    unsigned long size = 0;
    unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "r", &size);
    std::string text;
    if (bytes != nullptr)
    {
        text.assign(reinterpret_cast<const char*>(bytes), size);
        // The buffer belongs to the caller and came from an array allocation.
        delete[] bytes;
    }
    return text;
}

NS_CC_EXT_END
