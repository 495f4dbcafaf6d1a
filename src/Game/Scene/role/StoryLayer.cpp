/*
 * Plays the opening story and the later story chapters as numbered steps on one full-screen layer.
 * The static m_index names the step; onStoryProgress runs it and then moves the number on by one.
 * A step with a talk continues when the talk reports its end, a step with a fight when a timed
 * action fires, and the hero choice and the move to the hub schedule nothing further. A number
 * that is neither an intro step nor a chapter ends the story and starts the guide. Pictures,
 * covers and talks all hang from m_background, whose origin is its centre.
 */
#include "Game/Scene/role/StoryLayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/Helper.h"
#include "Common/ResManager.h"
#include "Common/ShellHooks.h"
#include "Common/ViewHelper.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIImageView.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/role/SC_CreateRole.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/role/StoredBattle.h"
#include "Game/Scene/role/StoryTalks.h"
#include "actions/CCAnimate.h"
#include "actions/CCCallFunc.h"
#include "actions/CCCardinalSplineBy.h"
#include "actions/CCCatmullRomBy.h"
#include "actions/CCDelayTime.h"
#include "actions/CCFadeIn.h"
#include "actions/CCMoveBy.h"
#include "actions/CCPointArray.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const CCSize kLayerSize(640.0f, 960.0f);
const CCPoint kLayerCentre(320.0f, 480.0f);

const char kFirstPicture[] = "ZD1.png";
const char kStoryPicture[] = "XS0015.png";
const char kBottomPicture[] = "XS008.png";
const char kGrowingImage[] = "000.png";
const char kFirstArmature[] = "xinshou2";
const char kSecondArmature[] = "ZM-5";

constexpr float kFirstFightDelay = 2.0f;
constexpr float kSecondFightDelay = 0.5f;
constexpr float kGrowTime = 0.3f;
constexpr float kTinyScale = 0.01f;
constexpr float kWhiteWait = 2.0f;
constexpr float kWhiteFade = 0.5f;
constexpr GLubyte kHalfDark = 128;
// endStory hands this to the guide whichever story has just ended, a chapter as well as the intro.
constexpr int kGuideAfterIntro = 0;

// The wobble of a small image popping in: (time, x scale, y scale).
struct ScaleStep
{
    float time;
    float x;
    float y;
};

// The steps last 0.3 + 0.15 + 0.1 + 5 * 0.05 = 0.8 seconds together. The last one must be 1.0 by
// 1.0, since the image keeps that scale afterwards.
const ScaleStep kPopInSteps[] = {{0.3f, 0.8f, 1.2f},    {0.15f, 1.2f, 0.8f},   {0.1f, 0.9f, 1.1f},
                                 {0.05f, 1.05f, 0.95f}, {0.05f, 0.96f, 1.04f}, {0.05f, 1.03f, 0.97f},
                                 {0.05f, 0.98f, 1.02f}, {0.05f, 1.0f, 1.0f}};

// Position is measured from the centre of the background; delay is the time in seconds the image
// waits at its tiny scale before the wobble starts.
struct PopIn
{
    const char* image;
    CCPoint position;
    float rotation;
    float delay;
};

const PopIn kFirstStepPopIns[] = {{"XS013.png", CCPoint(-370.0f, 400.0f), 135.0f, 2.0f},
                                  {"XS009.png", CCPoint(320.0f, 400.0f), 225.0f, 2.1f},
                                  {"XS012.png", CCPoint(-320.0f, -300.0f), 45.0f, 2.2f},
                                  {"XS010.png", CCPoint(320.0f, -300.0f), -45.0f, 2.3f}};

const PopIn kFourthStepPopIns[] = {{"XS013.png", CCPoint(155.0f, 50.0f), 0.0f, 0.0f},
                                   {"XS012.png", CCPoint(-30.0f, -130.0f), 0.0f, 0.1f},
                                   {"XS009.png", CCPoint(-220.0f, -200.0f), 0.0f, 0.2f},
                                   {"XS010.png", CCPoint(200.0f, -210.0f), 0.0f, 0.3f}};

