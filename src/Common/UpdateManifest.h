#ifndef COMMON_UPDATEMANIFEST_H
#define COMMON_UPDATEMANIFEST_H

#include <string>

// What the update key's holder vouches for when publishing a package: the version it brings
// and the SHA-256 digest of its bytes. The signature covers these lines, so an old package
// cannot come back under a new version name, and the package itself cannot be swapped.
//
// The text is exactly two lines, each ending in "\n":
//     version 1.0.2
//     sha256 <64 hexadecimal digits>
// A version is one or more decimal numbers joined by dots; versions are ordered number by
// number, a missing number counting as 0 ("1.2" equals "1.2.0", "1.10" follows "1.9").
class UpdateManifest
{
public:
    // The manifest lies at the package's URL with this suffix; its signature at the
    // manifest's URL with the signature suffix.
    static const char kManifestSuffix[];
    static constexpr size_t kMaxManifestBytes = 1024;
    static constexpr size_t kDigestBytes = 32;

    // Takes the text apart; false, with a log line saying why, for anything not in the form above.
    bool parse(const std::string& text);

    const std::string& version() const { return m_version; }
    // The 32 raw bytes of the package's digest.
    const std::string& digest() const { return m_digest; }

    // Whether the text is a version in the form above.
    static bool isVersion(const std::string& text);
    // -1, 0 or 1 as the first version comes before, equals or follows the second; both must
    // be versions.
    static int compareVersions(const std::string& first, const std::string& second);
    // Whether the candidate (a version) follows the installed one. An installed record that
    // is no version (nothing installed yet, or one kept by an older build) is followed by any.
    static bool isNewer(const std::string& candidate, const std::string& installed);

    // The SHA-256 digest of a file's bytes (32 raw bytes); false when it cannot be read.
    static bool fileDigest(const std::string& path, std::string& digest);

private:
    std::string m_version;
    std::string m_digest;
};

#endif
