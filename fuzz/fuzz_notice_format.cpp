// String-table formats: a format from the hot-updatable table filled with texts and numbers.
// The input is split at zero bytes into the format and its arguments; the first byte chooses
// which arguments are numbers. A format the checker accepts is one printf takes safely with
// these arguments, so printf's output is the oracle.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/CheckedFormat.h"
#include "FuzzInput.h"
#include "FuzzLog.h"

namespace {

constexpr size_t kMaxArguments = 6;

// The accepted format printed one conversion at a time by snprintf.
std::string printed(const std::string& format, const std::vector<FormatArgument>& arguments)
{
    std::string out;
    size_t used = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%')
        {
            out += format[i];
            continue;
        }
        size_t end = i + 1;
        while (end < format.size() && std::string("-+ 0123456789").find(format[end]) != std::string::npos)
        {
            ++end;
        }
        const std::string spec = format.substr(i, end - i + 1);
        std::vector<char> buffer(1024);
        if (format[end] == '%')
        {
            out += '%';
        }
        else if (arguments[used].isNumber)
        {
            std::snprintf(buffer.data(), buffer.size(), spec.c_str(), static_cast<int>(arguments[used++].number));
            out += buffer.data();
        }
        else
        {
            const std::string& text = arguments[used++].text;
            buffer.resize(text.size() + 1024);
            std::snprintf(buffer.data(), buffer.size(), spec.c_str(), text.c_str());
            out += buffer.data();
        }
        i = end;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced = (fuzzkit::silenceEngineLog(), true);
    (void)silenced;
    if (size == 0)
    {
        return 0;
    }
    const uint8_t kinds = data[0];
    std::vector<std::string> parts = fuzzkit::splitAtZeros(data + 1, size - 1);
    const std::string format = parts[0];
    std::vector<FormatArgument> arguments;
    for (size_t i = 1; i < parts.size() && i <= kMaxArguments; ++i)
    {
        if (kinds & (1u << (i - 1)))
        {
            arguments.emplace_back(std::atoi(parts[i].c_str()));
        }
        else
        {
            arguments.emplace_back(parts[i]);
        }
    }
    std::string text;
    const bool matched = CheckedFormat::Apply(format, arguments, text);
    if (!matched && !text.empty())
    {
        std::abort();
    }
    if (!matched && CheckedFormat::Text(format, arguments) != format)
    {
        std::abort();
    }
    if (matched && text != printed(format, arguments))
    {
        std::abort();
    }
    return 0;
}