// The butterflies of the first picture.
const char kBlossom[] = "yinghua.plist";
const char kButterflySheet[] = "butterfly.plist";
// The number put in runs from 1 to kWingFrames, so the names are butterfly10001.png to
// butterfly10004.png; the still below is the first of them.
const char kFirstWingFormat[] = "butterfly1000%d.png";
const char kSecondWingFormat[] = "butterfly2000%d.png";
const char kFirstWingStill[] = "butterfly10001.png";
const char kSecondWingStill[] = "butterfly20001.png";
constexpr int kWingFrames = 4;
constexpr float kWingFrameTime = 0.2f;
// Butterfly points are written from the picture's lower left corner, while their parent node has
// its origin in the centre. Subtracting this converts them: (50, 550) becomes (-270, 70).
const CCPoint kPictureCentre(320.0f, 480.0f);
const CCPoint kHoverPoints[] = {CCPoint(50, 550),  CCPoint(283, 800), CCPoint(335, 905), CCPoint(447, 607),
                                CCPoint(556, 647), CCPoint(284, 379), CCPoint(190, 246), CCPoint(332, 21)};
// Offsets from where the sprite stands. The last point equals the first, because a repeated
// relative path starts again from where it ended and an open one would drift away.
const CCPoint kHoverSquare[] = {CCPoint(0, 0), CCPoint(10, 0), CCPoint(10, 10), CCPoint(0, 10), CCPoint(0, 0)};
constexpr float kHoverTime = 3.0f;
constexpr float kSwayTime = 0.5f;
constexpr float kSway = 10.0f;

// The path holds offsets from start, hence the leading (0, 0). The first flight starts at x 650,
// just right of the 640 wide picture, and ends at 650 - 680 = -30, just left of it.
struct Flight
{
    bool firstWings;
    CCPoint start;
    float duration;
    std::vector<CCPoint> path;
};

const Flight kFlights[] = {
    {true, CCPoint(650, 576), 10.0f, {CCPoint(0, 0), CCPoint(-139, 31), CCPoint(-311, -23), CCPoint(-510, -108),
                                      CCPoint(-680, -80)}},
    {false, CCPoint(-10, 450), 12.0f, {CCPoint(0, 0), CCPoint(107, -6), CCPoint(273, 56), CCPoint(357, 202),
                                       CCPoint(466, 458)}},
    {true, CCPoint(-10, 0), 15.0f, {CCPoint(0, 0), CCPoint(214, 124), CCPoint(435, 470), CCPoint(670, 629)}},
    {false, CCPoint(650, 43), 30.0f, {CCPoint(0, 0), CCPoint(-311, 120), CCPoint(-493, 356), CCPoint(-324, 500),
                                      CCPoint(-192, 638), CCPoint(-297, 744), CCPoint(-400, 859), CCPoint(-413, 931)}},
};

std::string imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

std::string animationPath(const std::string& name)
{
    return ResManager::GetSingletonPtr()->GetAnimationPath(name.c_str());
}

CCSize windowSize()
{
    return CCDirector::sharedDirector()->getWinSize();
}

// The window's lower left corner as seen from the background's centre, for covers that are placed
// by their corner. A 640 by 960 window gives (-320, -480).
CCPoint windowCorner()
{
    const CCSize window = windowSize();
    return CCPoint(-window.width / 2, -window.height / 2);
}

CCPointArray* pointsOf(const CCPoint* points, size_t count)
{
    CCPointArray* array = CCPointArray::create(static_cast<unsigned int>(count));
    for (size_t i = 0; i < count; ++i)
    {
        array->addControlPoint(points[i]);
    }
    return array;
}

// A number in [0, 1], drawn as the story always drew it: in single precision.
float draw()
{
    // The factor is 1 / 2^31 and suits a rand() that goes up to 2^31 - 1. That top value rounds up
    // to 2^31 as a float, which is why exactly 1 can come out.
    return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
}

