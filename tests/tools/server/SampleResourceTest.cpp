#include "AwakeningRules.h"
#include "SkillRules.h"
#include "StandInTest.h"
#include "TransferRules.h"
#include "World.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// A profile's furthest cleared stage before any is cleared.
const int kNoStageCleared = 0;

std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The ids the generated tables hold, by kind, read from the manifest they are made from.
class GeneratedIds
{
public:
    explicit GeneratedIds(const Json::Value& manifest)
    {
        addIds(manifest["heroes"], m_heroes);
        addIds(manifest["skills"], m_skills);
        for (const Json::Value& kind : manifest["equipment"])
        {
            addIds(kind, m_equipment);
        }
        addIds(manifest["fragments"], m_fragments);
        for (int id = manifest["props"]["first"].asInt(); id <= manifest["props"]["last"].asInt(); ++id)
        {
            m_props.insert(id);
        }
        for (const Json::Value& bag : manifest["xml"]["gifts.xml"]["entries"])
        {
            m_bags.insert(bag["attributes"]["type"].asInt());
        }
        // The maker numbers chapter c (from 0) c * 100 + 1 and its stages after it.
        const Json::Value& chapters = manifest["chapters"];
        for (Json::ArrayIndex c = 0; c < chapters.size(); ++c)
        {
            for (Json::ArrayIndex k = 0; k < chapters[c]["stages"].size(); ++k)
            {
                m_stages.insert(static_cast<int>(c * 100 + 1 + k + 1));
            }
        }
    }

    // Whichever kind a gift type's thousands name.
    bool holdsGift(int type) const
    {
        switch (type / 1000)
        {
        case 0:
            return m_heroes.count(type) != 0;
        case 1:
            return m_skills.count(type) != 0;
        case 2:
        case 3:
        case 4:
        case 5:
            return m_equipment.count(type) != 0;
        case 6:
            return m_props.count(type) != 0;
        case 9:
            return m_fragments.count(type) != 0;
        default:
            // Silver, gold and the present: ids the game knows without a table.
            return type == 21001 || type == 21002 || type == 22001;
        }
    }

    std::set<int> m_heroes, m_skills, m_equipment, m_props, m_fragments, m_bags, m_stages;

private:
    static void addIds(const Json::Value& list, std::set<int>& ids)
    {
        for (const Json::Value& entry : list)
        {
            ids.insert(entry["id"].asInt());
        }
    }
};

class WorldIdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::istringstream text(readWhole(SAMPLE_RESOURCE_MANIFEST));
        Json::CharReaderBuilder builder;
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(builder, text, &m_manifest, &errors)) << errors;
        m_ids.reset(new GeneratedIds(m_manifest));
        std::string error;
        ASSERT_TRUE(m_world.loadFile(STANDIN_WORLD_FILE, error)) << error;
    }

    Json::Value m_manifest;
    std::unique_ptr<GeneratedIds> m_ids;
    standin::World m_world;
};

// The levels a hero reaches by experience, its awakening costs and a skill's levels follow the
// star: the stand-in must count with the star the client reads from its tables, or the screens
// promise what the server does not give. A hero's star below 2 counts as 2 on both sides.
TEST_F(WorldIdsTest, EveryHeroAndSkillHasTheStarOfTheGeneratedTables)
{
    constexpr int kLowestStar = 2;
    for (const Json::Value& hero : m_manifest["heroes"])
    {
        EXPECT_EQ(std::max(kLowestStar, hero["star"].asInt()),
                  standin::AwakeningRules::starOf(m_world.data(), hero["id"].asInt()))
            << "hero " << hero["id"].asInt();
    }
    for (const Json::Value& skill : m_manifest["skills"])
    {
        EXPECT_EQ(skill["star"].asInt(), standin::SkillRules::starOf(m_world.data(), skill["id"].asInt()))
            << "skill " << skill["id"].asInt();
    }
}

