/*
 * Reads the running scene, the guide and the story's talk from their singletons, and turns
 * design-space points into touches on the GL view. Pressing, moving and lifting share one
 * conversion, so a finger keeps to the same coordinates throughout. Nothing is cached here, so ask
 * again for a guide or talk after frames have stepped.
 */
#include "RoadSigns.h"
#include "NodeScreenRect.h"

#include <algorithm>

#include "CCDirector.h"
#include "Common/SceneBase.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/login/SCUpdateResource.h"
#include "Game/Scene/role/StoryLayer.h"
#include "Game/Scene/role/TalkLayer.h"
#include "base_nodes/CCNode.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;

namespace screentest {

int runningSceneState()
{
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (SceneBase* scene = dynamic_cast<SceneBase*>(running))
    {
        return scene->GetSceneState();
    }
    // The update scene needs its own cast because the SceneBase one does not catch it. With no
    // scene running both casts give null, and the result is -1.
    if (SCUpdateResource* scene = dynamic_cast<SCUpdateResource*>(running))
    {
        return scene->GetSceneState();
    }
    return -1;
}

namespace {

// Where a point of the design space lies in the GL view's pixels.
void viewPixels(const CCPoint& point, float& x, float& y)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const CCRect& viewport = view->getViewPortRect();
    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    x = point.x * view->getScaleX() + viewport.origin.x;
    // Design y grows upwards and view y downwards, hence the flip before scaling: with height 960,
    // scale 0.5 and viewport origin 10, y 240 becomes 720 * 0.5 + 10 = 370.
    y = (winSize.height - point.y) * view->getScaleY() + viewport.origin.y;
}

} // namespace

void touchScreen(bool down, const CCPoint& point, int id)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    float x = 0;
    float y = 0;
    viewPixels(point, x, y);
    if (down)
    {
        view->handleTouchesBegin(1, &id, &x, &y);
    }
    else
    {
        view->handleTouchesEnd(1, &id, &x, &y);
    }
}

void moveTouchOnScreen(const CCPoint& point, int id)
{
    float x = 0;
    float y = 0;
    viewPixels(point, x, y);
    CCEGLView::sharedOpenGLView()->handleTouchesMove(1, &id, &x, &y);
}

GuideLayer* shownGuide()
{
    GuideLayer* guide = GuideLayer::m_instance;
    // The instance may exist while hidden or detached from a scene; either counts as no guide.
    return guide != nullptr && guide->isShowing() && guide->getParent() != nullptr ? guide : nullptr;
}

TalkLayer* talkAwaitingTap()
{
    TalkLayer* talk = StoryLayer::m_instance != nullptr ? StoryLayer::m_instance->getTalkLayer() : nullptr;
    return talk != nullptr && talk->canTouch() ? talk : nullptr;
}

CCRect screenRectOf(CCNode* node)
{
    return testkit::nodeScreenRect(node);
}

bool pointSeenThroughHole(const CCRect& control, const CCPoint& hole, CCPoint& point)
{
    // Clips the square around the hole to the control. For hole x 100 and a control from 110 to
    // 300, the shared span is 110 to 125 and the finger lands at 117.5.
    const float left = std::max(hole.x - kHoleReach, control.getMinX());
    const float right = std::min(hole.x + kHoleReach, control.getMaxX());
    const float bottom = std::max(hole.y - kHoleReach, control.getMinY());
    const float top = std::min(hole.y + kHoleReach, control.getMaxY());
    // Merely touching edges share no area and count as a miss; point then keeps its old value.
    if (left >= right || bottom >= top)
    {
        return false;
    }
    point = CCPoint((left + right) / 2, (bottom + top) / 2);
    return true;
}

} // namespace screentest
