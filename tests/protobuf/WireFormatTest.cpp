/*
 * Checks how messages are read from and written to the protobuf wire format, using byte listings
 * in hex. Most cases are rows of one table: a row's type name is turned into an empty message
 * through reflection, its bytes are parsed into that message, and the result is compared as debug
 * text and again as serialized bytes. Rows that must be refused stop after the parse. The
 * remaining tests use the generated classes directly, for default values, for which fields get
 * written, and for an envelope whose data holds a second encoded message.
 */
#include "WireBytes.h"

#include "common.pb.h"
#include "game.pb.h"
#include "login.pb.h"
#include "notify.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::Message;
using google::protobuf::MessageFactory;

// One payload as the server or a stored file would hold it. `text` is the
// content in the runtime's one-line debug form (unknown fields show as
// "number: value"); `written` is what serializing the parsed message gives,
// empty when it gives back the input unchanged.
struct WireCase
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores only.
    const char* name;
    // Message name without its package; newMessage() puts "game." in front.
    const char* type;
    const char* bytes;
    // False covers malformed bytes as well as well-formed ones lacking a required field, since
    // ParseFromString() returns false for both. The text and written columns are then not looked
    // at.
    bool parses;
    const char* text;
    const char* written;
};

// Creates an empty message from its name at run time, which lets one test body serve all the types
// in the table. Returns null for a name the schema does not have.
std::unique_ptr<Message> newMessage(const std::string& type)
{
    const auto* descriptor = DescriptorPool::generated_pool()->FindMessageTypeByName("game." + type);
    if (descriptor == nullptr)
    {
        return nullptr;
    }
    // The prototype belongs to the factory and must not be freed; New() makes a separate heap
    // object, which the caller owns.
    return std::unique_ptr<Message>(MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
}

// A tag is the field number times 8 plus the wire type, and varints hold 7 bits per byte, lowest
// first. In EnvelopeWithPresents, 08 65 is field 1 = 101, 12 00 is an empty field 2, and 1A 04
// opens a 4-byte field 3. Inside it, 10 is field 2 and 8A A4 01 gives 10 + 36 * 128 + 1 * 16384 =
// 21002. Undeclared fields are written after the known ones, so in SkillKeepsTheUnassignedField5
// the pair 28 07 moves to the end and the row needs its own written bytes.
const WireCase kWireCases[] = {
    // Required fields, at the top and anywhere below it.
    {"EnvelopeWithoutData", "m_message", "08 01", false, "", ""},
    {"EmptyEnvelope", "m_message", "", false, "", ""},
    {"EnvelopeWhosePresentLacksGiftType", "m_message", "08 01 12 00 1A 02 0A 00", false, "", ""},
    {"ListElementLackingAField", "m_card_ghosts_index", "0A 04 0A 00 10 05", false, "", ""},
    {"ServerListEntryWithoutPowerOrName", "m_servers", "0A 01 31 12 06 0A 01 61 12 01 62", false, "", ""},
    {"DeclaredDefaultDoesNotMakeAFieldOptional", "m_users_get_award", "08 D5 0F", false, "", ""},
    {"AcknowledgementWithoutOk", "m_tasks_drink", "", false, "", ""},
    {"ReportWithoutDefendingSide", "Battle", "12 06 0A 04 08 00 12 00", false, "", ""},
    {"ListWithoutRequiredElementsIsEmpty", "m_cards_index", "", true, "", ""},
    {"ServerListWithoutServers", "m_servers", "0A 01 31", true, "version: \"1\"", ""},
    {"BattleWithNothingSet", "Battle", "", true, "", ""},
    {"HitWithoutBlood", "BattleFight", "08 01 18 05", true, "position: 1 damage: 5", ""},

    // Which fields are required: a label swapped for another keeps the descriptor's
    // length, so each one the protocol singles out is pinned by a payload.
    {"ErrorWithoutErrorCode", "m_error", "08 68 1A 01 78", false, "", ""},
    {"SnapshotWithoutRank", "m_sessions_create",
     "0A 01 61 12 01 62 18 02 20 01 28 00 30 00 38 00 40 1E 48 0C 50 00 58 00 60 00 AA 01 01 74", false, "", ""},
    {"SnapshotWithItsFourteenRequiredFieldsOnly", "m_sessions_create",
     "0A 01 61 12 01 62 18 02 20 01 28 00 30 00 38 00 40 1E 48 0C 50 00 58 00 60 00 68 00 AA 01 01 74", true,
     "id: \"a\" name: \"b\" newbie_step: 2 level: 1 exp: 0 silver: 0 gold: 0 strength: 30 combat: 12 vip: 0 "
     "renown: 0 task_type: 0 rank: 0 token: \"t\"",
     ""},
    {"CardWithoutId", "Card", "10 01 18 00 20 05 28 00 30 00 38 00 40 00 48 00 50 00 58 01 60 01 6D 00 00 F0 40 70 00",
     true,
     "level: 1 exp: 0 card_type: 5 position: 0 orderable: 0 attack: 0 defense: 0 blood: 0 force: 0 stage: 1 "
     "skill_level: 1 skill_exp: 7.5 potential: 0",
     ""},
    {"RenownListWhoseTitleLacksUpgradeNum", "m_renowns_index", "0A 0A 08 D9 B3 01 10 01 18 05 20 00", false, "", ""},
    {"StageFightWithoutBattle", "m_tasks_create", "0A 04 10 8A A4 01", true, "gifts { gift_type: 21002 }", ""},
    {"CampaignStateWithoutSeconds", "m_tasks_index", "0A 04 08 65 10 03", false, "", ""},
    {"RecruitStateWithoutFlags", "m_explorations_index", "08 00 10 00 18 00 20 00", true,
     "exploration_1_count: 0 exploration_1_seconds: 0 exploration_2_seconds: 0 exploration_3_seconds: 0", ""},
    {"LadderEntryWithoutIdAndType", "Rank", "08 0A 12 01 6E 18 03 20 0C 20 1B", true,
     "level: 10 name: \"n\" rank: 3 cards: 12 cards: 27", ""},
    {"ChallengeWithoutReport", "m_ranks_create", "08 FF FF FF FF FF FF FF FF FF 01", false, "", ""},
    {"MailboxWhoseMailLacksTimestamp", "m_messages_index", "0A 0E 08 01 12 01 73 1A 01 63 20 02 28 00 30 00", false,
     "", ""},
    {"RelationWithoutType", "Relation", "0A 01 75 12 01 6E 18 05", true, "id: \"u\" name: \"n\" level: 5", ""},
    {"CrusadeStateWithoutWait", "m_crusades_index", "08 00 10 00 18 01", false, "", ""},
    {"CrusadeAttackWithoutBattle", "m_crusades_create", "08 32", false, "", ""},
    {"ShopOfferWithoutOff", "Item", "08 F1 2E 10 64 18 50", true, "gift_type: 6001 price: 100 discount: 80", ""},
    {"RechargeOffersWithoutTotal", "m_recharges_index", "", false, "", ""},

    // Repeated and nested messages, kept in order of arrival.
    {"EnvelopeWithPresents", "m_message", "08 65 12 00 1A 04 10 8A A4 01 1A 06 10 8E A4 01 20 05", true,
     "id: 101 data: \"\" presents { gift_type: 21002 } presents { gift_type: 21006 level: 5 }", ""},
    {"SoulStackList", "m_card_ghosts_index", "0A 06 0A 00 10 05 18 03 0A 07 0A 01 67 10 06 18 04", true,
     "card_ghosts { id: \"\" card_type: 5 num: 3 } card_ghosts { id: \"g\" card_type: 6 num: 4 }", ""},

    // Fields the schema does not declare, or that arrive with another wire type.
    {"SkillKeepsTheUnassignedField5", "Skill", "0A 01 61 10 01 18 E9 07 20 06 28 07 35 00 00 16 42", true,
     "id: \"a\" level: 1 skill_type: 1001 position: 6 exp: 37.5 5: 7",
     "0A 01 61 10 01 18 E9 07 20 06 35 00 00 16 42 28 07"},
    {"LadderKeepsTheUnassignedField5", "m_ranks_index", "08 01 10 02 18 03 28 09 38 04", true,
     "rank: 1 score: 2 count: 3 max_rank: 4 5: 9", "08 01 10 02 18 03 38 04 28 09"},
    {"StringFieldSentAsVarintIsKeptAside", "m_users_get_award", "08 D5 0F 10 03 18 01", true,
     "gift_type: 2005 num: 3 3: 1", ""},
    {"FloatFieldSentAsVarintLeavesItUnset", "m_skills_update", "08 03 10 05", false, "", ""},

    // Scalar encodings.
    {"PackedRepeatedIsReadAndWrittenUnpacked", "CardFate", "0A 03 01 02 03", true,
     "fates: 1 fates: 2 fates: 3", "08 01 08 02 08 03"},
    {"NegativeInt32IsATenByteVarint", "m_cards_update", "08 F4 FF FF FF FF FF FF FF FF 01 10 03 18 00 20 01", true,
     "attack: -12 defense: 3 blood: 0 force: 1", ""},
    {"FieldSixteenHasATwoByteTag", "m_sieges_index",
     "08 00 10 00 18 00 20 00 28 00 30 00 38 00 40 00 48 00 50 00 58 00 60 00 80 01 05", true,
     "remain_siege: 0 siege_round: 0 siege_star: 0 siege_last_star: 0 step: 0 round: 0 star: 0 used_star: 0 "
     "attack: 0 defense: 0 blood: 0 force: 0 rank: 5",
     ""},
    {"FloatIsLittleEndianFixed32", "Product", "0A 01 70 15 00 00 C0 40 18 01 20 00 28 00", true,
     "product_id: \"p\" price: 6 num: 1 addition: 0 extra: 0", ""},
    {"BoolSentAsTwoIsWrittenBackAsOne", "m_crusades_index", "08 02 10 00 18 01 30 00", true,
     "finished: true seconds: 0 level: 1 wait: 0", "08 01 10 00 18 01 30 00"},
    {"BytesFieldTakesZeroAndNonUtf8Bytes", "Notice", "08 01 10 0B 1A 03 41 00 FF 22 04 32 30 30 31 22 01 35", true,
     "id: 1 type: 11 name: \"A\\000\\377\" items: \"2001\" items: \"5\"", ""},

    // Malformed input.
    {"CutShortVarint", "m_users_beat", "08 FF", false, "", ""},
    {"LengthBeyondTheData", "m_users_websocket", "0A 05 61", false, "", ""},
    {"NestedMessageCutInsideAField", "m_renowns_index", "0A 01 08 05", false, "", ""},
    {"EndGroupTag", "m_users_beat", "08 01 0C", false, "", ""},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WireCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

// Holds no state of its own; it only hands each row to the test through GetParam().
class WireFormat : public ::testing::TestWithParam<WireCase>
{
};

// Runs one row: parse, compare the content, then compare what is written back. The order matters,
// as the later steps describe the message that the parse filled.
TEST_P(WireFormat, ParsesAndWritesAsTheProtocolSays)
{
    const WireCase& wireCase = GetParam();
    std::unique_ptr<Message> message = newMessage(wireCase.type);
    // Stops here on a misspelt type, because the message is dereferenced below.
    ASSERT_NE(nullptr, message) << wireCase.type;

    const std::string input = wire::fromHex(wireCase.bytes);
    // An unexpected outcome ends the test at once, so a half-filled message is not compared and
    // does not add misleading failures.
    ASSERT_EQ(wireCase.parses, message->ParseFromString(input));
    if (!wireCase.parses)
    {
        return;
    }
    EXPECT_EQ(wireCase.text, message->ShortDebugString());
    // An empty written column falls back to the input. A row with no bytes at all therefore
    // expects nothing to be written.
    const std::string written = *wireCase.written != '\0' ? wireCase.written : wireCase.bytes;
    // The expected listing goes through bytes and back so that its spacing cannot cause a
    // mismatch, and a failure shows two hex listings instead of raw bytes.
    EXPECT_EQ(wire::toHex(wire::fromHex(written)), wire::toHex(message->SerializeAsString()));
}

// Uses the row's name instead of an index, so a single case can be picked with a test filter and
// keeps its name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Cases, WireFormat, ::testing::ValuesIn(kWireCases),
                         [](const ::testing::TestParamInfo<WireCase>& info) { return info.param.name; });

// Reading an unset field gives the default from the schema, but does not make the field present.
// The required-field rows above rest on the same distinction: a default does not stand in for a
// missing required field.
TEST(WireFormatDefaults, UnsetFieldsReadTheirDeclaredDefaults)
{
    const game::m_sessions_create snapshot;
    EXPECT_EQ(1, snapshot.level());
    EXPECT_EQ(30, snapshot.strength());
    EXPECT_EQ(12, snapshot.combat());
    // The getter returned 1 above, yet the field still counts as unset. Code that must tell "sent
    // as 1" from "not sent" has to ask has_level().
    EXPECT_FALSE(snapshot.has_level());

    const game::Card card;
    EXPECT_EQ(1, card.stage());
    EXPECT_EQ(1, card.skill_level());
    EXPECT_FLOAT_EQ(1.0f, card.skill_exp());

    const game::CardGift recruited;
    EXPECT_TRUE(recruited.ghost());
    EXPECT_EQ(1, recruited.num());
    EXPECT_EQ(1, recruited.level());

    const game::m_fragments_create fight;
    // Reading an unset submessage is allowed and does not create it: gift() returns the shared
    // default instance, so the reads below show Gift's own defaults, 0 and 1.
    EXPECT_FALSE(fight.has_gift());
    EXPECT_EQ(0, fight.gift().gift_type());
    EXPECT_EQ(1, fight.gift().num());
}

// Writing depends on whether a field was set, not on its value.
TEST(WireFormatDefaults, AFieldIsWrittenWhenSetEvenToItsDefault)
{
    game::Gift gold;
    gold.set_gift_type(21002);
    // Only gift_type appears: 10 is the tag of field 2 and 8A A4 01 is 21002. The unset num reads
    // as 1 but takes no bytes.
    EXPECT_EQ("10 8A A4 01", wire::toHex(gold.SerializeAsString()));

    gold.set_num(1);
    // Setting num to its default adds 18 01, field 3 with the value 1.
    EXPECT_EQ("10 8A A4 01 18 01", wire::toHex(gold.SerializeAsString()));
}

// Reading takes two parses: the envelope gives an id and opaque bytes, and the caller picks the
// message type for those bytes.
TEST(WireFormatEnvelope, DataCarriesTheEncodedPayloadOfItsNetId)
{
    // Net id 9999 with an error of net id 104, code 9991 and reason "x".
    game::m_message envelope;
    // 8F 4E is 15 + 78 * 128 = 9999. Then 12 08 announces 8 bytes of data: 08 68 is 104, 10 87 4E
    // is 7 + 9984 = 9991, and 1A 01 78 is the one-character string "x".
    ASSERT_TRUE(envelope.ParseFromString(wire::fromHex("08 8F 4E 12 08 08 68 10 87 4E 1A 01 78")));
    EXPECT_EQ(9999, envelope.id());

    game::m_error error;
    ASSERT_TRUE(error.ParseFromString(envelope.data()));
    EXPECT_EQ(104, error.id());
    EXPECT_EQ(9991, error.error_code());
    EXPECT_EQ("x", error.reason());
}

// Sends the bytes through a full write and read of the envelope, since a loss could occur on
// either side.
TEST(WireFormatEnvelope, DataKeepsBytesThatAreNotText)
{
    // A payload holding a negative number is not valid UTF-8; it must survive as is.
    const std::string payload = wire::fromHex("08 FF FF FF FF FF FF FF FF FF 01 00");
    // The nine FF bytes and the 01 after them form the ten-byte varint for -1. The closing 00
    // would also reveal data being cut at a zero byte. The payload is only carried here, not
    // parsed as a message.
    game::m_message envelope;
    envelope.set_id(115);
    envelope.set_data(payload);

    game::m_message received;
    ASSERT_TRUE(received.ParseFromString(envelope.SerializeAsString()));
    // Compared as hex because the bytes are not printable; a failure then shows which one changed.
    EXPECT_EQ(wire::toHex(payload), wire::toHex(received.data()));
}

} // namespace
