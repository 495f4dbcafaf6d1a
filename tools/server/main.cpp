// The local stand-in for the game's servers as a program:
//   standin [--world FILE] [--port N] [--push-port N] [--battles DIR] [--resources DIR]
//           [--signing-key FILE] [--fault "METHOD /path=KIND"]... [--ports-file FILE] [--list-rows N]
//           [--quiet]
// It listens on 127.0.0.1 only, prints its addresses (and writes them to the ports file,
// one "name url" a line, once it listens) and runs until SIGTERM or SIGINT. With a row count
// (--list-rows, or else the environment variable STANDIN_LIST_ROWS) every list reply carries
// that many made-up rows.

#include "FileReader.h"
#include "LongLists.h"
#include "StandInServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <pthread.h>

namespace {

const char kUsage[] =
    "usage: standin [--world FILE] [--port N] [--push-port N] [--battles DIR] [--resources DIR]\n"
    "               [--signing-key FILE]\n"
    "               [--fault \"METHOD /path=500|empty|close|stall:MS|error:CODE|throttle:BYTES:MS[xN]\"]...\n"
    "               [--ports-file FILE] [--list-rows 0..100000] [--quiet]\n";

// The options go to the server as they are. The key file and the faults stay as text here, because
// main has to read or parse them first and reports their errors itself.
struct Arguments
{
    standin::StandInOptions options;
    std::string signingKeyFile;
    std::vector<std::string> faults;
    std::string portsFile;
};

bool parsePort(const char* text, int& port)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Text with anything after the digits, such as "80x", leaves end short of the terminator. A
    // number too large for long comes back as the largest long and fails the range test.
    if (*end != '\0' || value < 0 || value > 65535)
    {
        return false;
    }
    port = static_cast<int>(value);
    return true;
}

// Settings are laid over one another: defaults first, then the environment's row count, then the
// command line from left to right. A repeated option overrides its earlier value, except --fault,
// which adds to the list. False means that the usage text is due, and the arguments may be half
// filled by then.
bool parseArguments(int argc, char** argv, Arguments& arguments)
{
    arguments.options.worldFile = STANDIN_WORLD_FILE;
    arguments.options.battleDirectory = STANDIN_BATTLE_DIR;
    arguments.options.resourceDirectory = STANDIN_RESOURCE_DIR;
    arguments.signingKeyFile = STANDIN_SIGNING_KEY;
    const char* listRows = std::getenv(standin::LongLists::kRowsVariable);
    // An empty variable counts as unset, but a malformed one stops the program even when
    // --list-rows would have replaced it.
    if (listRows && *listRows && !standin::LongLists::parseRows(listRows, arguments.options.listRows))
    {
        return false;
    }
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        // The one option without a value, so it has to be handled before the test that a value
        // follows.
        if (option == "--quiet")
        {
            arguments.options.echoLog = false;
            continue;
        }
        if (i + 1 >= argc)
        {
            return false;
        }
        // The next word is taken as the value whatever it looks like: "--world --quiet" names a
        // world file called "--quiet".
        const char* value = argv[++i];
        if (option == "--world")
        {
            arguments.options.worldFile = value;
        }
        else if (option == "--port")
        {
            if (!parsePort(value, arguments.options.httpPort))
            {
                return false;
            }
        }
        else if (option == "--push-port")
        {
            if (!parsePort(value, arguments.options.pushPort))
            {
                return false;
            }
        }
        else if (option == "--battles")
        {
            arguments.options.battleDirectory = value;
        }
        else if (option == "--resources")
        {
            arguments.options.resourceDirectory = value;
        }
        else if (option == "--signing-key")
        {
            arguments.signingKeyFile = value;
        }
        else if (option == "--fault")
        {
            arguments.faults.push_back(value);
        }
        else if (option == "--list-rows")
        {
            if (!standin::LongLists::parseRows(value, arguments.options.listRows))
            {
                return false;
            }
        }
        else if (option == "--ports-file")
        {
            arguments.portsFile = value;
        }
        else
        {
            return false;
        }
    }
    return true;
}

bool writePorts(const std::string& path, const standin::StandInServer& server)
{
    // The temporary file lies beside the target, because rename replaces a file in one step only
    // within the same file system.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "base " << server.baseUrl() << "\npush " << server.pushUrl() << "\n";
        // Flushing brings a failed write to light while it can still be reported; the destructor
        // would swallow it. A file that could not be opened fails here too. The enclosing block
        // then closes the stream before the rename.
        if (!out.flush())
        {
            return false;
        }
    }
    // Whoever waits for the file sees it whole or not at all.
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

// The exit status is 2 for a bad argument or fault, 1 when a file or the server fails, and 0 after
// a requested stop.
int main(int argc, char** argv)
{
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Every thread started from here on leaves the stop signals to the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit this mask, so it must be set before the server can start any. A thread with
    // the signals unblocked would let SIGTERM end the process at once, without server.stop(). A
    // signal that comes during start-up stays pending, and sigwait picks it up right away.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // An empty path skips the reading and leaves the key option at its default. The key has to be
    // in place before the options are handed to the server below.
    if (!arguments.signingKeyFile.empty() &&
        !standin::FileReader::read(arguments.signingKeyFile, arguments.options.signingKey))
    {
        std::fprintf(stderr, "standin: cannot read the signing key %s\n", arguments.signingKeyFile.c_str());
        return 1;
    }
    standin::StandInServer server(arguments.options);
    for (const std::string& spec : arguments.faults)
    {
        std::string route;
        standin::Fault fault;
        if (!standin::FaultPlan::parse(spec, route, fault))
        {
            std::fprintf(stderr, "standin: not a fault: %s\n", spec.c_str());
            return 2;
        }
        // The faults are set before the start, so that even the first request meets them.
        server.faults().set(route, fault);
    }
    std::string error;
    if (!server.start(error))
    {
        std::fprintf(stderr, "standin: %s\n", error.c_str());
        return 1;
    }
    std::printf("standin: account host, game server and resources at %s\nstandin: push channel at %s\n",
                server.baseUrl().c_str(), server.pushUrl().c_str());
    // Output to a pipe or file is buffered in full, and the program now waits for a signal;
    // without the flush a reader would not see the addresses until the end.
    std::fflush(stdout);
    if (!arguments.portsFile.empty() && !writePorts(arguments.portsFile, server))
    {
        std::fprintf(stderr, "standin: cannot write %s\n", arguments.portsFile.c_str());
        return 1;
    }
    int received = 0;
    // The main thread rests here while the server runs. Which of the two signals arrived makes no
    // difference to what follows.
    sigwait(&stopSignals, &received);
    server.stop();
    std::printf("standin: stopped\n");
    return 0;
}