// The upgrade screens draw a skill's bar from its experience and show its level beside it: a
// held skill whose experience does not reach its level reads two levels at once, and the
// stand-in keeps the higher one however much is fed.
TEST_F(WorldIdsTest, EveryHeldSkillHasTheLevelItsExperienceReaches)
{
    const standin::PlayerWorld& world = m_world.data();
    for (const standin::Player& player : world.players())
    {
        for (const game::Skill& skill : player.skills())
        {
            EXPECT_EQ(skill.level(),
                      standin::SkillRules::levelOf(skill.exp(), standin::SkillRules::starOf(world, skill.skill_type())))
                << player.account() << " skill " << skill.id();
        }
    }
}

// The game credits a fight's player experience from the generated table and the world credits
// it from its own copy: the player's level after a fight differs between them when they differ.
// The same holds for the altar's levels, which the line-up's figures and the fights count.
TEST_F(WorldIdsTest, TheLordExperienceIsTheGeneratedTables)
{
    const standin::PlayerWorld& world = m_world.data();
    const struct
    {
        const char* key;
        bool copied;
        const standin::LevelRange& copy;
    } tables[] = {
        {"lordLevels", world.has_lord_levels(), world.lord_levels()},
        {"altarLevels", world.has_altar_levels(), world.altar_levels()},
    };
    for (const auto& t : tables)
    {
        const Json::Value& table = m_manifest[t.key];
        ASSERT_TRUE(t.copied) << t.key;
        EXPECT_EQ(table["first"].asInt(), t.copy.first()) << t.key;
        EXPECT_EQ(table["last"].asInt(), t.copy.last()) << t.key;
        EXPECT_EQ(table["base"].asInt(), t.copy.base()) << t.key;
        EXPECT_EQ(table["step"].asInt(), t.copy.step()) << t.key;
    }
}

// The game credits a won arena or fragment fight's hero experience from the generated
// skill-book table, by player level, and the world from its own copy: a later card list shows
// other figures than the fight's result when they differ.
TEST_F(WorldIdsTest, TheFightHeroExperienceIsTheGeneratedSkillBook)
{
    const standin::PlayerWorld& world = m_world.data();
    const Json::Value& range = m_manifest["xml"]["skill_book.xml"]["range"];
    ASSERT_TRUE(world.has_fight_hero_levels());
    EXPECT_EQ("$n", range["attributes"]["level"].asString());
    EXPECT_EQ(range["first"].asInt(), world.fight_hero_levels().first());
    EXPECT_EQ(range["last"].asInt(), world.fight_hero_levels().last());
    const Json::Value& exp = range["attributes"]["exp"];
    EXPECT_EQ(exp["base"].asInt(), world.fight_hero_levels().base());
    EXPECT_EQ(exp["step"].asInt(), world.fight_hero_levels().step());
    EXPECT_EQ(0, exp.get("square", 0).asInt());
}

// The game credits a stage fight's silver and hero experience from the generated chapter table
// and the world from its own copy: a re-login shows other figures than the fight's result when
// they differ. The maker numbers stage k (from 0) of chapter c (from 0) c * 100 + 2 + k.
TEST_F(WorldIdsTest, EveryStageSilverAndHeroExperienceIsTheGeneratedChapterTables)
{
    const Json::Value& chapters = m_manifest["chapters"];
    for (const standin::Stage& stage : m_world.data().stages())
    {
        const Json::ArrayIndex chapter = static_cast<Json::ArrayIndex>(stage.task_type() / 100);
        const Json::ArrayIndex index = static_cast<Json::ArrayIndex>(stage.task_type() % 100 - 2);
        ASSERT_LT(chapter, chapters.size()) << "stage " << stage.task_type();
        ASSERT_LT(index, chapters[chapter]["stages"].size()) << "stage " << stage.task_type();
        EXPECT_EQ(chapters[chapter]["stages"][index]["coin"].asInt(), stage.silver()) << "stage " << stage.task_type();
        EXPECT_EQ(chapters[chapter]["stages"][index]["exp"].asInt(), stage.hero_exp()) << "stage " << stage.task_type();
    }
}

