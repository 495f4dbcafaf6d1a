/*
 * Builds the board's moving parts from the player record and refreshes the water and the digit
 * images when a message arrives. The constructor registers the armatures before creating them,
 * starts the replay, then calls addWaterAction and addLevel; the digit sprites must exist before
 * addLevel sizes and places them. setWaterPosition turns experience into m_expRatio, which sets
 * both the water's height and the bubbles' life. The ball, the water and the digits are placed
 * from the top of a 640 by 960 design, less the heights of measured images.
 */
#include "Game/SLayer/shared/ShareAnimationLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Common/Helper.h"
#include "Common/ResManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCRepeat.h"
#include "actions/CCSequence.h"
#include "draw_nodes/CCDrawNode.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "misc_nodes/CCClippingNode.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/ReplyEvent.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using engine2d::extension::CCArmature;
using engine2d::extension::CCArmatureDataManager;

namespace {

const float kDesignWidth = 640.0f;
const float kDesignHeight = 960.0f;

const char* const kArmatureFiles[][3] = {
    {"res/anim/vip0.png", "res/anim/vip0.plist", "res/anim/vip.ExportJson"},
    {"res/anim/ball0.png", "res/anim/ball0.plist", "res/anim/ball.ExportJson"},
    {"res/anim/water0.png", "res/anim/water0.plist", "res/anim/water.ExportJson"},
};

const char* const kTopBarImage = "ZJM1.png";
const char* const kBallFrameImage = "ZJM111.png";
const char* const kLevelRingImage = "ZJM112.png";
const char* const kLevelCaptionImage = "ZJM113.png";
const char* const kBubbleTexture = "res/anim/shuipao.png";

const CCPoint kVipPosition(528.0f, 903.0f);
const int kBallZOrder = 2;
const float kReplaySeconds = 3.0f;

const int kCirclePoints = 200;
const float kCircleRadius = 60.0f;
const float kStencilRise = 75.0f;
const float kWaterBase = 12.0f;

const unsigned int kBubbleCount = 100;
const int kBubbleZOrder = 10;
const float kBubbleGravity = 90.0f;
const float kBubbleAngle = 90.0f;
const float kBubbleAngleVar = 70.0f;
const float kBubbleSpeed = 40.0f;
const float kBubbleSpeedVar = 20.0f;
const float kBubbleRate = 5.0f;
const float kBubbleSize = 10.0f;
const float kBubbleLifeAbove = 0.2f;

// The stencil's circle, computed once for the run.
const std::vector<CCPoint>& circle()
{
    // Filled on the first call. The 200 points lie 1.8 degrees apart; point 50 is at 90 degrees,
    // (0, 60).
    static const std::vector<CCPoint> points = [] {
        std::vector<CCPoint> made;
        for (int i = 0; i < kCirclePoints; ++i)
        {
            const float angle = static_cast<float>(i) * 2.0f * static_cast<float>(M_PI) / kCirclePoints;
            made.push_back(CCPoint(kCircleRadius * std::cos(angle), kCircleRadius * std::sin(angle)));
        }
        return made;
    }();
    return points;
}

const char* imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

// Digit d of the level shows "ZJM" 42 - d.
std::string levelDigitImage(int digit)
{
    return "ZJM" + std::to_string(42 - digit) + ".png";
}

CCSize imageSize(const char* name)
{
    // The sprite serves only for measuring and belongs to the autorelease pool. An image that
    // fails to load counts as zero size, so the layout sums still work.
    CCSprite* sprite = CCSprite::create(imagePath(name));
    return sprite ? sprite->getContentSize() : CCSize(0.0f, 0.0f);
}

int shownLevel()
{
    // Held to 0 to 99 so that dividing by 10 leaves two single digits; 57 gives 5 and 7. The water
    // uses the level unclamped.
    return std::min(std::max(PlayerRecord::GetSingletonPtr()->getLevel(), 0), ShareAnimationLayer::kTopLevelShown);
}

void setDigitTexture(CCSprite* sprite, int digit)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(imagePath(levelDigitImage(digit).c_str()));
    if (!texture)
    {
        return;
    }
    sprite->setTexture(texture);
    // setTexture leaves the old rectangle in place, so it is set to the new image's full size;
    // otherwise a digit of another width would be cut or show too much.
    sprite->setTextureRect(CCRect(0.0f, 0.0f, texture->getContentSize().width, texture->getContentSize().height));
}

} // namespace

