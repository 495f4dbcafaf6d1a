#ifndef FUZZ_FUZZRESOURCEROOT_H
#define FUZZ_FUZZRESOURCEROOT_H

#include <cstddef>
#include <cstdint>
#include <string>

// A temporary resource root shared by the fuzz targets that read files: the file
// utilities' resource root and writable directory both point at it.
namespace fuzzkit {

// Makes the directory (under $TMPDIR or /tmp, named after the prefix) and points the file utilities at it.
void useTemporaryResourceRoot(const char* prefix);

// Absolute path of a file inside the directory.
std::string resourcePath(const std::string& name);

// Writes the bytes to a file inside the directory, replacing what was there.
void writeResource(const std::string& name, const uint8_t* data, size_t size);

} // namespace fuzzkit

#endif
