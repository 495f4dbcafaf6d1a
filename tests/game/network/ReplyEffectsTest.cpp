/*
 * Feeds server replies through the client and checks what they leave in the player record, the
 * data container, the shop and fragment lists, the log and the event bus. A typical test builds a
 * protobuf reply with the helpers below, dispatches it under its net id and reads the singletons
 * afterwards. Seen events pile up over the dispatches of one test, so a test that checks a later
 * reply on its own clears them first. Sending the same reply twice tells lists that are replaced
 * from lists that grow.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "EngineReset.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "ReplyDispatchFixture.h"
#include "common.pb.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "login.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/RewardPanel.h"

namespace {

// The pointer is not checked, so the record must exist before a test body or SetUp calls this.
PlayerRecord& player()
{
    return *PlayerRecord::GetSingletonPtr();
}

DataContainer& container()
{
    return *DataContainer::getInstance();
}

// The gift belongs to the repeated field; the pointer is returned so that a caller can set a
// further field, as the VIP test does with the level.
game::Gift* addGift(google::protobuf::RepeatedPtrField<game::Gift>* gifts, int type, int num, const std::string& id = "")
{
    game::Gift* gift = gifts->Add();
    gift->set_gift_type(type);
    gift->set_num(num);
    gift->set_id(id);
    return gift;
}

// Position 0 sends a card to the pack, and 1 upwards to the line-up. The other numbers are fixed,
// and the base values expected of a hero rest on the attack, defence, blood and force given here.
void addCard(game::m_cards_index& cards, const std::string& id, int type, int position)
{
    game::Card* card = cards.add_cards();
    card->set_id(id);
    card->set_level(3);
    card->set_exp(20);
    card->set_card_type(type);
    card->set_position(position);
    card->set_orderable(position);
    card->set_attack(5);
    card->set_defense(4);
    card->set_blood(3);
    card->set_force(2);
    card->set_stage(1);
    card->set_skill_level(2);
    card->set_skill_exp(7.9f);
    card->set_potential(9);
}

// Position 0 is used for equipment that no hero wears; a higher one names the line-up place of the
// wearer.
void addEquip(game::m_equips_index& equips, const std::string& id, int type, int position)
{
    game::Equip* equip = equips.add_equips();
    equip->set_id(id);
    equip->set_level(2);
    equip->set_position(position);
    equip->set_equip_type(type);
    equip->set_value(0);
}

// The price is twice the discount, so an item added with discount 15 is listed at 30.
void addStoreItem(google::protobuf::RepeatedPtrField<game::Item>* items, int type, int discount)
{
    game::Item* item = items->Add();
    item->set_gift_type(type);
    item->set_price(discount * 2);
    item->set_discount(discount);
    item->set_off(0);
    item->set_max_num(0);
    item->set_seconds(0);
}

using Presents = ReplyDispatchFixture;

TEST_F(Presents, GoldVipAndRenownApplyAtOnceAndAreListed)
{
    player().setGoldNum(100);
    player().setRenown(40);
    game::m_message envelope;
    envelope.set_id(99);
    // The data is empty on purpose: the presents travel in the envelope itself, beside the reply.
    envelope.set_data("");
    addGift(envelope.mutable_presents(), 21002, 50, "g");
    // The VIP level comes from the gift's level, 3, and not from its number, 1.
    addGift(envelope.mutable_presents(), 21006, 1)->set_level(3);
    addGift(envelope.mutable_presents(), 23010, 7);
    addGift(envelope.mutable_presents(), 24000, 5);
    Client::getInstance()->parseMessage(envelope);

    // Gold is added, 100 + 50 = 150, while renown is overwritten: 40 becomes 7, not 47.
    EXPECT_EQ(150, player().getGoldNum());
    EXPECT_EQ(3, player().getVipLevel());
    EXPECT_EQ(7, player().getRenown());
    EXPECT_TRUE(container().getRenown());
    EXPECT_EQ(50, container().getUPLevelGold());
    const std::vector<Gift> listed = container().getRenowData();
    ASSERT_EQ(4u, listed.size());
    EXPECT_EQ(21002, listed[0].giftType);
    EXPECT_EQ("g", listed[0].id);
    EXPECT_EQ(3, listed[1].level);
    EXPECT_EQ(23010, listed[2].giftType);
    // 24000 changes none of the values checked above, yet it is listed with the others, in the
    // order sent.
    EXPECT_EQ(24000, listed[3].giftType);
    EXPECT_TRUE(log.contains("Engine2d: ************************************"));
    EXPECT_TRUE(log.contains("Engine2d: ** \t21002 : 50\t **"));
    // Presents push no event of their own, though the reply still reaches the hook once.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(1u, hook.calls.size());
}

TEST_F(Presents, NoPresentsKeepTheListButClearTheMark)
{
    game::m_message envelope;
    envelope.set_id(99);
    envelope.set_data("");
    addGift(envelope.mutable_presents(), 23001, 2);
    Client::getInstance()->parseMessage(envelope);
    ASSERT_TRUE(container().getRenown());
    // Drops the starred frame logged for the first envelope, which would otherwise fail the last
    // check.
    log.clear();

    dispatch(99, std::string());
    EXPECT_FALSE(container().getRenown());
    EXPECT_EQ(1u, container().getRenowData().size());
    EXPECT_FALSE(logged("****"));
}

using ReplyRecords = ReplyDispatchFixture;

TEST_F(ReplyRecords, HeroCardsFillLineUpAndPackFromTheTable)
{
    game::m_cards_index cards;
    // Sent in the order a, b, c with positions 2, 1 and 0: the line-up must follow the positions,
    // so b comes before a, and c lands in the pack.
    addCard(cards, "a", 2, 2);
    addCard(cards, "b", 1, 1);
    addCard(cards, "c", 3, 0);
    dispatch(109, cards);

    ASSERT_EQ(2u, player().GetHeroNum());
    EXPECT_EQ("b", player().GetHero(0)->GetUniqueId());
    const Hero& hero = *player().GetHero(1);
    EXPECT_EQ(2, hero.GetID());
    EXPECT_EQ(3, hero.GetLevel());
    // The card brought only 5, 4, 3 and 2 for these four values, so the reply alone does not make
    // up a hero's base numbers.
    EXPECT_EQ(85, hero.GetBaseAttack());
    EXPECT_EQ(64, hero.GetBaseDefence());
    EXPECT_EQ(103, hero.GetBaseLife());
    EXPECT_EQ(52, hero.GetBasePower());
    EXPECT_EQ(9, hero.GetPotential());
    ASSERT_NE(nullptr, hero.GetSkill(0));
    EXPECT_EQ(1001, hero.GetSkill(0)->GetID());
    ASSERT_EQ(1u, player().GetPackHeroNum());
    EXPECT_EQ("c", player().GetPackHero(0)->GetUniqueId());
}

TEST_F(ReplyRecords, SecondCardsAndSoulsAnswersLeaveOneCopy)
{
    game::m_cards_index cards;
    addCard(cards, "a", 1, 1);
    addCard(cards, "b", 2, 0);
    game::m_card_ghosts_index souls;
    game::CardGhost* soul = souls.add_card_ghosts();
    soul->set_id("s");
    soul->set_card_type(4);
    soul->set_num(12);
    // The second round must replace what the first one stored. Appending would give two heroes in
    // each list, and adding up the souls would give 24 instead of 12.
    for (int answer = 0; answer < 2; ++answer)
    {
        dispatch(109, cards);
        dispatch(110, souls);
    }
    EXPECT_EQ(1u, player().GetHeroNum());
    EXPECT_EQ(1u, player().GetPackHeroNum());
    ASSERT_EQ(1u, player().getGhostList().size());
    EXPECT_EQ(12, player().getGhostList()[0]->getCount());
}

// A souls answer naming one type twice: the second stack joins the first, and nothing of the
// merged one is read after the record let it go.
TEST_F(ReplyRecords, TwoStacksOfOneTypeInASoulsAnswerBecomeOne)
{
    game::m_card_ghosts_index souls;
    for (const char* id : {"s1", "s2"})
    {
        game::CardGhost* soul = souls.add_card_ghosts();
        soul->set_id(id);
        soul->set_card_type(4);
        soul->set_num(5);
    }
    dispatch(110, souls);
    ASSERT_EQ(1u, player().getGhostList().size());
    // The surviving stack keeps the id that came first and holds 5 + 5 = 10.
    EXPECT_EQ("s1", player().getGhostList()[0]->getUniqueId());
    EXPECT_EQ(10, player().getGhostList()[0]->getCount());
}

TEST_F(ReplyRecords, NinthLineUpCardAndUnknownHeroAreLoggedAndLeftOut)
{
    game::m_cards_index cards;
    for (int position = 1; position <= 9; ++position)
    {
        // The type equals the position, so cards 1 to 8 take the eight places with heroes 1 to 8,
        // and the ninth finds the line-up full.
        addCard(cards, "h" + std::to_string(position), position, position);
    }
    addCard(cards, "x", 777, 0);
    dispatch(109, cards);
    EXPECT_EQ(8u, player().GetHeroNum());
    // Neither rejected card falls back to the pack: not hero 9, and not type 777, whose position 0
    // pointed there.
    EXPECT_EQ(0u, player().GetPackHeroNum());
    EXPECT_TRUE(logged("the line-up holds 8 heroes already; hero 9 stays out"));
    EXPECT_TRUE(logged("the design tables have no row 777; the element is skipped"));
}

TEST_F(ReplyRecords, EquipmentOfAPropIdIsSkippedAndTheRestRebuilt)
{
    // A weapon held beforehand, which the answer does not name; it has to be gone afterwards,
    // leaving w as the single weapon.
    player().AddWeapon(new Weapon(2002));
    game::m_equips_index equips;
    addEquip(equips, "w", 2001, 0);
    addEquip(equips, "p", 6001, 0);
    addEquip(equips, "d", 3001, 0);
    addEquip(equips, "u", 2999, 0);
    dispatch(111, equips);
    ASSERT_EQ(1, player().GetWeaponNum());
    EXPECT_EQ("w", player().GetWeaponByIndex(0)->getUniqueId());
    EXPECT_EQ(2, player().GetWeaponByIndex(0)->getLevel());
    EXPECT_EQ(1, player().GetDefenceNum());
    // The two skipped pieces differ: 2999 is reported as missing from the design tables, while the
    // prop id 6001 is passed over without that message.
    EXPECT_TRUE(logged("no row 2999"));
    EXPECT_FALSE(logged("no row 6001"));
    EXPECT_EQ(std::vector<int>{113}, eventIds());
}

TEST_F(ReplyRecords, EquipmentReachesTheHeroItsPositionNames)
{
    // The cards go first, because the equipment's position 1 can only be matched to a hero already
    // standing there, the one at index 0.
    game::m_cards_index cards;
    addCard(cards, "a", 1, 1);
    dispatch(109, cards);
    game::m_equips_index equips;
    addEquip(equips, "w", 2001, 1);
    dispatch(111, equips);
    ASSERT_NE(nullptr, player().GetHero(0)->GetWeapon());
    EXPECT_EQ("w", player().GetHero(0)->GetWeapon()->getUniqueId());
}

TEST_F(ReplyRecords, DailyAwardOfSilverOrGoldReachesThePurseAtOnce)
{
    game::m_users_get_award award;
    award.set_gift_type(21002);
    award.set_num(20);
    player().setGoldNum(100);
    player().setCoinNum(1000);
    ::testing::internal::CaptureStdout();
    // This reply writes the gift type straight to standard output and not to the log, hence the
    // capture around the call.
    dispatch(113, award);
    EXPECT_EQ("gift_type=21002\n", ::testing::internal::GetCapturedStdout());
    EXPECT_EQ(120, player().getGoldNum());
    EXPECT_EQ(1000, player().getCoinNum());
    // The numbers' change is told first, so the header has the new purse when the card turns.
    EXPECT_EQ((std::vector<int>{173, 134}), eventIds());

    award.set_gift_type(21001);
    award.set_num(500);
    dispatch(113, award);
    EXPECT_EQ(1500, player().getCoinNum());
    EXPECT_EQ(120, player().getGoldNum());

    // The number is still 500 from the silver award, yet one weapon arrives, at level 1: for
    // equipment the number is not a count of pieces.
    award.set_gift_type(2001);
    award.set_id("w");
    dispatch(113, award);
    ASSERT_EQ(1, player().GetWeaponNum());
    EXPECT_EQ(1, player().GetWeaponByIndex(0)->getLevel());
}

TEST_F(ReplyRecords, RecruitGiftAddsOneToAHeldSoulAndStartsANewOne)
{
    // Holding 5 souls of type 5 makes the two rules differ: the gift of 3 raises a held stack by
    // one, to 6 and not 8, while type 6, not held before, starts with the full 3.
    Ghost* held = new Ghost();
    held->setType(5);
    held->setCount(5);
    player().addGhost(held);
    game::m_explorations_create recruited;
    addGift(recruited.mutable_gifts(), 5, 3);
    addGift(recruited.mutable_gifts(), 6, 3, "n");
    game::CardGift* hero = recruited.add_cards();
    hero->set_card_type(20);
    hero->set_id("new");
    // With the ghost flag off, the card becomes a hero in the pack.
    hero->set_ghost(false);
    dispatch(901, recruited);

    EXPECT_EQ(6, player().GetGhostByType(5)->getCount());
    ASSERT_NE(nullptr, player().GetGhostByType(6));
    EXPECT_EQ(3, player().GetGhostByType(6)->getCount());
    ASSERT_EQ(1u, player().GetPackHeroNum());
    EXPECT_EQ("new", player().GetPackHero(0)->GetUniqueId());
    EXPECT_EQ(1, player().GetPackHero(0)->GetLevel());
}

// Gives each stage test the same start: stamina 40, far enough above 30 that one fight does not
// start the countdown, and no experience.
class StageResult : public ReplyDispatchFixture
{
protected:
    void SetUp() override
    {
        ReplyDispatchFixture::SetUp();
        player().setFightPowerNum(40);
        player().setExperienceNum(0);
    }
    // The gifts are in the reply whatever the rank, so a test that finds none applied knows that
    // the rank held them back.
    game::m_tasks_create result(int rank)
    {
        game::m_tasks_create reply;
        reply.mutable_battle()->set_rank(rank);
        addGift(reply.mutable_gifts(), 2001, 1, "w");
        addGift(reply.mutable_gifts(), 9001, 2, "f");
        return reply;
    }
};

TEST_F(StageResult, LostFightAppliesNoGiftsButCostsOneStamina)
{
    dispatch(601, result(0));
    // Even a lost fight costs stamina, 40 - 1 = 39, and its rank is still kept for the result.
    EXPECT_EQ(39, player().getFightPowerNum());
    EXPECT_EQ(0, player().GetWeaponNum());
    EXPECT_EQ(0, player().getExperienceNum());
    EXPECT_EQ(std::vector<int>{130}, eventIds());
    EXPECT_EQ(0, container().getFightResultData().rank);
}

TEST_F(StageResult, WonFightAppliesGiftsAndFragments)
{
    dispatch(601, result(2));
    EXPECT_EQ(1, player().GetWeaponNum());
    ASSERT_NE(nullptr, pskill_data::instance());
    // Counts kinds of fragments, not pieces: the gift brought two pieces of 9001 and makes one
    // entry.
    EXPECT_EQ(1u, pskill_data::instance()->get_fragment_num());
    // A single fight earns no experience here, even when it is won; compare the consecutive fights
    // below.
    EXPECT_EQ(0, player().getExperienceNum());
    EXPECT_EQ(2, container().getFightResultData().rank);
}

TEST_F(StageResult, WonStageSilverAndGoldReachThePurseOnce)
{
    struct Case
    {
        int rank;
        int silver;
        int gold;
        std::vector<int> events;
    };
    // A lost fight grants nothing; a won one tells of the purse's change before the result.
    const Case cases[] = {{0, 2000, 50, {130}}, {2, 2200, 55, {173, 173, 130}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rank);
        // Purse and events are reset for each case, so the won fight starts from 2000 and 50 and
        // not from what the lost one left.
        player().setCoinNum(2000);
        player().setGoldNum(50);
        seen.clear();
        game::m_tasks_create reply = result(c.rank);
        addGift(reply.mutable_gifts(), 21001, 200);
        addGift(reply.mutable_gifts(), 21002, 5);
        dispatch(601, reply);
        EXPECT_EQ(c.silver, player().getCoinNum());
        EXPECT_EQ(c.gold, player().getGoldNum());
        // Silver and gold push 173 once each, which is why the won case has it twice.
        EXPECT_EQ(c.events, eventIds());
    }
}

TEST_F(StageResult, ConsecutiveFightsCostAndEarnPerFightAndPush174First)
{
    container().setIsLianZhan(true);
    container().setLianNum(3);
    dispatch(601, result(0));
    // The count of 3 multiplies the cost, 40 - 3 = 37, and the experience, 7 a fight for 21,
    // though the rank is that of a lost fight.
    EXPECT_EQ(37, player().getFightPowerNum());
    EXPECT_EQ(21, player().getExperienceNum());
    EXPECT_EQ((std::vector<int>{174, 130}), eventIds());
    // The mark and the count live in the shared container, so they are put back to those of a
    // single fight.
    container().setIsLianZhan(false);
    container().setLianNum(0);
}

TEST_F(StageResult, CountdownStartsBelowThirty)
{
    // The stamina after the fight decides: 30 drops to 29 and starts 1800 seconds, while 31 drops
    // to 30 and starts nothing.
    player().setFightPowerNum(30);
    dispatch(601, result(0));
    EXPECT_EQ(29, player().getFightPowerNum());
    EXPECT_EQ(1800, player().getStrength_seconds());

    player().setFightPowerNum(31);
    // Clears the 1800 left by the first half, without which the zero below could not show that no
    // countdown began.
    player().setStrength_seconds(0);
    dispatch(601, result(0));
    EXPECT_EQ(30, player().getFightPowerNum());
    EXPECT_EQ(0, player().getStrength_seconds());
}

using Stamina = ReplyDispatchFixture;

TEST_F(Stamina, DrinkObserversSeeTheStaminaBeforeTheIncrease)
{
    player().setFightPowerNum(12);
    game::m_tasks_drink drink;
    drink.set_ok(0);
    dispatch(603, drink);
    // The drink adds 10. Event 177 goes out before the addition and 173 after it, so an observer
    // of 177 that reads the record gets the old 12.
    EXPECT_EQ(22, player().getFightPowerNum());
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(177, seen[0].id);
    EXPECT_EQ(12, seen[0].stamina);
    EXPECT_EQ(173, seen[1].id);
    EXPECT_EQ(22, seen[1].stamina);
}

TEST_F(Stamina, FragmentFightFromTwelveStartsTheCombatCountdown)
{
    // This is the combat power, a value apart from the stamina that stage fights use; one fight
    // takes it from 12 to 11.
    player().setPowerNUm(12);
    game::m_fragments_create fight;
    fight.mutable_battle()->set_rank(1);
    dispatch(1402, fight);
    EXPECT_EQ(11, player().getPowerNUm());
    EXPECT_EQ(1800, player().getCombat_seconds());
    EXPECT_EQ((std::vector<int>{154, 173}), eventIds());

    seen.clear();
    // The same fight with a gift adds 182 after the two usual events; without a gift it is not
    // pushed.
    fight.mutable_gift()->set_gift_type(9001);
    dispatch(1402, fight);
    EXPECT_EQ((std::vector<int>{154, 173, 182}), eventIds());
}

using Stores = ReplyDispatchFixture;

TEST_F(Stores, SecondStoresAndPackagesAnswersReplaceTheLists)
{
    game::m_stores_index shop;
    addStoreItem(shop.mutable_items(), 6001, 15);
    addStoreItem(shop.mutable_items(), 6002, 20);
    game::m_packages_index bags;
    addStoreItem(bags.mutable_items(), 1, 50);
    for (int answer = 0; answer < 2; ++answer)
    {
        dispatch(1602, shop);
        dispatch(1603, bags);
    }
    // Two items after two answers, where appending would give four.
    EXPECT_EQ(2, item_to_buy_data::instance()->get_num());
    // The list does not keep the order of the reply: 6002 was sent second and is found first.
    EXPECT_EQ(6002, item_to_buy_data::instance()->get_item(0)->gift_type);
    EXPECT_EQ(1, gift_bag_data::instance()->get_num());

    // A purchase is charged once per listed item of its type.
    player().setGoldNum(100);
    game::m_stores_create bought;
    addGift(bought.mutable_gifts(), 6001, 2);
    addGift(bought.mutable_gifts(), 6099, 1);
    dispatch(1601, bought);
    // The two pieces of 6001 take 30 gold in all, 100 - 30 = 70. 6099 is on no list, so it costs
    // nothing, and no consumable of that type appears.
    EXPECT_EQ(70, player().getGoldNum());
    ASSERT_NE(nullptr, player().getConsumableByType(6001));
    EXPECT_EQ(nullptr, player().getConsumableByType(6099));
}

TEST_F(Stores, FragmentsAndPropsAreRebuilt)
{
    game::m_fragments_index fragments;
    game::Fragment* fragment = fragments.add_fragments();
    fragment->set_id("f");
    fragment->set_frag_type(9001);
    fragment->set_num(1);
    dispatch(801, fragments);
    dispatch(801, fragments);
    // The same fragment sent twice still makes one entry.
    EXPECT_EQ(1u, pskill_data::instance()->get_fragment_num());

    game::m_props_index props;
    for (int type : {6002, 6777})
    {
        game::Prop* prop = props.add_props();
        prop->set_id("p");
        prop->set_prop_type(type);
        prop->set_num(4);
    }
    dispatch(701, props);
    dispatch(701, props);
    // Two props were sent and one is kept, since 6777 has no design row. Its count stays 4 after
    // the second answer and does not grow to 8.
    ASSERT_EQ(1u, player().getConsumableList().size());
    EXPECT_EQ(4, player().getConsumableByType(6002)->getCount());
    EXPECT_TRUE(logged("no row 6777"));
}

using ClientEffects = ReplyDispatchFixture;

TEST_F(ClientEffects, ServersAreAppendedAndEmptyDataFailsToParse)
{
    game::m_servers servers;
    servers.set_version("1");
    game::m_server* server = servers.add_servers();
    server->set_id("7");
    server->set_url("http://127.0.0.1:1");
    server->set_power(1);
    server->set_name("S");
    dispatch(101, servers);
    dispatch(101, servers);
    // Unlike the shop or card lists, the servers grow with each answer: one server sent twice
    // makes two entries.
    EXPECT_EQ(2u, Client::getInstance()->getServers()->size());

    seen.clear();
    log.clear();
    dispatch(101, std::string());
    EXPECT_EQ(2u, Client::getInstance()->getServers()->size());
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(logged("parse message error ."));
    // The reply that failed to parse is handed to the hook like the two good ones, though it
    // pushes no event and leaves the servers alone.
    EXPECT_EQ(3u, hook.calls.size());
}

TEST_F(ClientEffects, PushAddressReplacesTheSocketAndAnEmptyOneKeepsIt)
{
    game::m_users_websocket address;
    address.set_url("ws://127.0.0.1:1/push");
    dispatch(121, address);
    engine2d::extension::WebSocket* first = Client::getInstance()->getPushSocket();
    ASSERT_NE(nullptr, first);

    address.set_url("");
    dispatch(121, address);
    // An empty address is ignored, so the very same socket object must still be there.
    EXPECT_EQ(first, Client::getInstance()->getPushSocket());

    address.set_url("ws://127.0.0.1:2/push");
    dispatch(121, address);
    // Only presence is checked, because a new socket may be given the memory of the old one and
    // then compare equal to it.
    EXPECT_NE(nullptr, Client::getInstance()->getPushSocket());
    EXPECT_TRUE(seen.empty());
}

TEST_F(ClientEffects, ServerErrorIsLoggedAndHandedOn)
{
    game::m_error error;
    // The id inside the error is what the log line shows as net_id, not the 9999 of the envelope
    // that carried it.
    error.set_id(104);
    error.set_error_code(3);
    error.set_reason("bad password");
    dispatch(9999, error);
    EXPECT_TRUE(log.contains("Engine2d: system error: 3, net_id:104, bad password"));
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("game.m_error", seen[0].payloadType);
}

TEST_F(ClientEffects, UnknownNetIdOnlyReachesTheHook)
{
    dispatch(4242, std::string("\x08\x01", 2));
    EXPECT_TRUE(seen.empty());
    // An unknown id is never reported as a parse failure; its data goes to the hook as it came.
    EXPECT_FALSE(logged("parse message error"));
    ASSERT_EQ(1u, hook.calls.size());
    EXPECT_EQ(4242, hook.calls[0].first);
}

TEST_F(ClientEffects, ShareRewardWithoutASceneAppliesAndKeepsTheGifts)
{
    game::m_users_share share;
    addGift(share.mutable_gifts(), 21001, 30);
    addGift(share.mutable_gifts(), 6001, 2, "p");
    player().setCoinNum(5);
    dispatch(120, share);
    // With no running scene there is nothing to show a panel on, but the silver is still paid, 5 +
    // 30 = 35, and both gifts are kept in the container.
    EXPECT_EQ(35, player().getCoinNum());
    EXPECT_EQ(2u, container().getGiftData().size());
    EXPECT_EQ(std::vector<int>{173}, eventIds());
}

// Stands for the result panel: keeps what it is given.
class KeptPanel : public RewardPanel
{
public:
    // Static so that it fits RewardPanel::setMaker. The caller of RewardPanel::create gets the new
    // panel, and made lets the test reach the same object.
    static RewardPanel* make()
    {
        made = new KeptPanel();
        return made;
    }
    // The id and the last argument are dropped; the tests compare just type and number.
    void setData(int giftType, const std::string&, int num, int) override { rewards.push_back({giftType, num}); }
    void showOn(engine2d::CCScene*, int zOrder) override { shownAt = zOrder; }

    // Points to the latest panel without owning it, and is not cleared when that panel is deleted.
    static KeptPanel* made;
    std::vector<std::pair<int, int>> rewards;
    // Stays -1 until showOn is called, which tells a panel that was only filled from one that was
    // shown.
    int shownAt = -1;
};

KeptPanel* KeptPanel::made = nullptr;

using RewardPanels = ReplyDispatchFixture;

TEST_F(RewardPanels, DefaultPanelLogsItsRewards)
{
    RewardPanel* panel = RewardPanel::create();
    panel->setData(21001, "", 30, 1);
    panel->setData(6001, "p", 2, 1);
    // The rewards gathered by setData come out as one log line, in the order given; the default
    // panel needs no scene for that.
    panel->showOn(nullptr, 20);
    EXPECT_TRUE(log.contains("Engine2d: reward panel: 21001 x 30 6001 x 2"));
}

TEST_F(RewardPanels, ShareRewardOnARunningSceneFillsAndShowsThePanel)
{
    // Cleared so that a pointer left by another test cannot pass for a panel made by this reply.
    KeptPanel::made = nullptr;
    RewardPanel::setMaker(KeptPanel::make);
    engine2d::CCDirector::sharedDirector()->runWithScene(engine2d::CCScene::create());
    // One turn of the main loop makes the scene given to runWithScene the running one, which the
    // reply needs to find.
    engine2d::CCDirector::sharedDirector()->mainLoop();
    game::m_users_share share;
    addGift(share.mutable_gifts(), 21001, 30);
    addGift(share.mutable_gifts(), 6001, 2, "p");
    dispatch(120, share);
    // KeptPanel does not attach itself to the scene, so the test takes ownership here.
    std::unique_ptr<KeptPanel> panel(KeptPanel::made);
    // Comes before the assertion, which returns from the test on failure and would leave the scene
    // running for later tests.
    testkit::purgeEngine();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{21001, 30}, {6001, 2}}), panel->rewards);
    EXPECT_EQ(20, panel->shownAt);
    EXPECT_EQ(2u, container().getGiftData().size());
}

TEST_F(RewardPanels, InstalledMakerIsUsed)
{
    RewardPanel::setMaker(KeptPanel::make);
    std::unique_ptr<RewardPanel> panel(RewardPanel::create());
    EXPECT_EQ(KeptPanel::made, panel.get());
    panel->setData(21002, "", 5, 1);
    panel->showOn(nullptr, 20);
    EXPECT_EQ(20, KeptPanel::made->shownAt);
}

// Returns the element it was given, so a call can wrap add_tasks() and go on to set a field.
// Fields set by hand must come after, because filling overwrites the required ones.
template <class Element>
Element* filled(Element* element, int value = 1)
{
    ReplyDispatchFixture::fillRequired(*element, value);
    return element;
}

using ContainerRows = ReplyDispatchFixture;

TEST_F(ContainerRows, SessionSnapshotsFillTheProfile)
{
    game::m_sessions_create session;
    filled(&session, 5);
    session.set_name("P");
    session.set_token("t");
    dispatch(104, session);
    EXPECT_EQ("P", player().getName());
    EXPECT_EQ(5, player().getGoldNum());
    EXPECT_EQ("t", player().getToken());

    game::m_users_sync sync;
    filled(&sync, 9);
    dispatch(117, sync);
    // A later snapshot replaces the amount: 5 becomes 9, not 14.
    EXPECT_EQ(9, player().getGoldNum());
    EXPECT_EQ((std::vector<int>{105, 173, 183}), eventIds());
}

TEST_F(ContainerRows, BeatAndRenownsAreKept)
{
    game::m_users_beat beat;
    beat.set_beat(41);
    dispatch(115, beat);
    // The record keeps the number after the one received, 41 + 1.
    EXPECT_EQ(42, player().getBeat());

    game::m_renowns_index renowns;
    filled(renowns.add_renowns());
    filled(renowns.add_renowns(), 2);
    dispatch(206, renowns);
    ASSERT_NE(nullptr, player().getRenowns());
    EXPECT_EQ(2, player().getRenowns()->renowns_size());
}

TEST_F(ContainerRows, ListsAreReplacedByEachAnswer)
{
    game::m_tasks_index tasks;
    filled(&tasks);
    filled(tasks.add_tasks())->set_task_type(2);
    filled(tasks.add_tasks())->set_task_type(3);
    filled(tasks.add_counters());
    filled(tasks.add_drinks());
    game::m_messages_index mail;
    filled(mail.add_messages());
    // The value 2 gives this message other integers than the first, so the two are not identical
    // entries.
    filled(mail.add_messages(), 2);
    game::m_relations_index relations;
    filled(relations.add_users());
    filled(relations.add_enemies());
    game::m_relations_search search;
    filled(search.add_users());
    filled(search.add_users(), 2);
    for (int answer = 0; answer < 2; ++answer)
    {
        dispatch(602, tasks);
        dispatch(1201, mail);
        dispatch(1301, relations);
        dispatch(1302, search);
    }
    // Each list has the size of a single answer, although every reply was dispatched twice.
    EXPECT_EQ(2u, container().getTask().size());
    EXPECT_EQ(1u, container().getTaskCounter().size());
    EXPECT_EQ(1u, container().getTaskDrink().size());
    EXPECT_EQ(2u, container().getMessageData().size());
    EXPECT_EQ(1u, container().getRelationsUser().users.size());
    EXPECT_EQ(1u, container().getRelationsUser().enemies.size());
    EXPECT_EQ(2u, container().getAllFriead().size());
}

TEST_F(ContainerRows, MailGiftsAreApplied)
{
    game::m_messages_update opened;
    addGift(opened.mutable_gifts(), 21001, 30);
    player().setCoinNum(1);
    dispatch(1202, opened);
    EXPECT_EQ(31, player().getCoinNum());
    // One silver gift brings 173 twice here, both times before 181, while a stage gift of silver
    // brings it once.
    EXPECT_EQ((std::vector<int>{173, 173, 181}), eventIds());
}

} // namespace