// The game shows a hero's experience into its level, counted from what the level took: a hero
// holding less than its level took shows nothing gained within it, and a fight's gain stays
// hidden until the whole shortfall is made up.
TEST_F(WorldIdsTest, EveryHeroOfTheWorldStandsAtTheLevelItsExperienceReaches)
{
    for (const standin::Player& player : m_world.data().players())
    {
        for (const game::Card& card : player.cards())
        {
            const int star = standin::AwakeningRules::starOf(m_world.data(), card.card_type());
            EXPECT_EQ(card.level(), standin::TransferRules::levelFor(m_world.data(), card.exp(), star))
                << player.profile().name() << "'s hero " << card.id() << " with " << card.exp() << " experience";
        }
    }
}

// The game reads a recruit draw's gifts as hero souls and credits nothing else from them, so a
// gift of silver or gold there would reach the world's totals and never the header.
TEST_F(WorldIdsTest, EveryRecruitDrawGiftIsAHeroSoul)
{
    for (const game::m_explorations_create& draw : m_world.data().draws())
    {
        for (const game::Gift& gift : draw.gifts())
        {
            EXPECT_EQ(1u, m_ids->m_heroes.count(gift.gift_type())) << "draw gift " << gift.gift_type();
        }
    }
}

// A daily draw with nothing listed hands out a token single silver: every award a player has
// waiting is listed, so the cards show real rewards.
TEST_F(WorldIdsTest, EveryWaitingDailyAwardIsListed)
{
    for (const standin::Player& player : m_world.data().players())
    {
        EXPECT_GE(player.daily_awards_size(), player.profile().remain_award()) << player.account();
    }
}

