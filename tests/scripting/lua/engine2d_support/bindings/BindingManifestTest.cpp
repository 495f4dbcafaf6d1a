// The registered script tables against the binding manifest: every entry that is not listed
// as missing is present with the right base, collector and value, and nothing else is there.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LuaTestKit.h"
#include "RegistrationRecorder.h"
#include "tolua++.h"
// The generated header leans on tolua++'s declarations above.
#include "LuaEngine2d.h"

extern "C" {
#include "lauxlib.h"
#include "lualib.h"
}

namespace {

// Most of these totals are checked twice: against the lines of the manifest and against what the
// recorder counts while the registration runs. Adding or removing a binding means changing the
// manifest and the matching totals together.
const int kTypeNames = 263;
const int kClasses = 253;
const int kPlainTypes = 44;
// Every overload and every second name of a binding is a registration of its own.
const int kFunctionRegistrations = 1961;
// These two are the sizes of collections the recorder gathers, while the registrations are a plain
// count. The 1961 registrations thus come down to 1914 binding functions under 1865 names.
const int kBindingFunctions = 1914;
const int kFunctionNames = 1865;
const int kVariables = 81;
const int kArrays = 1;
const int kConstants = 478;

// Keeps each line whole, since later comparisons are between complete strings. Empty lines and
// lines starting with '#' are dropped. A file that can't be opened fails the test with its path
// and gives an empty list.
std::vector<std::string> readEntries(const char* path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;
    std::vector<std::string> entries;
    std::string line;
    while (std::getline(file, line))
    {
        if (!line.empty() && line[0] != '#')
            entries.push_back(line);
    }
    return entries;
}

// The text before the first space: "class CCNode CCObject -" gives "class". Without a space, find
// returns npos and the entry comes back whole.
std::string kindOf(const std::string& entry)
{
    return entry.substr(0, entry.find(' '));
}

// Words count from 0, so field("class CCNode", 1) is "CCNode". A read past the end leaves the word
// unchanged, so too large an index gives the last word again.
std::string field(const std::string& entry, int index)
{
    std::istringstream words(entry);
    std::string word;
    for (int i = 0; i <= index; ++i)
        words >> word;
    return word;
}

// The entries of the manifest that live in class tables or in the global table.
bool isScriptEntry(const std::string& entry)
{
    // Type and plain entries leave no line in either walk, so they stay out of the expected sets;
    // the type names are looked up as metatables in a test of their own.
    const std::string kind = kindOf(entry);
    return kind != "type" && kind != "plain";
}

// The class an entry belongs to, or "-" for a global entry.
std::string ownerOf(const std::string& entry)
{
    // The second word of a global entry is the function's own name, so it can't be read as an
    // owner. Constants of the global table need no such case, because their second word is already
    // "-".
    const std::string kind = kindOf(entry);
    if (kind == "global")
        return "-";
    return field(entry, 1);
}

// Both lists are read again for each instance, and entries stay in the text form that the Lua
// walks also produce. That shared form lets the tests compare plain sets of strings.
struct Manifest
{
    std::vector<std::string> entries = readEntries(BINDING_MANIFEST);
    std::vector<std::string> missing = readEntries(BINDING_MISSING);

    // Cuts off the kind and the space after it, so "global foo" gives "foo". An entry needs text
    // after its kind: for a bare kind the start would lie past the end and substr would throw.
    std::vector<std::string> ofKind(const std::string& kind) const
    {
        std::vector<std::string> found;
        for (const std::string& entry : entries)
        {
            if (kindOf(entry) == kind)
                found.push_back(entry.substr(kind.size() + 1));
        }
        return found;
    }

    // A gap is either the full text of one entry or the short form "class Name", which covers the
    // class and everything it owns. A gap "class CCNode" thus excuses "function CCNode addChild"
    // as well.
    bool isMissing(const std::string& entry) const
    {
        const std::string classLine = "class " + ownerOf(entry);
        for (const std::string& gap : missing)
        {
            if (gap == entry || gap == classLine)
                return true;
        }
        return false;
    }

