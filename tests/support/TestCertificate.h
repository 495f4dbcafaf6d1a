#ifndef TESTS_SUPPORT_TESTCERTIFICATE_H
#define TESTS_SUPPORT_TESTCERTIFICATE_H

typedef struct ssl_ctx_st SSL_CTX;

namespace testkit {

// A TLS server context with a fresh self-signed certificate for the address 127.0.0.1,
// made in memory, so no key is ever stored. The caller frees it with SSL_CTX_free.
SSL_CTX* makeSelfSignedServerContext();

} // namespace testkit

#endif
