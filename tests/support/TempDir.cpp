/*
 * Creates a uniquely named directory in the constructor, resolves entries against it through
 * pathOf and deletes the whole tree in the destructor. A directory that cannot be created ends
 * construction with an exception, so an existing object has a usable path.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testkit {

namespace {

const char kNameTemplate[] = "engine2d-test-XXXXXX";

std::string systemTempDir()
{
    const char* tmp = std::getenv("TMPDIR");
    return (tmp && tmp[0] != '\0') ? tmp : "/tmp";
}

} // namespace

TempDir::TempDir()
{
    std::string pattern = systemTempDir() + "/" + kNameTemplate;
    // mkdtemp overwrites the six X characters in place, so it needs a writable, zero-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
    {
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    }
    // Resolves symbolic links, so the path matches what the system reports even when the temporary
    // directory is itself a link.
    m_path = std::filesystem::canonical(buffer.data()).string();
}

TempDir::~TempDir()
{
    // With an error code, a failed removal is reported there rather than thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

const std::string& TempDir::path() const
{
    return m_path;
}

std::string TempDir::pathOf(const std::string& relative) const
{
    return m_path + "/" + relative;
}

std::string TempDir::makeDir(const std::string& relative) const
{
    std::string full = pathOf(relative);
    std::filesystem::create_directories(full);
    return full;
}

std::string TempDir::writeFile(const std::string& relative, const std::string& bytes) const
{
    std::filesystem::path full(pathOf(relative));
    std::filesystem::create_directories(full.parent_path());
    // Binary mode keeps the bytes as given, and truncation replaces an earlier file of that name.
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        throw std::runtime_error("cannot write " + full.string());
    }
    return full.string();
}

std::string TempDir::readFile(const std::string& relative) const
{
    std::ifstream in(pathOf(relative), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TempDir::exists(const std::string& relative) const
{
    return std::filesystem::exists(pathOf(relative));
}

} // namespace testkit
