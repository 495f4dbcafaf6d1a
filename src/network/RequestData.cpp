/*
 * Collects the fields of a request and writes them out as form text, either for sending or for the
 * log. The add methods fill three maps, and build() walks them in a fixed order: single values,
 * arrays, then map fields, each sorted by name. encode() and describe() differ only in the flags
 * they pass to it. Values are percent-encoded on the way out, while field names go out as given.
 */
#include "network/RequestData.h"

#include <cstring>

namespace {

const char* const kSecretFields[] = {"password", "password_confirmation", "old_password", "email",
                                     "udid",     "receipt",               "token",        "code"};

// Compares the whole name and its case: "token" matches, "Token" or "token2" does not.
bool isSecret(const std::string& name)
{
    for (const char* secret : kSecretFields)
    {
        if (name == secret)
        {
            return true;
        }
    }
    return false;
}

bool isUnreserved(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

// The length is that of the raw value, before encoding: a password of eight bytes shows as "(8
// bytes)".
std::string shownValue(const std::string& name, const std::string& value, bool maskSecrets)
{
    if (maskSecrets && isSecret(name))
    {
        return "(" + std::to_string(value.size()) + " bytes)";
    }
    return RequestData::percentEncode(value);
}

} // namespace

// A null value is stored as empty text, so the field still goes out as "name=".
void RequestData::addField(const char* name, const char* value)
{
    m_fields.emplace(name, value ? value : "");
}

void RequestData::addFields(const char* name, const std::vector<std::string>& values)
{
    m_arrayFields.emplace(name, values);
}

void RequestData::addMapFields(const char* name, const std::map<std::string, std::string>& entries)
{
    addPairFields(name, std::vector<std::pair<std::string, std::string>>(entries.begin(), entries.end()));
}

void RequestData::addPairFields(const char* name, const std::vector<std::pair<std::string, std::string>>& entries)
{
    m_mapFields.emplace(name, entries);
}

std::string RequestData::encode(bool withMapFields) const
{
    return build(withMapFields, false);
}

std::string RequestData::describe() const
{
    return build(true, true);
}

std::string RequestData::build(bool withMapFields, bool maskSecrets) const
{
    std::string text;
    for (const auto& field : m_fields)
    {
        text += field.first + "=" + shownValue(field.first, field.second, maskSecrets) + "&";
    }
    for (const auto& field : m_arrayFields)
    {
        for (const std::string& value : field.second)
        {
            text += field.first + "[]=" + shownValue(field.first, value, maskSecrets) + "&";
        }
    }
    if (!withMapFields)
    {
        return text;
    }
    for (const auto& field : m_mapFields)
    {
        for (const auto& entry : field.second)
        {
            text += field.first + "[][id]=" + percentEncode(entry.first) + "&";
            // Each entry gives an id directly followed by its num: entry (7, 2) of "props" becomes
            // "props[][id]=7&props[][num]=2&".
            text += field.first + "[][num]=" + shownValue(field.first, entry.second, maskSecrets) + "&";
        }
    }
    return text;
}

std::string RequestData::percentEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text)
    {
        // Where char is signed, bytes from 0x80 up are negative and the shift below would index
        // before kHex; unsigned, 0xE4 gives "%E4".
        const unsigned char byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte))
        {
            encoded += c;
        }
        else
        {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0fU];
        }
    }
    return encoded;
}
