// Requests the local server stand-in reads from outside: the first line is the path (a
// leading "P" makes it a POST), the rest the query or body. Every form must decode or be
// refused, and every route must answer from it without harm to the world.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FaultPlan.h"
#include "GameRoutes.h"
#include "SessionTable.h"
#include "World.h"

namespace {

const char kWorld[] =
    "server_list_version: \"1\"\n"
    "accounts { email: \"a@b.c\" password_md5: \"069d3bb002acd8d7dd095917f9efe4cb\" }\n"
    "servers { id: \"1\" name: \"S\" power: 1 }\n"
    "starting_heroes: 1\n"
    "players { account: \"a@b.c\" profile { id: \"1001\" name: \"P\" newbie_step: 15 level: 1 exp: 0 silver: 0\n"
    "  gold: 100 strength: 30 combat: 12 vip: 0 renown: 0 task_type: 101 rank: 0 }\n"
    "  props { id: \"p1\" prop_type: 6071 num: 1 }\n"
    "  tasks { task_type: 101 rank: 2 } task_counters { task_type: 102 num: 3 } task_drinks { stage: 1 num: 10 }\n"
    "  skills { id: \"s1\" level: 1 skill_type: 1002 position: 0 exp: 0 }\n"
    "  skills { id: \"s2\" level: 1 skill_type: 1001 position: 0 exp: 300 }\n"
    "  skills { id: \"s3\" level: 1 skill_type: 1003 position: 1 exp: 0 }\n"
    "  cards { id: \"c1\" level: 1 exp: 0 card_type: 1 position: 1 orderable: 1 attack: 0 defense: 0 blood: 0\n"
    "    force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 }\n"
    "  cards { id: \"c2\" level: 1 exp: 0 card_type: 2 position: 2 orderable: 2 attack: 0 defense: 0 blood: 0\n"
    "    force: 0 stage: 0 skill_level: 1 skill_exp: 0 potential: 0 } }\n"
    "skill_grades { skill_type: 1002 star: 3 feed_exp: 300 }\n"
    "hero_skills { card_type: 1 skill_type: 1002 }\n"
    "shop { gift_type: 6001 price: 20 discount: 15 }\n"
    "stages { task_type: 101 battle: \"missing.data\" strength_cost: 1 }\n"
    "stages { task_type: 102 battle: \"missing.data\" strength_cost: 1 next_task_type: 103 daily_limit: 3 }\n"
    "fixtures { route: \"GET /ranks\" reply: \"rank: 1\" }\n";

standin::PlayerWorld loadWorld()
{
    standin::World world;
    std::string error;
    world.loadText(kWorld, error);
    return world.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const standin::PlayerWorld pristine = loadWorld();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    std::string path = input.substr(0, lineEnd);
    const std::string form = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);
    const bool post = !path.empty() && path[0] == 'P';
    if (post)
    {
        path.erase(0, 1);
    }

    std::string route;
    standin::Fault fault;
    standin::FaultPlan::parse(input, route, fault);
    standin::SessionTable::sessionIdOf(input);

    standin::GameRoutes::Call call;
    if (!call.form.decode(form))
    {
        return 0;
    }
    // A fresh world and login each time: what one request does must not pile up.
    standin::World world;
    world.data() = pristine;
    standin::SessionTable sessions;
    standin::GameRoutes routes(world, sessions);
    const standin::GameRoutes::Route* matched = routes.match(post ? "POST" : "GET", path, call.form.value("_method"));
    if (!matched)
    {
        return 0;
    }
    call.session = &sessions.open("1001", "tok", 0);
    call.player = world.player("1001");
    routes.answer(*matched, call);
    return 0;
}
