/*
 * Shares drawn text textures between labels with the same text and style. One map leads from a key
 * of style, pixel format and text to a texture; a second leads from such a texture and a kind
 * string to a texture derived from it. The cache holds its own reference for each entry, so a
 * count of one means nobody else uses the texture and a sweep may drop it. Lookups and additions
 * first check the current GL context, because textures belong to the context they were made in.
 */
#include "label_nodes/CCLabelTextureCache.h"

#include <cstring>

#include <EGL/egl.h>

#include "CCConfiguration.h"
#include "platform/linux/CCTextRenderer.h"
#include "textures/CCTextBox.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

void appendBytes(std::string& key, const void* value, size_t size)
{
    key.append(static_cast<const char*>(value), size);
}

// Meant for plain scalars: padding inside a struct has no fixed value and could give equal styles
// different keys.
template <typename T>
void append(std::string& key, const T& value)
{
    appendBytes(key, &value, sizeof value);
}

void appendColour(std::string& key, const ccColor3B& colour)
{
    append(key, colour.r);
    append(key, colour.g);
    append(key, colour.b);
}

} // namespace

CCLabelTextureCache& CCLabelTextureCache::shared()
{
    // Never destroyed: at exit no GL context is left to delete its textures in.
    static CCLabelTextureCache* cache = new CCLabelTextureCache();
    return *cache;
}

CCLabelTextureCache::~CCLabelTextureCache() = default;

void CCLabelTextureCache::followCurrentContext()
{
    const void* current = eglGetCurrentContext();
    if (current == m_context)
    {
        return;
    }
    // Set aside without a release: destroying a texture deletes its GL name, and in the new
    // context that name may belong to another texture.
    for (auto& entry : m_textures)
    {
        m_abandoned.push_back(entry.second);
    }
    // Each derived entry holds two references, one to its source and one to the result, so both
    // are set aside, even if the source is already listed.
    for (auto& entry : m_derived)
    {
        m_abandoned.push_back(entry.first.first);
        m_abandoned.push_back(entry.second);
    }
    m_textures.clear();
    m_derived.clear();
    m_context = current;
}

// Every field the drawing reads, and the pixel format the texture is made in.
std::string CCLabelTextureCache::keyOf(const char* text, const ccFontDefinition& definition)
{
    std::string key;
    append(key, definition.m_fontSize);
    append(key, definition.m_alignment);
    append(key, definition.m_vertAlignment);
    append(key, definition.m_dimensions.width);
    append(key, definition.m_dimensions.height);
    appendColour(key, definition.m_fontFillColor);
    const ccFontShadow& shadow = definition.m_shadow;
    // The flag goes in ahead of the optional values, so a key with them cannot be read as one
    // without.
    append(key, shadow.m_shadowEnabled);
    if (shadow.m_shadowEnabled)
    {
        append(key, shadow.m_shadowOffset.width);
        append(key, shadow.m_shadowOffset.height);
        append(key, shadow.m_shadowBlur);
        append(key, shadow.m_shadowOpacity);
    }
    const ccFontStroke& stroke = definition.m_stroke;
    append(key, stroke.m_strokeEnabled);
    if (stroke.m_strokeEnabled)
    {
        appendColour(key, stroke.m_strokeColor);
        append(key, stroke.m_strokeSize);
    }
    append(key, CCTexture2D::defaultAlphaPixelFormat());
    // The length marks where the name ends: without it, name "ab" with text "c" and name "a" with
    // text "bc" would give the same key. The text comes last and needs no length, but must not be
    // null.
    const size_t nameLength = definition.m_fontName.size();
    append(key, nameLength);
    key += definition.m_fontName;
    appendBytes(key, text, std::strlen(text));
    return key;
}

CCTexture2D* CCLabelTextureCache::keptTextureFor(const char* text, const ccFontDefinition& definition)
{
    followCurrentContext();
    const auto found = m_textures.find(keyOf(text, definition));
    if (found == m_textures.end())
    {
        return nullptr;
    }
    // This reference is the caller's to release, and it keeps the texture out of a sweep
    // meanwhile.
    found->second->retain();
    return found->second;
}

