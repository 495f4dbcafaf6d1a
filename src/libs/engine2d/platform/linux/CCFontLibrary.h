#ifndef ENGINE2D_PLATFORM_LINUX_CCFONTLIBRARY_H
#define ENGINE2D_PLATFORM_LINUX_CCFONTLIBRARY_H

#include <map>
#include <string>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The fonts text is drawn with: found through fontconfig (which honours FONTCONFIG_FILE,
// so a test can pin the installed fonts) and opened once with FreeType. Faces stay open
// for the life of the process; the main thread is the only user.
class CCFontLibrary
{
public:
    static CCFontLibrary& shared();

    // The face whose family (or full name) is the given name, compared without regard
    // to case; null when no installed font carries that name.
    FT_Face faceNamed(const std::string& family);
    // The system's default sans-serif face; null when the system offers no font at all.
    FT_Face systemFace();
    // A face that covers Chinese text, for characters the chosen face lacks.
    FT_Face chineseFace();

    // The FreeType instance the faces belong to; null when FreeType could not start.
    FT_Library library() const { return m_library; }

    // "fonts/Title.ttf" -> "Title": resource-style names are looked up by family; names in
    // the font alias table give the family they stand for.
    static std::string familyFromFontName(const char* fontName);

    ~CCFontLibrary();
    CCFontLibrary(const CCFontLibrary&) = delete;
    CCFontLibrary& operator=(const CCFontLibrary&) = delete;

private:
    typedef std::pair<std::string, int> FaceKey;

    CCFontLibrary();
    FT_Face match(FcPattern* pattern, const std::string* requiredName);
    FT_Face openFace(const std::string& path, int index);

    FT_Library m_library;
    FcConfig* m_config;
    std::map<FaceKey, FT_Face> m_faces;
    std::map<std::string, FT_Face> m_byName;
    bool m_systemLooked;
    FT_Face m_system;
    bool m_chineseLooked;
    FT_Face m_chinese;
};

NS_CC_END

#endif
