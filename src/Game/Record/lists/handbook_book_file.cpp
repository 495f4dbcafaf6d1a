/*
 * Turns an account name into a file path, and the three handbook sections into bytes and back.
 * Parsing runs one reader through the sections in order, so each starts where the one before it
 * ended, and the first failure stops it with a reason. Serializing writes the same layout without
 * checking ids or states, so its entries must already be ones that parse accepts. No file is
 * opened here.
 */
#include "Game/Record/lists/handbook_book_file.h"

#include <cstdio>
#include <cstring>

#include "Game/Record/lists/handbook_item.h"
#include "platform/CCFileUtils.h"

namespace {

const char* const kExtension = ".bin";

// '%' is left out on purpose of the escape: it becomes %25 itself, so the name "a%2F" gives
// "a%252F" and cannot meet "a/", which gives "a%2F".
bool isSafeByte(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '.' || byte == '_' || byte == '-' || byte == '@';
}

// Reads int32 values in order and knows how many bytes are left.
class BookReader
{
public:
    explicit BookReader(const std::string& bytes) : m_bytes(bytes) {}

    // The offset moves only after a full value was found to fit, so it never passes the size and
    // the subtraction cannot wrap.
    size_t left() const { return m_bytes.size() - m_offset; }

    bool next(int32_t& value)
    {
        if (left() < sizeof(value))
        {
            return false;
        }
        uint32_t bits = 0;
        for (size_t i = 0; i < sizeof(value); ++i)
        {
            // Built low byte first, whatever the host's byte order: 01 02 00 00 gives 513. The
            // cast to unsigned char keeps bytes from 0x80 up from spreading their sign into the
            // higher bits.
            bits |= static_cast<uint32_t>(static_cast<unsigned char>(m_bytes[m_offset + i])) << (8 * i);
        }
        std::memcpy(&value, &bits, sizeof(value));
        m_offset += sizeof(value);
        return true;
    }

private:
    // Only a reference, so the string must outlive the reader.
    const std::string& m_bytes;
    size_t m_offset = 0;
};

void appendInt32(std::string& out, int32_t value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (size_t i = 0; i < sizeof(bits); ++i)
    {
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
}

bool parseSection(BookReader& reader, std::vector<handbook_entry>& section, std::string& reason)
{
    int32_t count = 0;
    if (!reader.next(count))
    {
        reason = "a section count is cut off";
        return false;
    }
    const size_t pairBytes = 2 * sizeof(int32_t);
    // Dividing the bytes left avoids an overflowing product and bounds the reserve below: with 20
    // bytes left a count of 2 passes and 3 is refused.
    if (count < 0 || static_cast<size_t>(count) > reader.left() / pairBytes)
    {
        reason = "a section count of " + std::to_string(count) + " does not fit the file";
        return false;
    }
    section.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        handbook_entry entry{0, 0};
        // The results need no check, since the count was already held against the bytes left.
        reader.next(entry.id);
        reader.next(entry.state);
        if (entry.id < handbook_book_file::kMinId || entry.id > handbook_book_file::kMaxId)
        {
            reason = "id " + std::to_string(entry.id) + " is outside 1-5999";
            return false;
        }
        if (entry.state < hb_state_owned || entry.state > hb_state_unknown)
        {
            reason = "state " + std::to_string(entry.state) + " of id " + std::to_string(entry.id) + " is not a state";
            return false;
        }
        section.push_back(entry);
    }
    return true;
}

} // namespace

std::string handbook_book_file::safe_name(const std::string& account)
{
    std::string out;
    for (unsigned char byte : account)
    {
        if (isSafeByte(byte))
        {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        // Room for '%', two hex digits and the terminator.
        char escaped[4];
        std::snprintf(escaped, sizeof(escaped), "%%%02X", byte);
        out += escaped;
    }
    return out;
}

std::string handbook_book_file::path_for(const std::string& account)
{
    return engine2d::CCFileUtils::sharedFileUtils()->getWritablePath() + safe_name(account) + kExtension;
}

bool handbook_book_file::parse(const std::string& bytes, std::vector<handbook_entry> (&sections)[kSections],
                               std::string& reason)
{
    if (bytes.size() > kMaxBytes)
    {
        reason = "the file is larger than any book";
        return false;
    }
    BookReader reader(bytes);
    for (auto& section : sections)
    {
        // Emptied first, so a reused array does not keep old entries. After a failure the sections
        // may be partly filled and must not be used.
        section.clear();
        if (!parseSection(reader, section, reason))
        {
            return false;
        }
    }
    if (reader.left() != 0)
    {
        reason = std::to_string(reader.left()) + " bytes follow the last section";
        return false;
    }
    return true;
}

std::string handbook_book_file::serialize(const std::vector<handbook_entry> (&sections)[kSections])
{
    std::string out;
    for (const auto& section : sections)
    {
        appendInt32(out, static_cast<int32_t>(section.size()));
        for (const handbook_entry& entry : section)
        {
            appendInt32(out, entry.id);
            appendInt32(out, entry.state);
        }
    }
    return out;
}