ShareAnimationLayer::ShareAnimationLayer()
    : m_designSize(kDesignWidth, kDesignHeight)
    , m_topBarSprite(nullptr)
    , m_ballFrameSprite(nullptr)
    , m_vipArmature(nullptr)
    , m_ballArmature(nullptr)
    , m_waterLayer(nullptr)
    , m_waterArmature(nullptr)
    , m_bubbles(nullptr)
    , m_expRatio(0.0f)
    , m_levelTens(nullptr)
    , m_levelOnes(nullptr)
{
    for (const auto& files : kArmatureFiles)
    {
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(files[0], files[1], files[2]);
    }
    m_topBarSprite = CCSprite::create(imagePath(kTopBarImage));
    m_ballFrameSprite = CCSprite::create(imagePath(kBallFrameImage));
    const float h1 = m_topBarSprite ? m_topBarSprite->getContentSize().height : 0.0f;
    const CCSize ball = m_ballFrameSprite ? m_ballFrameSprite->getContentSize() : CCSize(0.0f, 0.0f);

    m_vipArmature = CCArmature::create("vip");
    m_vipArmature->setPosition(kVipPosition);
    addChild(m_vipArmature);
    m_ballArmature = CCArmature::create("ball");
    // With a top bar 60 high and a 100 by 100 frame, the centre is at x 50 and y 960 - 60 - 50 +
    // 10 = 860.
    m_ballArmature->setPosition(CCPoint(ball.width / 2, m_designSize.height - h1 - ball.height / 2 + 10));
    addChild(m_ballArmature, kBallZOrder);

    // The call comes before the delay, so the first play does not wait three seconds. UINT_MAX
    // repeats of three seconds last some 400 years, in effect for ever.
    CCSequence* replay = CCSequence::create(CCCallFunc::create(this, callfunc_selector(ShareAnimationLayer::playAction)),
                                            CCDelayTime::create(kReplaySeconds), nullptr);
    runAction(CCRepeat::create(replay, UINT_MAX));

    addWaterAction();
    m_levelTens = CCSprite::create(imagePath(levelDigitImage(0).c_str()));
    m_levelOnes = CCSprite::create(imagePath(levelDigitImage(0).c_str()));
    addChild(m_levelTens);
    addChild(m_levelOnes);
    addLevel();
    // Measured only: the pool lets them go after this frame.
    m_topBarSprite = nullptr;
    m_ballFrameSprite = nullptr;
}

ShareAnimationLayer::~ShareAnimationLayer()
{
    // Balances the reference from new in addWaterAction. The other nodes come from create and are
    // held by their parents, so they need no release here.
    if (m_bubbles)
    {
        m_bubbles->release();
    }
}

void ShareAnimationLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kTasksCreateInRun,
                                              message_selector(ShareAnimationLayer::onRecvChange));
}

