#ifndef TESTS_GAME_STANDINREQUESTS_H
#define TESTS_GAME_STANDINREQUESTS_H

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "StandInServer.h"

namespace testkit {

// The requests of the method whose target starts with the path that the stand-in has got,
// after stepping until there are at least `expected` of them or the limit has passed.
std::vector<standin::ReceivedRequest> awaitRequests(const standin::StandInServer& server, const std::string& method,
                                                    const std::string& path, size_t expected,
                                                    const std::function<void()>& step,
                                                    std::chrono::milliseconds limit);

} // namespace testkit

#endif
