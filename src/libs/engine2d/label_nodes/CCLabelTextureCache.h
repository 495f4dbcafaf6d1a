#ifndef ENGINE2D_LABEL_NODES_CCLABELTEXTURECACHE_H
#define ENGINE2D_LABEL_NODES_CCLABELTEXTURECACHE_H

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ccFontDefinition.h"

NS_CC_BEGIN

class CCTexture2D;

// Drawn texts by their text and look. Lists repeat their button titles and every rebuild of a
// list draws the same texts again; a text already drawn is handed out again instead. Once
// kUnusedKept texts have come since the last sweep, those no label shows any more are dropped.
// Texture names belong to the GL context they were made in: the cache is emptied while that
// context is current (surface teardown, texture cache purge), and textures met in another
// context are never used or deleted there.
class CCLabelTextureCache
{
public:
    static const size_t kUnusedKept = 256;

    static CCLabelTextureCache& shared();

    // The texture of the text drawn with the definition, drawn now if no label had it;
    // a new reference the caller releases. A text that cannot be drawn gives an empty
    // texture that is not kept.
    CCTexture2D* textureFor(const char* text, const ccFontDefinition& definition);
    // The kept texture of the text, as a new reference; null when it is not drawn yet.
    CCTexture2D* keptTextureFor(const char* text, const ccFontDefinition& definition);
    // The size in pixels textureFor would give the text, found without drawing it; false
    // where drawing it would fail.
    static bool measure(const char* text, const ccFontDefinition& definition, CCSize& pixels);
    // A picture made from a drawn text (an outline, say), by the text's texture and the kind
    // of picture; null when none is kept. The kept picture holds the text's texture, so its
    // name is never another text's.
    CCTexture2D* derivedFrom(CCTexture2D* text, const std::string& kind);
    void keepDerived(CCTexture2D* text, const std::string& kind, CCTexture2D* derived);
    // Lets go of every kept text; the GL context they were made in must be current.
    void clear();
    size_t size() const { return m_textures.size() + m_derived.size(); }

private:
    CCLabelTextureCache() = default;
    ~CCLabelTextureCache();
    static std::string keyOf(const char* text, const ccFontDefinition& definition);
    typedef std::pair<CCTexture2D*, std::string> DerivedKey;

    void dropUnused();
    void followCurrentContext();

    std::unordered_map<std::string, CCTexture2D*> m_textures;
    std::map<DerivedKey, CCTexture2D*> m_derived;
    const void* m_context = nullptr;
    size_t m_sweepAt = kUnusedKept;
    // Textures of a context that is gone or not current: deleting their names here would
    // delete another context's textures.
    std::vector<CCTexture2D*> m_abandoned;
};

NS_CC_END

#endif
