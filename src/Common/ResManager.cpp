/*
 * Builds resource paths by printing a name into the next slot of a static ring of buffers, so
 * callers get a plain pointer and own no memory. The builders differ only in the pattern they hand
 * to format, apart from GetUIPath, which returns its argument and uses no slot.
 */
#include "Common/ResManager.h"

#include <cstdio>
#include <cstring>

#include "platform/CCCommon.h"

namespace {

const int kRingSize = 12;
const int kBufferSize = 100;
// Layout files carry the language prefix of the texts, "CH".
const char* const kJsonPattern = "res/CH_%s.ljs";
const char* const kPathTooLong = "ResManager: the path of %s is longer than %d characters, refused";

char s_ring[kRingSize][kBufferSize];

} // namespace

ResManager* ResManager::m_ptr = nullptr;

ResManager* ResManager::GetSingletonPtr()
{
    if (!m_ptr)
    {
        m_ptr = new ResManager();
    }
    return m_ptr;
}

void ResManager::destroy()
{
    delete m_ptr;
    m_ptr = nullptr;
}

ResManager::ResManager()
    : m_index(0)
{
}

const char* ResManager::format(const char* pattern, const char* name)
{
    if (!name)
    {
        name = "";
    }
    char* buffer = s_ring[m_index];
    // The index moves on before the length is known, so a refused path uses up a slot too; after
    // 11 it returns to 0.
    m_index = (m_index + 1) % kRingSize;
    std::memset(buffer, 0, kBufferSize);
    const int length = std::snprintf(buffer, kBufferSize, pattern, name);
    // snprintf returns the length the whole text needs without its terminator, so 99 fits and 100
    // is refused.
    if (length < 0 || length >= kBufferSize)
    {
        buffer[0] = '\0';
        engine2d::CCLog(kPathTooLong, name, kBufferSize - 1);
    }
    return buffer;
}

const char* ResManager::GetPath(const char* name)
{
    return format("res/%s", name);
}

const char* ResManager::GetImagePath(const char* name)
{
    return format("res/%s", name);
}

const char* ResManager::GetScriptPath(const char* name)
{
    return format("res/script/%s", name);
}

const char* ResManager::GetAnimationPath(const char* name)
{
    return format("res/anim/%s", name);
}

const char* ResManager::GetSoudnPath(const char* name)
{
    return format("res/music/%s", name);
}

const char* ResManager::GetJsonPath(const char* name)
{
    return format(kJsonPattern, name);
}

const char* ResManager::GetUIPath(const char* name)
{
    return name;
}
