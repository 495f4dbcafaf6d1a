#ifndef GAME_NETWORK_MD5_H
#define GAME_NETWORK_MD5_H

#include <cstddef>
#include <memory>
#include <string>

struct evp_md_ctx_st;

// RFC 1321 message digest: used to sign requests and to number purchase bills.
class MD5
{
public:
    MD5();
    ~MD5();
    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

    void update(const std::string& text);
    void update(const unsigned char* bytes, size_t length);
    // Finalises on the first call; later calls return the same 32 lower-case hex digits.
    std::string toString();

private:
    void finalize();

    struct ContextDeleter
    {
        void operator()(evp_md_ctx_st* context) const;
    };

    std::unique_ptr<evp_md_ctx_st, ContextDeleter> m_context;
    bool m_finalized;
    std::string m_digest;
};

#endif
