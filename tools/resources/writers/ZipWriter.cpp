#include "ZipWriter.h"

#include "ByteWriter.h"

#include <zlib.h>

namespace resgen {

namespace {

const uint32_t kLocalSignature = 0x04034b50;
const uint32_t kCentralSignature = 0x02014b50;
const uint32_t kEndSignature = 0x06054b50;
const uint16_t kVersionNeeded = 20;
// Made on Unix, so the external attributes carry file modes.
const uint16_t kVersionMadeBy = (3 << 8) | 20;
const uint16_t kMethodStored = 0;
const uint32_t kFolderAttributes = (040755u << 16) | 0x10;
const uint32_t kFileAttributes = 0100644u << 16;

uint32_t crcOf(const std::string& data)
{
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

void writeCommonFields(ByteWriter& out, const std::string& name, const std::string& data, uint32_t crc)
{
    out.uint16(0).uint16(kMethodStored).uint16(ZipWriter::kFixedTime).uint16(ZipWriter::kFixedDate);
    out.uint32(crc).uint32(static_cast<uint32_t>(data.size())).uint32(static_cast<uint32_t>(data.size()));
    out.uint16(static_cast<uint32_t>(name.size())).uint16(0);
}

} // namespace

ZipWriter& ZipWriter::folder(const std::string& name)
{
    const std::string folderName = name.empty() || name.back() == '/' ? name : name + "/";
    if (m_folders.insert(folderName).second)
    {
        m_entries.push_back(Entry{folderName, std::string(), true});
    }
    return *this;
}

ZipWriter& ZipWriter::file(const std::string& name, const std::string& data)
{
    addParentFolders(name);
    return looseFile(name, data);
}

ZipWriter& ZipWriter::looseFile(const std::string& name, const std::string& data)
{
    m_entries.push_back(Entry{name, data, false});
    return *this;
}

std::vector<std::string> ZipWriter::names() const
{
    std::vector<std::string> out;
    for (const Entry& entry : m_entries)
    {
        out.push_back(entry.name);
    }
    return out;
}

std::string ZipWriter::bytes() const
{
    std::string local;
    std::string central;
    for (const Entry& entry : m_entries)
    {
        const uint32_t crc = crcOf(entry.data);
        const uint32_t offset = static_cast<uint32_t>(local.size());
        writeLocalHeader(entry, crc, local);
        writeCentralHeader(entry, crc, offset, central);
    }
    ByteWriter end;
    end.uint32(kEndSignature).uint16(0).uint16(0);
    end.uint16(static_cast<uint32_t>(m_entries.size())).uint16(static_cast<uint32_t>(m_entries.size()));
    end.uint32(static_cast<uint32_t>(central.size())).uint32(static_cast<uint32_t>(local.size())).uint16(0);
    return local + central + end.bytes();
}

void ZipWriter::addParentFolders(const std::string& name)
{
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
    {
        folder(name.substr(0, slash + 1));
    }
}

void ZipWriter::writeLocalHeader(const Entry& entry, uint32_t crc, std::string& out)
{
    ByteWriter header;
    header.uint32(kLocalSignature).uint16(kVersionNeeded);
    writeCommonFields(header, entry.name, entry.data, crc);
    out += header.bytes() + entry.name + entry.data;
}

void ZipWriter::writeCentralHeader(const Entry& entry, uint32_t crc, uint32_t offset, std::string& out)
{
    ByteWriter header;
    header.uint32(kCentralSignature).uint16(kVersionMadeBy).uint16(kVersionNeeded);
    writeCommonFields(header, entry.name, entry.data, crc);
    header.uint16(0).uint16(0).uint16(0);
    header.uint32(entry.isFolder ? kFolderAttributes : kFileAttributes).uint32(offset);
    out += header.bytes() + entry.name;
}

} // namespace resgen