CCAnimation* wingAnimation(const char* format)
{
    CCArray* frames = CCArray::createWithCapacity(kWingFrames);
    char name[64];
    for (int i = 1; i <= kWingFrames; ++i)
    {
        std::snprintf(name, sizeof(name), format, i);
        if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name))
        {
            frames->addObject(frame);
        }
    }
    return CCAnimation::createWithSpriteFrames(frames, kWingFrameTime);
}

// A butterfly beating its wings, or null when the sheet lacks its frame.
CCSprite* butterfly(bool firstWings)
{
    CCSprite* sprite = CCSprite::createWithSpriteFrameName(firstWings ? kFirstWingStill : kSecondWingStill);
    if (sprite)
    {
        sprite->runAction(
            CCRepeatForever::create(CCAnimate::create(wingAnimation(firstWings ? kFirstWingFormat : kSecondWingFormat))));
    }
    return sprite;
}

// Wings, size and sway side each take a draw of their own, in this order.
void addHoveringButterfly(CCNode* node, const CCPoint& point)
{
    CCSprite* sprite = butterfly(draw() > 0.5f);
    // Between half and one and a half times the natural size.
    const float scale = draw() + 0.5f;
    const bool swayLeft = draw() > 0.5f;
    // Tested only after the three draws, so a missing frame does not shift the random numbers that
    // the next butterflies get.
    if (!sprite)
    {
        return;
    }
    sprite->setScale(scale);
    sprite->setPosition(point - kPictureCentre);
    node->addChild(sprite);
    const size_t corners = sizeof(kHoverSquare) / sizeof(kHoverSquare[0]);
    sprite->runAction(CCRepeatForever::create(CCCardinalSplineBy::create(kHoverTime, pointsOf(kHoverSquare, corners), 0.0f)));
    const float sway = swayLeft ? -kSway : kSway;
    // Out by 10 points and back by the same amount, so the sway adds up to nothing however often
    // it repeats.
    sprite->runAction(CCRepeatForever::create(CCSequence::createWithTwoActions(
        CCMoveBy::create(kSwayTime, CCPoint(sway, 0.0f)), CCMoveBy::create(kSwayTime, CCPoint(-sway, 0.0f)))));
}

void addFlyingButterfly(CCNode* node, const Flight& flight)
{
    CCSprite* sprite = butterfly(flight.firstWings);
    if (!sprite)
    {
        return;
    }
    sprite->setPosition(flight.start - kPictureCentre);
    node->addChild(sprite);
    sprite->runAction(
        CCRepeatForever::create(CCCatmullRomBy::create(flight.duration, pointsOf(flight.path.data(), flight.path.size()))));
}

// The delay comes first in the sequence, then the wobble. The scales are absolute, so the result
// does not depend on the scale the view starts with.
CCActionInterval* popInAction(float delay)
{
    CCArray* steps = CCArray::createWithCapacity(1 + sizeof(kPopInSteps) / sizeof(kPopInSteps[0]));
    steps->addObject(CCDelayTime::create(delay));
    for (const ScaleStep& step : kPopInSteps)
    {
        steps->addObject(CCScaleTo::create(step.time, step.x, step.y));
    }
    return CCSequence::create(steps);
}

// Entry point for code that knows only the shell hook: it finds or makes the story layer, puts it
// on the running scene if it has no parent yet, and runs the step at once. Without a running scene
// nothing happens.
void startStoryOnRunningScene(int step)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    StoryLayer* story = StoryLayer::getInstance();
    if (!scene || !story)
    {
        return;
    }
    // On the scene before the step runs: a step that ends the story at once takes the layer
    // off again instead of leaving it behind.
    if (!story->getParent())
    {
        scene->addChild(story, StoryLayer::kOverSceneZOrder);
    }
    story->setStoryProgress(step);
}

} // namespace

// A plain pointer that holds no reference. It is cleared when the story ends, when the story
// leaves for the hub, and in the destructor, after which getInstance makes a new layer.
StoryLayer* StoryLayer::m_instance = nullptr;
// While a step runs this is its own number; afterwards it is the number of the step to run next.
// Being static, it outlives the layer and carries over to a new one.
StoryLayer::StoryType StoryLayer::m_index = 0;