    // What the registration must have put into the script tables.
    std::set<std::string> expected() const
    {
        // A set, because Lua's pairs visits keys in no fixed order and the comparison must not
        // depend on it.
        std::set<std::string> present;
        for (const std::string& entry : entries)
        {
            if (isScriptEntry(entry) && !isMissing(entry))
                present.insert(entry);
        }
        return present;
    }
};

// Lines in the manifest's form for what a state holds: each class table of the manifest
// with its base, collector, functions, variables, array and constants.
const char* const kWalkClasses = R"(
local names, registry = ...
local lines = {}
local function baseOf(class)
    local meta = getmetatable(class)
    if meta == registry.tolua_commonclass then return "-" end
    for key, value in pairs(registry) do
        if value == meta and type(key) == "string" then return key end
    end
    return "?"
end
for name in string.gmatch(names, "%S+") do
    local class = rawget(_G, name)
    if type(class) == "table" then
        local collected = rawget(class, ".collector") and "collected" or "-"
        table.insert(lines, "class " .. name .. " " .. baseOf(class) .. " " .. collected)
        for key, value in pairs(class) do
            if type(key) == "string" and not string.find(key, "^__") and key ~= ".collector" then
                if type(value) == "function" then
                    table.insert(lines, "function " .. name .. " " .. key)
                elseif type(value) == "number" then
                    table.insert(lines, "constant " .. name .. " " .. key .. " " .. tostring(value))
                end
            end
        end
        for key, value in pairs(rawget(class, ".get") or {}) do
            local kind = type(value) == "table" and "array " or "variable "
            table.insert(lines, kind .. name .. " " .. key)
        end
    end
end
return table.concat(lines, "\n")
)";

// The globals that the registration adds to a bare state that has only the standard
// libraries and the dependency's own tables.
const char* const kWalkGlobals = R"(
local before = ...
local lines = {}
for key, value in pairs(_G) do
    if not before[key] then
        if type(value) == "function" then
            table.insert(lines, "global " .. key)
        elseif type(value) == "number" then
            table.insert(lines, "constant - " .. key .. " " .. tostring(value))
        elseif type(value) == "table" then
            table.insert(lines, "table " .. key)
        else
            table.insert(lines, "unexpected " .. key)
        end
    end
end
return table.concat(lines, "\n")
)";

// Repeated lines merge and empty ones are dropped, so a walk that found nothing, or failed and
// returned "", gives an empty set.
std::set<std::string> splitLines(const std::string& text)
{
    std::set<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
    {
        if (!line.empty())
            lines.insert(line);
    }
    return lines;
}

// The caller pushes the arguments first, in order, and this function consumes them. It returns the
// single string the walk leaves and takes that off the stack too, so the stack ends where it was
// before the arguments.
std::string runWalk(lua_State* L, const char* walk, int argumentCount)
{
    EXPECT_EQ(0, luaL_loadstring(L, walk));
    // lua_pcall wants the function below its arguments. With two arguments the stack is names,
    // registry, chunk; inserting at -3 makes it chunk, names, registry.
    lua_insert(L, -1 - argumentCount);
    if (lua_pcall(L, argumentCount, 1, 0) != 0)
    {
        // The failure is recorded without ending the test. The error message must be popped here,
        // as it takes the place of the result.
        ADD_FAILURE() << lua_tostring(L, -1);
        lua_pop(L, 1);
        return "";
    }
    // The text is copied before the pop, since Lua may collect a string that is no longer on the
    // stack.
    std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
}

// Only classes the manifest names are walked; one that has no table in the state yields no lines,
// so its entries show up as absent. A class the manifest doesn't know is left to the test of the
// globals.
std::set<std::string> classEntries(lua_State* L, const Manifest& manifest)
{
    std::string names;
    // ofKind has removed the kind, so it is put back to let field find the name at index 1.
    for (const std::string& record : manifest.ofKind("class"))
        names += field("class " + record, 1) + " ";
    lua_pushstring(L, names.c_str());
    // The walk finds a class's base by searching the registry for the string key under which the
    // class table's metatable is stored, so it needs the registry as its second argument.
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    return splitLines(runWalk(L, kWalkClasses, 2));
}

// Works in a fresh state rather than the fixture's, so that the difference between before and
// after is due to this one registration. The names present beforehand become keys of a table,
// which the walk receives as its argument.
std::set<std::string> globalEntries()
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    tolua_open(L);
    lua_newtable(L);
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0)
    {
        lua_pop(L, 1);
        // lua_rawset consumes the key it is given, so it gets a copy and the original stays for
        // the next lua_next. The stack is then table, key, key, true, which puts the table at -4.
        lua_pushvalue(L, -1);
        lua_pushboolean(L, 1);
        lua_rawset(L, -4);
    }
    // Must come after the snapshot; names added earlier would count as already present and be left
    // out of the result.
    tolua_Engine2d_open(L);
    std::set<std::string> lines = splitLines(runWalk(L, kWalkGlobals, 1));
    lua_close(L);
    return lines;
}

class BindingManifestTest : public testkit::LuaStackTest
{
protected:
    Manifest manifest;
};

