#ifndef COMMON_PACKAGESIGNATURE_H
#define COMMON_PACKAGESIGNATURE_H

#include <string>

// Tells whether an update's manifest comes from whoever holds the update key: an Ed25519
// signature over the manifest's bytes, checked with the key's public half.
class PackageSignature
{
public:
    // The public key as 64 hexadecimal digits (its 32 raw bytes).
    static const char kPublicKeySetting[];
    // "1" installs packages without a signature while no public key is set (development only).
    static const char kAllowUnsignedSetting[];
    // The signature lies at the signed file's URL with this suffix: its 64 raw bytes.
    static const char kSignatureSuffix[];
    static const size_t kSignatureBytes = 64;
    static const size_t kPublicKeyBytes = 32;

    // Whether the signature over the message verifies with the key; false, with a log
    // line saying why, for a malformed key or signature as well as a wrong one.
    static bool verify(const std::string& message, const std::string& signature, const std::string& publicKeyHex);
};

#endif
