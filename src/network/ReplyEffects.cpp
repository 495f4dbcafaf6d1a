/*
 * Turns server replies into changes of the client state: the player record, the data container,
 * the shop and fragment stores, the server list and the push socket. A handler that reads its
 * reply casts it without a check, so the dispatch must pair each handler with the right message
 * type. Handlers for the player's own lists, such as heroes or props, clear the old entries and
 * rebuild them, while those for gains add to what is there. The helpers in front look ids up in
 * the design tables and build the records, whose ownership then passes to the player record.
 */
#include "network/ReplyEffects.h"

#include <cstdio>

#include "CCDirector.h"
#include "Common/Helper.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/RecordMath.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/rows/cConsumablesItem.h"
#include "Game/Record/rows/cHeroItem.h"
#include "Game/Record/rows/cLevelExpItem.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "common.pb.h"
#include "game.pb.h"
#include "login.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/RewardPanel.h"
#include "network/ServerUrlPolicy.h"
#include "platform/CCCommon.h"

namespace {

const char kNoDesignRow[] = "reply: the design tables have no row %d; the element is skipped";
const char kSystemError[] = "system error: %d, net_id:%d, %s";

// Gift types by the thousand they fall in.
const int kKindSpan = 1000;
// Integer division by the span gives the kind: 3012 / 1000 = 3 is armour. Kinds 7 and 8 have no
// name here; code that must cover them compares with kPropKind instead.
enum GiftKind
{
    kSoulKind = 0,
    kSkillKind = 1,
    kWeaponKind = 2,
    kArmourKind = 3,
    kHorseKind = 4,
    kOrnamentKind = 5,
    kPropKind = 6,
    kFragmentKind = 9,
};
// Equipment kinds as Helper::getEquipTypeByID numbers them.
const int kWeaponType = 1;
const int kArmourType = 2;
const int kHorseType = 3;
const int kOrnamentType = 4;

const int kDrinkStamina = 10;
// Both limits are strict: a figure of exactly 30 or 12 starts no countdown.
const int kStaminaCountdownBelow = 30;
const int kCombatCountdownBelow = 12;
const int kCountdownSeconds = 1800;
const int kRewardPanelZOrder = 20;

// The singleton is dereferenced without a test, so the record must exist before a handler that
// uses it runs.
PlayerRecord& player()
{
    return *PlayerRecord::GetSingletonPtr();
}

DataContainer& container()
{
    return *DataContainer::getInstance();
}

// Widening the first operand makes the addition 64-bit, so 2147483647 + 1 is held exactly until
// RecordMath::Saturate brings it back to int.
int sum(int a, int b)
{
    return RecordMath::Saturate(static_cast<long long>(a) + b);
}

// Null means that there are no tables or that the id has no row; callers treat both as a missing
// row.
const cHeroItem* heroRow(int id)
{
    const CDataManager* tables = CDataManager::Instance();
    return tables ? tables->GetHero(id) : nullptr;
}

// Whether the tables hold the row an item id names; ids outside the design kinds name no row.
bool hasDesignRow(int id)
{
    const CDataManager* tables = CDataManager::Instance();
    // Without tables no id passes, whatever its kind.
    if (!tables)
    {
        return false;
    }
    switch (id / kKindSpan)
    {
    case kSoulKind: return tables->GetHero(id) != nullptr;
    case kSkillKind: return tables->GetSkill(id) != nullptr;
    case kWeaponKind: return tables->GetWeapon(id) != nullptr;
    case kArmourKind: return tables->GetArmor(id) != nullptr;
    case kHorseKind: return tables->GetHorse(id) != nullptr;
    case kOrnamentKind: return tables->GetOrnament(id) != nullptr;
    case kPropKind: return tables->GetConsumables(id) != nullptr;
    // There is no table to ask for an id such as 9005, so it counts as present and designRowOrSkip
    // lets it through without a log line.
    default: return true;
    }
}

// When this returns false the id has already been logged, so callers just drop the element.
bool designRowOrSkip(int id)
{
    if (hasDesignRow(id))
    {
        return true;
    }
    engine2d::CCLog(kNoDesignRow, id);
    return false;
}

void addSoul(const std::string& uniqueId, int type, int count)
{
    Ghost* ghost = new Ghost();
    ghost->setUniqueId(uniqueId);
    ghost->setType(type);
    ghost->setCount(count);
    // A soul of no count is left to its maker; any other is the record's, which may merge it
    // into a stack of the same type and delete it.
    if (ghost->getCount() < 1)
    {
        delete ghost;
        return;
    }
    player().addGhost(ghost);
}

// Works for a record class with a constructor taking the type, plus setUniqueId and setLevel. The
// caller owns the result until it hands it to the record.
template <class Item>
Item* newLevelOneItem(int type, const std::string& uniqueId)
{
    Item* item = new Item(type);
    item->setUniqueId(uniqueId);
    item->setLevel(1);
    return item;
}

// An award by its thousand: a soul, a skill or equipment at level 1, or a prop; false for
// kinds that add no record here.
bool addAward(int type, const std::string& uniqueId, int num)
{
    PlayerRecord& record = player();
    // Only souls and props use num. A skill or a piece of equipment adds one record whatever num
    // says: 3012 with num 5 gives one armour at level 1.
    switch (type / kKindSpan)
    {
    case kSoulKind: addSoul(uniqueId, type, num); return true;
    case kSkillKind: record.AddSkill(newLevelOneItem<Skill>(type, uniqueId)); return true;
    case kWeaponKind: record.AddWeapon(newLevelOneItem<Weapon>(type, uniqueId)); return true;
    case kArmourKind: record.AddDefence(newLevelOneItem<Defence>(type, uniqueId)); return true;
    case kHorseKind: record.AddHorse(newLevelOneItem<Horse>(type, uniqueId)); return true;
    case kOrnamentKind: record.AddOrnament(newLevelOneItem<Ornament>(type, uniqueId)); return true;
    case kPropKind:
    {
        Consumable* prop = new Consumable(type);
        prop->setUniqueId(uniqueId);
        prop->setCount(num);
        record.addConsumable(prop);
        return true;
    }
    default: return false;
    }
}

void addAwardWithRow(int type, const std::string& uniqueId, int num)
{
    // Kinds 0 to 6 need a design row: 6001 / 1000 = 6 is looked up and may be skipped. 9001 / 1000
    // = 9 goes past the lookup, and addAward then returns false and adds nothing.
    if (type / kKindSpan <= kPropKind && !designRowOrSkip(type))
    {
        return;
    }
    addAward(type, uniqueId, num);
}

// A line-up hero leaves the pack to the caller when the line-up is full.
void placeHero(Hero* hero, bool inPack)
{
    if (inPack)
    {
        player().AddPackHero(hero);
    }
    else if (!player().AddHero(hero))
    {
        // A false result from AddHero means the line-up did not take the hero, so it is still
        // owned here and would leak if it were not deleted.
        delete hero;
    }
}

template <class Item>
Item* newEquipment(const game::Equip& equip)
{
    Item* item = new Item(equip.equip_type());
    item->setUniqueId(equip.id());
    item->setExtraValue(equip.value());
    item->setLevel(equip.level());
    item->setPosition(equip.position());
    // The fields are filled before this call so that the helper gets a finished item; the caller
    // then appends the same object to the player's list.
    Helper::addEquipToHero(item);
    return item;
}

// Appended out of order: the reply's whole list is sorted once it is in, since a sorted insert
// per item costs a pass over the list each.
void addEquipment(const game::Equip& equip)
{
    PlayerRecord& record = player();
    // The kind from the helper chooses the record class and the list together, so the two cannot
    // disagree. An id of another kind falls to the default and builds nothing.
    switch (Helper::getEquipTypeByID(equip.equip_type()))
    {
    case kWeaponType: record.AppendWeapon(newEquipment<Weapon>(equip)); break;
    case kArmourType: record.AppendDefence(newEquipment<Defence>(equip)); break;
    case kHorseType: record.AppendHorse(newEquipment<Horse>(equip)); break;
    case kOrnamentType: record.AppendOrnament(newEquipment<Ornament>(equip)); break;
    default: break;
    }
}

} // namespace

