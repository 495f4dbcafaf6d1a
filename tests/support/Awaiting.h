#ifndef TESTS_SUPPORT_AWAITING_H
#define TESTS_SUPPORT_AWAITING_H

#include <chrono>
#include <functional>

namespace testkit {

// Runs one step at a time until the condition holds, letting real time pass between steps so
// that worker threads and local servers can answer; false when the limit passes first.
bool awaitWithSteps(const std::function<bool()>& ready, const std::function<void()>& step,
                    std::chrono::milliseconds limit = std::chrono::seconds(10));

} // namespace testkit

#endif
