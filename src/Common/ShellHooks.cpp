/*
 * Defines the hook objects and gives each a default that can be called at once, so callers such as
 * SceneBase invoke them without testing for an empty function. The defaults are assigned during
 * static initialization, and an owner replaces a hook simply by assigning to it later.
 */
#include "Common/ShellHooks.h"

#include "Common/AnimationHelper.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/PlayerUpgradeLayer.h"
#include "Game/SLayer/PresentLayer.h"
#include "actions/CCSequence.h"
#include "platform/CCCommon.h"

using engine2d::CCActionInterval;
using engine2d::CCLog;
using engine2d::CCNode;
using engine2d::CCPoint;

namespace {

// The returned function keeps only the pointer, so the text must outlive the hook; string literals
// do.
ShellHooks::Action logged(const char* what)
{
    return [what]() { CCLog("hook not set: %s", what); };
}

} // namespace

// These definitions must stay above kDefaultsSet: objects in one source file are initialized in
// order, and reset assigns to hooks that must already be constructed.
ShellHooks::Action ShellHooks::queryOrder;
ShellHooks::Action ShellHooks::deleteOrder;
std::function<CCNode*(const Gift&)> ShellHooks::makePresentLayer;
std::function<CCNode*()> ShellHooks::makeLevelUpPanel;
std::function<void(int)> ShellHooks::startGuideStep;
std::function<void(int)> ShellHooks::startStoryStep;
std::function<CCActionInterval*(float, int, float, const CCPoint&)> ShellHooks::makeShakeAction;
ShellHooks::Action ShellHooks::quitApplication;
std::function<void(const std::string&)> ShellHooks::openUrl;
std::string ShellHooks::installPageUrl;
ShellHooks::Action ShellHooks::prepareSharedLayers;
ShellHooks::Action ShellHooks::createSharedLayers;
ShellHooks::Action ShellHooks::destroySharedLayers;
ShellHooks::SceneAction ShellHooks::detachSharedLayers;
ShellHooks::Action ShellHooks::sharedLayersSecondTick;
ShellHooks::Action ShellHooks::sharedLayersFrame;
ShellHooks::SceneAction ShellHooks::claimMarquee;

// Also discards whatever the owners have set, so after a later call they must set their hooks
// again.
void ShellHooks::reset()
{
    queryOrder = logged("query order");
    deleteOrder = logged("delete order");
    makePresentLayer = [](const Gift& item) -> CCNode* {
        PresentLayer* layer = PresentLayer::create();
        if (layer)
        {
            layer->setData(item);
        }
        // May be null; SceneBase::onRecvPresents checks for that before adding the pop-up.
        return layer;
    };
    makeLevelUpPanel = []() -> CCNode* { return PlayerUpgradeLayer::create(); };
    startGuideStep = [](int step) {
        // Stored before the guide is looked up, so the step is kept even when there is no guide
        // layer to start.
        GuideLayer::m_current_index = step;
        if (GuideLayer* guide = GuideLayer::getInstance())
        {
            guide->startGuide(step);
        }
    };
    startStoryStep = [](int step) { CCLog("hook not set: story step %d", step); };
    makeShakeAction = [](float delay, int count, float duration, const CCPoint& offset) -> CCActionInterval* {
        return AnimationHelper::getShakeAnimation(delay, count, duration, offset.x, offset.y);
    };
    quitApplication = logged("quit application");
    openUrl = [](const std::string& url) { CCLog("hook not set: open url %s", url.c_str()); };
    installPageUrl.clear();
    // Empty functions rather than unset ones: calling an empty std::function throws, and the
    // scenes call some of these on every frame, entry or exit.
    prepareSharedLayers = []() {};
    createSharedLayers = []() {};
    destroySharedLayers = []() {};
    detachSharedLayers = [](SceneBase*) {};
    sharedLayersSecondTick = []() {};
    sharedLayersFrame = []() {};
    claimMarquee = [](SceneBase*) {};
}

namespace {

// The defaults are in place before any user runs.
const bool kDefaultsSet = (ShellHooks::reset(), true);

} // namespace
