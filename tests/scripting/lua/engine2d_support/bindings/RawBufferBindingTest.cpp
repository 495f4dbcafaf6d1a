// Every function a script reaches, generated or written by hand, against raw native buffers: no
// parameter takes an untyped pointer (a script would hand it any engine object's address), and
// a parameter holding a run of bytes or values with a length beside it hands the script's value
// to its guard, which measures what the value really holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Binding
{
    std::string name;
    std::string body;
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<fs::path> sourcesUnder(const fs::path& folder)
{
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
            sources.push_back(entry.path());
    }
    return sources;
}

// The generated binding functions: each starts at its definition line and ends at the first
// closing brace in column 0.
std::vector<Binding> generatedBindings()
{
    static const std::regex kDefinition(R"(^(?:static )?int (tolua_\w+)\(lua_State\* tolua_S\)$)");
    std::vector<Binding> bindings;
    for (const fs::path& unit : sourcesUnder(BINDING_GENERATED_DIR))
    {
        std::ifstream in(unit);
        std::string line;
        Binding* current = nullptr;
        while (std::getline(in, line))
        {
            std::smatch match;
            if (std::regex_match(line, match, kDefinition))
            {
                bindings.push_back(Binding{match[1], ""});
                current = &bindings.back();
                continue;
            }
            if (!current)
                continue;
            current->body += line + "\n";
            if (line == "}")
                current = nullptr;
        }
    }
    return bindings;
}

bool takesUntypedPointer(const std::string& code)
{
    return code.find("tolua_isuserdata(") != std::string::npos || code.find("tolua_touserdata(") != std::string::npos;
}

// A string or object argument followed at once by an integer named as its length or its count
// of points.
bool takesPointerAndLength(const std::string& body)
{
    static const std::regex kPair(
        R"(= \(\([^)]*\)\s+tolua_to(?:string|usertype)\(tolua_S,(\d+),[^\n]*\n\s*[\w ]+ (\w+) = \(\([^)]*\)\s+toluafix_tointeger\(tolua_S,(\d+),)");
    static const std::regex kLengthName(R"((?:[Ll]en|[Ll]ength|[Cc]ount|Points|Vertices)$)");
    for (std::sregex_iterator it(body.begin(), body.end(), kPair), end; it != end; ++it)
    {
        const int pointerIndex = std::stoi((*it)[1]);
        const int lengthIndex = std::stoi((*it)[3]);
        if (lengthIndex == pointerIndex + 1 && std::regex_search((*it)[2].str(), kLengthName))
            return true;
    }
    return false;
}

// The guard gets the Lua state, so that it can measure the script's value itself.
bool handsTheStateToItsGuard(const std::string& body)
{
    return body.find("lua_State* L =  tolua_S;") != std::string::npos;
}

TEST(RawBufferBindingTest, GeneratedBindingsTakeNoUntypedPointer)
{
    const std::vector<Binding> bindings = generatedBindings();
    ASSERT_GT(bindings.size(), 1900u);
    std::vector<std::string> offenders;
    for (const Binding& binding : bindings)
    {
        if (takesUntypedPointer(binding.body))
            offenders.push_back(binding.name);
    }
    EXPECT_EQ(std::vector<std::string>{}, offenders);
}

TEST(RawBufferBindingTest, GeneratedPointerAndLengthParametersAreMeasuredByTheirGuard)
{
    std::vector<std::string> measured;
    std::vector<std::string> offenders;
    for (const Binding& binding : generatedBindings())
    {
        if (!takesPointerAndLength(binding.body))
            continue;
        (handsTheStateToItsGuard(binding.body) ? measured : offenders).push_back(binding.name);
    }
    EXPECT_EQ(std::vector<std::string>{}, offenders);
    // The walk sees the pairs it is meant to see: the image data, the string data, the points.
    EXPECT_GE(measured.size(), 5u);
}

TEST(RawBufferBindingTest, HandWrittenBindingsTakeNoUntypedPointer)
{
    std::vector<std::string> offenders;
    for (const char* folder : {MANUAL_BINDING_DIRS})
    {
        for (const fs::path& source : sourcesUnder(folder))
        {
            if (takesUntypedPointer(readFile(source)))
                offenders.push_back(source.filename().string());
        }
    }
    EXPECT_EQ(std::vector<std::string>{}, offenders);
}

} // namespace
