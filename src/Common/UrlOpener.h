#ifndef COMMON_URLOPENER_H
#define COMMON_URLOPENER_H

#include <string>
#include <vector>

// Stands in for the system browser: a URL handed to it is logged and recorded, never
// opened, so nothing outside the game starts from a text it was given.
class UrlOpener
{
public:
    static void openURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static void clear();
};

#endif
