/*
 * Checks a detached Ed25519 signature with OpenSSL. The hexadecimal key is decoded to raw bytes,
 * the signature's length is compared with the fixed size, and then one call verifies the whole
 * message. A failed step is logged and ends in false.
 */
#include "Common/PackageSignature.h"
#include "Common/HexBytes.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>

#include "platform/CCCommon.h"

const char PackageSignature::kPublicKeySetting[] = "GAME_UPDATE_PUBLIC_KEY";
const char PackageSignature::kAllowUnsignedSetting[] = "GAME_UPDATE_ALLOW_UNSIGNED";
const char PackageSignature::kSignatureSuffix[] = ".sig";

namespace {

// The array reference fixes the buffer's size at compile time to the length copied. On failure the
// buffer is left unwritten.
bool decodeKey(const std::string& hex, unsigned char (&key)[PackageSignature::kPublicKeyBytes])
{
    std::string bytes;
    if (!HexBytes::decode(hex, PackageSignature::kPublicKeyBytes, bytes))
    {
        return false;
    }
    std::memcpy(key, bytes.data(), PackageSignature::kPublicKeyBytes);
    return true;
}

// Lets unique_ptr release the key through OpenSSL's own function on each way out of verify.
struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

struct ContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

bool PackageSignature::verify(const std::string& message, const std::string& signature, const std::string& publicKeyHex)
{
    unsigned char raw[kPublicKeyBytes];
    if (!decodeKey(publicKeyHex, raw))
    {
        engine2d::CCLog("the update key %s is not %zu hexadecimal digits", kPublicKeySetting, 2 * kPublicKeyBytes);
        return false;
    }
    if (signature.size() != kSignatureBytes)
    {
        engine2d::CCLog("the signature has %zu bytes, not %zu", signature.size(), kSignatureBytes);
        return false;
    }
    std::unique_ptr<EVP_PKEY, KeyFree> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw, kPublicKeyBytes));
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so the digest argument stays null and the message is passed
    // whole, without update calls. The results are compared with 1 because OpenSSL can report
    // errors as negative values, which a plain truth test would accept. A null key or context ends
    // the chain before it is used.
    const bool verified = key && context
        && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size())
            == 1;
    if (!verified)
    {
        engine2d::CCLog("the signature does not match the update key");
    }
    return verified;
}
