#ifndef SOUNDKIT_CDUTILITIES_H
#define SOUNDKIT_CDUTILITIES_H

#include <string>

class CDUtilities
{
public:
    // An absolute path unchanged; otherwise the file of that name below the resource root
    // when it exists there, else the path unchanged.
    static std::string fullPathFromRelativePath(const std::string& path);
};

#endif
