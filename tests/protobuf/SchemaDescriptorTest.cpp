/*
 * Pins the compiled protobuf schema through reflection, without decoding a payload. One message
 * per schema file leads to its FileDescriptor, whose re-encoded length, package and imports are
 * compared with fixed values. Two further tests compare the top-level message names in declared
 * order, and the last one compares the fields of messages meant to share a layout. The length
 * gives a wide but coarse check, while the name and layout tests show where a difference lies. The
 * tests share only constant tables, so they can run in any order.
 */
#include "common.pb.h"
#include "game.pb.h"
#include "login.pb.h"
#include "notify.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;

struct SchemaFile
{
    // Borrowed from the generated descriptor pool, which keeps it alive for the whole process, so
    // rows can be copied and returned by value.
    const FileDescriptor* file;
    // Encoded size in bytes of the FileDescriptorProto with its syntax cleared, as
    // compiledDescriptorLength() measures it.
    size_t descriptorLength;
    // Import names in the order the file declares them, because the test compares them by index.
    std::vector<std::string> dependencies;
};

// The lengths the original compiler embedded. A schema that differs from the
// published one in any name, number, label, type, default or order misses them.
// The push schema is the published one plus the register frame's optional token
// (field 2), which a server reading the published schema skips.
std::vector<SchemaFile> publishedSchemaFiles()
{
    // The message named in a row only serves to reach its file. If it moved to another .proto, the
    // row would measure that file instead.
    return {
        {game::m_message::descriptor()->file(), 319, {}},
        {game::m_server::descriptor()->file(), 239, {}},
        {game::s_message::descriptor()->file(), 276, {}},
        {game::Battle::descriptor()->file(), 10192, {"common.proto"}},
    };
}

// Rebuilds the file's descriptor as a message and measures its encoding, so no .proto has to be
// found at run time.
size_t compiledDescriptorLength(const FileDescriptor* file)
{
    FileDescriptorProto proto;
    // CopyTo() leaves out source code info, so comments and layout in the .proto do not count
    // towards the length.
    file->CopyTo(&proto);
    // Newer runtimes record the syntax, which the original descriptors never held.
    proto.clear_syntax();
    // Has to follow clear_syntax(): a syntax string that is still set would add its tag, length
    // and text to the total.
    return proto.ByteSizeLong();
}

// Collects the top-level messages in declaration order. Nested types are not visited, so a message
// moved inside another drops out of the list.
std::vector<std::string> messageNames(const FileDescriptor* file)
{
    std::vector<std::string> names;
    for (int i = 0; i < file->message_type_count(); ++i)
    {
        names.push_back(file->message_type(i)->name());
    }
    return names;
}

// A wrong length or package is reported and the loop goes on to the next file, but a wrong number
// of imports ends the test.
TEST(SchemaDescriptor, EachFileCompilesToThePublishedDescriptorLength)
{
    for (const SchemaFile& schema : publishedSchemaFiles())
    {
        // Adds the schema file's name to a failure, which would otherwise show only two numbers.
        SCOPED_TRACE(schema.file->name());
        EXPECT_EQ(schema.descriptorLength, compiledDescriptorLength(schema.file));
        EXPECT_EQ("game", schema.file->package());
        // Must stay an ASSERT: the loop below calls dependency(i) for each expected import, and
        // that index is valid only if the counts agree.
        ASSERT_EQ(schema.dependencies.size(), static_cast<size_t>(schema.file->dependency_count()));
        for (size_t i = 0; i < schema.dependencies.size(); ++i)
        {
            EXPECT_EQ(schema.dependencies[i], schema.file->dependency(static_cast<int>(i))->name());
        }
    }
}

// Two messages changing places leave the sum of bytes, and so the descriptor length, as it was;
// comparing whole lists catches that.
TEST(SchemaDescriptor, SmallFilesDeclareTheirMessagesInPublishedOrder)
{
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ((std::vector<std::string>{"m_message", "m_error", "Gift", "CardGift"}),
              messageNames(game::m_message::descriptor()->file()));
    EXPECT_EQ((std::vector<std::string>{"m_server", "m_servers", "m_account_verify", "m_accounts",
                                        "m_change_password"}),
              messageNames(game::m_server::descriptor()->file()));
    EXPECT_EQ((std::vector<std::string>{"CNotify", "m_notifies", "c_register", "c_notifies_channel", "s_message"}),
              messageNames(game::s_message::descriptor()->file()));
}