// The cast gives setSessionData the concrete message type; trialCreated and userSynced differ from
// this handler in that type alone.
void ReplyEffects::sessionCreated(const Reply& reply)
{
    player().setSessionData(static_cast<const game::m_sessions_create&>(reply));
}

void ReplyEffects::trialCreated(const Reply& reply)
{
    player().setSessionData(static_cast<const game::m_trails_create&>(reply));
}

void ReplyEffects::userSynced(const Reply& reply)
{
    player().setSessionData(static_cast<const game::m_users_sync&>(reply));
}

void ReplyEffects::serverList(const Reply& reply)
{
    std::vector<game::m_server*>& servers = *Client::getInstance()->getServers();
    for (const game::m_server& server : static_cast<const game::m_servers&>(reply).servers())
    {
        // The address is tested before the entry is copied; a refused server is logged by its id
        // and the loop goes on with the next one.
        if (!ServerUrlPolicy::accepts(server.url()))
        {
            engine2d::CCLog("server %s left out: its address is neither https nor allowed plain http",
                            server.id().c_str());
            continue;
        }
        // The list gets its own heap copy, because the entry belongs to the reply, whose lifetime
        // this handler does not control.
        servers.push_back(new game::m_server(server));
    }
}

// The whole list comes with every answer, so a repeated answer (a login retried) replaces
// the heroes rather than doubling them.
void ReplyEffects::heroCards(const Reply& reply)
{
    PlayerRecord& record = player();
    record.RemoveAllHero();
    for (const game::Card& card : static_cast<const game::m_cards_index&>(reply).cards())
    {
        // The row is needed for the base figures, the skill and the country, so a card without one
        // cannot become a hero.
        const cHeroItem* row = heroRow(card.card_type());
        if (!row)
        {
            engine2d::CCLog(kNoDesignRow, card.card_type());
            continue;
        }
        Hero* hero = new Hero();
        hero->setUniqueId(card.id());
        hero->SetID(card.card_type());
        hero->SetExp(card.exp());
        hero->SetLevel(card.level());
        // The server's gains are kept on their own and also added to the row's figures: a row
        // attack of 100 and a card attack of 25 give setAttAdd(25) and SetBaseAttack(125).
        hero->setAttAdd(card.attack());
        hero->setDefAdd(card.defense());
        hero->setHpAdd(card.blood());
        hero->setQiAdd(card.force());
        hero->SetBaseAttack(sum(row->attack, card.attack()));
        hero->SetBaseDefence(sum(row->defence, card.defense()));
        hero->SetBaseLife(sum(row->life, card.blood()));
        hero->SetBasePower(sum(row->power, card.force()));
        hero->SetSkill(0, row->skillId);
        hero->SetStage(card.stage());
        hero->SetSkillLevel(card.skill_level());
        hero->SetSkillExp(RecordMath::Cut(card.skill_exp()));
        hero->SetCountry(row->country);
        hero->SetPosition(card.position());
        hero->SetOrderable(card.orderable());
        hero->SetPotential(card.potential());
        // A position below 1 means the pack: 0 goes to AddPackHero, 3 to AddHero. The hero may be
        // deleted inside, so this must stay the last use of the pointer.
        placeHero(hero, card.position() < 1);
    }
    record.SortHeroByOrder();
}

