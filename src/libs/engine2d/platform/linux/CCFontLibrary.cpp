/*
 * Looks up fonts with fontconfig and opens them with FreeType, keeping the results for later
 * calls. Lookups by name, for the system default and for Chinese text each build a pattern and
 * pass it to match, which picks a font file and has openFace open it or return the face already
 * open. The face map owns the open faces; the name map and the two special pointers only borrow
 * them, so callers must not close what they receive.
 */
#include "platform/linux/CCFontLibrary.h"

#include <string>

NS_CC_BEGIN

namespace {

const char kSystemPattern[] = "sans-serif";
const char kChineseLanguage[] = "zh-cn";
// A common ideograph ("middle"): a face without it does not cover Chinese text.
const FT_ULong kChineseProbe = 0x4E2D;

struct FontAlias
{
    const char* name;
    const char* family;
};

// Font names the game's code passes that are no family name fontconfig could hold: the
// Chinese name of Microsoft YaHei in the GBK code page, which is not UTF-8.
const FontAlias kFontAliases[] = {
    {"\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA", "Microsoft YaHei"},
};

// A font can list several names under one key, for instance one per language, so each is compared
// until the index runs past the last. The strings belong to the pattern and are not freed here.
bool carriesName(FcPattern* font, const char* object, const std::string& name)
{
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(font, object, n, &value) == FcResultMatch; ++n)
    {
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(name.c_str())) == 0)
        {
            return true;
        }
    }
    return false;
}

} // namespace

CCFontLibrary& CCFontLibrary::shared()
{
    static CCFontLibrary library;
    return library;
}

CCFontLibrary::CCFontLibrary()
    : m_library(nullptr)
    , m_config(FcInitLoadConfigAndFonts())
    , m_systemLooked(false)
    , m_system(nullptr)
    , m_chineseLooked(false)
    , m_chinese(nullptr)
{
    // With a null library, match returns null at its first check, so each lookup finds no face.
    if (FT_Init_FreeType(&m_library) != 0)
    {
        m_library = nullptr;
    }
}

CCFontLibrary::~CCFontLibrary()
{
    // Only m_faces is walked, because several names can share one face and closing it twice would
    // be an error. The faces go before the library they were made from.
    for (auto& entry : m_faces)
    {
        FT_Done_Face(entry.second);
    }
    if (m_library)
    {
        FT_Done_FreeType(m_library);
    }
    if (m_config)
    {
        FcConfigDestroy(m_config);
    }
}

std::string CCFontLibrary::familyFromFontName(const char* fontName)
{
    std::string name = fontName ? fontName : "";
    // Matched byte for byte before anything reads the name as UTF-8 or as a path.
    for (const FontAlias& alias : kFontAliases)
    {
        if (name == alias.name)
        {
            return alias.family;
        }
    }
    // The directory is cut before the extension, so a dot in a directory name does no harm:
    // "v1.2/Title" gives "Title". A bare name is cut at its last dot as well.
    const std::string::size_type slash = name.find_last_of('/');
    if (slash != std::string::npos)
    {
        name.erase(0, slash + 1);
    }
    const std::string::size_type dot = name.find_last_of('.');
    if (dot != std::string::npos)
    {
        name.erase(dot);
    }
    return name;
}

FT_Face CCFontLibrary::faceNamed(const std::string& family)
{
    auto known = m_byName.find(family);
    if (known != m_byName.end())
    {
        return known->second;
    }
    FT_Face face = nullptr;
    if (!family.empty())
    {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        face = match(pattern, &family);
        FcPatternDestroy(pattern);
    }
    // A null result is stored too, so a missing font is searched for only once. The key keeps its
    // case: "Arial" and "arial" get separate entries that can share one face.
    m_byName[family] = face;
    return face;
}

FT_Face CCFontLibrary::systemFace()
{
    if (!m_systemLooked)
    {
        // A separate flag is needed because null is a valid answer; testing the pointer would
        // repeat a failed search on each call.
        m_systemLooked = true;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kSystemPattern));
        m_system = match(pattern, nullptr);
        FcPatternDestroy(pattern);
    }
    return m_system;
}

FT_Face CCFontLibrary::chineseFace()
{
    if (!m_chineseLooked)
    {
        m_chineseLooked = true;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kSystemPattern));
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(kChineseLanguage));
        FT_Face face = match(pattern, nullptr);
        FcPatternDestroy(pattern);
        // The language in the pattern is only a preference, so the closest font may still lack
        // Chinese. Glyph index 0 means that the character is missing, and the face is then
        // refused.
        m_chinese = face && FT_Get_Char_Index(face, kChineseProbe) != 0 ? face : nullptr;
    }
    return m_chinese;
}

// The caller keeps ownership of the pattern, though match adds to it. A null requiredName accepts
// whatever font comes closest.
FT_Face CCFontLibrary::match(FcPattern* pattern, const std::string* requiredName)
{
    if (!m_config || !m_library || !pattern)
    {
        return nullptr;
    }
    // Sizes are chosen per text, so only outline fonts will do.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
    // whatever is still unset.
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(m_config, pattern, &result);
    if (!font)
    {
        return nullptr;
    }
    FT_Face face = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // fontconfig always answers with its closest font; a name lookup wants that very font.
    const bool named = !requiredName || carriesName(font, FC_FAMILY, *requiredName)
                    || carriesName(font, FC_FULLNAME, *requiredName);
    if (named && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
    {
        // Selects the face within a collection file; it stays 0 when the pattern has no index.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        face = openFace(reinterpret_cast<const char*>(file), index);
    }
    // The file string belongs to this pattern, so the pattern is destroyed only after openFace has
    // used it.
    FcPatternDestroy(font);
    return face;
}

FT_Face CCFontLibrary::openFace(const std::string& path, int index)
{
    // Path and index together identify a face, so different names that lead to the same file share
    // one open face.
    const FaceKey key(path, index);
    auto open = m_faces.find(key);
    if (open != m_faces.end())
    {
        return open->second;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(m_library, path.c_str(), index, &face) != 0)
    {
        return nullptr;
    }
    m_faces[key] = face;
    return face;
}

NS_CC_END
