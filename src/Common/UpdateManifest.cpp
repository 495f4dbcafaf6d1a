/*
 * Reads an update manifest of two lines, orders dotted version numbers and computes the SHA-256 of
 * a file. parse() stores the version and digest only once the whole text has been accepted.
 * isNewer() checks both versions with isVersion() before compareVersions() splits them into
 * numbers. fileDigest() gives raw bytes, not hex text.
 */
#include "Common/UpdateManifest.h"
#include "Common/HexBytes.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/CCCommon.h"

const char UpdateManifest::kManifestSuffix[] = ".manifest";

namespace {

const char kVersionField[] = "version ";
const char kDigestField[] = "sha256 ";
const size_t kReadChunk = 64 * 1024;
// The value of a line "<field><value>\n" starting at `at`, which moves past the line.
bool readLine(const std::string& text, size_t& at, const char* field, std::string& value)
{
    const std::string name(field);
    // A line without its newline is refused. Once the field name has matched, the newline must lie
    // after it, so the length computed for the value cannot wrap below zero.
    const size_t end = text.find('\n', at);
    if (end == std::string::npos || text.compare(at, name.size(), name) != 0)
    {
        return false;
    }
    value = text.substr(at + name.size(), end - at - name.size());
    at = end + 1;
    return true;
}

// Splits at the dots and strips leading zeros, so "1.02.0" gives "1", "2" and an empty string.
// Zero is always the empty string, which is what compareVersions() relies on.
std::vector<std::string> numbersOf(const std::string& version)
{
    std::vector<std::string> numbers;
    size_t start = 0;
    while (true)
    {
        const size_t dot = version.find('.', start);
        std::string number = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Leading zeros change nothing; numbers of any length compare without overflow.
        const size_t first = number.find_first_not_of('0');
        numbers.push_back(first == std::string::npos ? std::string() : number.substr(first));
        if (dot == std::string::npos)
        {
            return numbers;
        }
        start = dot + 1;
    }
}

int compareNumbers(const std::string& first, const std::string& second)
{
    // Without leading zeros the longer number is the larger, so "10" beats "9"; only equal lengths
    // can be compared as text.
    if (first.size() != second.size())
    {
        return first.size() < second.size() ? -1 : 1;
    }
    const int order = first.compare(second);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

struct ContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

struct FileClose
{
    // unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
    void operator()(FILE* file) const { std::fclose(file); }
};

} // namespace

bool UpdateManifest::parse(const std::string& text)
{
    if (text.size() > kMaxManifestBytes)
    {
        engine2d::CCLog("the update manifest has %zu bytes, more than %zu", text.size(), kMaxManifestBytes);
        return false;
    }
    size_t at = 0;
    std::string version;
    std::string digestHex;
    std::string digest;
    // The order of the lines is fixed, and `at` must end exactly at the end of the text, so
    // anything after the second newline is refused.
    if (!readLine(text, at, kVersionField, version) || !readLine(text, at, kDigestField, digestHex)
        || at != text.size() || !isVersion(version) || !HexBytes::decode(digestHex, kDigestBytes, digest))
    {
        engine2d::CCLog("the update manifest is not a version line and a sha256 line");
        return false;
    }
    // Assigned only after every check, so a refused manifest leaves the earlier values in place.
    m_version = version;
    m_digest = digest;
    return true;
}

// Each dot must follow a digit and the text must end in one, so "", ".1", "1..2" and "1." are all
// refused.
bool UpdateManifest::isVersion(const std::string& text)
{
    bool inNumber = false;
    for (char c : text)
    {
        if (c == '.' && inNumber)
        {
            inNumber = false;
        }
        else if (c >= '0' && c <= '9')
        {
            inNumber = true;
        }
        else
        {
            return false;
        }
    }
    return inNumber;
}

// The shorter version is padded with zeros, so "1.2" equals "1.2.0". For "1.10" and "1.9" the
// first numbers tie, then "10" against "9" returns 1.
int UpdateManifest::compareVersions(const std::string& first, const std::string& second)
{
    const std::vector<std::string> a = numbersOf(first);
    const std::vector<std::string> b = numbersOf(second);
    const std::string zero;
    for (size_t i = 0; i < a.size() || i < b.size(); ++i)
    {
        const int order = compareNumbers(i < a.size() ? a[i] : zero, i < b.size() ? b[i] : zero);
        if (order != 0)
        {
            return order;
        }
    }
    return 0;
}

bool UpdateManifest::isNewer(const std::string& candidate, const std::string& installed)
{
    if (!isVersion(candidate))
    {
        return false;
    }
    // An installed version that cannot be read loses to any valid candidate; equal versions are
    // not newer.
    return !isVersion(installed) || compareVersions(candidate, installed) > 0;
}

bool UpdateManifest::fileDigest(const std::string& path, std::string& digest)
{
    std::unique_ptr<FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
    {
        return false;
    }
    // Reading in chunks keeps memory use fixed whatever the size of the file.
    std::vector<unsigned char> buffer(kReadChunk);
    size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
    {
        if (EVP_DigestUpdate(context.get(), buffer.data(), count) != 1)
        {
            return false;
        }
    }
    unsigned char raw[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // fread returns 0 on an error as well as at the end, so without this check a partly read file
    // would yield a digest. `digest` is written only on success.
    if (std::ferror(file.get()) || EVP_DigestFinal_ex(context.get(), raw, &length) != 1)
    {
        return false;
    }
    digest.assign(reinterpret_cast<const char*>(raw), length);
    return true;
}
