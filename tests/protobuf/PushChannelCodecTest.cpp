#include "PushChannelCodec.h"
#include "WireBytes.h"
#include "game.pb.h"
#include "notify.pb.h"

#include <google/protobuf/stubs/logging.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using FrameKind = PushChannelCodec::FrameKind;

struct RegisterCase
{
    const char* playerId;
    const char* token;
    const char* bytes;
};

// s_message { id: 6001 data: c_register { id token } }; an empty token is left out, so the
// frame is byte for byte what a client without tokens sent.
TEST(PushChannelCodec, RegisterFrameWrapsThePlayerIdAndTokenUnderId6001)
{
    const RegisterCase cases[] = {
        {"u42", "", "08 F1 2E 12 05 0A 03 75 34 32"},
        {"", "", "08 F1 2E 12 02 0A 00"},
        {"u42", "tk", "08 F1 2E 12 09 0A 03 75 34 32 12 02 74 6B"},
    };
    for (const RegisterCase& c : cases)
    {
        EXPECT_EQ(c.bytes, wire::toHex(PushChannelCodec::encodeRegister(c.playerId, c.token))) << c.token;
    }
}

// A server whose schema knows only the player id, field 1 (as m_users_init has nothing
// else), still reads it.
TEST(PushChannelCodec, RegisterFrameWithATokenStillReadsAsTheIdAloneForAnOlderServer)
{
    game::s_message frame;
    ASSERT_TRUE(frame.ParseFromString(PushChannelCodec::encodeRegister("u42", "secret")));
    game::m_users_init older;
    ASSERT_TRUE(older.ParseFromString(frame.data()));
    EXPECT_EQ("u42", older.id());
}

struct FrameCase
{
    const char* name;
    const char* bytes;
    FrameKind kind;
    std::vector<int32_t> notifyTypes;
};

const FrameCase kFrameCases[] = {
    // Types 1 (seconds 0) and 9 (seconds 300, whose varint is not valid UTF-8).
    {"TwoNotifications", "08 F0 2E 12 0D 0A 04 08 01 10 00 0A 05 08 09 10 AC 02", FrameKind::Notifications, {1, 9}},
    {"SameTypeTwiceAndUnknownTypes", "08 F0 2E 12 12 0A 04 08 02 10 00 0A 04 08 00 10 00 0A 04 08 02 10 00",
     FrameKind::Notifications, {2, 0, 2}},
    {"EmptyBatch", "08 F0 2E 12 00", FrameKind::Notifications, {}},
    {"RegisterFrameComingBack", "08 F1 2E 12 05 0A 03 75 34 32", FrameKind::OtherFrame, {}},
    {"AnyOtherFrameId", "08 01 12 00", FrameKind::OtherFrame, {}},
    {"EmptyMessage", "", FrameKind::UnreadableFrame, {}},
    {"FrameWithoutData", "08 F0 2E", FrameKind::UnreadableFrame, {}},
    {"CutShortFrame", "08 F0 2E 12 0D 0A 04", FrameKind::UnreadableFrame, {}},
    {"Garbage", "FF FF FF FF", FrameKind::UnreadableFrame, {}},
    // The second notification is complete; the first one spoils the whole batch.
    {"NotificationWithoutSeconds", "08 F0 2E 12 0A 0A 02 08 01 0A 04 08 04 10 00", FrameKind::UnreadablePayload, {}},
    {"PayloadThatIsNoBatch", "08 F0 2E 12 02 FF FF", FrameKind::UnreadablePayload, {}},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FrameCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class PushChannelFrames : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(PushChannelFrames, DecodeToTheirKindAndTypes)
{
    const FrameCase& frameCase = GetParam();
    const PushChannelCodec::DecodedFrame decoded = PushChannelCodec::decode(wire::fromHex(frameCase.bytes));
    EXPECT_EQ(frameCase.kind, decoded.kind);
    EXPECT_EQ(frameCase.notifyTypes, decoded.notifyTypes);
}

INSTANTIATE_TEST_SUITE_P(Cases, PushChannelFrames, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(PushChannelCodec, EveryTruncationOfAFrameIsRejectedWithoutHarm)
{
    const std::string frame = wire::fromHex("08 F0 2E 12 0D 0A 04 08 01 10 00 0A 05 08 09 10 AC 02");
    for (size_t length = 0; length < frame.size(); ++length)
    {
        SCOPED_TRACE(length);
        EXPECT_NE(FrameKind::Notifications, PushChannelCodec::decode(frame.substr(0, length)).kind);
    }
}

class PushChannelLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        capturedLines().clear();
        previousHandler_ = google::protobuf::SetLogHandler(&capture);
    }

    void TearDown() override
    {
        google::protobuf::SetLogHandler(previousHandler_);
    }

    static std::vector<std::string>& capturedLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void capture(google::protobuf::LogLevel, const char*, int, const std::string& message)
    {
        capturedLines().push_back(message);
    }

    google::protobuf::LogHandler* previousHandler_ = nullptr;
};

// A payload number from 128 to 16383 is a varint that is not UTF-8 text: the
// frame is still read, and the runtime complains once about its `data`.
TEST_F(PushChannelLog, PayloadThatIsNotTextIsReadWithOneComplaint)
{
    const std::string frame = wire::fromHex("08 F0 2E 12 07 0A 05 08 02 10 AC 02");
    EXPECT_EQ(std::vector<int32_t>{2}, PushChannelCodec::decode(frame).notifyTypes);

    ASSERT_EQ(1u, capturedLines().size());
    EXPECT_NE(std::string::npos, capturedLines()[0].find("s_message.data"));
    EXPECT_NE(std::string::npos, capturedLines()[0].find("contains invalid UTF-8 data when parsing"));
}

} // namespace