// Like the heroes, the souls come whole with every answer.
void ReplyEffects::souls(const Reply& reply)
{
    player().RemoveAllGhost();
    for (const game::CardGhost& soul : static_cast<const game::m_card_ghosts_index&>(reply).card_ghosts())
    {
        if (designRowOrSkip(soul.card_type()))
        {
            // A soul that has a row but a count below 1 is still dropped, inside addSoul.
            addSoul(soul.id(), soul.card_type(), soul.num());
        }
    }
}

void ReplyEffects::equipment(const Reply& reply)
{
    PlayerRecord& record = player();
    // One reply carries all four kinds mixed, so all four lists are cleared before the loop; an
    // empty reply leaves the player without equipment.
    record.RemoveAllWeapon();
    record.RemoveAllDefence();
    record.RemoveAllHorse();
    record.RemoveAllOrnament();
    for (const game::Equip& equip : static_cast<const game::m_equips_index&>(reply).equips())
    {
        // The kind is tested first, so an id that is no equipment is passed over silently and only
        // equipment ids reach the design lookup and its log line.
        if (Helper::getEquipTypeByID(equip.equip_type()) != 0 && designRowOrSkip(equip.equip_type()))
        {
            addEquipment(equip);
        }
    }
    record.SortWeapon();
    record.SortDefence();
    record.SortHorse();
    record.SortOrnament();
}

