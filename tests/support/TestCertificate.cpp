/*
 * Generates a P-256 key, wraps it in a certificate signed by that same key and loads both into a
 * new TLS server context.
 */
#include "TestCertificate.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace testkit {

namespace {

const long kValiditySeconds = 24L * 60 * 60;

X509* makeCertificate(EVP_PKEY* key)
{
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a day ago to a day ahead, so a small clock difference does not matter.
    X509_gmtime_adj(X509_getm_notBefore(cert), -kValiditySeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert), kValiditySeconds);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_EXTENSION* altName =
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, const_cast<char*>("IP:127.0.0.1"));
    X509_add_ext(cert, altName, -1);
    X509_EXTENSION_free(altName);
    // Signed last, because the signature covers the fields set above.
    X509_sign(cert, key, EVP_sha256());
    return cert;
}

} // namespace

SSL_CTX* makeSelfSignedServerContext()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = key ? makeCertificate(key) : nullptr;
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    const bool ok = cert && ctx && SSL_CTX_use_certificate(ctx, cert) == 1
        && SSL_CTX_use_PrivateKey(ctx, key) == 1;
    // The context holds its own references, so these are dropped on success and failure alike;
    // both calls accept null.
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok)
    {
        SSL_CTX_free(ctx);
        throw std::runtime_error("cannot make the test certificate");
    }
    return ctx;
}

} // namespace testkit