// The stage list shows a cleared stage with the stars of its won fight, three when it holds
// no record: a player the guide has not yet led to the first fight has cleared no stage.
TEST_F(WorldIdsTest, APlayerBeforeTheGuidesFirstFightHasClearedNoStage)
{
    const int kFirstFightStep = 2;
    int checked = 0;
    for (const standin::Player& player : m_world.data().players())
    {
        if (player.profile().newbie_step() <= kFirstFightStep)
        {
            EXPECT_EQ(kNoStageCleared, player.profile().task_type()) << player.profile().id();
            EXPECT_EQ(0, player.tasks_size()) << player.profile().id();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(WorldIdsTest, EveryWorldIdExistsInTheGeneratedTables)
{
    const standin::PlayerWorld& world = m_world.data();
    for (int hero : world.starting_heroes())
    {
        EXPECT_EQ(1u, m_ids->m_heroes.count(hero)) << "starting hero " << hero;
    }
    for (const standin::Player& player : world.players())
    {
        const std::string who = player.profile().id();
        const int furthestCleared = player.profile().task_type();
        if (furthestCleared != kNoStageCleared)
        {
            EXPECT_EQ(1u, m_ids->m_stages.count(furthestCleared)) << who << " stage";
        }
        for (const game::Card& card : player.cards())
        {
            EXPECT_EQ(1u, m_ids->m_heroes.count(card.card_type())) << who << " card " << card.id();
        }
        for (const game::CardGhost& soul : player.souls())
        {
            EXPECT_EQ(1u, m_ids->m_heroes.count(soul.card_type())) << who << " soul " << soul.id();
        }
        for (const game::Equip& equip : player.equips())
        {
            EXPECT_EQ(1u, m_ids->m_equipment.count(equip.equip_type())) << who << " equip " << equip.id();
        }
        for (const game::Skill& skill : player.skills())
        {
            EXPECT_EQ(1u, m_ids->m_skills.count(skill.skill_type())) << who << " skill " << skill.id();
        }
        for (const game::Prop& prop : player.props())
        {
            EXPECT_EQ(1u, m_ids->m_props.count(prop.prop_type())) << who << " prop " << prop.id();
        }
        for (const game::Fragment& fragment : player.fragments())
        {
            EXPECT_EQ(1u, m_ids->m_fragments.count(fragment.frag_type())) << who << " fragment " << fragment.id();
        }
        for (const game::Task& task : player.tasks())
        {
            EXPECT_EQ(1u, m_ids->m_stages.count(task.task_type())) << who << " task " << task.task_type();
        }
    }
    for (const game::Item& item : world.shop())
    {
        EXPECT_EQ(1u, m_ids->m_props.count(item.gift_type())) << "shop item " << item.gift_type();
    }
    for (const game::Item& bag : world.gift_bags())
    {
        EXPECT_EQ(1u, m_ids->m_bags.count(bag.gift_type())) << "gift bag " << bag.gift_type();
    }
    for (const standin::Stage& stage : world.stages())
    {
        EXPECT_EQ(1u, m_ids->m_stages.count(stage.task_type())) << "stage " << stage.task_type();
        for (const game::Gift& gift : stage.gifts())
        {
            EXPECT_TRUE(m_ids->holdsGift(gift.gift_type())) << "stage " << stage.task_type() << " gift " << gift.gift_type();
        }
    }
    for (const game::m_explorations_create& draw : world.draws())
    {
        for (const game::CardGift& card : draw.cards())
        {
            EXPECT_EQ(1u, m_ids->m_heroes.count(card.card_type())) << "drawn card " << card.card_type();
        }
        for (const game::Gift& item : draw.items())
        {
            EXPECT_EQ(1u, m_ids->m_heroes.count(item.gift_type())) << "wheel hero " << item.gift_type();
        }
        // The wheel stops on the hero the card shows.
        ASSERT_GT(draw.cards_size(), 0);
        ASSERT_LT(draw.index(), draw.items_size());
        EXPECT_EQ(draw.cards(0).card_type(), draw.items(draw.index()).gift_type()) << "the wheel's stop";
        for (const game::Gift& gift : draw.gifts())
        {
            const bool currency = gift.gift_type() == 21001 || gift.gift_type() == 21002;
            EXPECT_TRUE(currency || m_ids->holdsGift(gift.gift_type())) << "draw gift " << gift.gift_type();
        }
    }
}

// A present (22001) adds nothing to the player's record, and its list's go-to leads to the
// welfare page, which shows none: a stage granting one promises what the player never finds.
TEST_F(WorldIdsTest, NoStageGrantsAPresent)
{
    constexpr int kPresent = 22001;
    for (const standin::Stage& stage : m_world.data().stages())
    {
        for (const game::Gift& gift : stage.gifts())
        {
            EXPECT_NE(kPresent, gift.gift_type()) << "stage " << stage.task_type();
        }
    }
}

// The fields of the world a player reads on screen: names, lines of chat, mail and notices.
bool shownOnScreen(const google::protobuf::FieldDescriptor& field)
{
    static const std::set<std::string> kShown = {"name", "text", "content", "title"};
    return field.type() == google::protobuf::FieldDescriptor::TYPE_STRING && kShown.count(field.name()) != 0;
}

void collectLatinTexts(const google::protobuf::Message& message, const std::string& path, std::vector<std::string>& found)
{
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    reflection.ListFields(message, &fields);
    for (const google::protobuf::FieldDescriptor* field : fields)
    {
        const int count = field->is_repeated() ? reflection.FieldSize(message, field) : 1;
        for (int i = 0; i < count; ++i)
        {
            const std::string where = path + "." + field->name();
            if (field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE)
            {
                collectLatinTexts(field->is_repeated() ? reflection.GetRepeatedMessage(message, field, i)
                                                       : reflection.GetMessage(message, field),
                                  where, found);
                continue;
            }
            if (!shownOnScreen(*field))
            {
                continue;
            }
            const std::string text =
                field->is_repeated() ? reflection.GetRepeatedString(message, field, i) : reflection.GetString(message, field);
            if (std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            {
                found.push_back(where + " \"" + text + "\"");
            }
        }
    }
}

// The game's texts are Chinese: a server, a player, a line of chat or a mail in English would
// be the one foreign text on its screen.
TEST_F(WorldIdsTest, EveryNameAndLineThePlayerReadsIsChinese)
{
    std::vector<std::string> latin;
    collectLatinTexts(m_world.data(), "world", latin);
    EXPECT_EQ(std::vector<std::string>{}, latin);
}

// A mail from a player is read as "<content> left you a message", "<content> asks to be your
// friend": its content is the sender's name, whatever the sender wrote.
TEST_F(WorldIdsTest, EveryMailFromAPlayerNamesItsSender)
{
    const std::set<int> typesNamingTheSender = {1, 10};
    for (const standin::Player& reader : m_world.data().players())
    {
        for (const game::Message& mail : reader.mail())
        {
            if (typesNamingTheSender.count(mail.message_type()) == 0)
            {
                continue;
            }
            const standin::Player* sender = m_world.player(mail.sender_id());
            ASSERT_NE(nullptr, sender) << "mail " << mail.id() << " of " << reader.profile().name();
            EXPECT_EQ(sender->profile().name(), mail.content()) << "mail " << mail.id();
        }
    }
}

// The announcements come from the account host, which knows no player: they can promise no one
// a reward that waits, and their 前往 may lead only to a page that has something. While the sample
// welfare page (its script) says welfare is still to come, no announcement leads there.
TEST_F(WorldIdsTest, NoAnnouncementLeadsToTheWelfarePageWhileItSaysItIsNotOpen)
{
    constexpr int kFirstWelfareType = 100;
    constexpr int kLastWelfareType = 199;
    const std::string welfareScript = m_manifest["texts"]["res/script/main.lua"].asString();
    if (welfareScript.find("FL_NONE") == std::string::npos)
    {
        GTEST_SKIP() << "the welfare page has something to show";
    }
    for (const game::Alert& alert : m_world.data().alerts())
    {
        EXPECT_FALSE(alert.type() >= kFirstWelfareType && alert.type() <= kLastWelfareType) << alert.title();
    }
}

// The bag says nothing when a stamina or combat prop is used, so the prop's own description is
// where the player learns what it adds: it names the figure the tables and the stand-in add.
TEST_F(WorldIdsTest, EveryPropThatAddsPointsNamesInItsDescriptionWhatItAdds)
{
    const Json::Value& props = m_manifest["props"];
    ASSERT_FALSE(m_world.data().prop_effects().empty());
    for (const standin::PropEffect& effect : m_world.data().prop_effects())
    {
        const std::string id = std::to_string(effect.prop_type());
        EXPECT_EQ(props["effects"].get(id, props["effect"]).asInt(), effect.value()) << "prop " << id;
        const std::string key = "Q" + std::to_string(2 * (effect.prop_type() - props["first"].asInt()) + 2);
        std::string description;
        for (const Json::Value& entry : m_manifest["strings"])
        {
            description = entry[0].asString() == key ? entry[1].asString() : description;
        }
        EXPECT_NE(std::string::npos, description.find(std::to_string(effect.value())))
            << "prop " << id << ": " << description;
    }
}

// Every prop type the world can put in a bag: what players hold and every gift or ware it lists,
// the contents of boxes included.
void collectHandedOutProps(const google::protobuf::Message& message, std::set<int>& found)
{
    const std::string& kind = message.GetDescriptor()->full_name();
    const char* typeField = kind == "game.Gift" || kind == "game.Item" ? "gift_type" : kind == "game.Prop" ? "prop_type" : nullptr;
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    if (typeField)
    {
        found.insert(reflection.GetInt32(message, message.GetDescriptor()->FindFieldByName(typeField)));
    }
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    reflection.ListFields(message, &fields);
    for (const google::protobuf::FieldDescriptor* field : fields)
    {
        if (field->type() != google::protobuf::FieldDescriptor::TYPE_MESSAGE)
        {
            continue;
        }
        const int count = field->is_repeated() ? reflection.FieldSize(message, field) : 1;
        for (int i = 0; i < count; ++i)
        {
            collectHandedOutProps(field->is_repeated() ? reflection.GetRepeatedMessage(message, field, i)
                                                       : reflection.GetMessage(message, field),
                                  found);
        }
    }
}

// A prop whose description promises what opening it gives ("打开可获得...") is a box or pack the
// player will open.
bool promisesContents(const Json::Value& manifest, int type)
{
    const int first = manifest["props"]["first"].asInt();
    if (type < first || type > manifest["props"]["last"].asInt())
    {
        return false;
    }
    const std::string key = "Q" + std::to_string(2 * (type - first) + 2);
    for (const Json::Value& entry : manifest["strings"])
    {
        if (entry[0].asString() == key)
        {
            return entry[1].asString().rfind("打开", 0) == 0;
        }
    }
    return false;
}

const standin::PropContents* contentsOf(const standin::PlayerWorld& world, int type)
{
    for (const standin::PropContents& contents : world.prop_contents())
    {
        if (contents.prop_type() == type)
        {
            return &contents;
        }
    }
    return nullptr;
}

// The boxes a box holds open in turn, however deep: names those that open with nothing.
void collectUnopenable(const standin::PlayerWorld& world, const Json::Value& manifest, int type, std::set<int>& seen,
                       std::set<int>& unopenable)
{
    if (!promisesContents(manifest, type) || !seen.insert(type).second)
    {
        return;
    }
    const standin::PropContents* contents = contentsOf(world, type);
    if (!contents || contents->gifts().empty())
    {
        unopenable.insert(type);
        return;
    }
    for (const game::Gift& gift : contents->gifts())
    {
        collectUnopenable(world, manifest, gift.gift_type(), seen, unopenable);
    }
}

// A box that says what opening it gives and is refused with "这个道具打不开" breaks its word:
// every such box a player holds or can be given opens with contents.
TEST_F(WorldIdsTest, EveryBoxTheWorldHandsOutOpensWithContents)
{
    std::set<int> handedOut;
    collectHandedOutProps(m_world.data(), handedOut);
    std::set<int> boxes;
    std::set<int> unopenable;
    for (int type : handedOut)
    {
        if (!promisesContents(m_manifest, type))
        {
            continue;
        }
        boxes.insert(type);
        if (!contentsOf(m_world.data(), type))
        {
            unopenable.insert(type);
        }
    }
    EXPECT_FALSE(boxes.empty());
    EXPECT_EQ(std::set<int>{}, unopenable);
}

// What the market's package tab sells opens in the bag with what the package's own table
// (gifts.xml, which the market's confirmation lists) says it holds, and the boxes it holds open in turn.
TEST_F(WorldIdsTest, EveryPackageTheMarketSellsOpensWithTheContentsItsTableLists)
{
    for (const game::Item& bag : m_world.data().gift_bags())
    {
        std::vector<std::pair<int, int>> listed;
        for (const Json::Value& entry : m_manifest["xml"]["gifts.xml"]["entries"])
        {
            if (entry["attributes"]["type"].asInt() != bag.gift_type())
            {
                continue;
            }
            for (const Json::Value& item : entry["children"])
            {
                listed.emplace_back(item["attributes"]["type"].asInt(), item["attributes"]["num"].asInt());
            }
        }
        std::vector<std::pair<int, int>> opened;
        for (const standin::PropContents& contents : m_world.data().prop_contents())
        {
            for (int i = 0; contents.prop_type() == bag.gift_type() && i < contents.gifts_size(); ++i)
            {
                opened.emplace_back(contents.gifts(i).gift_type(), contents.gifts(i).num());
            }
        }
        EXPECT_FALSE(opened.empty()) << "package " << bag.gift_type() << " opens with nothing";
        EXPECT_EQ(listed, opened) << "package " << bag.gift_type();
        std::set<int> seen;
        std::set<int> unopenable;
        collectUnopenable(m_world.data(), m_manifest, bag.gift_type(), seen, unopenable);
        EXPECT_EQ(std::set<int>{}, unopenable) << "boxes within package " << bag.gift_type();
    }
}

using GeneratedUpdateTest = StandInTest;

TEST_F(GeneratedUpdateTest, GeneratedVersionFileAndPackageDownloadWhole)
{
    standin::StandInOptions options;
    options.worldFile = STANDIN_WORLD_FILE;
    options.resourceDirectory = SAMPLE_UPDATE_DIR;
    options.echoLog = false;
    standin::StandInServer updates(options);
    std::string error;
    ASSERT_TRUE(updates.start(error)) << error;
    const std::string package = readWhole(std::string(SAMPLE_UPDATE_DIR) + "/res_config.zip");
    ASSERT_EQ(0u, package.find("PK"));
    const standintest::HttpReply version = standintest::send(updates.httpPort(), "GET", "/ver_config", "", {});
    EXPECT_EQ(readWhole(std::string(SAMPLE_UPDATE_DIR) + "/ver_config"), version.body);
    const standintest::HttpReply download = standintest::send(updates.httpPort(), "GET", "/res_config.zip", "", {});
    EXPECT_TRUE(download.complete);
    EXPECT_EQ(package, download.body);
    updates.stop();
}

} // namespace
