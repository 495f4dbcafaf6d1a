#ifndef TOOLS_SERVER_PACKAGESIGNER_H
#define TOOLS_SERVER_PACKAGESIGNER_H

#include <memory>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;

namespace standin {

// Signs update packages as a resource server does: a manifest names the package's version
// and SHA-256 digest, and an Ed25519 signature over the manifest is made with a private key
// kept in a PEM file.
class PackageSigner
{
public:
    // A new key pair: the private key as PEM text and the public key as the 64
    // hexadecimal digits the game's update key setting takes. False when none can be made.
    static bool makeKeyPair(std::string& privatePem, std::string& publicHex);

    PackageSigner();
    ~PackageSigner();
    PackageSigner(const PackageSigner&) = delete;
    PackageSigner& operator=(const PackageSigner&) = delete;

    // Takes the private key from PEM text; false, with the cause, when it is no Ed25519 key.
    bool load(const std::string& privatePem, std::string& error);
    bool loaded() const { return m_key != nullptr; }
    // The manifest of a package of the version: "version V\nsha256 HEX\n".
    static std::string manifest(const std::string& version, const std::string& package);

    // The 64 raw bytes of the signature over the bytes; empty without a key.
    std::string sign(const std::string& bytes) const;

private:
    struct KeyFree
    {
        void operator()(EVP_PKEY* key) const;
    };
    std::unique_ptr<EVP_PKEY, KeyFree> m_key;
};

} // namespace standin

#endif
