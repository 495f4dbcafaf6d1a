#ifndef EXTENSIONS_NETWORK_NETWORKWORKERS_H
#define EXTENSIONS_NETWORK_NETWORKWORKERS_H

#include <cstddef>
#include <functional>

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

// The network worker threads alive in the process. The TLS library frees its state in an exit
// handler of its own; a worker still inside a TLS call then crashed the exit. So the first
// worker starts the TLS library and registers, after it, an exit handler that stops and joins
// every worker: exit handlers run in reverse order, so ours runs first.
class NetworkWorkers
{
public:
    // Tells one worker to end and waits for it. At exit no frame follows, so what the worker
    // leaves for the main thread is never delivered.
    using Stop = std::function<void()>;

    // Before the owner's worker thread starts.
    static void add(const void* owner, Stop stop);
    // When the owner goes; a worker that stopAll already stopped is simply forgotten.
    static void remove(const void* owner);
    // Stops every registered worker and forgets them all.
    static void stopAll();
    static std::size_t count();

private:
    static void registerExitHandlerAfterTls();
};

NS_CC_EXT_END

#endif
