/*
 * Switches role creation between the hero choice, the name entry with its movie and the story,
 * holding the one in use in m_curLayer. The layers ask for a change through RoleCreationHooks,
 * which Register() points at this scene; setLayerType() then drops the old layer, makes the new
 * one and adds it. The skip button is built on the first story and from then on only enabled or
 * disabled. How far the story has come is kept in StoryLayer::m_index, which onBtnSkip() reads to
 * decide where a skip leads.
 */
#include "Game/Scene/role/SC_CreateRole.h"

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/VideoPlayerManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/role/CreateNameLayer.h"
#include "Game/Scene/role/RoleCreationHooks.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/role/SelectRoleLayer.h"
#include "Game/Scene/role/StoryLayer.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "platform/CCFileUtils.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kSkipImage[] = "Gy128.png";
const char kSkipTitleKey[] = "A654";
constexpr float kSkipTitleSize = 25.0f;
const char kMovie[] = "begin.mp4";
constexpr int kLeftRoleCreation = 2;

} // namespace

const char SC_CreateRole::kSkipButtonName[] = "btn_skip";
SC_CreateRole* SC_CreateRole::m_instance = nullptr;

SC_CreateRole::SC_CreateRole() : m_curLayer(nullptr), m_heroId(0), m_layerType(kNoLayer), m_btnSkip(nullptr)
{
    m_shareLayer = false;
}

SC_CreateRole::~SC_CreateRole()
{
    // The record goes before the scene at the end of the run; it is not made again then.
    if (PlayerRecord::m_ptr)
    {
        PlayerRecord::m_ptr->setNewbie(kLeftRoleCreation);
    }
    // The static pointer takes no reference here, so it has to be cleared with the scene;
    // getInstance() would otherwise return a dead object instead of making a new one.
    if (m_instance == this)
    {
        m_instance = nullptr;
    }
}

SC_CreateRole* SC_CreateRole::getInstance()
{
    if (!m_instance)
    {
        m_instance = createNode<SC_CreateRole>();
    }
    return m_instance;
}

void SC_CreateRole::Register()
{
    if (SceneMgr::hasSceneMaker(SS_CreateRole))
    {
        return;
    }
    SceneMgr::setSceneMaker(SS_CreateRole, &SceneMgr::instanceScene<SC_CreateRole>);
    // The hooks look the scene up when they are called, not now, so a call with no scene alive
    // makes one. A number outside LayerType reaches the default case of setLayerType() and leaves
    // the scene without a layer.
    RoleCreationHooks::setLayerType = [](int type) { getInstance()->setLayerType(static_cast<LayerType>(type)); };
    RoleCreationHooks::setHeroId = [](int heroId) { getInstance()->setHeroId(heroId); };
}

bool SC_CreateRole::init()
{
    return true;
}

sceneState_t SC_CreateRole::GetSceneState()
{
    return SS_CreateRole;
}

void SC_CreateRole::MapTouchKey() {}

void SC_CreateRole::UpdateScene(float) {}

void SC_CreateRole::setLayerType(LayerType type)
{
    // Asking for the type already set changes nothing, so the layer in use is not torn down and
    // rebuilt.
    if (type == m_layerType)
    {
        return;
    }
    // The old layer must go first: the cases below overwrite m_curLayer, and the old one would
    // stay a child of the scene with no pointer left to remove it by.
    dropCurrentLayer();
    m_layerType = type;
    switch (type)
    {
    case kStory:
        showStory();
        break;
    case kCreateName:
        showMovieAndName();
        break;
    case kSelectRole:
        m_curLayer = SelectRoleLayer::create();
        break;
    default:
        break;
    }
    addCurrentLayer();
}

void SC_CreateRole::addCurrentLayer()
{
    if (m_curLayer)
    {
        addChild(m_curLayer);
    }
}

