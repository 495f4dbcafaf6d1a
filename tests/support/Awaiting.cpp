/*
 * Polls a condition against a steady clock, unaffected by changes to the system time.
 */
#include "Awaiting.h"

#include <thread>

namespace testkit {

bool awaitWithSteps(const std::function<bool()>& ready, const std::function<void()>& step,
                    std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // step, even with a limit of zero.
    while (!ready())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testkit