void ReplyEffects::skills(const Reply& reply)
{
    PlayerRecord& record = player();
    record.RemoveAllSkill();
    // game::Skill is the entry in the message and ::Skill the record built from it, so the
    // qualifiers must stay.
    for (const game::Skill& owned : static_cast<const game::m_skills_index&>(reply).skills())
    {
        if (!designRowOrSkip(owned.skill_type()))
        {
            continue;
        }
        ::Skill* skill = new ::Skill(owned.skill_type());
        skill->setUniqueId(owned.id());
        skill->setLevel(owned.level());
        skill->setPosition(owned.position());
        skill->setExp(owned.exp());
        Helper::addSkillToHero(skill);
        record.AddSkill(skill);
    }
    record.SortSkill();
}

// Prints to standard output and changes no state; award is the handler that books the same
// message.
void ReplyEffects::printAwardType(const Reply& reply)
{
    std::printf("gift_type=%d\n", static_cast<const game::m_users_get_award&>(reply).gift_type());
}

void ReplyEffects::award(const Reply& reply)
{
    const auto& award = static_cast<const game::m_users_get_award&>(reply);
    // Kinds above 6 must branch off here, because addAward would return false for them and the
    // award would be lost. For example, 7001 / 1000 = 7 becomes a Gift with just its type and num
    // set and goes to addToRecord.
    if (award.gift_type() / kKindSpan > kPropKind)
    {
        // Silver, gold and the other purse figures the server granted reach the header when the
        // card turns, not at the next login.
        game::Gift purse;
        purse.set_gift_type(award.gift_type());
        purse.set_num(award.num());
        player().addToRecord(purse);
        return;
    }
    addAwardWithRow(award.gift_type(), award.id(), award.num());
}

void ReplyEffects::beat(const Reply& reply)
{
    player().setBeat(static_cast<const game::m_users_beat&>(reply).beat());
}

void ReplyEffects::shareReward(const Reply& reply)
{
    engine2d::CCScene* scene = engine2d::CCDirector::sharedDirector()->getRunningScene();
    // With no running scene there is no panel, yet the gifts are still booked below; only the
    // panel calls depend on this pointer.
    RewardPanel* panel = scene ? RewardPanel::create() : nullptr;
    for (const game::Gift& gift : static_cast<const game::m_users_share&>(reply).gifts())
    {
        player().addToRecord(gift);
        container().addGiftData(gift.gift_type(), gift.id(), gift.num(), gift.level());
        if (panel)
        {
            panel->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
        }
    }
    if (panel)
    {
        // Showing comes after the last setData, and the pointer is not used again, since a panel
        // may delete itself in showOn as LoggedRewardPanel does.
        panel->showOn(scene, kRewardPanelZOrder);
    }
}

void ReplyEffects::pushAddress(const Reply& reply)
{
    const std::string& url = static_cast<const game::m_users_websocket&>(reply).url();
    // An empty address leaves the present push socket as it is.
    if (!url.empty())
    {
        Client::getInstance()->replacePushSocket(url);
    }
}