bool CCLabelTextureCache::measure(const char* text, const ccFontDefinition& definition, CCSize& pixels)
{
    // Width and height carry the wanted box in and the measured size out. Colours are left out
    // because they do not change the size.
    tImageInfo info;
    info.width = static_cast<unsigned int>(ccTextBoxSide(definition.m_dimensions.width));
    info.height = static_cast<unsigned int>(ccTextBoxSide(definition.m_dimensions.height));
    info.hasShadow = definition.m_shadow.m_shadowEnabled;
    if (info.hasShadow)
    {
        info.shadowOffset = definition.m_shadow.m_shadowOffset;
    }
    info.hasStroke = definition.m_stroke.m_strokeEnabled;
    if (info.hasStroke)
    {
        info.strokeSize = definition.m_stroke.m_strokeSize;
    }
    if (!CCTextRenderer::measure(text, ccTextAlignFor(definition), definition.m_fontName.c_str(),
                                 definition.m_fontSize, info))
    {
        return false;
    }
    const unsigned int maxSide = static_cast<unsigned int>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
    // With a limit of 4096, a side of 4096 passes and 4097 fails; pixels is then left untouched.
    if (info.width > maxSide || info.height > maxSide)
    {
        return false;
    }
    pixels = CCSize(static_cast<float>(info.width), static_cast<float>(info.height));
    return true;
}

CCTexture2D* CCLabelTextureCache::textureFor(const char* text, const ccFontDefinition& definition)
{
    if (CCTexture2D* kept = keptTextureFor(text, definition))
    {
        return kept;
    }
    const std::string key = keyOf(text, definition);
    CCTexture2D* texture = new CCTexture2D();
    // A texture that failed is returned with the caller's reference but not kept, so the next
    // request tries again.
    if (!texture->initWithString(text, definition))
    {
        return texture;
    }
    if (size() >= m_sweepAt)
    {
        dropUnused();
    }
    // The reference from new goes to the caller and this one stays with the cache.
    texture->retain();
    m_textures.emplace(key, texture);
    return texture;
}

CCTexture2D* CCLabelTextureCache::derivedFrom(CCTexture2D* text, const std::string& kind)
{
    // Unlike keptTextureFor, the result comes without a reference for the caller, who must retain
    // it to hold it past a sweep.
    followCurrentContext();
    const auto found = m_derived.find(DerivedKey(text, kind));
    return found == m_derived.end() ? nullptr : found->second;
}

void CCLabelTextureCache::keepDerived(CCTexture2D* text, const std::string& kind, CCTexture2D* derived)
{
    followCurrentContext();
    const DerivedKey key(text, kind);
    if (!text || !derived || m_derived.count(key) != 0)
    {
        return;
    }
    // The sweep runs before the cache takes its references, so the caller must hold its own to
    // both textures.
    if (size() >= m_sweepAt)
    {
        dropUnused();
    }
    // The key is the bare address of text; holding a reference stops another texture from taking
    // that address while the entry lives.
    text->retain();
    derived->retain();
    m_derived.emplace(key, derived);
}

// Texts in use are kept whatever their number: the next sweep waits until kUnusedKept more
// have come, so a long list in use is not swept at every new text.
void CCLabelTextureCache::dropUnused()
{
    // Derived entries go first: each one dropped releases its source, which may then be down to
    // one reference and go in the second loop of the same sweep.
    for (auto entry = m_derived.begin(); entry != m_derived.end();)
    {
        if (entry->second->retainCount() == 1)
        {
            entry->second->release();
            entry->first.first->release();
            entry = m_derived.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
    for (auto entry = m_textures.begin(); entry != m_textures.end();)
    {
        if (entry->second->retainCount() == 1)
        {
            entry->second->release();
            entry = m_textures.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
    m_sweepAt = size() + kUnusedKept;
}

void CCLabelTextureCache::clear()
{
    // Run first, so textures of an earlier context are set aside and not released below. Those
    // still shown by a label live on through the label's own reference.
    followCurrentContext();
    for (auto& entry : m_derived)
    {
        entry.second->release();
        entry.first.first->release();
    }
    m_derived.clear();
    for (auto& entry : m_textures)
    {
        entry.second->release();
    }
    m_textures.clear();
}

NS_CC_END
