#include "GameRoutes.h"
#include "RefiningPropWorld.h"
#include "SpareSkillWorld.h"
#include "StandInTest.h"

#include "game.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

using standintest::HttpReply;
using standintest::Login;

namespace {

// A concrete path of a route: every placeholder segment becomes "1".
std::string concretePath(const std::string& pattern)
{
    std::string path;
    size_t start = 1;
    while (start <= pattern.size())
    {
        size_t end = pattern.find('/', start);
        end = end == std::string::npos ? pattern.size() : end;
        const std::string segment = pattern.substr(start, end - start);
        path += "/" + (segment[0] == ':' ? std::string("1") : segment);
        start = end + 1;
    }
    return path;
}

// The veteran holds a few unequipped skills, so that a skill upgrade has something to feed,
// and refining props for a refinement.
class EveryRouteTest : public StandInTest
{
protected:
    std::string worldText() const override
    {
        return testkit::refiningPropWorld(testkit::spareSkillWorld(STANDIN_WORLD_FILE), 60);
    }
};

// Each path answers the message of its own net id, complete enough for the game to parse.
TEST_F(EveryRouteTest, AnswersTheMessageOfItsNetId)
{
    Login login = logInVeteran();
    Login herder = standintest::logIn(port(), "heroes@example.com", "heroes123");
    for (const standin::GameRoutes::Route& route : standin::GameRoutes::routes())
    {
        // An enhancement names an item the veteran holds, the bag's routes a prop the veteran holds,
        // another player's team a player of the world.
        std::string path = concretePath(route.pattern);
        if (std::string(route.pattern) == "/equips/:id")
        {
            path = "/equips/e1";
        }
        else if (std::string(route.pattern) == "/props/:id")
        {
            path = "/props/6014";
        }
        else if (std::string(route.pattern) == "/users/:id" && std::string(route.method) == "GET")
        {
            path = "/users/1009";
        }
        std::string form = *route.formMethod ? std::string("_method=") + route.formMethod + "&" : std::string();
        if (std::string(route.pattern) == "/tasks" && std::string(route.method) == "POST")
        {
            form += "task_type=2&";
        }
        if (std::string(route.pattern) == "/stores" && std::string(route.method) == "POST")
        {
            form += "prop_type=6001&num=1&";
        }
        if (std::string(route.pattern) == "/packages" && std::string(route.method) == "POST")
        {
            form += "prop_type=6086&num=1&";
        }
        if (std::string(route.pattern) == "/recharges" && std::string(route.method) == "POST")
        {
            form += "product_id=gold60&receipt=every-route&source=pp&";
        }
        if (std::string(route.pattern) == "/tasks/nowait")
        {
            form += "task_type=2&type=0&";
        }
        if (std::string(route.pattern) == "/tasks/drink")
        {
            form += "stage=1&";
        }
        if (std::string(route.pattern) == "/explorations" && std::string(route.method) == "POST")
        {
            form += "type=1&";
        }
        if (std::string(route.pattern) == "/crusades" && std::string(route.method) == "POST")
        {
            form += "type=0&";
        }
        if (std::string(route.pattern) == "/treasures")
        {
            form += "type=6001&";
        }
        if (std::string(route.pattern) == "/gifts" && std::string(route.method) == "POST")
        {
            form += "type=6084&";
        }
        if (std::string(route.pattern) == "/cards/:id" && std::string(route.formMethod) == "put")
        {
            path = "/cards/c2";
            form += "type=0&";
        }
        if (std::string(route.pattern) == "/skills/:id")
        {
            path = "/skills/k5";
            form += "skills[]=k2&";
        }
        if (std::string(route.pattern) == "/skills/talent")
        {
            form += "card_id=c1&skills[]=k3&";
        }
        if (std::string(route.pattern) == "/users/get_award")
        {
            form += "a=1&";
        }
        if (std::string(route.pattern) == "/teams/update_orders")
        {
            form += "orders[]=1&orders[]=2&"; // the veteran's team as it stands
        }
        if (std::string(route.pattern) == "/teams/update_cards")
        {
            form += "card_id=c3&position=3&"; // the veteran's pack hero into the free place
        }
        if (std::string(route.pattern) == "/teams/update_skills")
        {
            form += "skill_id=k1&position=3&";
        }
        if (std::string(route.pattern) == "/teams/update_equips")
        {
            form += "equip_id=e1&position=1&";
        }
        if (std::string(route.pattern) == "/teams/upgrade")
        {
            form += "type=2&card_ghosts[][id]=g1&card_ghosts[][num]=1&"; // one soul to the life beast
        }
        if (std::string(route.pattern) == "/sessions")
        {
            form += "email=veteran@example.com&password=hero123&";
        }
        if (std::string(route.pattern) == "/relations" && std::string(route.method) == "POST")
        {
            form += "user_id=1002&";
        }
        if (std::string(route.pattern) == "/relations/accept")
        {
            form += "message_id=3&type=1&";
        }
        if (std::string(route.pattern) == "/messages" && std::string(route.method) == "POST")
        {
            form += "user_id=1002&content=hello&";
        }
        if (std::string(route.pattern) == "/fragments" && std::string(route.method) == "POST")
        {
            form += "user_id=1003&frag_type=9001&";
        }
        // The veteran holds the complete set of skill 1005.
        if (std::string(route.pattern) == "/skills" && std::string(route.method) == "POST")
        {
            form += "skill_type=1005&";
        }
        // The veteran kept stars from the last siege: the start leads to the attribute choice.
        if (std::string(route.pattern) == "/sieges" && std::string(route.method) == "POST")
        {
            form += "a=1&";
        }
        if (std::string(route.pattern) == "/sieges/top" || std::string(route.pattern) == "/sieges/addition")
        {
            form += "type=0&";
        }
        // The chosen attribute leads to the fights; the exchange and the award come only after
        // three and five levels won.
        if (std::string(route.pattern) == "/sieges/battle")
        {
            form += "type=0&";
        }
        if (std::string(route.pattern) == "/sieges/exchange_extra" || std::string(route.pattern) == "/sieges/get_award")
        {
            continue;
        }
        // The arena: the place above the veteran, a milestone the veteran's best place reached.
        if (std::string(route.pattern) == "/ranks" && std::string(route.method) == "POST")
        {
            form += "rank=56&";
        }
        if (std::string(route.pattern) == "/ranks/gift")
        {
            form += "type=50&";
        }
        if (std::string(route.pattern) == "/codes/:code")
        {
            path = "/codes/WELCOME";
        }
        if (std::string(route.pattern) == "/users/invite")
        {
            form += "code=CHAT1010&";
        }
        if (std::string(route.pattern) == "/users/init")
        {
            continue; // the veteran has chosen a role long ago; the login road covers it
        }
        // A transfer and a recruit need a rune and souls of a hero not held: the heroes player's.
        Login* sender = &login;
        if (std::string(route.pattern) == "/cards/:id" && std::string(route.formMethod) == "delete")
        {
            sender = &herder;
            path = "/cards/c2";
            form += "card_id=c1&prop_type=6068&";
        }
        if (std::string(route.pattern) == "/card_ghosts/:id")
        {
            sender = &herder;
            path = "/card_ghosts/g2";
            form += "type=0&card_type=45&";
        }
        HttpReply reply;
        if (route.host == standin::GameRoutes::Host::Account)
        {
            reply = standintest::sendToAccountHost(port(), route.method, std::string(route.method) == "GET" ? path + "?" + form : path,
                                                   std::string(route.method) == "POST" ? form : std::string());
        }
        else
        {
            reply = standintest::sendSigned(port(), *sender, route.method, path, form);
        }
        const game::m_message envelope = reply.envelope();
        ASSERT_EQ(route.netId, envelope.id()) << route.name() << " error " << reply.errorCode();
        const google::protobuf::Descriptor* type =
            google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(route.message);
        ASSERT_NE(nullptr, type) << route.message;
        std::unique_ptr<google::protobuf::Message> message(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
        EXPECT_TRUE(message->ParseFromString(envelope.data())) << route.name();
    }
}

// A route the world does not compute answers the world's fixture of it.
class WorldFixtureTest : public EveryRouteTest
{
protected:
    std::string worldText() const override
    {
        return EveryRouteTest::worldText() +
               "\nfixtures { route: \"POST /users/set_weibo\" reply: \"ok: 7\" }\n";
    }
};

TEST_F(WorldFixtureTest, FixtureOfTheWorldIsUsed)
{
    Login login = logInVeteran();
    const game::m_message envelope = standintest::sendSigned(port(), login, "POST", "/users/set_weibo").envelope();
    game::m_users_set_weibo reply;
    ASSERT_TRUE(reply.ParseFromString(envelope.data()));
    EXPECT_EQ(7, reply.ok());
}

TEST_F(EveryRouteTest, MethodFieldSelectsTheReply)
{
    Login login = logInVeteran();
    // The transfer is a real one: the heroes player's c2 goes into c1 for its one rune.
    Login herder = standintest::logIn(port(), "heroes@example.com", "heroes123");
    EXPECT_EQ(501, standintest::sendSigned(port(), herder, "POST", "/cards/c2", "_method=delete&card_id=c1&prop_type=6068&")
                       .envelope()
                       .id());
    EXPECT_EQ(502, standintest::sendSigned(port(), login, "POST", "/cards/c2", "_method=put&type=1&").envelope().id());
    EXPECT_EQ(1302, standintest::sendSigned(port(), login, "POST", "/relations/search", "key=x&").envelope().id());
    EXPECT_EQ(1305, standintest::sendSigned(port(), login, "POST", "/relations/42", "_method=delete&").envelope().id());
}


// The gifts a reply hands on: its "gifts" list, its single "gift", or the reply itself when it
// is one gift (the daily award).
std::vector<game::Gift> giftsOf(const google::protobuf::Message& reply)
{
    std::vector<game::Gift> gifts;
    const google::protobuf::Descriptor* type = reply.GetDescriptor();
    const google::protobuf::Reflection* fields = reply.GetReflection();
    if (const google::protobuf::FieldDescriptor* list = type->FindFieldByName("gifts"))
    {
        for (int i = 0; i < fields->FieldSize(reply, list); ++i)
        {
            gifts.push_back(static_cast<const game::Gift&>(fields->GetRepeatedMessage(reply, list, i)));
        }
    }
    const google::protobuf::FieldDescriptor* single = type->FindFieldByName("gift");
    if (single && fields->HasField(reply, single))
    {
        gifts.push_back(static_cast<const game::Gift&>(fields->GetMessage(reply, single)));
    }
    const google::protobuf::FieldDescriptor* giftType = type->FindFieldByName("gift_type");
    const google::protobuf::FieldDescriptor* id = type->FindFieldByName("id");
    if (giftType && id)
    {
        game::Gift gift;
        gift.set_gift_type(fields->GetInt32(reply, giftType));
        gift.set_id(fields->GetString(reply, id));
        gifts.push_back(gift);
    }
    return gifts;
}

// Whether the player holds a record of the gift's type under the id the gift names; silver,
// gold and the present keep no record and count as held.
bool holdsRecordNamedBy(const standin::Player& player, const game::Gift& gift)
{
    const int type = gift.gift_type();
    const std::string& id = gift.id();
    switch (type >= 10000 ? -1 : type / 1000)
    {
    case -1:
        return true;
    case 0:
        return std::any_of(player.souls().begin(), player.souls().end(),
                           [&](const game::CardGhost& soul) { return soul.id() == id && soul.card_type() == type; });
    case 1:
        return std::any_of(player.skills().begin(), player.skills().end(),
                           [&](const game::Skill& skill) { return skill.id() == id && skill.skill_type() == type; });
    case 6:
        return std::any_of(player.props().begin(), player.props().end(),
                           [&](const game::Prop& prop) { return prop.id() == id && prop.prop_type() == type; });
    case 9:
        return std::any_of(player.fragments().begin(), player.fragments().end(), [&](const game::Fragment& fragment) {
            return fragment.id() == id && fragment.frag_type() == type;
        });
    default:
        return std::any_of(player.equips().begin(), player.equips().end(),
                           [&](const game::Equip& equip) { return equip.id() == id && equip.equip_type() == type; });
    }
}

// The veteran's siege stage won its award's stars, so the award can be taken.
class GrantingRouteTest : public StandInTest
{
protected:
    std::string worldText() const override
    {
        std::ifstream file(STANDIN_WORLD_FILE);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::string siege = "siege_last_star: 9 rank: 12";
        const size_t at = text.find(siege);
        return at == std::string::npos ? std::string() : text.insert(at + siege.size(), " step: 4 stage_star: 30");
    }
};

// The game keeps what a reply hands on under the id its gift names and later asks for it by
// that id (to wear, feed, open or spend it): a gift that names no record, or one the player
// does not hold, leaves the player an item the server refuses to use.
TEST_F(GrantingRouteTest, EveryGiftOfARecordNamesTheRecordThePlayerNowHolds)
{
    Login veteran = logInVeteran();
    Login postman = standintest::logIn(port(), "postman@example.com", "postman123");
    Login daily = standintest::logIn(port(), "daily@example.com", "daily123");
    const struct
    {
        Login* login;
        const char* playerId;
        const char* method;
        const char* path;
        const char* form;
    } grants[] = {
        {&veteran, "1001", "POST", "/users/share", ""},
        {&veteran, "1001", "POST", "/stores", "prop_type=6001&num=1&"},
        {&veteran, "1001", "POST", "/packages", "prop_type=6086&num=1&"},
        {&veteran, "1001", "POST", "/recharges", "product_id=gold60&receipt=named&source=pp&"},
        {&postman, "1007", "POST", "/messages/17", "_method=put&message_type=7&"},
        // A counter-attack and a fragment fight for a fragment the veteran holds already.
        {&veteran, "1001", "POST", "/fragments", "user_id=1003&frag_type=9001&"},
        {&veteran, "1001", "GET", "/fragments/list", "frag_types[]=9001&"},
        {&veteran, "1001", "POST", "/fragments", "type=0&"},
        {&veteran, "1001", "POST", "/skills", "skill_type=1005&"},
        {&veteran, "1001", "POST", "/crusades", "type=0&"},
        {&veteran, "1001", "POST", "/codes/GIFT2014", "_method=delete&"},
        {&veteran, "1001", "POST", "/treasures", "type=6001&"},
        {&veteran, "1001", "POST", "/gifts", "type=6084&"},
        {&veteran, "1001", "POST", "/sieges/get_award", "a=1&"},
        {&veteran, "1001", "POST", "/ranks/exchange", ""},
        {&veteran, "1001", "POST", "/tasks", "task_type=3&"},
        {&daily, "1004", "POST", "/users/get_award", "a=1&"},
    };
    for (const auto& grant : grants)
    {
        const std::string name = std::string(grant.method) + " " + grant.path + " " + grant.form;
        const HttpReply reply = standintest::sendSigned(port(), *grant.login, grant.method, grant.path, grant.form);
        const game::m_message envelope = reply.envelope();
        const standin::GameRoutes::Route* route = nullptr;
        for (const standin::GameRoutes::Route& each : standin::GameRoutes::routes())
        {
            route = each.netId == envelope.id() ? &each : route;
        }
        ASSERT_NE(nullptr, route) << name << " error " << reply.errorCode();
        if (std::string(grant.method) == "GET")
        {
            continue;
        }
        const google::protobuf::Descriptor* type =
            google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(route->message);
        std::unique_ptr<google::protobuf::Message> message(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
        ASSERT_TRUE(message->ParseFromString(envelope.data())) << name;
        const standin::PlayerWorld world = server().world();
        const standin::Player* player = nullptr;
        for (const standin::Player& each : world.players())
        {
            player = each.profile().id() == grant.playerId ? &each : player;
        }
        ASSERT_NE(nullptr, player);
        int records = 0;
        for (const game::Gift& gift : giftsOf(*message))
        {
            EXPECT_TRUE(holdsRecordNamedBy(*player, gift))
                << name << ": gift " << gift.gift_type() << " names \"" << gift.id() << "\"";
            records += gift.gift_type() < 10000 ? 1 : 0;
        }
        EXPECT_GT(records, 0) << name << " grants no record";
    }
}

} // namespace
