// The two lookups every screen of the game leans on: a text of the string table by key, and
// one event pushed on the message bus to the observers of a busy screen.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Common/StringManager.h"
#include "StringTableWriter.h"
#include "cocoa/CCPoolManager.h"
#include "network/MessageCenter.h"

namespace {

const int kKeys = 10000;
const int kObservers = 50;
const int kEvent = 173;

std::string keyOf(int i)
{
    return "A" + std::to_string(i);
}

// Writes a table of kKeys entries into a temporary directory and loads it.
void loadTable(StringManager* strings)
{
    char directory[] = "/tmp/game-bench-XXXXXX";
    if (!mkdtemp(directory))
    {
        return;
    }
    resgen::StringTableWriter table;
    for (int i = 0; i < kKeys; ++i)
    {
        table.add(keyOf(i), "文本 " + std::to_string(i));
    }
    const std::string path = std::string(directory) + "/CH_string.res";
    const std::string bytes = table.bytes();
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        strings->Read(path.c_str());
    }
    std::remove(path.c_str());
    rmdir(directory);
}

// Every key of a 10,000-entry table once per iteration.
void getStringOverEveryKey(benchmark::State& state)
{
    StringManager* strings = StringManager::GetSingletonPtr();
    loadTable(strings);
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
    {
        keys.push_back(keyOf(i));
    }
    if (strings->GetString(keys.back().c_str()) == keys.back().c_str())
    {
        state.SkipWithError("the table did not load");
        return;
    }
    for (auto _ : state)
    {
        for (const std::string& key : keys)
        {
            benchmark::DoNotOptimize(strings->GetString(key.c_str()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
    StringManager::destroy();
}

class CountingScreen : public engine2d::CCObject
{
public:
    void onNumbersChanged(void*) { ++calls; }
    long calls = 0;
};

// One push to 50 observers, with the end of frame that frees the delivery's snapshot.
void pushMessageToFiftyObservers(benchmark::State& state)
{
    MessageCenter* bus = MessageCenter::getInstance();
    std::vector<CountingScreen> screens(kObservers);
    for (CountingScreen& screen : screens)
    {
        bus->addObserver(&screen, kEvent, message_selector(CountingScreen::onNumbersChanged));
    }
    for (auto _ : state)
    {
        bus->pushMessage(kEvent, nullptr);
        engine2d::CCPoolManager::sharedPoolManager()->pop();
    }
    if (screens.front().calls != static_cast<long>(state.iterations()))
    {
        state.SkipWithError("not every push reached the observers");
    }
    MessageCenter::purge();
}

} // namespace

BENCHMARK(getStringOverEveryKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(pushMessageToFiftyObservers)->Unit(benchmark::kNanosecond);
