// The reply dispatch under whatever data a server sends for a net id: the row's message is
// parsed from the bytes and applied to a fresh player record, the stores and the client state
// container. Input: a byte picking the net id (the rows in order, then one without a row), a
// byte of consecutive-fight settings (bit 0 on, bits 1-3 the count), a byte of the player's
// stamina and combat points, then the data. The push-address row is left out: its data would
// open connections to the address it names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzRecordTables.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "cocoa/CCPoolManager.h"
#include "common.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyTable.h"
#include "platform/CCCommon.h"

namespace {

const int kPushAddress = 121;
const int kNoRow = 4242;
const size_t kHeader = 3;

std::vector<int> netIds()
{
    std::vector<int> ids;
    for (const ReplyTable::Row& row : ReplyTable::rows())
    {
        if (row.netId != kPushAddress)
        {
            ids.push_back(row.netId);
        }
    }
    ids.push_back(kNoRow);
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_network_dispatch");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeader)
    {
        return 0;
    }
    static const std::vector<int> ids = netIds();
    engine2d::CCPoolManager::sharedPoolManager()->push();
    DataContainer* state = DataContainer::getInstance();
    state->setIsLianZhan((data[1] & 1) != 0);
    state->setLianNum((data[1] >> 1) & 7);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    record->setFightPowerNum(data[2] & 0x3f);
    record->setPowerNUm(data[2] >> 4);
    if (data[1] & 0x10)
    {
        item_to_buy_data::create()->add_item(6001, 10, 5, 0);
    }

    game::m_message envelope;
    envelope.set_id(ids[data[0] % ids.size()]);
    envelope.set_data(std::string(reinterpret_cast<const char*>(data) + kHeader, size - kHeader));
    Client::getInstance()->parseMessage(envelope);

    delete PlayerRecord::m_ptr;
    pskill_data::destory();
    item_to_buy_data::destory();
    gift_bag_data::destory();
    DataContainer::purge();
    MessageCenter::purge();
    Client::purge();
    engine2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
