/*
 * Makes Ed25519 key pairs, writes package manifests and signs bytes with OpenSSL. To sign a
 * package, a caller loads the key, builds the manifest and passes that text to sign; manifest
 * itself needs no key. OpenSSL objects are held in unique_ptr with their own free functions, so
 * early returns release them, and failures come back as false or an empty string.
 */
#include "PackageSigner.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>

namespace standin {

namespace {

const size_t kSignatureBytes = 64;
const size_t kPublicKeyBytes = 32;

struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};

struct ContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

struct KeyContextFree
{
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

std::string hexOf(const unsigned char* bytes, size_t count)
{
    std::string hex;
    // Two digits and the terminator snprintf writes. Small bytes keep their leading zero, 10
    // becoming "0a", so 32 bytes always give 64 digits.
    char digits[3];
    for (size_t i = 0; i < count; ++i)
    {
        std::snprintf(digits, sizeof(digits), "%02x", bytes[i]);
        hex += digits;
    }
    return hex;
}

} // namespace

std::string PackageSigner::manifest(const std::string& version, const std::string& package)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(package.data(), package.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    {
        return std::string();
    }
    // A signature covers these exact bytes, spaces and last newline included, so a change of
    // layout changes what is signed.
    return "version " + version + "\nsha256 " + hexOf(digest, length) + "\n";
}

void PackageSigner::KeyFree::operator()(EVP_PKEY* key) const
{
    EVP_PKEY_free(key);
}

bool PackageSigner::makeKeyPair(std::string& privatePem, std::string& publicHex)
{
    std::unique_ptr<EVP_PKEY_CTX, KeyContextFree> context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    // The key generator fills a raw pointer, which the unique_ptr below takes over at once.
    EVP_PKEY* made = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &made) != 1)
    {
        return false;
    }
    std::unique_ptr<EVP_PKEY, KeyFree> key(made);
    unsigned char raw[kPublicKeyBytes];
    size_t rawLength = sizeof(raw);
    std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
    // The key is written without a cipher, so load can read it back without a passphrase. Neither
    // output is assigned until every step has succeeded.
    if (!out || EVP_PKEY_get_raw_public_key(key.get(), raw, &rawLength) != 1 || rawLength != kPublicKeyBytes
        || PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    {
        return false;
    }
    char* text = nullptr;
    // The text belongs to the BIO and has no terminator, so it is copied by length while the BIO
    // still lives.
    const long length = BIO_get_mem_data(out.get(), &text);
    privatePem.assign(text, static_cast<size_t>(length));
    publicHex = hexOf(raw, rawLength);
    return true;
}

PackageSigner::PackageSigner() = default;

PackageSigner::~PackageSigner() = default;

bool PackageSigner::load(const std::string& privatePem, std::string& error)
{
    std::unique_ptr<BIO, BioFree> in(BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size())));
    EVP_PKEY* key = in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr;
    // The PEM reader accepts other kinds of key, such as RSA, so the type is checked as well.
    if (!key || EVP_PKEY_id(key) != EVP_PKEY_ED25519)
    {
        // Nothing owns the key yet, so it is freed by hand; EVP_PKEY_free accepts null. A key
        // loaded earlier stays in m_key.
        EVP_PKEY_free(key);
        error = "the signing key is no Ed25519 private key in PEM form";
        return false;
    }
    m_key.reset(key);
    return true;
}

std::string PackageSigner::sign(const std::string& bytes) const
{
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    unsigned char signature[kSignatureBytes];
    size_t length = sizeof(signature);
    // Ed25519 does its own hashing, so no digest is named and the message is signed in a single
    // call. length goes in as the buffer's size and comes out as the signature's.
    if (!m_key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) != 1
        || EVP_DigestSign(context.get(), signature, &length, reinterpret_cast<const unsigned char*>(bytes.data()),
                          bytes.size())
            != 1)
    {
        return std::string();
    }
    // The signature is raw binary and may hold zero bytes, so the string is built with its length.
    return std::string(reinterpret_cast<const char*>(signature), length);
}

} // namespace standin
