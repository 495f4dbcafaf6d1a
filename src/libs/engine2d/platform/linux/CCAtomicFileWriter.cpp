#include "platform/linux/CCAtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>

NS_CC_BEGIN

namespace {

const char kTemporaryMark[] = ".tmp-";
const char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
const size_t kRandomNameLength = 8;
// Names are random: a clash with a leftover file or another writer is only tried again.
const int kCreateAttempts = 16;

std::string randomName()
{
    static std::mutex s_mutex;
    static std::mt19937_64 s_generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof(kNameCharacters) - 2);
    std::lock_guard<std::mutex> lock(s_mutex);
    std::string name;
    for (size_t i = 0; i < kRandomNameLength; ++i)
    {
        name += kNameCharacters[pick(s_generator)];
    }
    return name;
}

// <path>.tmp-<process id>-<random letters>: the process id tells a later start whose it was.
std::string temporaryPathFor(const std::string& path)
{
    return path + kTemporaryMark + std::to_string(getpid()) + "-" + randomName();
}

// The new temporary file's descriptor and name, or -1.
int createTemporary(const std::string& path, mode_t mode, std::string* temporary)
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt)
    {
        *temporary = temporaryPathFor(path);
        const int fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
        {
            return fd;
        }
    }
    return -1;
}

// The process id a temporary file's name carries, or 0 when the name is no temporary's.
pid_t writerOf(const std::string& name)
{
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos)
    {
        return 0;
    }
    const char* digits = name.c_str() + mark + sizeof(kTemporaryMark) - 1;
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    return (end != digits && *end == '-' && pid > 0) ? static_cast<pid_t>(pid) : 0;
}

// Left by a writer that is gone: one of an earlier process that had this process's id, or
// one of a process that no longer runs.
bool isStale(pid_t writer)
{
    return writer == getpid() || (::kill(writer, 0) != 0 && errno == ESRCH);
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count <= 0)
        {
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

} // namespace

bool CCAtomicFileWriter::write(const std::string& path, const std::string& bytes, mode_t mode)
{
    std::string temporary;
    const int fd = createTemporary(path, mode, &temporary);
    if (fd < 0)
    {
        return false;
    }
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

int CCAtomicFileWriter::removeStaleTemporaries(const std::string& directory)
{
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    {
        const pid_t writer = writerOf(entry.path().filename().string());
        if (writer != 0 && !entry.is_directory(error) && isStale(writer) && ::unlink(entry.path().c_str()) == 0)
        {
            ++removed;
        }
    }
    return removed;
}

NS_CC_END
