/*
 * Queues folder and file entries in order and, when bytes() is called, has minizip write them into
 * a memory buffer instead of a disk file. The callbacks below take the place of the file
 * operations and work on one MemoryFile. Folder names are remembered so that each goes into the
 * queue once, ahead of the first file() entry that needs it.
 */
#include "ZipWriter.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace resgen {

namespace {

// Made on Unix, so the external attributes carry file modes.
const uLong kVersionMadeBy = (3 << 8) | 20;
// The Unix mode sits in the upper 16 bits: a directory with rwxr-xr-x. The low 0x10 is the DOS
// directory flag.
const uint32_t kFolderAttributes = (040755u << 16) | 0x10;
const uint32_t kFileAttributes = 0100644u << 16;
const int kStoredLevel = 0;

// A growable byte buffer that minizip writes through its file functions; minizip seeks
// back to fill in each entry's sizes, so the buffer keeps a position of its own.
struct MemoryFile
{
    std::string bytes;
    size_t position = 0;
};

// The name is ignored; the pointer returned here is the stream that the other callbacks receive.
voidpf ZCALLBACK openMemory(voidpf opaque, const char*, int)
{
    return opaque;
}

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    MemoryFile* file = static_cast<MemoryFile*>(stream);
    // Limits the read to what is left after the position, and to nothing when a seek went past the
    // end.
    const size_t count = std::min<size_t>(size, file->bytes.size() - std::min(file->position, file->bytes.size()));
    std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK writeMemory(voidpf, voidpf stream, const void* buffer, uLong size)
{
    MemoryFile* file = static_cast<MemoryFile*>(stream);
    // Grows only when the write passes the end. Writing 4 bytes at position 14 of a 100-byte
    // buffer overwrites them in place and leaves the size at 100.
    if (file->position + size > file->bytes.size())
    {
        file->bytes.resize(file->position + size);
    }
    std::memcpy(&file->bytes[file->position], buffer, size);
    file->position += size;
    return size;
}

long ZCALLBACK tellMemory(voidpf, voidpf stream)
{
    return static_cast<long>(static_cast<MemoryFile*>(stream)->position);
}

long ZCALLBACK seekMemory(voidpf, voidpf stream, uLong offset, int origin)
{
    MemoryFile* file = static_cast<MemoryFile*>(stream);
    // Zero serves for an offset counted from the start.
    size_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
    {
        base = file->position;
    }
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
    {
        base = file->bytes.size();
    }
    file->position = base + offset;
    return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK noError(voidpf, voidpf)
{
    return 0;
}

zlib_filefunc_def memoryFunctions(MemoryFile* file)
{
    zlib_filefunc_def functions;
    functions.zopen_file = openMemory;
    functions.zread_file = readMemory;
    functions.zwrite_file = writeMemory;
    functions.ztell_file = tellMemory;
    functions.zseek_file = seekMemory;
    functions.zclose_file = closeMemory;
    functions.zerror_file = noError;
    functions.opaque = file;
    return functions;
}

void check(int status, const std::string& what)
{
    if (status != ZIP_OK)
    {
        throw std::runtime_error("cannot write the zip archive: " + what);
    }
}

} // namespace

ZipWriter& ZipWriter::folder(const std::string& name)
{
    // The trailing slash marks a folder entry in a zip, and adding it here makes "a" and "a/"
    // count as one folder.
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
    MemoryFile file;
    zlib_filefunc_def functions = memoryFunctions(&file);
    zipFile zip = zipOpen2("memory", APPEND_STATUS_CREATE, nullptr, &functions);
    if (zip == nullptr)
    {
        throw std::runtime_error("cannot start a zip archive");
    }
    for (const Entry& entry : m_entries)
    {
        zip_fileinfo info = {};
        // The DOS date goes in the upper half: 34 years after 1980, month 1 and day 1 make 0x4421,
        // so the value is 0x44210000.
        info.dosDate = (static_cast<uLong>(kFixedDate) << 16) | kFixedTime;
        info.external_fa = entry.isFolder ? kFolderAttributes : kFileAttributes;
        check(zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, kStoredLevel, 0,
                                   -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, 0),
              entry.name);
        if (!entry.data.empty())
        {
            check(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())), entry.name);
        }
        check(zipCloseFileInZip(zip), entry.name);
    }
    // zipClose writes the central directory, so the buffer is a complete archive only after it.
    check(zipClose(zip, nullptr), "its directory");
    return file.bytes;
}

void ZipWriter::addParentFolders(const std::string& name)
{
    // For "a/b/c.txt" this adds "a/" and then "a/b/", outermost first.
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
    {
        folder(name.substr(0, slash + 1));
    }
}

} // namespace resgen
