/*
 * Raises a held skill or a hero's innate skill by using up other skills of the player. Both
 * upgrade calls find their target, let gainOf check the fed ids and add up their worth, remove the
 * fed skills, then add the gain and work out the level from the star's table. Every check comes
 * before removeFed, so a refused call costs the player nothing.
 */
#include "SkillRules.h"

#include "ErrorCodes.h"

#include <algorithm>
#include <set>

namespace standin {

namespace {

constexpr int kDefaultStar = 2;
constexpr float kFeedPerStar = 100.0f;
constexpr float kOwnExpShare = 0.8f;

// The experience each level needs in all, from level 1, for the stars 2 to 6.
const std::vector<std::vector<int>>& levelTables()
{
    // The first row is star 2. Each row rises from 0, and its length is the highest level
    // reachable: 7 for star 2, 10 for star 6.
    static const std::vector<std::vector<int>> tables = {
        {0, 4, 12, 28, 60, 124, 252},
        {0, 4, 12, 28, 60, 124, 252},
        {0, 6, 18, 42, 90, 186, 378, 1146},
        {0, 8, 24, 56, 120, 248, 504, 1528, 22008},
        {0, 12, 36, 84, 180, 372, 756, 2292, 33012, 94452},
    };
    return tables;
}

// The pointer goes into the player's own list, so it must not be used for a skill that removeFed
// has deleted.
const game::Skill* heldSkill(const Player& player, const std::string& id)
{
    for (const game::Skill& skill : player.skills())
    {
        if (skill.id() == id)
        {
            return &skill;
        }
    }
    return nullptr;
}

} // namespace

int SkillRules::levelOf(float exp, int star)
{
    // Stars outside 2 to 6 have no row; the test keeps the index below within the tables.
    if (star < kDefaultStar || star - kDefaultStar >= static_cast<int>(levelTables().size()))
    {
        return 1;
    }
    int level = 0;
    // Counts the thresholds reached: 30 experience at star 2 meets 0, 4, 12 and 28, which is level
    // 4.
    for (int need : levelTables()[static_cast<size_t>(star - kDefaultStar)])
    {
        if (exp >= static_cast<float>(need))
        {
            ++level;
        }
    }
    return std::max(level, 1);
}

int SkillRules::starOf(const PlayerWorld& world, int skillType)
{
    for (const SkillGrade& grade : world.skill_grades())
    {
        if (grade.skill_type() == skillType)
        {
            return grade.star();
        }
    }
    return kDefaultStar;
}

float SkillRules::feedExpOf(const PlayerWorld& world, int skillType)
{
    for (const SkillGrade& grade : world.skill_grades())
    {
        if (grade.skill_type() == skillType)
        {
            return grade.feed_exp();
        }
    }
    // A type without a grade counts as star 2 and so feeds 200.
    return kFeedPerStar * static_cast<float>(kDefaultStar);
}

int SkillRules::gainOf(const PlayerWorld& world, const Player& player, const std::string& targetId,
                       const std::vector<std::string>& fedIds, float& gain, std::string& cause)
{
    if (fedIds.empty())
    {
        cause = "no skill fed";
        return ErrorCodes::kBadForm;
    }
    std::set<std::string> seen;
    gain = 0.0f;
    for (const std::string& id : fedIds)
    {
        const game::Skill* fed = heldSkill(player, id);
        // The insert comes last and records the id as it tests it, so a skill named twice is
        // refused instead of being counted twice.
        if (!fed || id == targetId || !seen.insert(id).second)
        {
            cause = "skill " + id + " cannot be fed to " + targetId;
            return ErrorCodes::kBadFeed;
        }
        const float feed = feedExpOf(world, fed->skill_type());
        // A well-trained skill gives 80 percent of its own experience: where the type feeds 200,
        // one with 300 gives 240 and one with 50 gives 200.
        gain += fed->exp() > feed ? fed->exp() * kOwnExpShare : feed;
    }
    return 0;
}

void SkillRules::removeFed(Player& player, const std::vector<std::string>& fedIds)
{
    auto* skills = player.mutable_skills();
    // Runs backwards because a deletion moves later skills down; going forwards would skip the one
    // after it.
    for (int i = skills->size() - 1; i >= 0; --i)
    {
        if (std::find(fedIds.begin(), fedIds.end(), skills->Get(i).id()) != fedIds.end())
        {
            skills->DeleteSubrange(i, 1);
        }
    }
}

int SkillRules::upgrade(const PlayerWorld& world, Player& player, const std::string& skillId,
                        const std::vector<std::string>& fedIds, Result& result, std::string& cause)
{
    if (!heldSkill(player, skillId))
    {
        cause = "the player holds no skill " + skillId;
        return ErrorCodes::kUnknownSkill;
    }
    float gain = 0.0f;
    if (const int code = gainOf(world, player, skillId, fedIds, gain, cause))
    {
        return code;
    }
    removeFed(player, fedIds);
    // Searched again since the list has just changed. The target is still there, as gainOf refuses
    // it among the fed.
    for (game::Skill& skill : *player.mutable_skills())
    {
        if (skill.id() == skillId)
        {
            skill.set_exp(skill.exp() + gain);
            // The level never drops: a star 2 skill held at level 5 with 20 experience stays at 5,
            // though the table alone says 3.
            skill.set_level(std::max(skill.level(), levelOf(skill.exp(), starOf(world, skill.skill_type()))));
            result.level = skill.level();
            result.exp = skill.exp();
        }
    }
    return 0;
}

int SkillRules::upgradeInnate(const PlayerWorld& world, Player& player, const std::string& cardId,
                              const std::vector<std::string>& fedIds, Result& result, std::string& cause)
{
    game::Card* card = nullptr;
    for (game::Card& held : *player.mutable_cards())
    {
        if (held.id() == cardId)
        {
            card = &held;
        }
    }
    if (!card)
    {
        cause = "the player holds no card " + cardId;
        return ErrorCodes::kUnknownCard;
    }
    float gain = 0.0f;
    // The target is a card, so there is no skill id to keep out of the fed ones.
    if (const int code = gainOf(world, player, std::string(), fedIds, gain, cause))
    {
        return code;
    }
    // Stays 0 when the card's type has no innate skill listed; starOf then answers star 2 unless a
    // grade exists for type 0.
    int skillType = 0;
    for (const HeroSkill& innate : world.hero_skills())
    {
        if (innate.card_type() == card->card_type())
        {
            skillType = innate.skill_type();
        }
    }
    // Touches only the skills, so the card pointer found above remains good.
    removeFed(player, fedIds);
    card->set_skill_exp(card->skill_exp() + gain);
    card->set_skill_level(std::max(card->skill_level(), levelOf(card->skill_exp(), starOf(world, skillType))));
    result.level = card->skill_level();
    result.exp = card->skill_exp();
    return 0;
}

} // namespace standin
