/*
 * Feeds WsMessageAssembler message pieces and checks when append reports a complete message, what
 * it then holds, and how it recovers after an oversized one.
 */
#include <gtest/gtest.h>

#include <string>

#include "network/WsMessageAssembler.h"

using engine2d::extension::WsMessageAssembler;

namespace {

std::string text(const WsMessageAssembler& assembler)
{
    return std::string(assembler.message().begin(), assembler.message().end());
}

TEST(WsMessageAssemblerTest, GathersPiecesUntilTheFinalOne)
{
    WsMessageAssembler assembler;
    EXPECT_FALSE(assembler.append("ab", 2, true, false, true));
    // An empty middle piece adds no text and doesn't end the message.
    EXPECT_FALSE(assembler.append("", 0, false, false, false));
    EXPECT_TRUE(assembler.append("c", 1, false, true, false));
    EXPECT_EQ("abc", text(assembler));
    // The kind is the first piece's.
    EXPECT_TRUE(assembler.isBinary());

    EXPECT_TRUE(assembler.append("x", 1, true, true, false));
    EXPECT_EQ("x", text(assembler));
    EXPECT_FALSE(assembler.isBinary());
}

TEST(WsMessageAssemblerTest, MessageOverTheLimitIsDroppedAndTheNextOneArrives)
{
    WsMessageAssembler assembler(4);
    EXPECT_FALSE(assembler.append("abc", 3, true, false, false));
    // 3 + 2 = 5 bytes exceed the limit of 4, so discarding starts here and lasts until the final
    // piece.
    EXPECT_FALSE(assembler.append("de", 2, false, false, false));
    EXPECT_TRUE(assembler.isDiscarding());
    EXPECT_FALSE(assembler.append("f", 1, false, true, false));
    EXPECT_FALSE(assembler.isDiscarding());
    // Exactly 4 bytes still fit.
    EXPECT_TRUE(assembler.append("abcd", 4, true, true, false));
    EXPECT_EQ("abcd", text(assembler));
}

} // namespace
