#ifndef ENGINE2D_PLATFORM_LINUX_CCXMLTEXT_H
#define ENGINE2D_PLATFORM_LINUX_CCXMLTEXT_H

#include <string>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Text for the files we write with the XML library, escaped by hand because the library's
// reader gives back less than its writer puts down: a text of white space alone vanishes
// and a carriage return turns into a line feed. Character references survive both, so the
// document that holds such text is made without entity processing and gets it ready-made.
class CCXmlText
{
public:
    static std::string escape(const std::string& text);
};

NS_CC_END

#endif
