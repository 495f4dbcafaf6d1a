#include "ListWalk.h"

#include <algorithm>
#include <vector>

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace screentest {

int ListWalk::walk(UIDragPanel* panel, const Frame& frame, const Check& check)
{
    const float view = panel->getSize().height;
    // The inner container's bottom sits this low while its top meets the panel's top.
    const float top = view - panel->getInnerContainerSize().height;
    std::vector<float> stops;
    for (float y = top; y < 0.0f; y += view * kStride)
    {
        stops.push_back(y);
    }
    stops.push_back(0.0f);
    for (size_t i = stops.size() - 1; i-- > 0;)
    {
        stops.push_back(stops[i]);
    }
    for (float y : stops)
    {
        panel->setInnerContainerPosition(CCPoint(panel->getInnerContainerPosition().x, y), false);
        frame();
        const float shown = -panel->getInnerContainerPosition().y;
        check(shown, shown + view);
    }
    return static_cast<int>(stops.size());
}

} // namespace screentest
