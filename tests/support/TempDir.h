#ifndef TESTS_SUPPORT_TEMPDIR_H
#define TESTS_SUPPORT_TEMPDIR_H

#include <string>

namespace testkit {

// A fresh directory under the system's temporary directory, removed with everything
// in it when the object goes away.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Absolute path of the directory, without a trailing "/".
    const std::string& path() const;

    // Absolute path of an entry inside the directory ("a/b.png" -> "<path>/a/b.png").
    std::string pathOf(const std::string& relative) const;

    // Creates the directory (and its parents) inside the temporary directory; returns its
    // absolute path.
    std::string makeDir(const std::string& relative) const;

    // Writes the bytes to a file inside the directory, creating missing parent
    // directories; returns the file's absolute path.
    std::string writeFile(const std::string& relative, const std::string& bytes) const;

    // The whole content of a file inside the directory; empty when it cannot be read.
    std::string readFile(const std::string& relative) const;

    bool exists(const std::string& relative) const;

private:
    std::string m_path;
};

} // namespace testkit

#endif