void ReplyEffects::renowns(const Reply& reply)
{
    player().setRenowns(static_cast<const game::m_renowns_index&>(reply));
}

void ReplyEffects::stageResult(const Reply& reply)
{
    const auto& result = static_cast<const game::m_tasks_create&>(reply);
    PlayerRecord& record = player();
    // A rank of 0 or less brings no gifts, but the fight's cost further down is taken either way.
    if (result.battle().rank() > 0)
    {
        for (const game::Gift& gift : result.gifts())
        {
            const int kind = gift.gift_type() / kKindSpan;
            // The fragment test must come before the test for kinds above 6, which 9 would pass as
            // well. So 9012 goes to the fragment store, 7001 to addToRecord and 3012 to
            // addAwardWithRow.
            if (kind == kFragmentKind)
            {
                pskill_data::create()->add_item(gift.gift_type(), gift.id(), gift.num());
            }
            else if (kind > kPropKind)
            {
                // The server has already put the stage's silver and gold in the purse; the header
                // shows them now rather than at the next login.
                record.addToRecord(gift);
            }
            else
            {
                addAwardWithRow(gift.gift_type(), gift.id(), gift.num());
            }
        }
    }
    const CDataManager* tables = CDataManager::Instance();
    const cLevelExpItem* levelRow = tables ? tables->GetLordExp(record.getLevel()) : nullptr;
    // Read once, so each of the fights below gives the same figure even if addPlayerExp raises the
    // level on the way. Without a row for the level it is 0.
    const int experience = levelRow ? levelRow->exp : 0;

    DataContainer& state = container();
    // This and the number of fights are copied out before clearTest runs, so the loop at the end
    // does not depend on what that call resets.
    const bool consecutive = state.getIsLianZhan();
    const int fights = consecutive ? state.getLianNum() : 1;
    record.setFightPowerNum(sum(record.getFightPowerNum(), -fights));
    // A countdown starts only if none is running and the new figure is under 30: 32 less 5 fights
    // is 27 and sets 1800, while 40 less 5 is 35 and sets nothing. A running countdown is not
    // restarted.
    if (record.getStrength_seconds() == 0 && record.getFightPowerNum() < kStaminaCountdownBelow)
    {
        record.setStrength_seconds(kCountdownSeconds);
    }
    state.clearTest();
    if (consecutive)
    {
        // Experience goes in one fight at a time: 3 fights at 20 make three calls with 20, not one
        // with 60.
        for (int i = 0; i < fights; ++i)
        {
            record.addPlayerExp(experience);
        }
    }
}

void ReplyEffects::keepFightResult(const Reply& reply)
{
    container().setFightResultData(&reply);
}

void ReplyEffects::tasks(const Reply& reply)
{
    const auto& lists = static_cast<const game::m_tasks_index&>(reply);
    DataContainer& state = container();
    // The tasks, counters and drinks all come from this one reply, so the clear runs once, ahead
    // of the three loops.
    state.clearTaskAll();
    for (const game::Task& task : lists.tasks())
    {
        state.addTask(task.task_type(), task.rank());
    }
    for (const game::TaskCounter& counter : lists.counters())
    {
        state.addTaskCounter(counter.task_type(), counter.num());
    }
    for (const game::TaskDrink& drink : lists.drinks())
    {
        state.addTaskDrink(drink.stage(), drink.num());
    }
}

void ReplyEffects::drink(const Reply&)
{
    PlayerRecord& record = player();
    // The reply is not read: a drink is worth a fixed 10, so 25 becomes 35. A running stamina
    // countdown is left alone.
    record.setFightPowerNum(sum(record.getFightPowerNum(), kDrinkStamina));
}

