#ifndef TOOLS_RESOURCES_WRITERS_ZIPWRITER_H
#define TOOLS_RESOURCES_WRITERS_ZIPWRITER_H

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace resgen {

// Writes zip archives for update packages through minizip, into memory. Entries are
// stored (not compressed) and carry one fixed date, so the same entries always give the
// same bytes. The unpacker creates folders only from their own entries, so `file` puts a
// folder entry for each missing parent in front of the file; `looseFile` does not, for
// packages that must lack them.
class ZipWriter
{
public:
    // 2014-01-01 00:00:00 in the archive's date and time fields.
    static const uint16_t kFixedDate = ((2014 - 1980) << 9) | (1 << 5) | 1;
    static const uint16_t kFixedTime = 0;

    ZipWriter& folder(const std::string& name);
    ZipWriter& file(const std::string& name, const std::string& data);
    ZipWriter& looseFile(const std::string& name, const std::string& data);

    std::string bytes() const;
    // The entry names in archive order.
    std::vector<std::string> names() const;

private:
    struct Entry
    {
        std::string name;
        std::string data;
        bool isFolder;
    };

    void addParentFolders(const std::string& name);

    std::vector<Entry> m_entries;
    std::set<std::string> m_folders;
};

} // namespace resgen

#endif