StoryLayer::StoryLayer() : m_background(nullptr), m_armature1(nullptr), m_armature2(nullptr), m_talkLayer(nullptr) {}

StoryLayer::~StoryLayer()
{
    // A layer that outlives its successor's making (the one leaving with the role
    // creation scene) must not forget the new one.
    if (m_instance == this)
    {
        m_instance = nullptr;
    }
}

StoryLayer* StoryLayer::create()
{
    return createNode<StoryLayer>();
}

// The new layer has no parent yet; putting it on a scene is left to the caller.
StoryLayer* StoryLayer::getInstance()
{
    if (!m_instance)
    {
        m_instance = create();
    }
    return m_instance;
}

void StoryLayer::connectShellHooks()
{
    ShellHooks::startStoryStep = startStoryOnRunningScene;
}

bool StoryLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_background = UIImageView::create();
    m_background->loadTexture(imagePath(kFirstPicture).c_str());
    setContentSize(kLayerSize);
    m_background->setPosition(kLayerCentre);
    addWidget(m_background);
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    ViewHelper::attachTo(this, ViewHelper::kAttachCentre);
    return true;
}

bool StoryLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base class still gets the touch for its widgets, but its answer is dropped: the layer
    // claims the touch even when no widget wanted it.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void StoryLayer::onExit()
{
    UILayer::onExit();
}

// Jumps to a step and runs it immediately. After a call with 4, m_index is 5, so the end of that
// step's talk leads on to step 5.
void StoryLayer::setStoryProgress(StoryType index)
{
    m_index = index;
    onStoryProgress();
}

void StoryLayer::onStoryProgress()
{
    // Steps 8 and the end take the layer off its parent while it still works.
    retain();
    if (m_index >= 0 && m_index <= kLastIntroStep)
    {
        runIntroStep(m_index);
    }
    else if (StoryTalks::isChapter(m_index))
    {
        runChapter(m_index);
    }
    else
    {
        endStory();
    }
    // Moved on only after the step has run, since the step reads its own number. A step that
    // advanced the story itself before returning would be counted twice here, and one step would
    // be skipped.
    ++m_index;
    release();
}

// Target of the timed actions that follow the stored fights.
void StoryLayer::onNextProgress()
{
    onStoryProgress();
}

// A case that ends in break goes on to the talk at the bottom, whose end advances the story. A
// case that returns shows no talk and has to see to the continuation in its own way.
void StoryLayer::runIntroStep(StoryType step)
{
    // The hero choice and the move to the hub keep the last picture's children in view while the
    // next screen takes over.
    if (step != 0 && step != kHeroChoiceStep && step != kToHubStep)
    {
        m_background->removeAllChildren();
    }
    switch (step)
    {
    case 0: {
        showPicture(kFirstPicture);
        // Lies over the picture, so step 0 plays its talk on black. Step 1 uncovers the picture by
        // removing the background's children.
        Layout* black = Layout::create();
        black->setSize(windowSize());
        black->setBackGroundColorType(LAYOUT_COLOR_SOLID);
        black->setBackGroundColor(ccc3(0, 0, 0));
        black->setPosition(windowCorner());
        m_background->addChild(black);
        break;
    }
    case 1:
        showPicture(kFirstPicture);
        playStory1Animation(m_background->getVirtualRenderer());
        for (const PopIn& popIn : kFirstStepPopIns)
        {
            addPopIn(popIn.image, popIn.position, popIn.rotation, popIn.delay);
        }
        break;
    case 2:
        // The blossom and butterflies of step 1 were added to the renderer node itself rather than
        // as child widgets, so they are taken down here, separately from the removal above.
        m_background->getVirtualRenderer()->removeAllChildren();
        showPicture(kStoryPicture);
        addBottomPicture();
        break;
    case kFirstFightStep:
        playStoredBattle(StoredBattle::kFirstBattle, false, kFirstFightDelay);
        return;
    case 4:
        showPicture(kStoryPicture);
        for (const PopIn& popIn : kFourthStepPopIns)
        {
            addPopIn(popIn.image, popIn.position, popIn.rotation, popIn.delay);
        }
        break;
    case 5:
        showPicture(kStoryPicture);
        addArmatures();
        addGrowingImage();
        break;
    case kSecondFightStep:
        removeArmatures();
        playStoredBattle(StoredBattle::kSecondBattle, true, kSecondFightDelay);
        return;
    case 7:
    case kAfterHeroChoice:
        showPicture(kStoryPicture);
        addBottomPicture();
        break;
    case kHeroChoiceStep:
        // With neither a talk nor a timer, the story stands still from here until it is set going
        // again from outside.
        chooseHero();
        return;
    case 10: {
        showPicture(kStoryPicture);
        addArmatures();
        addGrowingImage();
        // Starts fully transparent, waits 2 seconds and fades in over 0.5, so the screen is white
        // after 2.5 seconds. The talk is added later at the same z order and so stays readable on
        // top of the white.
        addCover(ccc4(255, 255, 255, 0))->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(kWhiteWait), CCFadeIn::create(kWhiteFade)));
        break;
    }
    case kToHubStep:
        goToHub();
        return;
    case kLastIntroStep:
        // Hides only the picture, so that the scene beneath the layer shows through, dimmed by a
        // black cover of 128 out of 255, about half.
        m_background->setOpacity(0);
        addCover(ccc4(0, 0, 0, kHalfDark));
        break;
    default:
        return;
    }
    // The rows depend on the step and on the chosen hero, whose id is read afresh each time.
    showTalk(StoryTalks::introRows(step, SC_CreateRole::getInstance()->getHeroId()), step);
}

