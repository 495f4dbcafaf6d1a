// The reply dispatch: a 20-element equipment list reply parsed and applied to the player
// record with no script hook (goal: under 50 us), and the script hook handing a reply of
// 100 KB of data to a Lua onNetResponse (its text, its byte table and the collection after
// it; reported). Rows come from the generated sample set.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchLua.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "LuaNetResponseHook.h"
#include "common.pb.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

namespace {

const int kEquipmentReply = 111;
const int kEquipment = 20;
const int kNoRow = 4242;
const size_t kHookData = 100 * 1024;

void dropLogLine(const char*) {}

// The sample tables and the game's singletons for one benchmark, gone afterwards.
class DispatchWorld
{
public:
    DispatchWorld()
    {
        engine2d::CCLogSetSink(dropLogLine);
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
        CDataManager::Create();
    }

    ~DispatchWorld()
    {
        NetResponseHook::Install(nullptr);
        Client::purge();
        delete PlayerRecord::m_ptr;
        DataContainer::purge();
        MessageCenter::purge();
        CDataManager::Destory();
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::CCFileUtilsLinux::setResourceRoot("");
        engine2d::CCLogSetSink(nullptr);
    }
};

std::string equipmentReply()
{
    const CDataManager& data = *CDataManager::Instance();
    game::m_equips_index reply;
    for (int i = 0; i < kEquipment; ++i)
    {
        game::Equip* equip = reply.add_equips();
        equip->set_id("e" + std::to_string(i));
        equip->set_level(1 + i % 10);
        equip->set_position(0);
        equip->set_equip_type(i % 2 ? data.GetWeaponS(i % data.GetWeaponSNum()) : data.GetArmorS(i % data.GetArmorSNum()));
        equip->set_value(i);
    }
    return reply.SerializeAsString();
}

void BM_EquipmentReplyDispatch(benchmark::State& state)
{
    DispatchWorld world;
    game::m_message envelope;
    envelope.set_id(kEquipmentReply);
    envelope.set_data(equipmentReply());
    Client* client = Client::getInstance();
    for (auto _ : state)
    {
        client->parseMessage(envelope);
    }
    if (PlayerRecord::GetSingletonPtr()->GetWeaponNum() + PlayerRecord::GetSingletonPtr()->GetDefenceNum() != kEquipment)
    {
        state.SkipWithError("the reply did not fill the lists");
    }
}
BENCHMARK(BM_EquipmentReplyDispatch)->Unit(benchmark::kMicrosecond);

void BM_ScriptHookWith100KB(benchmark::State& state)
{
    DispatchWorld world;
    bench::benchLuaEngine();
    if (!bench::runLua(state, "package.loaded['netResponse'] = true\n"
                              "seen = 0\n"
                              "function onNetResponse(id, text, bytes) seen = seen + #bytes end"))
    {
        return;
    }
    LuaNetResponseHook hook;
    NetResponseHook::Install(&hook);
    game::m_message envelope;
    envelope.set_id(kNoRow);
    envelope.set_data(std::string(kHookData, 'x'));
    Client* client = Client::getInstance();
    for (auto _ : state)
    {
        client->parseMessage(envelope);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kHookData));
}
BENCHMARK(BM_ScriptHookWith100KB)->Unit(benchmark::kMicrosecond);

} // namespace
