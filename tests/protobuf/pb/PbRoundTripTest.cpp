/*
 * Checks that the pb module and the generated protocol classes agree on the wire format, in both
 * directions. A small codec written in Lua on top of pb is loaded into the state before each test.
 * One test serialises a message in C++ and reads it back in script; the other encodes in script
 * and parses in C++. A field's key is its number times 8 plus the wire type, so field 3 with type
 * 2 starts with 26.
 */
#include "PbScript.h"

#include "common.pb.h"

extern "C" {
#include "lua.h"
}

namespace {

// A script decoder of the kind the game's scripts carry: tags through read_tag, numbers
// through the varint decoders, length-delimited fields by slicing.
const char* const kScriptCodec = R"lua(
local function fields(s)
  local pos, out = 0, {}
  while pos < #s do
    local tag
    tag, pos = pb.read_tag(s, pos)
    local key = pb.varint_decoder(tag, 0)
    local wire, value = key % 8
    if wire == 0 then
      value, pos = pb.signed_varint_decoder(s, pos)
    elseif wire == 2 then
      local length
      length, pos = pb.varint_decoder(s, pos)
      value = s:sub(pos + 1, pos + length)
      pos = pos + length
    else
      error('unexpected wire type ' .. wire)
    end
    out[#out + 1] = {number = math.floor(key / 8), value = value}
  end
  return out
end

function decode_message(s)
  local message = {presents = {}}
  for _, f in ipairs(fields(s)) do
    if f.number == 1 then
      message.id = f.value
    elseif f.number == 2 then
      message.data = f.value
    elseif f.number == 3 then
      local gift = {}
      for _, g in ipairs(fields(f.value)) do gift[g.number] = g.value end
      message.presents[#message.presents + 1] = gift
    end
  end
  return message
end

local function writer(buffer)
  return function(s) buffer:write(s) end
end

local function key(write, number, wire)
  pb.varint_encoder(write, number * 8 + wire)
end

local function bytesField(write, number, s)
  key(write, number, 2)
  pb.varint_encoder(write, #s)
  write(s)
end

function encode_gift(id, giftType, num)
  local buffer = pb.new_iostring()
  local write = writer(buffer)
  bytesField(write, 1, id)
  key(write, 2, 0)
  pb.signed_varint_encoder(write, giftType)
  key(write, 3, 0)
  pb.signed_varint_encoder(write, num)
  return tostring(buffer)
end

function encode_message(id, data, gifts)
  local buffer = pb.new_iostring()
  local write = writer(buffer)
  key(write, 1, 0)
  pb.signed_varint_encoder(write, id)
  bytesField(write, 2, data)
  for _, gift in ipairs(gifts) do bytesField(write, 3, gift) end
  return tostring(buffer)
end
)lua";

class PbRoundTripTest : public testkit::PbScriptTest
{
protected:
    void SetUp() override
    {
        // Must come first: it creates the Lua state that run() needs.
        PbScriptTest::SetUp();
        // The codec's entry points are Lua globals, so they outlive this chunk and later run()
        // calls can use them; its local helpers stay reachable through them.
        ASSERT_EQ("", run(kScriptCodec).error);
    }
};

TEST_F(PbRoundTripTest, MessageFromTheProtocolClassesDecodesInScript)
{
    game::m_message message;
    message.set_id(1203);
    // The length is given because the data holds a zero byte; built from the bare literal, the
    // string would end after the first byte.
    message.set_data(std::string("\x08\x00\x12\x01z", 5));
    game::Gift* hero = message.add_presents();
    hero->set_id("h17");
    hero->set_gift_type(17);
    hero->set_num(300);
    hero->set_level(4);
    game::Gift* silver = message.add_presents();
    // No id is set here, so the script finds no field 1 and silver[1] comes back as "nil".
    silver->set_gift_type(21001);
    // A negative value goes out as a ten-byte varint, which the script must read with the signed
    // decoder to get -5 back.
    silver->set_num(-5);
    std::string wire;
    ASSERT_TRUE(message.SerializeToString(&wire));

    // Pushed with its length, since the wire bytes can contain zeros. The chunk takes no
    // arguments, so a global carries them, and setting it pops the value again.
    lua_pushlstring(L(), wire.data(), wire.size());
    lua_setglobal(L(), "wire");
    const testkit::PbRun outcome = run(
        "local m = decode_message(wire)\n"
        "local hero, silver = m.presents[1], m.presents[2]\n"
        "return m.id, hex(m.data), #m.presents, hero[1], hero[2], hero[3], hero[4], silver[1], silver[2], silver[3]");

    ASSERT_EQ("", outcome.error);
    const std::vector<std::string> expected = {"1203", "08 00 12 01 7A", "2", "h17", "17", "300", "4",
                                               "nil", "21001", "-5"};
    EXPECT_EQ(expected, outcome.results);
}

TEST_F(PbRoundTripTest, MessageEncodedInScriptParsesInTheProtocolClasses)
{
    const testkit::PbRun outcome = run(
        "return encode_message(9999, 'payload', {encode_gift('w2', 2001, 1), encode_gift('', 21002, -40)})");
    ASSERT_EQ("", outcome.error);
    ASSERT_EQ(1u, outcome.results.size());

    game::m_message message;
    ASSERT_TRUE(message.ParseFromString(outcome.results[0]));
    EXPECT_EQ(9999, message.id());
    EXPECT_EQ("payload", message.data());
    ASSERT_EQ(2, message.presents_size());
    EXPECT_EQ("w2", message.presents(0).id());
    EXPECT_EQ(2001, message.presents(0).gift_type());
    EXPECT_EQ(1, message.presents(0).num());
    EXPECT_EQ(21002, message.presents(1).gift_type());
    EXPECT_EQ(-40, message.presents(1).num());
    // encode_gift writes fields 1 to 3 only, so this 1 is the default the class gives for an
    // absent level.
    EXPECT_EQ(1, message.presents(1).level());
}

} // namespace
