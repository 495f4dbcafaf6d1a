/*
 * Covers the running scene with a dim, animated overlay that claims touches until it is closed or
 * its timer runs out. The static show makes the single instance, sets its type, starts the timer
 * and adds it to the scene; entering the scene then builds the visuals for that type. m_instance
 * is the shared state: show does nothing while it is set, and both close and onExit clear it, so
 * an overlay that leaves together with its scene also makes room for the next one.
 */
#include "Game/SLayer/LoadingLayer.h"

#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/CreateNode.h"
#include "Common/ResManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIImageView.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCRotateBy.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Out of 255, so about 41 % of the scene still shines through the black.
constexpr int kDimOpacity = 150;
const char kFigureExport[] = "loading3.ExportJson";
const char kFigureImage[] = "loading30.png";
const char kFigureFrames[] = "loading30.plist";
const char kFigureArmature[] = "loading3";
// The export file's own durations and loop setting, and its tween easing.
constexpr int kFromExport = -1;
constexpr int kEasingFromExport = 10000;
const char kSpinnerImage[] = "Gy110.png";
// Thirty degrees every half second, repeated: a full turn takes 12 steps, or 6 seconds.
constexpr float kSpinStepTime = 0.5f;
constexpr float kSpinStepDegrees = 30.0f;

Layout* dimPanel(const CCSize& size)
{
    Layout* panel = Layout::create();
    panel->setSize(size);
    panel->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    panel->setBackGroundColor(ccColor3B{0, 0, 0});
    panel->setBackGroundColorOpacity(kDimOpacity);
    return panel;
}

} // namespace

LoadingLayer* LoadingLayer::m_instance = nullptr;

LoadingLayer::LoadingLayer() : m_type(kLoadingGirl)
{
}

LoadingLayer* LoadingLayer::create()
{
    return createNode<LoadingLayer>();
}

bool LoadingLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void LoadingLayer::show(int type, int seconds)
{
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (m_instance || !running)
    {
        return;
    }
    m_instance = create();
    if (!m_instance)
    {
        return;
    }
    // Must come before addChild: entering the scene runs onEnter, which picks the visuals from
    // m_type.
    m_instance->m_type = type;
    // Only 0 is replaced: 0 waits 7 seconds, 20 waits 20.
    const float timeout = static_cast<float>(seconds == 0 ? kDefaultSeconds : seconds);
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(LoadingLayer::onTimeout),
                                                                   m_instance, timeout, false);
    running->addChild(m_instance, kZOrder);
}

void LoadingLayer::close()
{
    if (m_instance)
    {
        // The pointer is kept in a local because onExit, run by the removal, clears m_instance
        // too.
        LoadingLayer* shown = m_instance;
        m_instance = nullptr;
        shown->removeFromParent();
    }
}

void LoadingLayer::onTimeout(float)
{
    close();
}

void LoadingLayer::onEnter()
{
    UILayer::onEnter();
    // An unknown type adds no visuals, but the layer still claims touches until it closes.
    switch (m_type)
    {
    case kLoadingGirl:
        addFigure();
        break;
    case kLoadingNormal:
        addSpinner();
        break;
    default:
        break;
    }
}

void LoadingLayer::addFigure()
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    Layout* panel = dimPanel(size);
    addWidget(panel);
    ResManager* paths = ResManager::GetSingletonPtr();
    const std::string image = paths->GetImagePath(kFigureImage);
    const std::string frames = paths->GetImagePath(kFigureFrames);
    const std::string exportFile = paths->GetImagePath(kFigureExport);
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(image.c_str(), frames.c_str(),
                                                                            exportFile.c_str());
    CCArmature* figure = CCArmature::create(kFigureArmature);
    // The panel is already in place, so without the figure the overlay is still visible as a
    // dimmed scene.
    if (!figure)
    {
        return;
    }
    figure->getAnimation()->playByIndex(0, kFromExport, kFromExport, kFromExport, kEasingFromExport);
    figure->setPosition(CCPoint(size.width / 2, size.height / 2));
    // The armature is a plain node, not a widget, so it hangs under the panel's renderer.
    panel->getRenderer()->addChild(figure, 0);
}

void LoadingLayer::addSpinner()
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    Layout* panel = dimPanel(size);
    addWidget(panel);
    UIImageView* spinner = UIImageView::create();
    spinner->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kSpinnerImage));
    spinner->setPosition(CCPoint(size.width / 2, size.height / 2));
    panel->addChild(spinner);
    spinner->runAction(CCRepeatForever::create(CCRotateBy::create(kSpinStepTime, kSpinStepDegrees)));
}

bool LoadingLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    // Widgets still get the touch, but the base's answer is ignored: true claims it wherever it
    // lands.
    UILayer::ccTouchBegan(pTouch, pEvent);
    return true;
}

void LoadingLayer::onExit()
{
    // Covers removals that bypass close, such as a scene change; a stale pointer here would make
    // show ignore later calls.
    m_instance = nullptr;
    UILayer::onExit();
}