void StoryLayer::runChapter(StoryType storyId)
{
    m_background->removeAllChildren();
    // A chapter talks over the scene beneath without a picture and, unlike the last intro step,
    // without a dark cover.
    m_background->setOpacity(0);
    showTalk(StoryTalks::chapterRows(storyId), storyId);
}

// The instance is cleared here and not left to the destructor, because onStoryProgress still holds
// a reference: the object is alive while the guide starts, and a getInstance call from there must
// not find the finished layer.
void StoryLayer::endStory()
{
    removeFromParent();
    if (m_instance == this)
    {
        m_instance = nullptr;
    }
    if (GuideLayer* guide = GuideLayer::getInstance())
    {
        guide->startGuide(kGuideAfterIntro);
    }
}

void StoryLayer::showPicture(const char* image)
{
    m_background->loadTexture(imagePath(image).c_str());
}

void StoryLayer::showTalk(const std::vector<talk_data_t>& rows, int storyId)
{
    TalkLayer* talk = TalkLayer::create();
    if (!talk)
    {
        return;
    }
    m_talkLayer = talk;
    m_background->addRenderer(talk, 0);
    talk->m_talks = rows;
    talk->m_storyId = storyId;
    // With no rows the talk layer is hidden but still added, and its completion is still set.
    talk->setVisible(!rows.empty());
    if (!rows.empty())
    {
        talk->updateTalkUI(talk->m_talks[0]);
        // Row 0 is already on screen, so the index names the row that comes next: with three rows,
        // 1 and 2 remain.
        talk->m_talkIndex = 1;
    }
    talk->setCompletion(this, callfunc_selector(StoryLayer::onTalkFinished));
}

// The talk layer is gone by now: it is not kept past its end.
void StoryLayer::onTalkFinished()
{
    m_talkLayer = nullptr;
    onStoryProgress();
}

void StoryLayer::addPopIn(const char* image, const CCPoint& position, float rotation, float delay)
{
    UIImageView* view = UIImageView::create();
    view->loadTexture(imagePath(image).c_str());
    view->setPosition(position);
    view->setRotation(rotation);
    // Nearly invisible, so the image does not show at full size while its delay runs.
    view->setScale(kTinyScale);
    m_background->addChild(view);
    view->runAction(popInAction(delay));
}

