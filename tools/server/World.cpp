/*
 * Holds the whole player world as one protobuf message and gives out pointers and references into
 * it, so what callers change through them is the world itself. Loading replaces the message in one
 * step, which ends the life of every record handed out before. Lookups walk the lists from the
 * front and return the first match or null. New players and granted items draw their ids from one
 * shared counter, which a successful load sets back to 1.
 */
#include "World.h"

#include "FileReader.h"

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

namespace standin {

namespace {

const int kSilver = 21001;
const int kGold = 21002;
const int kFirstStrength = 30;
const int kFirstCombat = 12;
// The furthest stage cleared of a player who has cleared none.
const int kNoStageCleared = 0;

// The thousands of a gift type, so 3500 is kind 3 and falls in the equipment range 2 to 5. Values
// not covered here, such as 7 and 8, make grant return false.
enum ItemKind
{
    kSoul = 0,
    kSkill = 1,
    kFirstEquip = 2,
    kLastEquip = 5,
    kProp = 6,
    kFragment = 9,
};

class ErrorText : public google::protobuf::io::ErrorCollector
{
public:
    void AddError(int line, google::protobuf::io::ColumnNumber column, const std::string& message) override
    {
        // Only the first error is kept, since later ones are often just its consequences.
        if (text.empty())
        {
            // The tokenizer counts lines and columns from 0, while editors count from 1.
            text = "line " + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
        }
    }