TEST(SchemaDescriptor, GameFileDeclaresItsMessagesInPublishedOrder)
{
    const std::vector<std::string> published = {
        "m_sessions_create", "m_trails_create", "m_sessions_destroy", "m_users_init", "m_users_set_name",
        "Card", "m_cards_index", "CardGhost", "m_card_ghosts_index", "Equip", "m_equips_index", "Skill",
        "m_skills_index", "m_users_get_award", "m_users_set_weibo", "m_users_beat", "CardFate", "m_users_show",
        "m_users_sync", "m_users_invite", "Notify", "m_users_notify", "m_users_share", "m_users_websocket",
        "m_teams_update_orders", "m_teams_update_cards", "m_teams_update_skills", "m_teams_update_equips",
        "m_teams_upgrade", "Renown", "m_renowns_index", "m_equips_update", "m_equips_destroy", "m_equips_sold",
        "m_skills_update", "m_skills_create", "m_skills_talent", "m_cards_destroy", "m_cards_update",
        "m_card_ghosts_destroy", "m_cards_apply_change", "m_tasks_create", "Task", "TaskCounter", "TaskDrink",
        "m_tasks_index", "m_tasks_drink", "Prop", "m_tasks_nowait", "m_props_index", "m_props_destroy",
        "m_treasures_create", "m_gifts_create", "Fragment", "m_fragments_index", "m_explorations_create",
        "m_explorations_index", "Rank", "m_ranks_index", "m_ranks_show", "m_ranks_create", "m_ranks_exchange",
        "m_ranks_gift", "SiegeUser", "m_sieges_top", "m_sieges_index", "m_sieges_create", "SiegeAward",
        "m_sieges_addition", "m_sieges_award", "m_sieges_get_award", "SiegeBattleUser", "m_sieges_show",
        "m_sieges_battle", "SiegeExtra", "m_sieges_extra", "m_sieges_exchange_extra", "Message",
        "m_messages_index", "m_messages_update", "Relation", "m_messages_create", "m_messages_destroy",
        "m_relations_index", "m_relations_search", "m_relations_create", "m_relations_accept", "FragUser",
        "m_relations_destroy", "m_fragments_list", "Battle", "m_fragments_create", "m_crusades_index",
        "m_crusades_create", "CrusadeUser", "CrusadeTop", "m_crusades_top", "BattleSoldier", "BattleFight",
        "BattleEvent", "BattleRound", "BattleTeam", "BattleReport", "Item", "m_stores_create", "m_stores_index",
        "m_packages_index", "m_packages_create", "Product", "m_recharges_index", "m_recharges_create",
        "m_stores_buy_strength", "m_stores_buy_combat", "Alert", "m_alerts_index", "Notice", "m_notices_index",
        "Chat", "m_chats_index", "m_chats_create", "m_codes_destroy", "m_strengths_need", "m_strengths_create",
        "m_combats_need", "m_combats_create",
    };
    // Counts the list above, not the schema, so a name lost while editing this test is told apart
    // from a change in the .proto.
    ASSERT_EQ(125u, published.size());
    EXPECT_EQ(published, messageNames(game::Battle::descriptor()->file()));
}

// Messages the protocol declares alike must stay alike field for field: readers
// take one through the other's interface, or a shape is named instead of a table.
const std::vector<std::vector<std::string>> kSharedLayouts = {
    {"m_sessions_create", "m_trails_create", "m_users_sync"},
    {"m_users_show", "m_ranks_show"},
    {"Notify", "CNotify"},
    {"m_skills_update", "m_skills_talent"},
    {"m_sieges_addition", "m_sieges_exchange_extra"},
    {"CrusadeTop", "m_crusades_top"},
    {"m_stores_index", "m_packages_index"},
    {"m_ranks_create", "m_sieges_battle"},
    {"m_strengths_need", "m_combats_need"},
    {"m_account_verify", "m_accounts", "m_change_password", "m_sessions_destroy", "m_users_set_name",
     "m_users_set_weibo", "m_teams_update_orders", "m_teams_update_cards", "m_teams_update_skills",
     "m_teams_update_equips", "m_teams_upgrade", "m_equips_destroy", "m_equips_sold", "m_cards_apply_change",
     "m_tasks_drink", "m_tasks_nowait", "m_props_destroy", "m_sieges_create", "m_messages_create",
     "m_messages_destroy", "m_relations_create", "m_relations_destroy", "m_stores_buy_strength",
     "m_stores_buy_combat", "m_chats_create", "m_strengths_create", "m_combats_create"},
    {"m_users_invite", "m_users_share", "m_skills_create", "m_treasures_create", "m_gifts_create", "m_ranks_exchange",
     "m_ranks_gift", "m_sieges_get_award", "m_messages_update", "m_stores_create", "m_packages_create",
     "m_codes_destroy"},
};

// The message's fields as declared (names, numbers, labels, types, defaults),
// without its own name.
std::string declaredFields(const std::string& type)
{
    // The pool is searched by full name, so the tables can leave out the package: "Card" is looked
    // up as "game.Card".
    const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("game." + type);
    if (descriptor == nullptr)
    {
        // The text contains the type's name, so two different missing messages do not compare
        // equal and the failure says which one was not found.
        return "no message " + type;
    }
    google::protobuf::DescriptorProto proto;
    descriptor->CopyTo(&proto);
    // The name differs between any two messages of a layout, so leaving it in would make each
    // comparison fail.
    proto.clear_name();
    // Text rather than encoded bytes, so that a mismatch prints the fields and the differing one
    // can be read off.
    return proto.ShortDebugString();
}

// Messages may come from different files, as Notify and CNotify do: a DescriptorProto does not
// record its file, so only the declarations count.
TEST(SchemaDescriptor, MessagesOfOneLayoutDeclareIdenticalFields)
{
    for (const std::vector<std::string>& layout : kSharedLayouts)
    {
        // The first name in a layout is the reference for the others, so each layout needs at
        // least one entry.
        const std::string first = declaredFields(layout.front());
        for (const std::string& type : layout)
        {
            SCOPED_TRACE(layout.front() + " and " + type);
            EXPECT_EQ(first, declaredFields(type));
        }
    }
}

} // namespace
