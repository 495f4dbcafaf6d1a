/*
 * Runs short Lua chunks against the pb module and checks what they return or raise against tables
 * of expected texts. One parameterised test body serves the tables, which are registered under
 * separate prefixes. A row's chunk goes through run(), which turns results into strings, so
 * numbers are compared as Lua prints them. An empty error text in a row means the chunk must
 * succeed. The fixture opens a new Lua state for each row, so globals and buffers do not carry
 * over.
 */
#include "PbScript.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// A chunk and either the texts of its results or a piece of the error it raises.
struct PbCase
{
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // just letters, digits and underscores.
    std::string name;
    std::string chunk;
    std::vector<std::string> expected;
    std::string error;
};

PbCase gives(const std::string& name, const std::string& chunk, const std::vector<std::string>& expected)
{
    return PbCase{name, chunk, expected, ""};
}

PbCase raises(const std::string& name, const std::string& chunk, const std::string& error)
{
    return PbCase{name, chunk, {}, error};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in PbCase's namespace;
// otherwise a failing row prints as raw bytes.
void PrintTo(const PbCase& pbCase, std::ostream* os)
{
    *os << pbCase.name << ": " << pbCase.chunk;
}

std::string caseName(const ::testing::TestParamInfo<PbCase>& info)
{
    return info.param.name;
}

// Takes the parameter interface alone, not TestWithParam, because PbScriptTest already brings in
// ::testing::Test and a second copy would be ambiguous.
class PbModuleTest : public testkit::PbScriptTest, public ::testing::WithParamInterface<PbCase>
{
};

TEST_P(PbModuleTest, RunsAsTheTableSays)
{
    const PbCase& pbCase = GetParam();
    const testkit::PbRun outcome = run(pbCase.chunk);
    if (pbCase.error.empty())
    {
        EXPECT_EQ("", outcome.error);
        EXPECT_EQ(pbCase.expected, outcome.results);
    }
    else
    {
        // A piece is enough, since Lua may put a chunk name and line before the message. A chunk
        // that raises nothing leaves an empty error, where the piece is not found, so the row
        // fails.
        EXPECT_NE(std::string::npos, outcome.error.find(pbCase.error)) << "raised: " << outcome.error;
    }
}

// The trailing "1" is the number of writer calls: a value must arrive in a single write. 300
// splits into seven-bit groups, low one first: 2C with the continuation bit 80 gives AC, then 02.
// A signed -1 is widened to 64 bits, so nine FF bytes carry 63 bits and 01 the last. Numbers
// outside the range stop at its nearest end: 3e9 packs as 2147483647, FF FF FF 7F.
const PbCase kEncoderCases[] = {
    gives("varint_300", "return encoded(pb.varint_encoder, 300)", {"AC 02", "1"}),
    gives("varint_zero", "return encoded(pb.varint_encoder, 0)", {"00", "1"}),
    gives("varint_negative_is_zero", "return encoded(pb.varint_encoder, -1)", {"00", "1"}),
    gives("varint_fraction_dropped", "return encoded(pb.varint_encoder, 1.9)", {"01", "1"}),
    gives("varint_beyond_64_bits_held_at_the_top", "return encoded(pb.varint_encoder, 2^70)",
          {"FF FF FF FF FF FF FF FF FF 01", "1"}),
    gives("signed_varint_minus_one", "return encoded(pb.signed_varint_encoder, -1)",
          {"FF FF FF FF FF FF FF FF FF 01", "1"}),
    gives("signed_varint_fraction_toward_zero", "return encoded(pb.signed_varint_encoder, -1.9)",
          {"FF FF FF FF FF FF FF FF FF 01", "1"}),
    gives("pack_unsigned_32", "return encoded(pb.struct_pack, 73, 1)", {"01 00 00 00", "1"}),
    gives("pack_double", "return encoded(pb.struct_pack, 100, 1.0)", {"00 00 00 00 00 00 F0 3F", "1"}),
    gives("pack_float", "return encoded(pb.struct_pack, 102, 1.5)", {"00 00 C0 3F", "1"}),
    gives("pack_signed_32", "return encoded(pb.struct_pack, 105, -2)", {"FE FF FF FF", "1"}),
    gives("pack_signed_32_saturates", "return encoded(pb.struct_pack, 105, 3e9)", {"FF FF FF 7F", "1"}),
    gives("pack_unsigned_32_negative_is_zero", "return encoded(pb.struct_pack, 73, -5)", {"00 00 00 00", "1"}),
    gives("pack_signed_64", "return encoded(pb.struct_pack, 113, -2)", {"FE FF FF FF FF FF FF FF", "1"}),
    gives("pack_unsigned_64", "return encoded(pb.struct_pack, 81, 2^32)", {"00 00 00 00 01 00 00 00", "1"}),
    gives("pack_code_low_byte_counts", "return encoded(pb.struct_pack, 73 + 256, 2)", {"02 00 00 00", "1"}),
    raises("pack_unknown_format", "pb.struct_pack(function() end, string.byte('x'), 1)", "Unknown, format"),
    raises("writer_not_callable", "pb.struct_pack(5, 73, 1)", "attempt to call a number value"),
    raises("number_expected", "pb.varint_encoder(function() end, {})", "bad argument #2 to 'varint_encoder'"),
};
INSTANTIATE_TEST_SUITE_P(Encoders, PbModuleTest, ::testing::ValuesIn(kEncoderCases), caseName);

// Offsets count from zero, and the varint and tag readers also return the position after what they
// read: AC 02 at offset 1 fills positions 1 and 2, so 3 comes back, with the value 44 + 2 * 128 =
// 300. read_tag returns raw bytes, hence hex(). The unaligned unpack reads bytes 1 to 4 of five,
// ending exactly at the string's end.
const PbCase kDecoderCases[] = {
    gives("varint_300", "return pb.varint_decoder(bytes(0xAC, 0x02), 0)", {"300", "2"}),
    gives("varint_at_an_offset", "return pb.varint_decoder(bytes(0x00, 0xAC, 0x02, 0x05), 1)", {"300", "3"}),
    gives("signed_varint_minus_one",
          "return pb.signed_varint_decoder(bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01), 0)",
          {"-1", "10"}),
    gives("bits_beyond_64_ignored",
          "return pb.signed_varint_decoder(bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F), 0)",
          {"-1", "11"}),
    gives("read_tag", "local tag, pos = pb.read_tag(bytes(0x08, 0x96, 0x01), 0) return hex(tag), pos", {"08", "1"}),
    gives("read_tag_two_bytes", "local tag, pos = pb.read_tag(bytes(0x08, 0x96, 0x01), 1) return hex(tag), pos",
          {"96 01", "3"}),
    gives("unpack_signed_32", "return pb.struct_unpack(105, bytes(0xFF, 0xFF, 0xFF, 0xFF), 0)", {"-1"}),
    gives("unpack_unsigned_32", "return pb.struct_unpack(73, bytes(0xFF, 0xFF, 0xFF, 0xFF), 0)", {"4294967295"}),
    gives("unpack_unaligned_at_the_end", "return pb.struct_unpack(73, bytes(9, 1, 0, 0, 0), 1)", {"1"}),
    gives("unpack_float", "return pb.struct_unpack(102, bytes(0x00, 0x00, 0xC0, 0x3F), 0)", {"1.5"}),
    gives("unpack_double", "return pb.struct_unpack(100, bytes(0, 0, 0, 0, 0, 0, 0xF0, 0x3F), 0)", {"1"}),
    gives("unpack_signed_64", "return pb.struct_unpack(113, string.rep('\\255', 8), 0)", {"-1"}),
    gives("unpack_unsigned_64", "return pb.struct_unpack(81, bytes(0, 0, 0, 0, 1, 0, 0, 0), 0)", {"4294967296"}),
    raises("unpack_unknown_format", "pb.struct_unpack(string.byte('x'), 'abcdefgh', 0)", "Unknown, format"),
    raises("string_expected", "pb.varint_decoder({}, 0)", "bad argument #1 to 'varint_decoder'"),
};
INSTANTIATE_TEST_SUITE_P(Decoders, PbModuleTest, ::testing::ValuesIn(kDecoderCases), caseName);

// Offsets and lengths come from server data: every read is checked against the string.
const PbCase kBoundsCases[] = {
    raises("varint_open_at_the_end", "pb.varint_decoder(bytes(0x80), 0)", "error data \x80, len:-1"),
    raises("signed_varint_open_at_the_end", "pb.signed_varint_decoder(bytes(0x01, 0xFF, 0xFF), 1)", "len:-1"),
    raises("tag_open_at_the_end", "pb.read_tag(bytes(0x08, 0x96), 1)", "len:-1"),
    raises("varint_offset_at_the_end", "pb.varint_decoder(bytes(0x01), 1)", "Out of range"),
    raises("varint_offset_negative", "pb.varint_decoder(bytes(0x01), -1)", "Out of range"),
    raises("tag_of_the_empty_string", "pb.read_tag('', 0)", "Out of range"),
    raises("unpack_too_short", "pb.struct_unpack(73, bytes(1, 2, 3), 0)", "Out of range"),
    raises("unpack_too_close_to_the_end", "pb.struct_unpack(100, string.rep('x', 8), 1)", "Out of range"),
    raises("unpack_offset_negative", "pb.struct_unpack(73, 'abcd', -1)", "Out of range"),
    raises("unpack_offset_far_away", "pb.struct_unpack(73, 'abcd', 2^40)", "Out of range"),
};
// Two failures are told apart above: a varint whose last available byte still has its continuation
// bit reports len:-1, while a bad start or a fixed-size read past the end gives "Out of range".
// Eight bytes from offset 1 would need nine, one more than the string has.
INSTANTIATE_TEST_SUITE_P(Bounds, PbModuleTest, ::testing::ValuesIn(kBoundsCases), caseName);

// Zigzag maps n to 2n when n is zero or more and to -2n - 1 when it is negative, so small
// magnitudes stay small: -2 becomes 3. The 32-bit extremes show the result is unsigned: 2147483647
// becomes 4294967294.
const PbCase kZigZagCases[] = {
    gives("encode32", "return pb.zig_zag_encode32(0), pb.zig_zag_encode32(-1), pb.zig_zag_encode32(1), "
                      "pb.zig_zag_encode32(-2)",
          {"0", "1", "2", "3"}),
    gives("decode32", "return pb.zig_zag_decode32(0), pb.zig_zag_decode32(1), pb.zig_zag_decode32(2), "
                      "pb.zig_zag_decode32(3)",
          {"0", "-1", "1", "-2"}),
    gives("encode32_keeps_full_width", "return pb.zig_zag_encode32(2147483647), pb.zig_zag_encode32(-2147483648)",
          {"4294967294", "4294967295"}),
    gives("decode32_extremes", "return pb.zig_zag_decode32(4294967295), pb.zig_zag_decode32(4294967294)",
          {"-2147483648", "2147483647"}),
    gives("encode64", "return pb.zig_zag_encode64(-1), pb.zig_zag_encode64(2^31), pb.zig_zag_encode64(-2^40)",
          {"1", "4294967296", "2199023255551"}),
    gives("decode64", "return pb.zig_zag_decode64(1), pb.zig_zag_decode64(4294967296), "
                      "pb.zig_zag_decode64(2199023255551)",
          {"-1", "2147483648", "-1099511627776"}),
};
INSTANTIATE_TEST_SUITE_P(ZigZag, PbModuleTest, ::testing::ValuesIn(kZigZagCases), caseName);

// Unlike the decoders' offsets, sub() counts from 1 and includes both ends. The buffer holds at
// most 65535 bytes: 65534 plus one fits, and the next write is refused with the contents
// unchanged. That row calls b.write directly through pcall and compares the bare message exactly.
// The row with io.stdout uses a dot, not a colon, to pass a foreign userdata as self.
const PbCase kBufferCases[] = {
    gives("new_is_empty", "local b = pb.new_iostring() return #b, tostring(b)", {"0", ""}),
    gives("writes_append",
          "local b = pb.new_iostring() b:write(bytes(1, 2)) b:write(bytes(3)) return #b, hex(tostring(b)), "
          "hex(b:sub(2, 3))",
          {"3", "01 02 03", "02 03"}),
    gives("number_written_as_text", "local b = pb.new_iostring() b:write(12) return tostring(b)", {"12"}),
    gives("clear", "local b = pb.new_iostring() b:write('abc') b:clear() local n = #b b:write('d') "
                   "return n, tostring(b)",
          {"0", "d"}),
    raises("sub_end_below_begin", "local b = pb.new_iostring() b:write('abc') b:sub(3, 2)", "Out of range"),
    raises("sub_end_beyond_length", "local b = pb.new_iostring() b:write('abc') b:sub(1, 4)", "Out of range"),
    raises("sub_begin_zero", "local b = pb.new_iostring() b:write('abc') b:sub(0, 1)", "Out of range"),
    raises("sub_begin_negative", "local b = pb.new_iostring() b:write('abc') b:sub(-1, 2)", "Out of range"),
    gives("full_buffer_refuses_one_more",
          "local b = pb.new_iostring() b:write(string.rep('a', 65534)) b:write('b')\n"
          "local ok, e = pcall(b.write, b, 'c') return #b, b:sub(65534, 65535), ok, e",
          {"65535", "ab", "false", "Out of range"}),
    raises("one_write_too_large", "pb.new_iostring():write(string.rep('a', 65536))", "Out of range"),
    raises("method_on_another_userdata", "pb.new_iostring().write(io.stdout, 'x')", "protobuf.IOString expected"),
    gives("module_is_loaded_as_pb", "return require('pb') == pb", {"true"}),
};
INSTANTIATE_TEST_SUITE_P(Buffer, PbModuleTest, ::testing::ValuesIn(kBufferCases), caseName);

} // namespace
