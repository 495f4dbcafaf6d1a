#ifndef TESTS_SUPPORT_GLCALLRECORDER_H
#define TESTS_SUPPORT_GLCALLRECORDER_H

#include <string>
#include <vector>

#include "platform/CCGLDispatch.h"

namespace testkit {

// One GL call the engine made: the function's name without the "gl" prefix and its
// arguments as numbers (pointers are recorded as 0).
struct GLCall
{
    std::string name;
    std::vector<double> args;
};

// While it lives, every GL call the engine makes through the dispatch table is recorded
// and then passed on to the table that was in use before (one recorder at a time).
class GLCallRecorder
{
public:
    GLCallRecorder();
    ~GLCallRecorder();
    GLCallRecorder(const GLCallRecorder&) = delete;
    GLCallRecorder& operator=(const GLCallRecorder&) = delete;

    const std::vector<GLCall>& calls() const;
    // Calls of the function, optionally only those whose first argument is the value.
    size_t count(const std::string& name) const;
    size_t count(const std::string& name, double firstArg) const;
    std::vector<GLCall> callsNamed(const std::string& name) const;
    void clear();
};

} // namespace testkit

#endif
