// What every test process starts with, however it is launched (CTest, a debugger, by hand).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// A screen test frees whole decoded pictures and GL buffers every frame: with the default
// quarantine of 256 MB every such block is mapped afresh and its pages faulted in and
// cleared, about a quarter of a screen test's time. 16 MB still holds what was freed within
// the last frames, where a use after free shows up in these tests.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:quarantine_size_mb=16";
}

// The leak checker reads the project's suppressions and skips thread-local storage: its
// record of the GL driver's dynamic TLS holds garbage ranges on this glibc, and scanning
// them crashes the checker at exit.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" GAME_LSAN_SUPPRESSIONS ":use_tls=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

namespace {

// Mesa renders on the calling thread, so tests stay single-threaded, and keeps its compiled
// shaders in this build tree: every GL fixture makes a new context that compiles the same
// programs, a cached one loads in a third of the time, and a cache of the build's own keeps
// the tests hermetic. OpenAL plays into nothing; text is drawn with the kit's pinned fonts,
// never the machine's. Set before any library reads them.
//
// Temporary files go to a scratch directory of the run, removed when the process ends. A
// death test's statement runs in a fresh start of the binary that ends with _Exit or exit,
// unwinding nothing, so its fixture's directories would otherwise stay behind in /tmp; that
// start inherits the scratch directory and leaves its cleaning to the process that made it,
// and so does a forked child that exits.
class TestEnvironment
{
public:
    TestEnvironment()
    {
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("MESA_SHADER_CACHE_DIR", GAME_TEST_SHADER_CACHE, 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("FONTCONFIG_FILE", GAME_TEST_FONTS_CONF, 1);
        makeScratchUnlessInherited();
    }

    ~TestEnvironment()
    {
        if (!m_scratch.empty() && getpid() == m_owner)
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_scratch, ignored);
        }
    }

    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

private:
    static constexpr const char* kScratchVariable = "ENGINE2D_TEST_SCRATCH";

    void makeScratchUnlessInherited()
    {
        if (std::getenv(kScratchVariable))
        {
            return;
        }
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string((base && base[0] != '\0') ? base : "/tmp") + "/engine2d-run-XXXXXX";
        if (!mkdtemp(pattern.data()))
        {
            return;
        }
        m_scratch = pattern;
        m_owner = getpid();
        setenv(kScratchVariable, m_scratch.c_str(), 1);
        setenv("TMPDIR", m_scratch.c_str(), 1);
    }

    std::string m_scratch;
    pid_t m_owner = 0;
};

const TestEnvironment s_testEnvironment;

} // namespace
