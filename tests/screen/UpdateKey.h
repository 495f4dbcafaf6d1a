#ifndef TESTS_SCREEN_UPDATEKEY_H
#define TESTS_SCREEN_UPDATEKEY_H

// The build's update key, for the walks of the road that take the stand-in's signed package:
// the stand-in signs with the private half, the game checks with the public one.

#include <string>

namespace screentest {

// The private key's PEM text, as the stand-in's signing option takes it.
std::string updateSigningKey();
// The public key's hexadecimal digits, as the game's setting takes them.
std::string updatePublicKey();

} // namespace screentest

#endif