void ReplyEffects::props(const Reply& reply)
{
    PlayerRecord& record = player();
    record.RemoveAllConsumable();
    const CDataManager* tables = CDataManager::Instance();
    for (const game::Prop& owned : static_cast<const game::m_props_index&>(reply).props())
    {
        // The row supplies the value and the star, which the reply does not set here.
        const cConsumablesItem* row = tables ? tables->GetConsumables(owned.prop_type()) : nullptr;
        if (!row)
        {
            engine2d::CCLog(kNoDesignRow, owned.prop_type());
            continue;
        }
        // A prop already held takes the count alone: a long list repeats few kinds, and a new
        // prop's name and pictures would only be thrown away.
        if (record.addToHeldConsumable(owned.prop_type(), owned.num()))
        {
            continue;
        }
        Consumable* prop = new Consumable(owned.prop_type());
        prop->setUniqueId(owned.id());
        prop->setCount(owned.num());
        prop->setValue(row->effect);
        prop->setStar(row->grade);
        record.addConsumable(prop);
    }
}

void ReplyEffects::fragments(const Reply& reply)
{
    pskill_data* store = pskill_data::create();
    // Clearing first makes the reply's list replace the stored one. Fragment types are stored
    // without a design row check, as no table is looked up for their kind.
    store->clearAll();
    for (const game::Fragment& fragment : static_cast<const game::m_fragments_index&>(reply).fragments())
    {
        store->add_item(fragment.frag_type(), fragment.id(), fragment.num());
    }
}

void ReplyEffects::recruitment(const Reply& reply)
{
    const auto& recruited = static_cast<const game::m_explorations_create&>(reply);
    PlayerRecord& record = player();
    for (const game::CardGift& card : recruited.cards())
    {
        // A card is booked either as a soul or as a hero, and the continue at the end of this
        // branch keeps a soul from being built as a hero too.
        if (card.ghost())
        {
            // A held soul grows by the card's count, 4 and 3 making 7, without a row lookup. Only
            // a type not yet held has to have a design row.
            Ghost* held = record.GetGhostByType(card.card_type());
            if (held)
            {
                held->setCount(sum(held->getCount(), card.num()));
            }
            else if (designRowOrSkip(card.card_type()))
            {
                addSoul(card.id(), card.card_type(), card.num());
            }
            continue;
        }
        const cHeroItem* row = heroRow(card.card_type());
        if (!row)
        {
            engine2d::CCLog(kNoDesignRow, card.card_type());
            continue;
        }
        const int level = 1;
        Hero* hero = new Hero();
        hero->SetID(card.card_type());
        hero->setUniqueId(card.id());
        // Position 0 agrees with AddPackHero below: heroCards, too, sends positions under 1 to the
        // pack.
        hero->SetPosition(0);
        hero->SetOrderable(0);
        hero->SetLevel(level);
        hero->SetExp(0);
        // A new hero's figures are worked out here from the row's value and growth at level 1,
        // whereas heroCards adds the gains the server sends to the row's value.
        hero->SetBaseAttack(Helper::heroAttack(row->attack, level, RecordMath::Cut(row->attackGrowth), 0));
        hero->SetBaseDefence(Helper::heroDefense(row->defence, level, RecordMath::Cut(row->defenceGrowth), 0));
        hero->SetBaseLife(Helper::heroHp(row->life, level, RecordMath::Cut(row->lifeGrowth), 0));
        hero->SetBasePower(Helper::heroForce(row->power, level, RecordMath::Cut(row->powerGrowth), 0));
        hero->SetSkill(0, row->skillId);
        hero->SetStage(0);
        hero->SetSkillLevel(1);
        hero->SetSkillExp(0);
        hero->SetCountry(row->country);
        record.AddPackHero(hero);
    }
    // A gift of a held soul adds one, whatever its count says.
    for (const game::Gift& gift : recruited.gifts())
    {
        Ghost* held = record.GetGhostByType(gift.gift_type());
        if (held)
        {
            held->setCount(sum(held->getCount(), 1));
        }
        else if (designRowOrSkip(gift.gift_type()))
        {
            // Only a soul not yet held takes the gift's own count: a num of 3 makes a new stack of
            // 3, where a held stack of 4 becomes 5.
            addSoul(gift.id(), gift.gift_type(), gift.num());
        }
    }
}