    std::string text;
};

// The record type cannot be deduced from the function pointer, only from the list, which is what
// lets callers pass a lambda here. Such a lambda must capture nothing, or it would not convert to
// a plain function pointer.
template <typename Items>
auto* findByType(Items* items, int type, int (*typeOf)(const typename Items::value_type&))
{
    for (auto& item : *items)
    {
        if (typeOf(item) == type)
        {
            return &item;
        }
    }
    // Both returns must deduce the same pointer type, so a bare nullptr would not compile here.
    return static_cast<typename Items::value_type*>(nullptr);
}

} // namespace

bool World::loadFile(const std::string& path, std::string& error)
{
    std::string text;
    if (!FileReader::read(path, text))
    {
        error = "cannot read " + path;
        return false;
    }
    return loadText(text, error);
}

bool World::loadText(const std::string& text, std::string& error)
{
    google::protobuf::TextFormat::Parser parser;
    ErrorText errors;
    parser.RecordErrorsTo(&errors);
    // Parsing fills a separate message, so a bad text leaves the present world and its id counter
    // untouched.
    PlayerWorld loaded;
    if (!parser.ParseFromString(text, &loaded))
    {
        // A failure for which no error was collected still gets a message.
        error = errors.text.empty() ? "not a complete world" : errors.text;
        return false;
    }
    // The old world moves into the local message and is destroyed on return, along with the
    // records that carried the earlier generated ids; numbering can therefore start again.
    m_data.Swap(&loaded);
    m_nextId = 1;
    return true;
}

Account* World::account(const std::string& email)
{
    for (Account& entry : *m_data.mutable_accounts())
    {
        if (entry.email() == email)
        {
            return &entry;
        }
    }
    return nullptr;
}

Player* World::playerOfAccount(const std::string& email)
{
    for (Player& entry : *m_data.mutable_players())
    {
        if (entry.account() == email)
        {
            return &entry;
        }
    }
    return nullptr;
}

Player* World::player(const std::string& id)
{
    for (Player& entry : *m_data.mutable_players())
    {
        if (entry.profile().id() == id)
        {
            return &entry;
        }
    }
    return nullptr;
}

const game::Rank* World::listedPlayer(const std::string& id) const
{
    for (const auto* list : {&m_data.arena_ladder(), &m_data.listed_players()})
    {
        for (const game::Rank& entry : *list)
        {
            // An entry without cards is passed over, so a player listed bare on the ladder can
            // still be found with a team in the second list.
            if (!id.empty() && entry.id() == id && entry.cards_size() > 0)
            {
                return &entry;
            }
        }
    }
    return nullptr;
}

bool World::nameTaken(const std::string& name, const Player& asker) const
{
    for (const Player& entry : m_data.players())
    {
        // The asker is told apart by address, so it must be a reference into this world's own
        // players. A copy would find its own name taken.
        if (&entry != &asker && entry.profile().name() == name)
        {
            return true;
        }
    }
    return false;
}

// Nothing here checks for an existing player of the account. A second one would stay hidden behind
// the first in playerOfAccount, so callers look there beforehand.
Player& World::createPlayer(const std::string& email)
{
    Player& created = *m_data.add_players();
    created.set_account(email);
    Profile& profile = *created.mutable_profile();
    profile.set_id(newId("u"));
    profile.set_name("");
    profile.set_newbie_step(0);
    profile.set_level(1);
    profile.set_exp(0);
    profile.set_silver(0);
    profile.set_gold(0);
    profile.set_strength(kFirstStrength);
    profile.set_combat(kFirstCombat);
    profile.set_vip(0);
    profile.set_renown(0);
    profile.set_task_type(kNoStageCleared);
    profile.set_rank(0);
    return created;
}

std::string World::newId(const std::string& prefix)
{
    // All prefixes share the counter, so after "k-1" the next soul is "g-2" and no number comes
    // twice within a loaded world.
    return prefix + "-" + std::to_string(m_nextId++);
}

bool World::grant(Player& player, game::Gift& gift)
{
    const int type = gift.gift_type();
    const int num = gift.num();
    Profile& profile = *player.mutable_profile();
    // Currency lives in the profile and not in a record of its own, so the gift's id is left as it
    // came.
    if (type == kSilver || type == kGold)
    {
        type == kSilver ? profile.set_silver(profile.silver() + num) : profile.set_gold(profile.gold() + num);
        return true;
    }
    const int kind = type / 1000;
    if (kind == kSoul)
    {
        // Souls, props and fragments stack: one record for each type, created with a count of 0 on
        // first need so that the same addition serves new and old records.
        auto* soul = findByType(player.mutable_souls(), type, [](const game::CardGhost& s) { return s.card_type(); });
        if (!soul)
        {
            soul = player.add_souls();
            soul->set_id(newId("g"));
            soul->set_card_type(type);
            soul->set_num(0);
        }
        soul->set_num(soul->num() + num);
        gift.set_id(soul->id());
        return true;
    }
    if (kind == kSkill)
    {
        // Skills do not stack; each gift adds a separate record with its own level. Position 0
        // means that no hero wears it yet, as in TeamRules.
        game::Skill& skill = *player.add_skills();
        skill.set_id(newId("k"));
        skill.set_level(1);
        skill.set_skill_type(type);
        skill.set_position(0);
        skill.set_exp(0);
        gift.set_id(skill.id());
        return true;
    }
    if (kind >= kFirstEquip && kind <= kLastEquip)
    {
        game::Equip& equip = *player.add_equips();
        equip.set_id(newId("e"));
        equip.set_level(1);
        equip.set_position(0);
        equip.set_equip_type(type);
        equip.set_value(0);
        gift.set_id(equip.id());
        return true;
    }
    if (kind == kProp)
    {
        auto* prop = findByType(player.mutable_props(), type, [](const game::Prop& p) { return p.prop_type(); });
        // The stack found is the first of its type, the same one TransferRules pays a rune from.
        // That code removes a stack at 0, so a later grant starts a new one under a new id.
        if (!prop)
        {
            prop = player.add_props();
            prop->set_id(newId("p"));
            prop->set_prop_type(type);
            prop->set_num(0);
        }
        prop->set_num(prop->num() + num);
        gift.set_id(prop->id());
        return true;
    }
    if (kind == kFragment)
    {
        auto* fragment =
            findByType(player.mutable_fragments(), type, [](const game::Fragment& f) { return f.frag_type(); });
        if (!fragment)
        {
            fragment = player.add_fragments();
            fragment->set_id(newId("f"));
            fragment->set_frag_type(type);
            fragment->set_num(0);
        }
        fragment->set_num(fragment->num() + num);
        gift.set_id(fragment->id());
        return true;
    }
    return false;
}

} // namespace standin
