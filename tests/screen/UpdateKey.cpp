/*
 * Reads either half of the update key whole from its file; one that cannot be opened gives empty
 * text.
 */
#include "UpdateKey.h"

#include <fstream>
#include <iterator>

namespace screentest {

namespace {

std::string updateKeyFile(const char* name)
{
    std::ifstream in(std::string(UPDATE_KEY_DIR) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

std::string updateSigningKey()
{
    return updateKeyFile("update_signing_key.pem");
}

std::string updatePublicKey()
{
    std::string key = updateKeyFile("update_public_key.hex");
    // Empty or all-newline text finds npos, and npos + 1 is 0, so everything is erased.
    key.erase(key.find_last_not_of('\n') + 1);
    return key;
}

} // namespace screentest
