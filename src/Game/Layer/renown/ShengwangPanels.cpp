/*
 * Holds two replaceable callbacks that open the renown list and the renown detail, and gives both
 * a default that only logs its arguments. reset() puts those defaults back over whatever was
 * installed.
 */
#include "Game/Layer/renown/ShengwangPanels.h"

#include "game.pb.h"
#include "platform/CCCommon.h"

std::function<void(int, const game::m_renowns_index&)> ShengwangPanels::showList;
std::function<void(int, const game::Renown&, bool)> ShengwangPanels::showDetail;

void ShengwangPanels::reset()
{
    showList = [](int touchPriority, const game::m_renowns_index& renowns) {
        engine2d::CCLog("renown list panel stand-in: %d renowns at priority %d", renowns.renowns_size(), touchPriority);
    };
    showDetail = [](int touchPriority, const game::Renown& renown, bool obtained) {
        engine2d::CCLog("renown detail panel stand-in: type %d level %d need %d upgrade %d %s at priority %d",
                        renown.renown_type(), renown.level(), renown.upgrade_need(), renown.upgrade_num(),
                        obtained ? "obtained" : "not obtained", touchPriority);
    };
}

namespace {

// Defined after both callbacks, so they are already constructed when reset() assigns to them
// during static initialisation.
const bool kDefaultsSet = (ShengwangPanels::reset(), true);

} // namespace
