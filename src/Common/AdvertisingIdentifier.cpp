/*
 * Returns the identifier kept in a one-line file when it has the form of a UUID, and otherwise
 * makes a random one, tries to store it and returns that. Memory holds just the request count, so
 * each request reads the file again.
 */
#include "Common/AdvertisingIdentifier.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCAtomicFileWriter.h"

const char AdvertisingIdentifier::kFileName[] = "advertising_id";

namespace {

const size_t kUUIDLength = 36;
// Only the owner may read it: it identifies the device.
const mode_t kIdentifierFileMode = 0600;
int s_requests = 0;

std::string identifierPath()
{
    return engine2d::CCFileUtils::sharedFileUtils()->getWritablePath() + AdvertisingIdentifier::kFileName;
}

} // namespace

std::string AdvertisingIdentifier::uuidString()
{
    ++s_requests;
    const std::string path = identifierPath();
    std::ifstream in(path);
    std::string kept;
    std::getline(in, kept);
    // A missing file leaves the string empty, which fails the check just as a damaged line does;
    // both lead to a new identifier.
    if (isUUID(kept))
    {
        return kept;
    }
    const std::string made = makeUUID();
    // A failed write is logged and the identifier still returned, but nothing was kept, so the
    // next request makes another.
    if (!engine2d::CCAtomicFileWriter::write(path, made, kIdentifierFileMode))
    {
        engine2d::CCLog("can not keep the advertising identifier in %s", path.c_str());
    }
    return made;
}

int AdvertisingIdentifier::requestCount()
{
    return s_requests;
}

// A version 4 (random) UUID in its upper-case text form, as the system gives it.
std::string AdvertisingIdentifier::makeUUID()
{
    std::random_device source;
    unsigned char bytes[16];
    for (unsigned char& byte : bytes)
    {
        byte = static_cast<unsigned char>(source() & 0xff);
    }
    // The high half of byte 6 becomes the version, 4, and the top two bits of byte 8 the variant,
    // binary 10: 0xAB turns into 0x4B, and 0xFF into 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    char text[kUUIDLength + 1];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

bool AdvertisingIdentifier::isUUID(const std::string& text)
{
    if (text.size() != kUUIDLength)
    {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at these indexes.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (dash ? c != '-' : !hex)
        {
            return false;
        }
    }
    return true;
}
