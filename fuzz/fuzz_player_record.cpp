// The player record under what the server sends: gifts of any type, amount, level and id
// granted and taken back, experience, levels, snapshots, heroes moved between the pack and
// the line-up, props counted down, fragments, shop and gift-bag items. The input is a
// series of operations with their numbers; the record is deleted at the end, as at log-off.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "FuzzRecordTables.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "common.pb.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

namespace {

using fuzzkit::FuzzInput;
using fuzzkit::le32;

const int kOwnSkill = 1001;
// Ids with rows, ids beside them and the resource codes.
const int kTypes[] = {1, 2, 3, 12, 999, 1000, 1001, 1002, 1003, 2001, 2002, 2999, 3001, 4001, 5001,
                      6001, 6002, 6999, 8001, 9001, 9002, 9003, 9999, 21001, 21002, 21003, 21004,
                      21005, 21006, 23001, 0, -1, 7000};
const int kOperations = 18;
const int kMaxOperations = 256;

// The input with the record's own picks: a type among the ids that matter, a short unique id.
class Input : public FuzzInput
{
public:
    using FuzzInput::FuzzInput;

    int type()
    {
        const uint8_t pick = byte();
        return pick == 0xff ? int32() : kTypes[pick % (sizeof(kTypes) / sizeof(kTypes[0]))];
    }

    std::string id() { return std::string(1, static_cast<char>('a' + byte() % 4)); }
};

Hero* newHero(Input& in)
{
    Hero* made = new Hero();
    made->SetID(1 + in.byte() % 4);
    if (in.byte() % 4 != 0)
    {
        made->SetSkill(0, kOwnSkill + in.byte() % 3);
    }
    made->SetLevel(in.number());
    made->SetPosition(in.number());
    made->SetOrderable(in.number());
    made->setUniqueId(in.id());
    return made;
}

game::Gift gift(Input& in)
{
    game::Gift made;
    made.set_gift_type(in.type());
    made.set_num(in.number());
    made.set_level(in.number());
    made.set_id(in.id());
    return made;
}

void setSession(Input& in, PlayerRecord& record)
{
    game::m_users_sync snapshot;
    snapshot.set_id(in.id());
    snapshot.set_newbie_step(in.number());
    snapshot.set_level(in.number());
    snapshot.set_exp(in.number());
    snapshot.set_task_type(in.number());
    snapshot.set_silver(in.number());
    snapshot.set_gold(in.number());
    record.setSessionData(snapshot);
}

void operate(Input& in, PlayerRecord& record)
{
    switch (in.byte() % kOperations)
    {
    case 0: record.addToRecord(gift(in)); break;
    case 1: record.removeFromRecord(gift(in)); break;
    case 2: record.hasItem(in.type(), in.number(), in.number()); break;
    case 3: record.getStarByType(in.type()); break;
    case 4: record.addPlayerExp(in.number()); break;
    case 5: record.addHeroExp(in.number()); break;
    case 6:
    {
        Hero* hero = newHero(in);
        if (!record.AddHero(hero))
        {
            delete hero;
        }
        break;
    }
    case 7: record.AddPackHero(newHero(in)); break;
    case 8:
    {
        // Mostly as the screens call it; now and then with heroes from the other list.
        Hero* incoming = in.byte() % 5 == 0 ? record.GetHero(in.byte() % 9) : record.GetPackHero(in.byte() % 4);
        Hero* outgoing = nullptr;
        switch (in.byte() % 5)
        {
        case 0: break;
        case 1: outgoing = record.GetPackHero(in.byte() % 4); break;
        default: outgoing = record.GetHero(in.byte() % 9); break;
        }
        record.ChangeHero(incoming, outgoing);
        break;
    }
    case 9: record.RemoveHero(record.GetPackHero(in.byte() % 4)); break;
    case 10: record.setConsumableNum(in.type(), in.number()); break;
    case 11: pskill_data::create()->add_item(in.type(), in.id(), in.number()); break;
    case 12:
        item_to_buy_data::create()->add_item(in.type(), in.number(), in.number(), in.number());
        item_to_buy_data::instance()->SortBuyVec();
        break;
    case 13:
        gift_bag_data::create()->add_item(in.type(), in.number(), 0, 0);
        gift_bag_data::instance()->remove_item(in.type());
        break;
    case 14:
    {
        Hero* hero = record.GetHero(in.byte() % 9);
        const int weapons = record.GetWeaponNum();
        if (hero && weapons > 0)
        {
            hero->SetWeapon(record.GetWeaponByIndex(in.byte() % weapons));
        }
        break;
    }
    case 15: setSession(in, record); break;
    case 16:
        record.RemoveAllWeapon();
        record.RemoveAllSkill();
        record.RemoveAllConsumable();
        break;
    default: record.setLevel(in.number()); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_player_record");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    PlayerRecord& record = *PlayerRecord::GetSingletonPtr();
    for (int done = 0; in.more() && done < kMaxOperations; ++done)
    {
        operate(in, record);
    }
    delete PlayerRecord::m_ptr;
    pskill_data::destory();
    item_to_buy_data::destory();
    gift_bag_data::destory();
    DataContainer::purge();
    MessageCenter::purge();
    return 0;
}