// Sets the picture flush with the background's lower edge. Both sizes come from loaded textures,
// so showPicture has to be called first. With heights of 200 and 960, y is (200 - 960) / 2 = -380,
// and the lower edge lies at -380 - 100 = -480, half the background's height below its centre.
void StoryLayer::addBottomPicture()
{
    UIImageView* bottom = UIImageView::create();
    bottom->loadTexture(imagePath(kBottomPicture).c_str());
    const float y = (bottom->getSize().height - m_background->getSize().height) / 2;
    bottom->setPosition(CCPoint(0.0f, y));
    m_background->addChild(bottom);
}

// Sized to the window rather than to the 640 by 960 layer, so that no margin stays uncovered on a
// larger window. The cover is returned so that the caller can run an action on it.
CCLayerColor* StoryLayer::addCover(const ccColor4B& colour)
{
    CCLayerColor* cover = CCLayerColor::create(colour, windowSize().width, windowSize().height);
    cover->setPosition(windowCorner());
    m_background->addRenderer(cover, 0);
    return cover;
}

void StoryLayer::addArmatures()
{
    m_armature1 = playAnimation(m_background, kFirstArmature, kFirstArmature, 1, 0, true, false, CCPoint(0, 0));
    m_armature2 = playAnimation(m_background, kSecondArmature, kSecondArmature, 1, 0, true, false, CCPoint(0, 0));
}

void StoryLayer::removeArmatures()
{
    // Walks over the addresses of the members, so that each pointer goes back to null along with
    // the removal; one that is already null is skipped.
    for (CCArmature** armature : {&m_armature1, &m_armature2})
    {
        if (*armature)
        {
            (*armature)->removeFromParent();
            *armature = nullptr;
        }
    }
}

void StoryLayer::addGrowingImage()
{
    UIImageView* image = UIImageView::create();
    image->loadTexture(imagePath(kGrowingImage).c_str());
    image->setScale(kTinyScale);
    m_background->addChild(image);
    image->runAction(CCScaleTo::create(kGrowTime, 1.0f));
}

// Whether or not the fight could be shown, the story goes on after the delay, which runs
// out only once the fight scene has closed (the covered scene's actions pause).
void StoryLayer::playStoredBattle(const char* resource, bool fixedOwnName, float delay)
{
    StoredBattle::play(resource, fixedOwnName);
    runAction(CCSequence::createWithTwoActions(CCDelayTime::create(delay),
                                               CCCallFunc::create(this, callfunc_selector(StoryLayer::onNextProgress))));
}

void StoryLayer::chooseHero()
{
    SC_CreateRole::getInstance()->setLayerType(SC_CreateRole::kSelectRole);
}

// The layer leaves with the role creation scene, which may outlive the hub's entry: the hub's
// last talk must get a layer of its own, not this one.
void StoryLayer::goToHub()
{
    if (m_instance == this)
    {
        m_instance = nullptr;
    }
    // The shared layers may not exist yet, in which case there is no hero display to refresh.
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->setHeroInfo();
    }
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    Client* client = Client::getInstance();
    client->request_get_package_bag_list();
    client->request_get_item_to_buy_list();
}

CCArmature* StoryLayer::playAnimation(UIWidget* parent, const char* fileBase, const char* armatureName, int fileCount,
                                      int movementIndex, bool loop, bool flip, const CCPoint& position)
{
    return Helper::playAnimation(parent, fileBase, armatureName, fileCount, movementIndex, loop, flip, position);
}

// The node is the background's renderer, so the positions count from the picture's centre. A
// particle file that yields no system leaves out the blossom alone; the butterflies still come.
void StoryLayer::playStory1Animation(CCNode* node)
{
    if (CCParticleSystemQuad* blossom = CCParticleSystemQuad::create(animationPath(kBlossom).c_str()))
    {
        node->addChild(blossom);
    }
    // Must come before the loops below: the butterflies look up their frames by name in this
    // shared cache and are left out when a frame is not there.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(animationPath(kButterflySheet).c_str());
    for (const CCPoint& point : kHoverPoints)
    {
        addHoveringButterfly(node, point);
    }
    for (const Flight& flight : kFlights)
    {
        addFlyingButterfly(node, flight);
    }
}