void SC_CreateRole::dropCurrentLayer()
{
    if (m_curLayer)
    {
        m_curLayer->removeFromParent();
        m_curLayer = nullptr;
    }
    if (m_btnSkip)
    {
        // Disabled rather than removed, because onBtnSkip() itself leads here through
        // setLayerType(), and because showStory() uses the same button again.
        m_btnSkip->setEnabled(false);
    }
}

void SC_CreateRole::showStory()
{
    if (!m_btnSkip)
    {
        buildSkipButton();
    }
    m_btnSkip->setEnabled(true);
    StoryLayer* story = StoryLayer::getInstance();
    if (story)
    {
        // Runs before the story is the current layer or a child of the scene; setLayerType() adds
        // it only after showStory() returns.
        story->onStoryProgress();
    }
    m_curLayer = story;
}

// Makes the name layer while the movie plays and parks it at y 2000; onVideoPlayFinished() moves
// it to the origin and starts the music again. The observer is added before the movie starts, so
// that its end cannot be missed.
void SC_CreateRole::showMovieAndName()
{
    PlayMusicMgr::GetSingletonPtr()->PauseMusic();
    MessageCenter::getInstance()->addObserver(this, GameEvent::kIntroMovieFinished,
                                              message_selector(SC_CreateRole::onVideoPlayFinished));
    const std::string movie = ResManager::GetSingletonPtr()->GetAnimationPath(kMovie);
    playVideo(CCFileUtils::sharedFileUtils()->fullPathForFilename(movie.c_str()).c_str());
    m_curLayer = CreateNameLayer::create();
    if (m_curLayer)
    {
        m_curLayer->setPosition(CCPoint(0.0f, kNameLayerParkedY));
    }
}

void SC_CreateRole::buildSkipButton()
{
    m_btnSkip = UIButton::create();
    const std::string image = ResManager::GetSingletonPtr()->GetImagePath(kSkipImage);
    m_btnSkip->loadTextures(image.c_str(), image.c_str(), "");
    m_btnSkip->setName(kSkipButtonName);
    m_btnSkip->setTouchEnabled(true);
    m_btnSkip->setPressedActionEnabled(true);
    m_btnSkip->setTitleText(StringManager::GetSingletonPtr()->GetString(kSkipTitleKey));
    m_btnSkip->setTitleFontName(GameFont::kHeading);
    m_btnSkip->setTitleFontSize(kSkipTitleSize);
    ViewHelper::addTextBorder(m_btnSkip->getTitleRenderer());
    m_btnSkip->setReleaseListener(this, callfuncO_selector(SC_CreateRole::onBtnSkip));

    // The button gets a layer of its own, a child of the scene and not of m_curLayer, so it
    // outlives each change of layer. In a window 640 wide and 960 high it sits at (320, 910).
    UILayer* layer = UILayer::create();
    layer->setTouchEnabled(true);
    layer->setTouchPriority(kSkipTouchPriority);
    layer->addWidget(m_btnSkip);
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    layer->setPosition(CCPoint(window.width * 0.5f, window.height - kSkipBelowTop));
    addChild(layer, kSkipZOrder);
}

void SC_CreateRole::onVideoPlayFinished(void*)
{
    if (m_curLayer)
    {
        m_curLayer->setPosition(CCPoint(0.0f, 0.0f));
    }
    PlayMusicMgr::GetSingletonPtr()->RePlayMusic();
}

void SC_CreateRole::onBtnSkip(CCObject*)
{
    const int index = StoryLayer::m_index;
    // Up to the hero choice, a skip leads to that choice. The index is moved past it first, so
    // that the story carries on behind the choice when the hero layer hands back. With the choice
    // already open the index must stay as it is, hence the early return.
    if (index <= StoryLayer::kHeroChoiceStep)
    {
        if (m_layerType == kSelectRole)
        {
            return;
        }
        StoryLayer::m_index = StoryLayer::kAfterHeroChoice;
        setLayerType(kSelectRole);
    }
    else if (index <= StoryLayer::kLastSkippableStep)
    {
        if (StoryLayer* story = StoryLayer::getInstance())
        {
            story->setStoryProgress(StoryLayer::kToHubStep);
        }
    }
}
