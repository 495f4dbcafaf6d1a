#ifndef TESTS_PROTOBUF_WIREBYTES_H
#define TESTS_PROTOBUF_WIREBYTES_H

#include <string>

namespace wire {

// "08 8F 4E" -> the three bytes; wire cases are written as hex so that they
// read like the byte listings they come from.
std::string fromHex(const std::string& hex);
std::string toHex(const std::string& bytes);

} // namespace wire

#endif
