#ifndef TOOLS_SERVER_FILEREADER_H
#define TOOLS_SERVER_FILEREADER_H

#include <string>

namespace google {
namespace protobuf {
class MessageLite;
} // namespace protobuf
} // namespace google

namespace standin {

// Files the stand-in reads whole: the world, the stored battles, the served resources and
// the signing key.
class FileReader
{
public:
    // False when the file cannot be opened; `bytes` is then left as it was.
    static bool read(const std::string& path, std::string& bytes);
    // A message stored in the wire format; false when the file cannot be opened or does not parse.
    static bool readMessage(const std::string& path, google::protobuf::MessageLite& message);
};

} // namespace standin

#endif
