/*
 * Reads a whole file into a string and can parse a protobuf message from it, answering false when
 * opening or parsing fails.
 */
#include "FileReader.h"

#include <google/protobuf/message_lite.h>

#include <fstream>
#include <sstream>

namespace standin {

bool FileReader::read(const std::string& path, std::string& bytes)
{
    // Binary mode keeps line-end bytes unchanged on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

bool FileReader::readMessage(const std::string& path, google::protobuf::MessageLite& message)
{
    std::string bytes;
    return read(path, bytes) && message.ParseFromString(bytes);
}

} // namespace standin
