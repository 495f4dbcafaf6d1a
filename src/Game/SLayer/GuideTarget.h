#ifndef GAME_SLAYER_GUIDETARGET_H
#define GAME_SLAYER_GUIDETARGET_H

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCMenuItem;
class CCNode;
namespace extension {
class UIWidget;
}
}

// The control a guide step points at: the smallest touchable control under the middle of the
// hole or, when none lies there, the one that most of the hole's square covers. The player
// may tap it anywhere, not only through the hole. Found anew for each touch, since lists move.
class GuideTarget
{
public:
    // Looks through the scene, leaving out the guide's own subtree.
    static GuideTarget find(engine2d::CCNode* scene, engine2d::CCNode* guide, const engine2d::CCPoint& centre,
                            float radius);

    bool contains(const engine2d::CCPoint& point) const;
    // Where the control lies on the screen; empty when the hole shows none.
    const engine2d::CCRect& rect() const { return m_rect; }

private:
    GuideTarget(const engine2d::CCPoint& centre, float radius);

    void visitNode(engine2d::CCNode* node, engine2d::CCNode* guide);
    void visitWidget(engine2d::extension::UIWidget* widget);
    void consider(const engine2d::CCRect& rect, engine2d::CCMenuItem* item, engine2d::extension::UIWidget* widget);

    engine2d::CCPoint m_centre;
    engine2d::CCRect m_hole;
    engine2d::CCRect m_rect;
    engine2d::CCMenuItem* m_item;
    engine2d::extension::UIWidget* m_widget;
    bool m_underCentre;
    float m_score;
};

#endif
