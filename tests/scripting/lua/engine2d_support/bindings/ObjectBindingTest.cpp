// The object, geometry and container classes as scripts see them, and through them the
// generated form every binding shares: overloads, checks, errors, nil rules and pushes.

#include <limits>

#include "LuaTestKit.h"
#include "tolua_fix.h"

using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// One fixture serves the Form, Numbers, Geometry, Object, Array, Dictionary and String tables, so
// a new binding case needs only a table entry.
class ObjectBindingTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(ObjectBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Self is argument #1, so the first argument a script writes is reported as #2. With two overloads
// the integer form is tried first and takes '7' as the key 7; it returns one value, while the
// string form also returns the key. When neither fits, the error is the string form's. In the nil
// boolean case the count is 1 after create, 2 after retain and 3 in the array; nil reads as false,
// so removal leaves it at 3 and the script must release twice. The last case drops the count to 0,
// after which self is refused.
const LuaCase kFormCases[] = {
    returns("integer_form_tried_first_takes_a_numeric_string",
            "local d = CCDictionary:create() local o = CCArray:create() d:setObject(o, 7) "
            "return rawequal(d:objectForKey('7'), o), select('#', d:objectForKey(7))",
            {"true", "1"}),
    returns("string_form_hands_the_key_back",
            "local d = CCDictionary:create() local o = CCArray:create() "
            "local key = d:setObject(o, 'abc') local v, k = d:objectForKey('abc') "
            "return key, rawequal(v, o), k",
            {"abc", "true", "abc"}),
    fails("key_no_form_takes_reports_the_first_form",
          "CCDictionary:create():objectForKey({})",
          "error in function 'objectForKey'.\n     argument #2 is 'table'; 'string' expected."),
    fails("one_argument_too_many", "CCArray:create(1)",
          "argument #2 is 'number'; '[no object]' expected."),
    fails("nil_where_a_point_is_required", "CCPoint(0, 0):equals(nil)",
          "argument #2 is 'nil'; 'value' expected."),
    fails("other_type_where_a_const_point_is_required", "CCPoint(0, 0):equals(CCArray:create())",
          "argument #2 is 'CCArray'; 'const CCPoint' expected."),
    fails("class_function_called_with_a_dot", "CCString.create('x')",
          "error in function 'create'.\n     argument #1 is 'string'; 'CCString' expected."),
    fails("nil_self", "CCArray.count(nil)", "invalid 'self' in function 'count'"),
    fails("new_local_errors_name_new", "CCPoint('a', 1)", "error in function 'new'."),
    returns("nil_object_argument_reaches_the_engine", "return CCArray:create():containsObject(nil)",
            {"false"}),
    returns("nil_standard_string_is_empty", "return CCString:create(nil):getCString()", {""}),
    returns("nil_boolean_is_false",
            "local a = CCArray:create() local o = CCArray:create() o:retain() a:addObject(o) "
            "a:removeObject(o, nil) local n = o:retainCount() o:release() o:release() return n",
            {"3"}),
    fails("nil_number_refused", "CCArray:create():objectAtIndex(nil)",
          "argument #2 is 'nil'; 'number' expected."),
    returns("numeric_strings_pass_number_parameters", "local p = CCPoint('1.5', '2') return p.x, p.y",
            {"1.5", "2"}),
    returns("numbers_pass_string_parameters", "return CCString:create(12):intValue()", {"12"}),
    returns("one_object_pushed_twice_is_one_value",
            "local a = CCArray:create() a:addObject(CCArray:create()) "
            "return rawequal(a:objectAtIndex(0), a:lastObject())",
            {"true"}),
    returns("result_pushed_under_the_declared_type", "return CCArray:createWithArray(CCArray:createWithObject(CCString:create('q'))):lastObject()",
            {"CCObject"}),
    fails("destroyed_object_refuses_its_methods",
          "local a = CCArray:create() a:retain() a:release() a:release() return a:count()",
          "invalid 'self' in function 'count'"),
};
// The prefix keeps the tables apart in the test names, so a case name has to be unique only within
// its own table.
INSTANTIATE_TEST_SUITE_P(Form, ObjectBindingTest, ::testing::ValuesIn(kFormCases), testkit::luaCaseName);

// 4294967295 has all 32 bits set and reads as the signed key -1, so an object stored under one is
// found under the other. Indexes lose their fraction toward zero: 1.9 becomes 1 and finds y, and
// -0.9 becomes 0 and finds x instead of failing as a negative index. The unsigned result must be
// pushed as unsigned, since a signed push would give the script -1.
const LuaCase kNumberCases[] = {
    returns("tag_of_all_ones_reads_minus_one",
            "local d = CCDictionary:create() local o = CCArray:create() d:setObject(o, 4294967295) "
            "return rawequal(d:objectForKey(-1), o)",
            {"true"}),
    returns("index_truncates_toward_zero",
            "local a, x, y = CCArray:create(), CCString:create('x'), CCString:create('y') "
            "a:addObject(x) a:addObject(y) "
            "return rawequal(a:objectAtIndex(1.9), y), rawequal(a:objectAtIndex(-0.9), x)",
            {"true", "true"}),
    returns("unsigned_result_pushed_as_unsigned", "return CCString:create('-1'):uintValue()", {"4294967295"}),
};
INSTANTIATE_TEST_SUITE_P(Numbers, ObjectBindingTest, ::testing::ValuesIn(kNumberCases), testkit::luaCaseName);

// Reading r.origin gives a reference into the rect: setting its x to 5 moves the left edge to 5
// and the right edge to 5 + 10 = 15. Assigning to r.origin copies, so changing p.x to 9 afterwards
// leaves the left edge at 2. The middle of CCRect(1, 2, 10, 20) is 1 + 10 / 2 = 6 and 2 + 20 / 2 =
// 12, and its top is 2 + 20 = 22. Edges count as inside, both for a point and for two rects that
// only touch.
const LuaCase kGeometryCases[] = {
    returns("point_called_as_a_function", "local p = CCPoint(1, 2) return p.x, p.y", {"1", "2"}),
    returns("point_without_arguments", "local p = CCPoint() return p.x, p.y", {"0", "0"}),
    returns("size_fields", "local s = CCSize:new_local(3, 4) return s.width, s.height", {"3", "4"}),
    returns("write_through_origin_moves_the_rect",
            "local r = CCRect(0, 0, 10, 10) r.origin.x = 5 return r:getMinX(), r:getMaxX()", {"5", "15"}),
    returns("origin_assigned_by_copy",
            "local r = CCRect() local p = CCPoint(2, 3) r.origin = p p.x = 9 return r:getMinX(), r:getMinY()",
            {"2", "3"}),
    fails("nil_origin_refused", "CCRect().origin = nil",
          "invalid type in variable assignment.\n     value is 'nil'; 'value' expected."),
    fails("letters_into_a_number_field", "CCPoint().x = 'abc'",
          "invalid type in variable assignment.\n     value is 'string'; 'number' expected."),
    returns("numeric_string_into_a_number_field", "local p = CCPoint() p.x = '4' return p.x", {"4"}),
    fails("nil_self_of_a_variable", "local get = CCPoint['.get'].x return get(nil)",
          "invalid 'self' in accessing variable 'x'"),
    returns("mid_and_max", "local r = CCRect(1, 2, 10, 20) return r:getMidX(), r:getMidY(), r:getMaxY()",
            {"6", "12", "22"}),
    returns("point_on_the_right_edge_is_inside", "return CCRect(0, 0, 10, 10):containsPoint(CCPoint(10, 5))",
            {"true"}),
    returns("rects_sharing_an_edge_intersect", "return CCRect(0, 0, 10, 10):intersectsRect(CCRect(10, 0, 5, 5))",
            {"true"}),
    returns("points_within_epsilon_are_equal", "return CCPoint(1, 1):equals(CCPoint(1 + 1e-8, 1))", {"true"}),
    returns("rects_compare_origin_and_size",
            "return CCRect(0, 0, 1, 1):equals(CCRect(0, 0, 1, 1)), CCRect(0, 0, 1, 1):equals(CCRect(0, 0, 2, 1))",
            {"true", "false"}),
};
INSTANTIATE_TEST_SUITE_P(Geometry, ObjectBindingTest, ::testing::ValuesIn(kGeometryCases), testkit::luaCaseName);

// The copy starts with a count of 1 that the script must release itself: retain makes it 2, one
// release makes it single again and the last one ends it. The autorelease case retains first
// because autorelease promises a later release, which needs a reference of its own to consume. In
// the final case create and retain give 2, two releases reach 0, and the third is stopped by the
// self check.
const LuaCase kObjectCases[] = {
    returns("copy_belongs_to_the_script",
            "local c = CCString:create('x'):copy() local one = c:retainCount() c:retain() "
            "local two = c:retainCount() c:release() local single = c:isSingleReference() c:release() "
            "return one, two, single",
            {"1", "2", "true"}),
    returns("autorelease_returns_the_same_object",
            "local o = CCArray:create() o:retain() return rawequal(o:autorelease(), o)", {"true"}),
    returns("equality_of_strings_and_nil",
            "local s = CCString:create('a') return s:isEqual(CCString:create('a')), s:isEqual(nil), "
            "CCArray:create():isEqual(nil)",
            {"true", "false", "false"}),
    fails("release_of_a_deleted_object_is_a_self_error",
          "local p = CCArray:create() p:retain() p:release() p:release() p:release()",
          "invalid 'self' in function 'release'"),
};
INSTANTIATE_TEST_SUITE_P(Object, ObjectBindingTest, ::testing::ValuesIn(kObjectCases), testkit::luaCaseName);

// An absent object is reported as the largest unsigned index, 4294967295, so scripts cannot test
// for -1. Removing with false empties the slot but keeps the array's reference: the count stays 3,
// and the script pays it back with its two releases. Exchange turns x, y into y, x and reverse
// restores x, y. The copied array holds different element objects that still compare equal, so
// isEqualToArray goes by content, not identity. An empty array answers nil for its last object,
// but asking for index 0 raises an error.
const LuaCase kArrayCases[] = {
    returns("absent_object_index", "return CCArray:create():indexOfObject(CCArray:create())", {"4294967295"}),
    returns("remove_without_release",
            "local a = CCArray:create() local o = CCArray:create() o:retain() a:addObject(o) "
            "a:removeObject(o, false) local n = o:retainCount() o:release() o:release() return n, a:count()",
            {"3", "0"}),
    returns("shorter_other_array_is_not_equal",
            "local a = CCArray:createWithObject(CCArray:create()) return a:isEqualToArray(CCArray:create())",
            {"false"}),
    returns("empty_array_has_no_last_or_random_object",
            "local a = CCArray:create() return a:lastObject(), a:randomObject()", {"nil", "nil"}),
    returns("insert_at_the_count_appends",
            "local a = CCArray:create() local o = CCString:create('z') a:addObject(CCArray:create()) "
            "a:insertObject(o, 1) return a:indexOfObject(o), a:count()",
            {"1", "2"}),
    returns("exchange_and_reverse",
            "local a = CCArray:create() local x, y = CCString:create('x'), CCString:create('y') "
            "a:addObject(x) a:addObject(y) a:exchangeObject(x, y) local first = a:objectAtIndex(0) "
            "a:reverseObjects() return rawequal(first, y), rawequal(a:objectAtIndex(0), x)",
            {"true", "true"}),
    returns("copy_of_an_array_copies_its_elements",
            "local a = CCArray:createWithObject(CCString:create('q')) local b = CCArray:createWithArray(a) "
            "return b:count(), rawequal(a:objectAtIndex(0), b:objectAtIndex(0)), a:isEqualToArray(b)",
            {"1", "false", "true"}),
    returns("unreadable_file_gives_an_empty_array",
            "return CCArray:createWithContentsOfFile('no/such.plist'):count()", {"0"}),
    fails("index_beyond_the_count_is_a_script_error", "CCArray:create():objectAtIndex(0)",
          "ASSERT FAILED ON LUA EXECUTE: index out of range in objectAtIndex()"),
};
INSTANTIATE_TEST_SUITE_P(Array, ObjectBindingTest, ::testing::ValuesIn(kArrayCases), testkit::luaCaseName);

// String-key calls return the key after their result, hence the count of 2 for objectForKey('k').
// Inside a return list Lua keeps just the first value of a call that is not last, and it evaluates
// from left to right. So the removal case reads 1 left after 'a' went, nil for 'a', the key 'b'
// handed back by its removal, then 0. A nil key passes the argument check as an empty string and
// is refused by the engine's own assertion.
const LuaCase kDictionaryCases[] = {
    returns("letters_key_uses_the_string_form",
            "local d = CCDictionary:create() d:setObject(CCArray:create(), 'k') return select('#', d:objectForKey('k'))",
            {"2"}),
    returns("empty_dictionary_has_no_keys", "return CCDictionary:create():allKeys()", {"nil"}),
    returns("absent_key_value_is_an_empty_plain_string",
            "local d = CCDictionary:create() local v, k = d:valueForKey('x') return v, v:getCString(), k",
            {"const CCString", "", "x"}),
    returns("keys_for_an_object_not_held",
            "local d = CCDictionary:create() d:setObject(CCArray:create(), 'k') "
            "return d:allKeysForObject(CCArray:create()):count()",
            {"0"}),
    returns("remove_by_string_keys_of_an_array",
            "local d = CCDictionary:create() d:setObject(CCArray:create(), 'a') d:setObject(CCArray:create(), 'b') "
            "d:removeObjectsForKeys(CCArray:createWithObject(CCString:create('a'))) "
            "return d:count(), d:objectForKey('a'), d:removeObjectForKey('b'), d:count()",
            {"1", "nil", "b", "0"}),
    fails("empty_key_is_a_script_error", "CCDictionary:create():setObject(CCArray:create(), nil)",
          "ASSERT FAILED ON LUA EXECUTE: Invalid Argument!"),
    returns("unreadable_file_gives_nil", "return CCDictionary:createWithContentsOfFile('no/such.plist')", {"nil"}),
};
INSTANTIATE_TEST_SUITE_P(Dictionary, ObjectBindingTest, ::testing::ValuesIn(kDictionaryCases),
                         testkit::luaCaseName);

// The length given to createWithData is an upper limit: the result ends at that length, at a zero
// byte or at the end of the Lua string, whichever comes first. So 'abcdef' with 3 gives abc, and
// 'ab' with 4096 gives ab. The backslash before the 0 is doubled so that Lua makes the zero byte;
// a single one would end the C++ literal there. For unequal strings the compare case checks only
// the sign.
const LuaCase kStringCases[] = {
    returns("bool_value_reads_only_lower_case_false",
            "return CCString:create('False'):boolValue(), CCString:create('false'):boolValue(), "
            "CCString:create('0'):boolValue(), CCString:create(''):boolValue()",
            {"true", "false", "false", "false"}),
    returns("int_value_reads_the_decimal_prefix", "return CCString:create('12abc'):intValue()", {"12"}),
    returns("number_values", "local s = CCString:create('2.5') return s:floatValue(), s:doubleValue(), s:length()",
            {"2.5", "2.5", "3"}),
    returns("compare_by_bytes", "local s = CCString:create('b') return s:compare('b'), s:compare('a') > 0",
            {"0", "true"}),
    returns("data_stops_at_the_length", "return CCString:createWithData('abcdef', 3):getCString()", {"abc"}),
    returns("data_stops_at_a_zero_byte", "return CCString:createWithData('a\\0b', 3):getCString()", {"a"}),
    returns("data_never_reads_past_the_text", "return CCString:createWithData('ab', 4096):getCString()", {"ab"}),
    returns("unreadable_file_gives_nil", "return CCString:createWithContentsOfFile('no/such.txt')", {"nil"}),
};
INSTANTIATE_TEST_SUITE_P(String, ObjectBindingTest, ::testing::ValuesIn(kStringCases), testkit::luaCaseName);

// The collector a class registers runs for values that Lua owns: the counter stands in
// front of the real collector, which still frees the structure.
class CollectionTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    void SetUp() override
    {
        // The base class must set up first, since the chunk below needs a Lua state to run in.
        LuaStackTest::SetUp();
        exposeRegistry();
        // rawget and rawset reach the class table directly, past its metamethods. The real
        // collector stays in the local free, which the replacement captures, and marked counts the
        // entries of tolua_gc by walking it with pairs.
        runChunk("collected = 0 local free = rawget(CCPoint, '.collector') "
                 "rawset(CCPoint, '.collector', function(p) collected = collected + 1 return free(p) end) "
                 "function marked() local n = 0 for _ in pairs(test_registry.tolua_gc) do n = n + 1 end "
                 "return n end");
    }
};

