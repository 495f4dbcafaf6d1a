// Makes the update key of a sample build:
//   make_update_key DIR
// writes DIR/update_signing_key.pem (the private half, readable by its owner only), which
// the stand-in signs its package's manifest with, and DIR/update_public_key.hex, the value of the
// game's GAME_UPDATE_PUBLIC_KEY setting.

#include "PackageSigner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

const mode_t kPrivateFileMode = 0600;
const mode_t kPublicFileMode = 0644;

bool writeFile(const std::string& path, const std::string& text, mode_t mode)
{
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
    {
        return false;
    }
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: make_update_key DIR\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    std::string privatePem;
    std::string publicHex;
    if (!standin::PackageSigner::makeKeyPair(privatePem, publicHex))
    {
        std::fputs("make_update_key: no key pair could be made\n", stderr);
        return 1;
    }
    if (!writeFile(folder + "/update_signing_key.pem", privatePem, kPrivateFileMode)
        || !writeFile(folder + "/update_public_key.hex", publicHex + "\n", kPublicFileMode))
    {
        std::fprintf(stderr, "make_update_key: cannot write the key into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