void ReplyEffects::mail(const Reply& reply)
{
    // The clear must come first so that the new mail replaces the old. The reply is passed on as
    // the base type, and reading it is left to the container; relations and relationSearch work
    // the same way.
    container().clearMessageData();
    container().addMessageData(&reply);
}

void ReplyEffects::mailGifts(const Reply& reply)
{
    // Unlike stageResult, this does not split the gifts by kind; each one goes to addToRecord as
    // it came.
    for (const game::Gift& gift : static_cast<const game::m_messages_update&>(reply).gifts())
    {
        player().addToRecord(gift);
    }
}

void ReplyEffects::relations(const Reply& reply)
{
    container().clearrelationsData();
    container().addRelationsUser(&reply);
}

void ReplyEffects::relationSearch(const Reply& reply)
{
    container().clearAllFriead();
    container().addAllFriead(&reply);
}

void ReplyEffects::fragmentFight(const Reply&)
{
    PlayerRecord& record = player();
    record.setPowerNUm(sum(record.getPowerNUm(), -1));
    // The fight has just cost 1: going from 12 to 11 with no countdown running sets 1800, while
    // going from 13 to 12 sets nothing.
    if (record.getCombat_seconds() == 0 && record.getPowerNUm() < kCombatCountdownBelow)
    {
        record.setCombat_seconds(kCountdownSeconds);
    }
}

// Every shop item of the gift's type applies and charges it, as the shop has always done.
void ReplyEffects::purchase(const Reply& reply)
{
    PlayerRecord& record = player();
    const item_to_buy_data* shop = item_to_buy_data::instance();
    // Without a shop there is no item to match and no price to charge, so the handler leaves
    // before booking a gift.
    if (!shop)
    {
        return;
    }
    for (const game::Gift& gift : static_cast<const game::m_stores_create&>(reply).gifts())
    {
        for (int i = 0; i < shop->get_num(); ++i)
        {
            const item_to_buy_item* item = shop->get_item(i);
            if (item->gift_type != gift.gift_type())
            {
                continue;
            }
            record.addToRecord(gift);
            // The gold is read after addToRecord, so a change the gift itself made to it is kept.
            // With 1000 gold, a num of 3 and a discount of 40 this leaves 1000 - 120 = 880; the
            // casts keep the product from overflowing int before Saturate.
            record.setGoldNum(RecordMath::Saturate(static_cast<long long>(record.getGoldNum()) -
                                                   static_cast<long long>(gift.num()) * item->discount));
        }
    }
}

// The shop's whole list comes with every answer, so it replaces the one shown before.
void ReplyEffects::shopList(const Reply& reply)
{
    item_to_buy_data* shop = item_to_buy_data::create();
    shop->clearAll();
    for (const game::Item& item : static_cast<const game::m_stores_index&>(reply).items())
    {
        shop->add_item(item.gift_type(), item.price(), item.discount(), item.off());
    }
    // Sorting has to follow the last add_item, or later entries would stand outside the order.
    shop->SortBuyVec();
}

// Takes the same four fields as shopList into a store of its own, replacing what was there, but
// with no sorting step at the end.
void ReplyEffects::giftBags(const Reply& reply)
{
    gift_bag_data* bags = gift_bag_data::create();
    bags->clearAll();
    for (const game::Item& item : static_cast<const game::m_packages_index&>(reply).items())
    {
        bags->add_item(item.gift_type(), item.price(), item.discount(), item.off());
    }
}

void ReplyEffects::serverError(const Reply& reply)
{
    const auto& error = static_cast<const game::m_error&>(reply);
    // The arguments must keep the order of kSystemError: the code, the net id, then the reason as
    // a C string. The error is only logged; no client state changes.
    engine2d::CCLog(kSystemError, error.error_code(), error.id(), error.reason().c_str());
}
