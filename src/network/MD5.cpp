/*
 * Wraps OpenSSL's EVP digest calls: the constructor starts an MD5 context, update feeds it, and
 * the first toString closes it and keeps the hex text. From then on the finalized flag makes
 * update ignore its input, because a closed context takes no more.
 */
#include "network/MD5.h"

#include <openssl/evp.h>

namespace {

const char kHexDigits[] = "0123456789abcdef";
const int kNibbleBits = 4;
const unsigned char kLowNibble = 0x0f;

} // namespace

void MD5::ContextDeleter::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

MD5::MD5()
    : m_context(EVP_MD_CTX_new())
    , m_finalized(false)
{
    EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr);
}

MD5::~MD5() = default;

void MD5::update(const std::string& text)
{
    update(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void MD5::update(const unsigned char* bytes, size_t length)
{
    if (!m_finalized)
    {
        EVP_DigestUpdate(m_context.get(), bytes, length);
    }
}

std::string MD5::toString()
{
    if (!m_finalized)
    {
        finalize();
    }
    return m_digest;
}

void MD5::finalize()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context.get(), digest, &length);
    m_digest.clear();
    for (unsigned int i = 0; i < length; ++i)
    {
        // The high nibble goes first: the byte 0x3a gives 0x3a >> 4 = 3, then 0x3a & 0x0f = 10, so
        // "3a".
        m_digest += kHexDigits[digest[i] >> kNibbleBits];
        m_digest += kHexDigits[digest[i] & kLowNibble];
    }
    m_finalized = true;
}