void ShareAnimationLayer::onExit()
{
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

void ShareAnimationLayer::onRecvChange(void*)
{
    // The message's data is not read; both steps take their values from PlayerRecord, which must
    // be up to date before the message goes out.
    setWaterPosition();
    ChangeLevel();
}

void ShareAnimationLayer::playAction()
{
    // A last argument of 0 plays the movement once; the replay action starts it again. The water
    // passes 1 and loops by itself.
    m_vipArmature->getAnimation()->playByIndex(0, -1, -1, 0);
    m_ballArmature->getAnimation()->playByIndex(0, -1, -1, 0);
}

void ShareAnimationLayer::addWaterAction()
{
    const float h1 = imageSize(kTopBarImage).height;
    const float h111 = imageSize(kBallFrameImage).height;

    m_waterArmature = CCArmature::create("water");
    m_waterArmature->getAnimation()->playByIndex(0, -1, -1, 1);
    m_waterArmature->setAnchorPoint(CCPoint(0.5f, 0.0f));

    CCClippingNode* clip = CCClippingNode::create();
    clip->setInverted(false);
    const CCSize water = m_waterArmature->getContentSize();
    m_waterLayer = CCLayer::create();
    // Twice the water's height, so half the content height used in setWaterPosition is exactly one
    // water height.
    m_waterLayer->setContentSize(CCSize(water.width, 2 * water.height));
    m_waterLayer->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // A layer ignores its anchor point by default and would be placed by its lower left corner;
    // this makes the position mean its centre.
    m_waterLayer->ignoreAnchorPointForPosition(false);
    m_waterLayer->setPosition(CCPoint(m_designSize.width / 2, m_designSize.height - h1 - h111 + 3));
    clip->addChild(m_waterLayer);
    m_waterLayer->addChild(m_waterArmature);

    CCDrawNode* stencil = CCDrawNode::create();
    std::vector<CCPoint> points = circle();
    const ccColor4F red = {1.0f, 0.0f, 0.0f, 1.0f};
    stencil->drawPolygon(points.data(), static_cast<unsigned int>(points.size()), red, 0.0f, red);
    // The stencil is placed in the clipping node's space, as the water layer is, so the two share
    // coordinates and the circle's centre lies 75 above the layer's centre.
    stencil->setPosition(CCPoint(m_waterLayer->getPositionX(), m_waterLayer->getPositionY() + kStencilRise));
    clip->setStencil(stencil);
    addChild(clip);

    // new gives this class a reference of its own besides the parent's, released in the
    // destructor.
    m_bubbles = new CCParticleSystemQuad();
    m_bubbles->initWithTotalParticles(kBubbleCount);
    m_waterLayer->addChild(m_bubbles, kBubbleZOrder);
    m_bubbles->setTexture(CCTextureCache::sharedTextureCache()->addImage(kBubbleTexture));
    m_bubbles->setDuration(kCCParticleDurationInfinity);
    m_bubbles->setEmitterMode(kCCParticleModeGravity);
    m_bubbles->setGravity(CCPoint(0.0f, kBubbleGravity));
    m_bubbles->setAngle(kBubbleAngle);
    m_bubbles->setAngleVar(kBubbleAngleVar);
    m_bubbles->setSpeed(kBubbleSpeed);
    m_bubbles->setSpeedVar(kBubbleSpeedVar);
    m_bubbles->setEmissionRate(kBubbleRate);
    const CCSize content = m_waterLayer->getContentSize();
    m_bubbles->setPosition(CCPoint(content.width / 2, content.height / 2));
    m_bubbles->setPosVar(CCPoint(0.0f, 0.0f));
    const ccColor4F white = {1.0f, 1.0f, 1.0f, 1.0f};
    const ccColor4F none = {0.0f, 0.0f, 0.0f, 0.0f};
    m_bubbles->setStartColor(white);
    m_bubbles->setStartColorVar(none);
    m_bubbles->setEndColor(white);
    m_bubbles->setEndColorVar(none);
    m_bubbles->setStartSize(kBubbleSize);
    m_bubbles->setStartSizeVar(0.0f);
    m_bubbles->setEndSize(kCCParticleStartSizeEqualToEndSize);
    setWaterPosition();
}

void ShareAnimationLayer::setWaterPosition()
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const int level = player->getLevel();
    const long long base = Helper::getAllLeveExpForPlayer(level - 1);
    const long long need = Helper::getTotalExpForPlayer(level);
    if (need <= 0)
    {
        // No level follows: the ball stays full.
        m_expRatio = 1.0f;
    }
    else
    {
        // Whole hundredths: with base 200, need 300 and 250 experience, 50 * 100 / 300 = 16, so
        // the ratio is 0.16. The clamp catches experience below base or beyond the level's need.
        const long long percent = (player->getExperienceNum() - base) * 100 / need;
        m_expRatio = std::min(std::max(static_cast<float>(percent) * 0.01f, 0.0f), 1.0f);
    }
    // A longer life lets bubbles climb further, so they follow the water's height; the added 0.2
    // still gives them a short life when the ratio is 0.
    m_bubbles->setLife(m_expRatio + kBubbleLifeAbove);
    m_bubbles->setLifeVar(0.0f);
    const CCSize content = m_waterLayer->getContentSize();
    // For a layer 200 high at ratio 0.5 the water stands at 12 + 100 * 0.5 = 62.
    m_waterArmature->setPosition(CCPoint(content.width / 2, kWaterBase + content.height / 2 * m_expRatio));
}

void ShareAnimationLayer::setLevelDigits()
{
    const int level = shownLevel();
    setDigitTexture(m_levelTens, level / 10);
    setDigitTexture(m_levelOnes, level % 10);
}

// Adds a new ring and caption on each call, so a second call would stack another pair on the
// first.
void ShareAnimationLayer::addLevel()
{
    const float h1 = imageSize(kTopBarImage).height;
    const float h111 = imageSize(kBallFrameImage).height;
    setLevelDigits();
    const float middle = m_designSize.width / 2;
    const float y = m_designSize.height - h1 - h111 / 2 + 10;
    // The digits meet at the middle: 20 wide each, they sit at 310 and 330. A lone digit is
    // centred at 320 and three higher.
    m_levelTens->setPosition(CCPoint(middle - m_levelTens->getContentSize().width / 2, y));
    m_levelOnes->setPosition(CCPoint(middle + m_levelOnes->getContentSize().width / 2, y));
    if (shownLevel() < 10)
    {
        m_levelTens->setVisible(false);
        m_levelOnes->setPosition(CCPoint(middle, m_designSize.height - h1 - h111 / 2 + 13));
    }
    else
    {
        m_levelTens->setVisible(true);
    }
    CCSprite* ring = CCSprite::create(imagePath(kLevelRingImage));
    if (ring)
    {
        ring->setPosition(CCPoint(middle, m_designSize.height - h1 - ring->getContentSize().height + 15));
        addChild(ring);
    }
    CCSprite* caption = CCSprite::create(imagePath(kLevelCaptionImage));
    if (caption)
    {
        // Measured from the ones digit, so it has to follow the placing above; a gap of 10
        // separates the two.
        const float onesHeight = m_levelOnes->getContentSize().height;
        caption->setPosition(CCPoint(
            middle, m_levelOnes->getPositionY() - onesHeight / 2 - caption->getContentSize().height / 2 - 10));
        addChild(caption);
    }
}

void ShareAnimationLayer::ChangeLevel()
{
    setLevelDigits();
}
