#ifndef TESTS_PROTOBUF_PB_PBSCRIPT_H
#define TESTS_PROTOBUF_PB_PBSCRIPT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct lua_State;

namespace testkit {

// What a chunk gave: the texts of its results (numbers as Lua writes them), or the error it
// raised.
struct PbRun
{
    std::vector<std::string> results;
    std::string error;
};

// A Lua state with the standard libraries and the module "pb" opened as the game opens it,
// plus helpers for chunks: bytes(...) makes a string of byte values, hex(s) writes a string
// as "AC 02", and encoded(f, ...) calls an encoder with a collecting write function and
// returns the hex of what was written and the number of writes.
class PbScriptTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    PbRun run(const std::string& chunk);
    lua_State* L() { return m_state; }

private:
    lua_State* m_state = nullptr;
};

} // namespace testkit

#endif
