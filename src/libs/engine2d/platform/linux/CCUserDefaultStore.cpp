/*
 * Keeps typed settings in a map in memory and exchanges them with a property list file. The
 * constructor loads the file; setters go through put, which marks the store dirty, and getters go
 * through find and convert what they get to the type asked for. flush turns the whole map back
 * into XML and clears the dirty mark only once the file is written; the exit handler that
 * sharedStore registers calls it for a shared store still dirty. Booleans, integers and reals all
 * live in the value's double, strings in its text, so the type tells which field counts.
 */
#include "platform/linux/CCUserDefaultStore.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCAtomicFileWriter.h"
#include "platform/linux/CCXmlText.h"
#include "support/base64.h"

NS_CC_BEGIN

namespace {

// The game keeps account data among its settings: only the user may read the file.
const mode_t kStoreFileMode = 0600;
// Seventeen significant digits are enough to bring any finite double back exactly.
const int kMaxRealDigits = 17;

// Tries one digit more each time until the text reads back as the same double: 0.1 stops at "0.1",
// while the float 0.1f, widened, needs all 17 and gives "0.10000000149011612". NaN equals nothing,
// so it runs through the whole loop and keeps the last text.
std::string shortestRealText(double value)
{
    char buffer[40];
    for (int digits = 1; digits <= kMaxRealDigits; ++digits)
    {
        std::snprintf(buffer, sizeof(buffer), "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value)
        {
            break;
        }
    }
    return buffer;
}

// The platform rule for text read as a boolean: after blanks, an optional sign and
// zeros, one of Y, y, T, t or a digit 1 to 9 means true.
bool textIsTrue(const std::string& text)
{
    // For example " -01" is true, as the 1 follows the sign and the zero, while "0", "no" and an
    // empty text are false.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        ++i;
    }
    while (i < text.size() && text[i] == '0')
    {
        ++i;
    }
    return i < text.size() && std::string("YyTt123456789").find(text[i]) != std::string::npos;
}

// Reals read as integers: truncated toward zero, out-of-range values and infinities held
// at the nearest end of the range, and NaN (which has no nearest integer) read as 0.
int truncateToInt(double number)
{
    // Tested first because clamp would pass NaN through, and casting it to int is undefined.
    if (std::isnan(number))
    {
        return 0;
    }
    // The clamp comes before the cast, which is undefined for a double outside int: 3e9 becomes
    // 2147483647, and -2.9 becomes -2.
    return static_cast<int>(std::clamp(number, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Text read as an integer: its leading decimal digits, held at the ends of the range
// when they name a number beyond it.
int textToInt(const char* text)
{
    // strtoll stops at the first character that is not a digit and holds huge numbers at its own
    // limits, so "12abc" gives 12, "abc" gives 0 and "3000000000" is clamped to 2147483647.
    const long long number = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp(number, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// GetText returns null for an element without text, such as an empty string value; callers get ""
// instead and need no check.
const char* textOf(const tinyxml2::XMLElement* element)
{
    const char* text = element->GetText();
    return text ? text : "";
}

// The length of the UTF-8 sequence at the start of the text, or 0 when none starts there.
size_t utf8SequenceLength(const unsigned char* text, size_t available)
{
    const unsigned char lead = text[0];
    // C0 and C1 are left out as leads because they could only start overlong two-byte forms; 80 to
    // BF are continuation bytes.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                                  : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || length > available)
    {
        return 0;
    }
    for (size_t i = 1; i < length; ++i)
    {
        if ((text[i] & 0xC0) != 0x80)
        {
            return 0;
        }
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    const bool bad = (lead == 0xE0 && text[1] < 0xA0) || (lead == 0xED && text[1] >= 0xA0)
        || (lead == 0xF0 && text[1] < 0x90) || (lead == 0xF4 && text[1] >= 0x90);
    return bad ? 0 : length;
}

// Whether an XML document may hold the text: UTF-8 without the control characters XML 1.0
// forbids (every one below a space but tab, line feed and carriage return).
bool isXmlText(const std::string& text)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();)
    {
        if (bytes[i] < 0x20 && bytes[i] != '\t' && bytes[i] != '\n' && bytes[i] != '\r')
        {
            return false;
        }
        const size_t length = utf8SequenceLength(bytes + i, text.size() - i);
        if (length == 0)
        {
            return false;
        }
        i += length;
    }
    return true;
}

// Packs three bytes into 24 bits and cuts them into four six-bit letters, with zero bits for
// missing bytes and '=' for letters that hold none of the input. The single byte "M" (0x4D) makes
// the group 0x4D0000, whose first two letters are T and Q, so the text is "TQ==".
std::string base64Text(const std::string& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        unsigned long group = 0;
        for (size_t j = 0; j < 3; ++j)
        {
            group = (group << 8) | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0);
        }
        for (size_t j = 0; j < 4; ++j)
        {
            text += j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3F] : '=';
        }
    }
    return text;
}

// Copies the decoded bytes with their length, so zero bytes inside survive, and then frees the
// decoder's array. A null result gives an empty string.
std::string bytesOfBase64(const char* text)
{
    unsigned char* decoded = nullptr;
    const int length = base64Decode(reinterpret_cast<const unsigned char*>(text), std::strlen(text), &decoded);
    const std::string bytes(reinterpret_cast<const char*>(decoded), decoded ? length : 0);
    delete[] decoded;
    return bytes;
}

} // namespace

const char* const CCUserDefaultStore::kFileName = "UserDefaults.plist";

CCUserDefaultStore* CCUserDefaultStore::s_sharedStore = nullptr;

CCUserDefaultStore* CCUserDefaultStore::sharedStore()
{
    // Registered once per process, however often the store is purged and made again; the handler
    // looks at whichever store is current when it runs.
    static bool s_bExitFlushRegistered = false;
    if (!s_bExitFlushRegistered)
    {
        std::atexit(flushSharedStoreAtExit);
        s_bExitFlushRegistered = true;
    }
    if (!s_sharedStore)
    {
        s_sharedStore = new CCUserDefaultStore(CCFileUtils::sharedFileUtils()->getWritablePath() + kFileName);
    }
    return s_sharedStore;
}

// The game sets some values (account, pending orders, sound switches) without flushing,
// trusting the store to keep them.
void CCUserDefaultStore::flushSharedStoreAtExit()
{
    // The pointer is null if the store was purged, and a store without changes leaves the file
    // alone.
    if (s_sharedStore && s_sharedStore->m_bDirty)
    {
        s_sharedStore->flush();
    }
}

void CCUserDefaultStore::purgeSharedStore()
{
    // Also sets the pointer to null, which is what makes the next sharedStore build a new store.
    CC_SAFE_DELETE(s_sharedStore);
}

CCUserDefaultStore::CCUserDefaultStore(const std::string& filePath)
    : m_filePath(filePath)
    , m_bDirty(false)
{
    load();
}

const std::string& CCUserDefaultStore::getFilePath() const
{
    return m_filePath;
}

// Fills the map directly instead of through put, so a freshly loaded store is not dirty. If a key
// appears twice, the later value wins.
void CCUserDefaultStore::load()
{
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLError result = doc.LoadFile(m_filePath.c_str());
    // No file yet is the normal state of a first run, so it passes without a log line.
    if (result == tinyxml2::XML_ERROR_FILE_NOT_FOUND)
    {
        return;
    }
    const tinyxml2::XMLElement* plist = doc.RootElement();
    // A failed parse can leave no root element, hence the null check before looking for dict.
    const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (result != tinyxml2::XML_SUCCESS || !dict)
    {
        CCLog("engine2d: CCUserDefault: cannot read %s, starting with no values", m_filePath.c_str());
        return;
    }
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key"))
    {
        // A property list pairs each key with the element right after it, whatever its name. Kinds
        // not handled below are skipped, so the next flush writes the file without them.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value)
        {
            break;
        }
        std::string kind = value->Name();
        if (kind == "true" || kind == "false")
        {
            m_values[textOf(key)] = Value{kBool, kind == "true" ? 1.0 : 0.0, std::string()};
        }
        else if (kind == "integer")
        {
            m_values[textOf(key)] = Value{kInteger, static_cast<double>(textToInt(textOf(value))), std::string()};
        }
        else if (kind == "real")
        {
            m_values[textOf(key)] = Value{kReal, std::strtod(textOf(value), nullptr), std::string()};
        }
        else if (kind == "string")
        {
            m_values[textOf(key)] = Value{kString, 0.0, textOf(value)};
        }
        else if (kind == "data")
        {
            // Bytes come back as an ordinary string; flush looks at the content again to choose
            // between string and data.
            m_values[textOf(key)] = Value{kString, 0.0, bytesOfBase64(textOf(value))};
        }
    }
}

bool CCUserDefaultStore::flush()
{
    // Keys and strings arrive escaped (CCXmlText), so the document leaves them as they are.
    tinyxml2::XMLDocument doc(false);
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* plist = doc.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    doc.InsertEndChild(plist);
    tinyxml2::XMLElement* dict = plist->InsertNewChildElement("dict");
    // The map is sorted, so the same values are written in the same order whatever order they were
    // set in.
    for (const auto& entry : m_values)
    {
        dict->InsertNewChildElement("key")->SetText(CCXmlText::escape(entry.first).c_str());
        const Value& value = entry.second;
        switch (value.type)
        {
        case kBool:
            // A boolean is carried by the element's name alone, which is how load reads it.
            dict->InsertNewChildElement(value.number != 0.0 ? "true" : "false");
            break;
        case kInteger:
            dict->InsertNewChildElement("integer")->SetText(truncateToInt(value.number));
            break;
        case kReal:
            dict->InsertNewChildElement("real")->SetText(shortestRealText(value.number).c_str());
            break;
        case kString:
            // Text no XML document may hold goes down as bytes, which every reader of the
            // format takes, and comes back as the same text.
            if (isXmlText(value.text))
            {
                dict->InsertNewChildElement("string")->SetText(CCXmlText::escape(value.text).c_str());
            }
            else
            {
                dict->InsertNewChildElement("data")->SetText(base64Text(value.text).c_str());
            }
            break;
        }
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // On failure the dirty mark stays set, so a later flush, or the one at exit for the shared
    // store, tries again.
    if (!CCAtomicFileWriter::write(m_filePath, printer.CStr(), kStoreFileMode))
    {
        CCLog("engine2d: CCUserDefault: cannot save %s", m_filePath.c_str());
        return false;
    }
    m_bDirty = false;
    return true;
}

void CCUserDefaultStore::setBool(const std::string& key, bool value)
{
    put(key, Value{kBool, value ? 1.0 : 0.0, std::string()});
}

void CCUserDefaultStore::setInteger(const std::string& key, int value)
{
    put(key, Value{kInteger, static_cast<double>(value), std::string()});
}

void CCUserDefaultStore::setFloat(const std::string& key, float value)
{
    // Widening a float to double is exact, so getFloat returns the same number.
    put(key, Value{kReal, static_cast<double>(value), std::string()});
}

void CCUserDefaultStore::setDouble(const std::string& key, double value)
{
    put(key, Value{kReal, value, std::string()});
}

void CCUserDefaultStore::setString(const std::string& key, const std::string& value)
{
    put(key, Value{kString, 0.0, value});
}

void CCUserDefaultStore::put(const std::string& key, const Value& value)
{
    // Keys have no fallback like the data element for strings, so one that XML cannot hold is
    // refused here, and the previous state and dirty mark stay as they were.
    if (!isXmlText(key))
    {
        CCLog("engine2d: CCUserDefault: refusing a key that is not text without control characters");
        return;
    }
    m_values[key] = value;
    m_bDirty = true;
}

// The pointer leads into the map, so it must not be kept beyond the entry's life; null means the
// key is absent, the one case where getters return the default.
const CCUserDefaultStore::Value* CCUserDefaultStore::find(const std::string& key) const
{
    auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

bool CCUserDefaultStore::getBool(const std::string& key, bool defaultValue) const
{
    const Value* value = find(key);
    if (!value)
    {
        return defaultValue;
    }
    return value->type == kString ? textIsTrue(value->text) : value->number != 0.0;
}

int CCUserDefaultStore::getInteger(const std::string& key, int defaultValue) const
{
    const Value* value = find(key);
    if (!value)
    {
        return defaultValue;
    }
    // Text without leading digits reads as 0, not as the default, because the key does exist.
    return value->type == kString ? textToInt(value->text.c_str()) : truncateToInt(value->number);
}

float CCUserDefaultStore::getFloat(const std::string& key, float defaultValue) const
{
    return find(key) ? static_cast<float>(getDouble(key, defaultValue)) : defaultValue;
}

double CCUserDefaultStore::getDouble(const std::string& key, double defaultValue) const
{
    const Value* value = find(key);
    if (!value)
    {
        return defaultValue;
    }
    // atof takes the leading number: "1.5x" gives 1.5, and text without one gives 0.
    return value->type == kString ? std::atof(value->text.c_str()) : value->number;
}

std::string CCUserDefaultStore::getString(const std::string& key, const std::string& defaultValue) const
{
    const Value* value = find(key);
    if (!value)
    {
        return defaultValue;
    }
    switch (value->type)
    {
    case kString:
        return value->text;
    case kInteger:
        // Goes through int so that the text has no decimal point or exponent.
        return std::to_string(truncateToInt(value->number));
    case kBool:
        return value->number != 0.0 ? "1" : "0";
    case kReal:
        break;
    }
    // Only reals get here; 2.0 reads as "2" and 0.5 as "0.5".
    return shortestRealText(value->number);
}

NS_CC_END
