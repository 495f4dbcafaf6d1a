#ifndef TOOLS_SERVER_REQUESTSIGNATURE_H
#define TOOLS_SERVER_REQUESTSIGNATURE_H

#include <string>

namespace standin {

// The stand-in's own reckoning of the sign header a signed game request must carry:
// the MD5 of the request word, the lower-cased path, the player id, the beat and the token.
class RequestSignature
{
public:
    // 32 lower-case hexadecimal digits.
    static std::string md5Hex(const std::string& bytes);
    static std::string sign(const std::string& method, const std::string& path, const std::string& playerId,
                            long long beat, const std::string& token);
};

} // namespace standin

#endif
