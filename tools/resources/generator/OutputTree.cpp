/*
 * Maps relative resource paths into one output folder, refuses those that would leave it, and
 * writes whole files there.
 */
#include "OutputTree.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace resgen {

OutputTree::OutputTree(const std::string& directory)
    : m_directory(directory)
{
}

std::string OutputTree::prepare(const std::string& relative) const
{
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute())
    {
        throw std::runtime_error("not a relative resource path: " + relative);
    }
    // Any \"..\" part is refused, even in a path such as a/../b that would stay inside.
    for (const auto& part : path)
    {
        if (part == "..")
        {
            throw std::runtime_error("resource path leaves the output folder: " + relative);
        }
    }
    const std::filesystem::path full = std::filesystem::path(m_directory) / path;
    std::filesystem::create_directories(full.parent_path());
    return full.string();
}

void OutputTree::write(const std::string& relative, const std::string& bytes) const
{
    const std::string full = prepare(relative);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one check after flushing
    // catches both.
    if (!out.flush())
    {
        throw std::runtime_error("cannot write " + full);
    }
}

} // namespace resgen
