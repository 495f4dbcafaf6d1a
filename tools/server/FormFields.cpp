/*
 * Decodes form text into plain fields, arrays and maps, which the accessors then read. `decode`
 * starts from empty fields, cuts the text into pairs and hands each to `addPair`, which sorts it
 * by the suffix of its name. A map entry arrives as two pairs, so its key waits in `m_pendingKeys`
 * until the value follows.
 */
#include "FormFields.h"

#include "PercentDecoder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace standin {

namespace {

const char kArraySuffix[] = "[]";
const char kMapKeySuffix[] = "[][id]";
const char kMapValueSuffix[] = "[][num]";

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The text must be longer than the suffix, so a bare "[]" is a plain field and not an array
    // without a name.
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string stem(const std::string& name, const std::string& suffix)
{
    return name.substr(0, name.size() - suffix.size());
}

} // namespace

bool FormFields::decode(const std::string& text)
{
    clear();
    size_t pairs = 0;
    size_t start = 0;
    // With `<=` the loop also ends cleanly after the last pair, where `start` becomes size + 1.
    // Empty pairs, as in "a=1&&b=2", are skipped and not counted.
    while (start <= text.size())
    {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty())
        {
            continue;
        }
        if (++pairs > kMaxPairs)
        {
            clear();
            return false;
        }
        const size_t equals = pair.find('=');
        // Without an equals sign `substr` takes the whole pair, so "flag" becomes a field with an
        // empty value.
        const std::string name = pair.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        // Decoding comes after the split, so an escaped "&" or "=" stays part of its name or
        // value.
        if (!addPair(PercentDecoder::decode(name), PercentDecoder::decode(value)))
        {
            clear();
            return false;
        }
    }
    m_pendingKeys.clear();
    return true;
}

bool FormFields::addPair(const std::string& name, const std::string& value)
{
    if (name.size() > kMaxNameLength)
    {
        return false;
    }
    if (name.empty())
    {
        return true;
    }
    const std::string keySuffix(kMapKeySuffix);
    const std::string valueSuffix(kMapValueSuffix);
    const std::string arraySuffix(kArraySuffix);
    if (endsWith(name, keySuffix))
    {
        // A second key before any value replaces the waiting one.
        m_pendingKeys[stem(name, keySuffix)] = value;
    }
    else if (endsWith(name, valueSuffix))
    {
        // A value without a key before it has nothing to belong to.
        const std::string mapName = stem(name, valueSuffix);
        auto pending = m_pendingKeys.find(mapName);
        if (pending != m_pendingKeys.end())
        {
            // "souls[][id]=7&souls[][num]=3" ends as 7 -> 3 under "souls". A repeated key keeps
            // its first value.
            m_maps[mapName].emplace(pending->second, value);
            m_pendingKeys.erase(pending);
        }
    }
    else if (endsWith(name, arraySuffix))
    {
        m_arrays[stem(name, arraySuffix)].push_back(value);
    }
    else
    {
        // `emplace` keeps the first value of a repeated name.
        m_plain.emplace(name, value);
    }
    return true;
}

void FormFields::clear()
{
    m_plain.clear();
    m_arrays.clear();
    m_maps.clear();
    m_pendingKeys.clear();
}

std::string FormFields::value(const std::string& name, const std::string& fallback) const
{
    auto it = m_plain.find(name);
    return it == m_plain.end() ? fallback : it->second;
}

bool FormFields::number(const std::string& name, int& out) const
{
    auto it = m_plain.find(name);
    if (it == m_plain.end() || it->second.empty())
    {
        return false;
    }
    const char* begin = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // `*end` refuses trailing text such as "12a", and the int limits matter where long is wider
    // than int.
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
    {
        return false;
    }
    out = static_cast<int>(parsed);
    return true;
}

} // namespace standin
