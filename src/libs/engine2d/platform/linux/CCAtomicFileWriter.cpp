#include "platform/linux/CCAtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

NS_CC_BEGIN

namespace {

std::atomic<unsigned int> s_temporaryCounter(0);

std::string temporaryPathFor(const std::string& path)
{
    return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(s_temporaryCounter++);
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
    std::string temporary = temporaryPathFor(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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

NS_CC_END
