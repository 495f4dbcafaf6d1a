#ifndef FUZZ_FUZZLOG_H
#define FUZZ_FUZZLOG_H

#include "platform/CCCommon.h"

namespace fuzzkit {

// Damaged inputs log a line each; thousands of runs a second must not write them out, and
// the targets check outcomes, not lines.
inline void silenceEngineLog()
{
    engine2d::CCLogSetSink([](const char*) {});
}

} // namespace fuzzkit

#endif
