/*
 * Reduces a request to one line-separated text and its MD5 in hexadecimal, which a session check
 * recomputes and compares with the sign a request carries.
 */
#include "RequestSignature.h"

// The one-shot digest keeps no per-thread state in the library, unlike the EVP interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <cctype>

namespace standin {

std::string RequestSignature::md5Hex(const std::string& bytes)
{
    unsigned char digest[MD5_DIGEST_LENGTH];
    const unsigned int length = MD5_DIGEST_LENGTH;
    MD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        // The high half goes first, so byte 0x4F becomes "4f" and the digest's 16 bytes give 32
        // digits.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

std::string RequestSignature::sign(const std::string& method, const std::string& path, const std::string& playerId,
                                   long long beat, const std::string& token)
{
    std::string lowered = path;
    for (char& c : lowered)
    {
        // Only ASCII A to Z change, whatever the locale.
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    // Labels, order and line feeds are themselves hashed, so altering any of them changes the
    // sign.
    const std::string text =
        method + " " + lowered + "\nID=" + playerId + "\nBEAT=" + std::to_string(beat) + "\nTOKEN=" + token;
    return md5Hex(text);
}

} // namespace standin
