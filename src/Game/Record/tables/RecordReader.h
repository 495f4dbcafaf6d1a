#ifndef GAME_RECORD_RECORDREADER_H
#define GAME_RECORD_RECORDREADER_H

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the records of one design table file: fields back to back, little-endian, each at
// its own width, no header. Table files can arrive with a hot update, so a file that
// cannot be read, or that ends inside a record, is logged; the cut record is never kept.
class RecordReader
{
public:
    // Reads the whole file; one that cannot be opened logs and reads as empty.
    explicit RecordReader(const char* path);

    // True when another record starts, that is when any byte is left.
    bool BeginRecord();

    // Reads the fields in order; false (and one log line) when the file ends first, after
    // which no further record begins.
    template <class... Fields>
    bool ReadFields(Fields&... fields)
    {
        return (ReadField(fields) && ...);
    }

    // A list of up to `capacity` ids: -1 ends a short list and is not counted; a full list
    // has no terminator. Unused slots keep what they held.
    bool ReadIdList(int32_t* slots, int capacity, int32_t& count);

    static const int32_t kListEnd = -1;

private:
    bool ReadWholeFile();
    bool ReadField(int8_t& value);
    bool ReadField(int32_t& value);
    bool ReadField(float& value);
    // The next `size` bytes, or null (and the cut logged) when fewer are left.
    const unsigned char* Take(size_t size);

    std::string m_path;
    std::string m_bytes;
    size_t m_offset = 0;
    size_t m_recordStart = 0;
};

#endif