// Checks the totals from both sides, so a manifest and a registration that drift apart can't both
// match. The function totals are compared with the recorder alone.
TEST_F(BindingManifestTest, TotalsMatchTheRegistration)
{
    EXPECT_EQ(kTypeNames, static_cast<int>(manifest.ofKind("type").size()));
    EXPECT_EQ(kClasses, static_cast<int>(manifest.ofKind("class").size()));
    EXPECT_EQ(kPlainTypes, static_cast<int>(manifest.ofKind("plain").size()));
    EXPECT_EQ(kVariables, static_cast<int>(manifest.ofKind("variable").size()));
    EXPECT_EQ(kArrays, static_cast<int>(manifest.ofKind("array").size()));
    EXPECT_EQ(kConstants, static_cast<int>(manifest.ofKind("constant").size()));

    const registrationkit::RegistrationCounts counts = registrationkit::countRegistration(tolua_Engine2d_open);
    EXPECT_EQ(kTypeNames, counts.typeNames);
    EXPECT_EQ(kClasses, counts.classes);
    EXPECT_EQ(kFunctionRegistrations, counts.functionRegistrations);
    EXPECT_EQ(kBindingFunctions, static_cast<int>(counts.bindingFunctions.size()));
    EXPECT_EQ(kFunctionNames, static_cast<int>(counts.functionNames.size()));
    EXPECT_EQ(kVariables, counts.variables);
    EXPECT_EQ(kArrays, counts.arrays);
    EXPECT_EQ(kConstants, counts.constants);
}

// The manifest also holds the entries that modules opened after the registration add, so
// the registration's names are among its functions rather than all of them.
TEST_F(BindingManifestTest, EveryRegisteredNameIsAManifestFunction)
{
    // Recorded names have the form "owner name". Function entries already read that way once their
    // kind is cut off, while global ones need "- " put in front.
    std::set<std::string> listed;
    for (const std::string& entry : manifest.ofKind("function"))
        listed.insert(entry);
    for (const std::string& entry : manifest.ofKind("global"))
        listed.insert("- " + entry);
    for (const std::string& name : registrationkit::countRegistration(tolua_Engine2d_open).functionNames)
        EXPECT_TRUE(listed.count(name)) << name;
}

TEST_F(BindingManifestTest, EveryTypeNameIsRegistered)
{
    for (const std::string& name : manifest.ofKind("type"))
    {
        // Each type has two metatables in the registry, one for plain and one for const objects.
        // An unknown name pushes nil, which fails the table check, and the pop is due in either
        // case.
        for (const std::string& registered : {name, "const " + name})
        {
            luaL_getmetatable(L(), registered.c_str());
            EXPECT_TRUE(lua_istable(L(), -1)) << registered;
            lua_pop(L(), 1);
        }
    }
}

TEST_F(BindingManifestTest, ClassTablesHoldExactlyTheBoundEntries)
{
    // Compares in both directions but keeps the differences in two lists, so a failure prints just
    // the entries that differ instead of two sets of many hundred lines.
    std::set<std::string> expected;
    for (const std::string& entry : manifest.expected())
    {
        if (ownerOf(entry) != "-")
            expected.insert(entry);
    }
    const std::set<std::string> actual = classEntries(L(), manifest);
    std::vector<std::string> absent;
    std::vector<std::string> extra;
    for (const std::string& entry : expected)
    {
        if (!actual.count(entry))
            absent.push_back(entry);
    }
    for (const std::string& entry : actual)
    {
        if (!expected.count(entry))
            extra.push_back(entry);
    }
    EXPECT_EQ(std::vector<std::string>(), absent) << "bound entries missing from the script tables";
    EXPECT_EQ(std::vector<std::string>(), extra) << "script entries the manifest does not expect";
}

// Each expected class must also be a global table, so "class CCNode CCObject -" adds "table
// CCNode". A new global of another type appears as an "unexpected" line, which no manifest entry
// can match.
TEST_F(BindingManifestTest, GlobalsAreTheManifestClassesFunctionsAndConstants)
{
    std::set<std::string> expected;
    for (const std::string& entry : manifest.expected())
    {
        if (ownerOf(entry) == "-")
            expected.insert(entry);
        if (kindOf(entry) == "class")
            expected.insert("table " + field(entry, 1));
    }
    EXPECT_EQ(expected, globalEntries());
}

// A misspelt or outdated gap would excuse nothing and go unnoticed. Both permitted forms count as
// known: the full entry and "class" with the name alone.
TEST_F(BindingManifestTest, MissingEntriesNameManifestEntries)
{
    std::set<std::string> known(manifest.entries.begin(), manifest.entries.end());
    for (const std::string& record : manifest.ofKind("class"))
        known.insert("class " + field("class " + record, 1));
    for (const std::string& gap : manifest.missing)
        EXPECT_TRUE(known.count(gap)) << gap;
}

// Every class of the manifest is bound, so the list of gaps holds no entry at all.
TEST_F(BindingManifestTest, NoEntryIsExpectedMissing)
{
    EXPECT_EQ(std::vector<std::string>(), manifest.missing);
}

} // namespace