TEST_P(CollectionTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Each case clears its local before collectgarbage, as a value still held by a local is reachable
// and would not be collected. The full collection runs the finalizers before it returns, so the
// counter can be read at once. The origin case expects 0 because that point lies inside the rect's
// own memory, and freeing it separately would corrupt the rect.
const LuaCase kCollectionCases[] = {
    // A value made by new that Lua dropped unowned would be lost for good, so the case checks
    // that it is not marked for collection and then hands it over.
    returns("new_is_not_collected_until_owned",
            "local before = marked() local p = CCPoint:new(1, 2) local unmarked = marked() == before "
            "tolua.takeownership(p) p = nil collectgarbage() return unmarked, collected",
            {"true", "1"}),
    returns("new_local_is_collected", "local p = CCPoint:new_local(1, 2) p = nil collectgarbage() return collected",
            {"1"}),
    returns("call_is_collected", "local p = CCPoint(1, 2) p = nil collectgarbage() return collected", {"1"}),
    returns("reference_into_a_rect_is_not_collected",
            "local r = CCRect(0, 0, 1, 1) local o = r.origin o = nil collectgarbage() return collected", {"0"}),
};
INSTANTIATE_TEST_SUITE_P(Collector, CollectionTest, ::testing::ValuesIn(kCollectionCases), testkit::luaCaseName);

// One number as Lua holds it, with the 32-bit and the 8-bit result expected from it.
struct Conversion
{
    // Used as the test's name, so it must be unique in the table and hold just letters, digits and
    // underscores.
    const char* name;
    double value;
    int32_t integer;
    uint8_t byte;
};

class NumberConversionTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<Conversion>
{
};

TEST_P(NumberConversionTest, TruncatesAndWraps)
{
    lua_pushnumber(L(), GetParam().value);
    // Both helpers read the same slot at the top of the stack and leave it there, so a single pop
    // afterwards restores the balance.
    EXPECT_EQ(GetParam().integer, toluafix_tointeger(L(), -1, 0));
    EXPECT_EQ(GetParam().byte, toluafix_tobyte(L(), -1, 0));
    lua_pop(L(), 1);
}

const Conversion kConversions[] = {
    {"all_ones", 4294967295.0, -1, 255},
    {"minus_one", -1.0, -1, 255},
    {"byte_overflow", 256.0, 256, 0},
    {"fraction_truncated", 300.7, 300, 44},
    {"byte_top_fraction", 255.9, 255, 255},
    {"negative_fraction_toward_zero", -2.9, -2, 254},
    {"beyond_32_bits_wraps", 4294967296.0 + 5, 5, 5},
    {"far_negative_wraps", -4294967296.0 - 3, -3, 253},
    {"not_a_number", std::numeric_limits<double>::quiet_NaN(), 0, 0},
    {"infinity", std::numeric_limits<double>::infinity(), 0, 0},
};
// The names come from a lambda here because the parameter is a Conversion, not the LuaCase used by
// the other tables.
INSTANTIATE_TEST_SUITE_P(Helpers, NumberConversionTest, ::testing::ValuesIn(kConversions),
                         [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

} // namespace
