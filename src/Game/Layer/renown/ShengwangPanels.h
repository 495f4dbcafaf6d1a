#ifndef GAME_LAYER_SHENGWANGPANELS_H
#define GAME_LAYER_SHENGWANGPANELS_H

#include <functional>

namespace game {
class Renown;
class m_renowns_index;
} // namespace game

// Where the renown page hands over to the renown panels of the renown feature: the list of
// every renown and the detail of one. Each maker shows its panel over the running scene at
// the touch priority given. Until that feature installs its panels, each is a stand-in
// that logs what it was asked to show. Main thread only.
class ShengwangPanels
{
public:
    static std::function<void(int touchPriority, const game::m_renowns_index& renowns)> showList;
    // obtained: false for a renown the player does not have yet, shown with its defaults.
    static std::function<void(int touchPriority, const game::Renown& renown, bool obtained)> showDetail;

    static void reset();
};

#endif
