/*
 * Puts a recording wrapper in front of each GL function in the engine's dispatch table. A wrapper
 * appends the call to a static list and then calls the same entry of the saved table, so rendering
 * goes on as before. The list and the saved table are file-wide, shared by the wrappers and the
 * recorder object.
 */
#include "GLCallRecorder.h"

#include <type_traits>

namespace testkit {

namespace {

std::vector<GLCall> s_calls;
engine2d::CCGLDispatch s_passOn;

template <typename T>
double argumentValue(T value)
{
    // The choice is made at compile time because a pointer argument would not compile in the cast
    // to double.
    if constexpr (std::is_arithmetic<T>::value)
    {
        return static_cast<double>(value);
    }
    else
    {
        return 0.0;
    }
}

// Called with a function's argument list, records the call under the function's name.
struct CallRecord
{
    const char* name;

    template <typename... Args>
    void operator()(Args... args) const
    {
        s_calls.push_back(GLCall{name, {argumentValue(args)...}});
    }
};

// args is a parenthesised list, so it serves twice as a call: first on the CallRecord, then on the
// saved function.
#define RECORDING_WRAPPER(ret, name, params, args) \
    ret recorded##name params                      \
    {                                              \
        CallRecord{#name} args;                    \
        return s_passOn.name args;                 \
    }
CC_GL_ALL_FUNCTIONS(RECORDING_WRAPPER)
#undef RECORDING_WRAPPER

engine2d::CCGLDispatch recordingTable()
{
    engine2d::CCGLDispatch table;
#define RECORDING_ENTRY(ret, name, params, args) table.name = &recorded##name;
    CC_GL_ALL_FUNCTIONS(RECORDING_ENTRY)
#undef RECORDING_ENTRY
    return table;
}

} // namespace

GLCallRecorder::GLCallRecorder()
{
    s_calls.clear();
    // The table must be saved before it is overwritten, or the wrappers would call themselves.
    s_passOn = engine2d::ccGLDispatch();
    engine2d::ccGLDispatch() = recordingTable();
}

GLCallRecorder::~GLCallRecorder()
{
    engine2d::ccGLDispatch() = s_passOn;
    s_calls.clear();
}

const std::vector<GLCall>& GLCallRecorder::calls() const
{
    return s_calls;
}

size_t GLCallRecorder::count(const std::string& name) const
{
    return callsNamed(name).size();
}

size_t GLCallRecorder::count(const std::string& name, double firstArg) const
{
    size_t matching = 0;
    for (const GLCall& call : s_calls)
    {
        // Functions without parameters have no first argument to compare, so they never match
        // here.
        if (call.name == name && !call.args.empty() && call.args[0] == firstArg)
        {
            ++matching;
        }
    }
    return matching;
}

std::vector<GLCall> GLCallRecorder::callsNamed(const std::string& name) const
{
    std::vector<GLCall> named;
    for (const GLCall& call : s_calls)
    {
        if (call.name == name)
        {
            named.push_back(call);
        }
    }
    return named;
}

void GLCallRecorder::clear()
{
    s_calls.clear();
}

} // namespace testkit
