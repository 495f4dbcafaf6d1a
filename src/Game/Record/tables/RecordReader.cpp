/*
 * Loads the whole file into memory on construction, then serves it by moving an offset forward.
 * Each typed read goes through Take, which checks what is left; a short read puts the offset at
 * the end, and that also stops a loop on BeginRecord.
 */
#include "Game/Record/tables/RecordReader.h"

#include <cstdio>
#include <cstring>

#include "platform/CCCommon.h"

namespace {

const char* const kUnreadableFile = "cData: cannot read %s, the table is empty";
const size_t kChunkSize = 4096;
const char* const kCutRecord = "cData: %s ends inside the record at byte %zu, the record is dropped";

} // namespace

RecordReader::RecordReader(const char* path)
    : m_path(path ? path : "")
{
    // Bytes read before a failure are dropped, so a half-read file never passes for a shorter
    // table.
    if (!ReadWholeFile())
    {
        m_bytes.clear();
        engine2d::CCLog(kUnreadableFile, m_path.c_str());
    }
}

bool RecordReader::ReadWholeFile()
{
    std::FILE* file = std::fopen(m_path.c_str(), "rb");
    if (!file)
    {
        return false;
    }
    char chunk[kChunkSize];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
    {
        m_bytes.append(chunk, read);
    }
    // A directory opens but fails on reading.
    const bool complete = !std::ferror(file);
    std::fclose(file);
    return complete;
}

bool RecordReader::BeginRecord()
{
    m_recordStart = m_offset;
    return m_offset < m_bytes.size();
}

const unsigned char* RecordReader::Take(size_t size)
{
    // The offset never passes the size, so this subtraction cannot wrap.
    if (m_bytes.size() - m_offset < size)
    {
        engine2d::CCLog(kCutRecord, m_path.c_str(), m_recordStart);
        m_offset = m_bytes.size();
        return nullptr;
    }
    const unsigned char* field = reinterpret_cast<const unsigned char*>(m_bytes.data()) + m_offset;
    m_offset += size;
    return field;
}

bool RecordReader::ReadField(int8_t& value)
{
    const unsigned char* field = Take(sizeof(value));
    if (field)
    {
        value = static_cast<int8_t>(field[0]);
    }
    return field != nullptr;
}

bool RecordReader::ReadField(int32_t& value)
{
    const unsigned char* field = Take(sizeof(value));
    if (field)
    {
        // Built from unsigned bytes, so the host's byte order does not matter: E8 03 00 00 gives
        // 1000.
        value = static_cast<int32_t>(static_cast<uint32_t>(field[0]) | static_cast<uint32_t>(field[1]) << 8 |
                                     static_cast<uint32_t>(field[2]) << 16 | static_cast<uint32_t>(field[3]) << 24);
    }
    return field != nullptr;
}

bool RecordReader::ReadField(float& value)
{
    int32_t bits = 0;
    if (!ReadField(bits))
    {
        return false;
    }
    // Copies the bit pattern, where a cast would convert the number: 0x3F800000 becomes 1.0.
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

bool RecordReader::ReadIdList(int32_t* slots, int capacity, int32_t& count)
{
    count = 0;
    // With a capacity of 4, nothing is read after a fourth id; the next bytes belong to the
    // following field.
    while (count < capacity)
    {
        int32_t id = 0;
        if (!ReadField(id))
        {
            return false;
        }
        if (id == kListEnd)
        {
            break;
        }
        slots[count++] = id;
    }
    return true;
}
