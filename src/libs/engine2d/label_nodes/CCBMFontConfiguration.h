#ifndef ENGINE2D_LABEL_NODES_CCBMFONTCONFIGURATION_H
#define ENGINE2D_LABEL_NODES_CCBMFONTCONFIGURATION_H

#include <set>
#include <string>
#include <unordered_map>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// One glyph of a bitmap font: where it lies in the atlas image and how to place it, in pixels.
struct _BMFontDef
{
    unsigned int charID = 0;
    CCRect rect;
    short xOffset = 0;
    short yOffset = 0;
    short xAdvance = 0;
};

// Space between the glyphs and the cell edges, as the font tool wrote it.
struct _BMFontPadding
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The parsed form of one ".fnt" file (the text variant of the format): glyphs by
// character id, kerning pairs, line height and the atlas image's full path.
class CCBMFontConfiguration : public CCObject
{
public:
    CCBMFontConfiguration();
    ~CCBMFontConfiguration() override;

    static CCBMFontConfiguration* create(const char* FNTfile);
    bool initWithFNTfile(const char* FNTfile);

    std::set<unsigned int>* getCharacterSet() const { return m_pCharacterSet; }
    const char* getAtlasName() const { return m_sAtlasName.c_str(); }
    int getCommonHeight() const { return m_nCommonHeight; }
    // The glyph of a character, or null when the font defines none.
    const _BMFontDef* fontDefForCharacter(unsigned int charID) const;
    // The kerning amount of a pair key (first << 16 | second & 0xFFFF); 0 for an unknown pair.
    int kerningAmountForKey(unsigned int pairKey) const;

    void purgeFontDefDictionary();
    void purgeKerningDictionary();

private:
    std::set<unsigned int>* parseConfigFile(const char* controlFile);
    // A line of a known kind; false when its values make the whole file unusable.
    bool parseLine(const std::string& line, const char* fntFile, std::set<unsigned int>* validChars);
    void parseInfoArguments(const std::string& line);
    bool parseCommonArguments(const std::string& line);
    bool parseImageFileName(const std::string& line, const char* fntFile);
    void parseCharacterDefinition(const std::string& line, _BMFontDef* characterDefinition);
    void parseKerningEntry(const std::string& line);

    std::unordered_map<unsigned int, _BMFontDef> m_pFontDefDictionary;
    int m_nCommonHeight;
    _BMFontPadding m_tPadding;
    std::string m_sAtlasName;
    std::unordered_map<unsigned int, int> m_pKerningDictionary;
    std::set<unsigned int>* m_pCharacterSet;
};

// The configuration of a font file, parsed once per file name and kept in a process-wide
// cache; null when the file cannot be used. Not retained for the caller.
CCBMFontConfiguration* FNTConfigLoadFile(const char* file);
// Drops the cache; the next load parses the file again.
void FNTConfigRemoveCache();

NS_CC_END

#endif
