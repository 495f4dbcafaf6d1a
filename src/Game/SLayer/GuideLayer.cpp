#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/GuideTarget.h"

#include <cmath>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "draw_nodes/CCDrawNode.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "misc_nodes/CCClippingNode.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

struct StepRow
{
    const char* key;
    float x;
    float y;
    int attach;
    int pointer;
};

// The holes and the arrows' sides follow our own sample layouts where those differ from the originals.
// Rows at (1000, 1000) and (1000, 2000) put the hole off the screen: the whole screen darkens.
const StepRow kSteps[] = {
    {"X_42", 1000, 1000, 0, 0}, {"X_43", 273, 50, 0, 0},   {"X_44", 520, 460, 1, 2},   {"X_45", 447, 116, 0, 0},
    {"X_46", 577, 50, 0, 0},    {"X_47", 533, 145, 1, 0},  {"X_48", 320, 120, 0, 2},   {"X_49", 160, 50, 0, 0},
    {"X_50", 232, 850, 2, 1},   {"X_50", 536, 607, 2, 2},  {"X_50", 553, 723, 2, 2},   {"X_51", 273, 50, 0, 0},
    {"X_52", 520, 320, 1, 2},   {"X_60", 447, 116, 0, 3},  {"X_53", 593, 891, 1, 2},   {"X_54", 163, 50, 0, 0},
    {"X_55", 578, 632, 1, 0},   {"X_55", 536, 607, 2, 2},  {"X_56", 550, 725, 2, 2},   {"X_57", 65, 50, 0, 0},
    {"X_57", 428, 417, 1, 3},   {"X_85", 539, 624, 2, 1},  {"X_59", 323, 163, 0, 2},   {"X_62", 65, 50, 0, 0},
    {"X_63", 315, 582, 1, 1},   {"X_64", 553, 658, 2, 2},  {"X_65", 405, 195, 1, 3},   {"X_66", 320, 200, 1, 3},
    {"X_67", 594, 892, 1, 2},   {"X_68", 369, 50, 0, 0},   {"X_69", 74, 495, 1, 3},    {"X_70", 535, 607, 1, 2},
    {"X_72", 447, 116, 0, 3},   {"X_72", 554, 704, 0, 2},  {"X_73", 74, 495, 1, 3},    {"X_74", 320, 205, 1, 3},
    {"X_75", 535, 607, 1, 2},   {"X_77", 447, 116, 0, 3},  {"X_77", 554, 704, 0, 2},   {"X_78", 74, 495, 1, 3},
    {"X_79", 409, 197, 0, 3},   {"X_80", 65, 50, 0, 0},    {"X_81", 212, 412, 1, 0},   {"X_82", 554, 678, 2, 2},
    {"X_83", 435, 551, 1, 3},   {"X_84", 146, 138, 1, 2},  {"X_58", 268, 50, 0, 0},    {"X_59", 1000, 2000, 0, 0},
    {"X_86", 1000, 2000, 0, 0}, {"X_86", 65, 50, 0, 0},    {"X_87", 424, 540, 1, 0},   {"X_88", 302, 427, 1, 0},
    {"X_89", 440, 548, 1, 1},   {"X_90", 146, 137, 1, 0},  {"X_91", 65, 50, 0, 0},     {"X_92", 575, 265, 0, 0},
    {"X_93", 1000, 2000, 0, 0},
};

const int kCheckpoints[] = {3, 6, 10, 13, 19, 21, 27, 32, 35, 37, 40, 45};

const int kFirstStep = 0;
const int kStepEndedByTouchA = 47;
const int kStepEndedByTouchB = 56;
const int kGuideZOrder = 201;
const int kTouchPriority = -230;
const GLubyte kDarkOpacity = 100;
const float kHoleRadius = 50.0f;
const int kHolePoints = 200;
// A touch this close to the hole's centre on both axes passes to the control below.
const float kHoleHalfSide = 30.0f;

const char* const kBubbleImage = "XS007.png";
const CCSize kBubbleSize(500.0f, 200.0f);
// The steps that point at a campaign stage's fight button, and how far under the button the
// bubble's centre stands: the button sits 58 points above its row's foot, and the bubble's
// top keeps a few points under that foot.
const int kFirstFightStep = 2;
const int kNextStageStep = 12;
const float kBelowStageRow = 58.0f + 7.0f + kBubbleSize.height / 2.0f;
const float kBubbleX = 320.0f;
const char* const kTextFont = "迷你简粗圆";
const float kTextFontSize = 26.0f;
const CCSize kTextSize(300.0f, 180.0f);
const CCPoint kTextPosition(330.0f, 100.0f);
const CCPoint kMascotPosition(50.0f, 100.0f);
const char* const kMascot = "niu";
const char* const kEntryMascot = "fan_enter_bomb";
const float kEntryMascotSeconds = 0.5f;
const int kLoopAsExported = -1;
const int kLoopForever = 1;
const int kDefaultEasing = 10000;

const char* const kArrowImage = "XS014.png";
const float kArrowDistance = 120.0f;
const float kArrowTravel = 30.0f;
const float kArrowHalfSeconds = 0.5f;

// How far the arrow stands from the hole, how it turns, and which way it bobs first.
struct ArrowPlacement
{
    CCPoint offset;
    float rotation;
    bool flipY;
};

const ArrowPlacement kArrowPlacements[] = {
    {CCPoint(0, kArrowDistance), 0.0f, false},
    {CCPoint(0, -kArrowDistance), 0.0f, true},
    {CCPoint(-kArrowDistance, 0), 270.0f, false},
    {CCPoint(kArrowDistance, 0), 90.0f, false},
};

// The arrow is moved like the hole; attach 1 and 2 map to the helper's types 1 and 0.
void attachLikeHole(CCNode* node, int attach)
{
    if (attach == 2)
    {
        ViewHelper::attachTo(node, ViewHelper::kAttachTop);
    }
    else if (attach == 1)
    {
        ViewHelper::attachTo(node, ViewHelper::kAttachCentre);
    }
}

void registerMascot(const char* name)
{
    ResManager* res = ResManager::GetSingletonPtr();
    const std::string base(name);
    const std::string image = base + "0.png";
    const std::string plist = base + "0.plist";
    const std::string exportFile = base + ".ExportJson";
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        res->GetAnimationPath(image.c_str()), res->GetAnimationPath(plist.c_str()),
        res->GetAnimationPath(exportFile.c_str()));
}

} // namespace

std::vector<guide_data_t> GuideLayer::m_guide_list;
int GuideLayer::m_current_index = 0;
GuideLayer* GuideLayer::m_instance = nullptr;

GuideLayer::GuideLayer()
    : m_pClipper(nullptr)
    , m_pHole(nullptr)
    , m_pBubble(nullptr)
    , m_pText(nullptr)
    , m_pMascot(nullptr)
    , m_pArrow(nullptr)
    , m_fRadius(kHoleRadius)
    , m_bShowing(false)
{
    buildStepTable();
}

void GuideLayer::buildStepTable()
{
    m_guide_list.clear();
    StringManager* strings = StringManager::GetSingletonPtr();
    int step = 0;
    for (const StepRow& row : kSteps)
    {
        m_guide_list.push_back({step++, strings->GetString(row.key), ccp(row.x, row.y), row.attach, row.pointer});
    }
}

GuideLayer* GuideLayer::getInstance()
{
    if (!m_instance)
    {
        GuideLayer* layer = createNode<GuideLayer>();
        if (!layer)
        {
            return nullptr;
        }
        layer->retain();
        m_instance = layer;
    }
    return m_instance;
}

void GuideLayer::purge()
{
    if (m_instance)
    {
        m_instance->release();
        m_instance = nullptr;
    }
}

bool GuideLayer::isCheckpoint(int step)
{
    for (int checkpoint : kCheckpoints)
    {
        if (checkpoint == step)
        {
            return true;
        }
    }
    return false;
}

float GuideLayer::bubbleHeight(const guide_data_t& row, bool forced)
{
    // Each height keeps the bubble off the control the step points at and off what its words
    // talk about: the reward's figures and buttons, the package's contents, the enhancement's
    // figures, the souls' cards and figures.
    switch (row.step)
    {
    // A campaign stage's fight button: the bubble hangs just under that stage's row, so the
    // row's name and button and the stage won above it stay in sight, wherever the row is.
    case kFirstFightStep:
    case kNextStageStep:
        return row.pos.y - kBelowStageRow;
    // Over the prize wheel, above the drawn hero's card: the card's picture, name and figures
    // stay in sight, and the words speak of the hero, not of the wheel.
    case 6:
        return 860.0f;
    // Under the package's contents and over its confirmation, clear of the dialog's titles.
    case 22:
        return 285.0f;
    // Between the market's tabs and the draws' offers.
    case 5:
        return 480.0f;
    case 53:
        return 710.0f;
    case 14:
        return 755.0f;
    // Between the weapon's name and the detail's buttons.
    case 26:
        return 325.0f;
    case 27:
        return 460.0f;
    // Under the enhancement's figures: the enhanced weapon's card and name stay in sight.
    case 28:
        return 120.0f;
    // Over the won fragment's panel: its picture, name, words and buttons stay in sight.
    case 33:
        return 855.0f;
    case 55:
        return 420.0f;
    case 51:
        return 170.0f;
    case 52:
    case 54:
        return 205.0f;
    case 38:
        return forced ? 550.0f : 855.0f;
    case 35:
        return 350.0f;
    // Between the learned skill's name and the detail's buttons.
    case 40:
        return forced ? 300.0f : 320.0f;
    case 20:
    case 42:
        return 250.0f;
    default:
        return 300.0f;
    }
}

void GuideLayer::endInstance()
{
    if (!m_instance)
    {
        return;
    }
    GuideLayer* layer = m_instance;
    m_instance = nullptr;
    layer->m_bShowing = false;
    layer->removeFromParentAndCleanup(true);
    layer->release();
}

void GuideLayer::startGuide(int step)
{
    if (m_bShowing || m_current_index != step || step < 0 || static_cast<size_t>(step) >= m_guide_list.size())
    {
        return;
    }
    drawStep(m_guide_list[step], false);
    showOnRunningScene();
}

void GuideLayer::close(int step)
{
    if (m_current_index != step)
    {
        return;
    }
    if (isCheckpoint(step))
    {
        PlayerRecord* record = PlayerRecord::GetSingletonPtr();
        record->setNewbie(record->getNewbie() + 1);
    }
    m_current_index = step + 1;
    endInstance();
}

void GuideLayer::forceStartGuide(int step)
{
    if (step < 0 || static_cast<size_t>(step) >= m_guide_list.size())
    {
        return;
    }
    drawStep(m_guide_list[step], true);
    showOnRunningScene();
}

void GuideLayer::forceClose()
{
    endInstance();
}

void GuideLayer::showOnRunningScene()
{
    if (getParent())
    {
        removeFromParentAndCleanup(false);
    }
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene)
    {
        scene->addChild(this, kGuideZOrder);
    }
}

void GuideLayer::clearDrawing()
{
    CCNode* drawn[] = {m_pClipper, m_pBubble, m_pArrow};
    for (CCNode* node : drawn)
    {
        if (node)
        {
            node->removeFromParentAndCleanup(true);
        }
    }
    m_pMascot = nullptr;
}

void GuideLayer::drawStep(const guide_data_t& row, bool forced)
{
    // A step drawn over an earlier one would darken its own hole.
    clearDrawing();
    m_pClipper = CCClippingNode::create();
    m_pClipper->setInverted(true);
    m_pClipper->addChild(CCLayerColor::create(ccc4(0, 0, 0, kDarkOpacity)));
    drawHole();
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    addChild(m_pClipper);
    m_bShowing = true;
    m_pHole->setPosition(row.pos);
    attachLikeHole(m_pHole, row.attach);
    drawBubble(row, forced);
    drawArrow(row);
}

void GuideLayer::drawHole()
{
    CCPoint circle[kHolePoints];
    const float kFullTurn = 2.0f * static_cast<float>(M_PI);
    for (int i = 0; i < kHolePoints; ++i)
    {
        const float angle = i * kFullTurn / kHolePoints;
        circle[i] = ccp(m_fRadius * std::cos(angle), m_fRadius * std::sin(angle));
    }
    m_pHole = CCDrawNode::create();
    const ccColor4F fill = {1.0f, 0.0f, 0.0f, 1.0f};
    m_pHole->drawPolygon(circle, kHolePoints, fill, 0.0f, fill);
    m_pClipper->setStencil(m_pHole);
}

void GuideLayer::drawBubble(const guide_data_t& row, bool forced)
{
    m_pBubble = CCScale9Sprite::create(ResManager::GetSingletonPtr()->GetImagePath(kBubbleImage));
    m_pBubble->setPreferredSize(kBubbleSize);
    m_pBubble->setPosition(ccp(kBubbleX, bubbleHeight(row, forced)));
    addChild(m_pBubble);
    ViewHelper::attachTo(m_pBubble, ViewHelper::kAttachCentre);
    if (row.step == kFirstStep)
    {
        registerMascot(kEntryMascot);
        addMascot(kEntryMascot, kLoopAsExported);
        if (m_pMascot)
        {
            m_pMascot->runAction(CCSequence::create(CCDelayTime::create(kEntryMascotSeconds),
                                                    CCCallFunc::create(this, callfunc_selector(GuideLayer::onFirstShow)),
                                                    nullptr));
        }
    }
    else
    {
        registerMascot(kMascot);
        addMascot(kMascot, kLoopForever);
    }
    m_pText = CCLabelTTF::create(row.text.c_str(), kTextFont, kTextFontSize, kTextSize, kCCTextAlignmentLeft,
                                 kCCVerticalTextAlignmentTop);
    m_pText->setPosition(kTextPosition);
    m_pBubble->addChild(m_pText);
}

void GuideLayer::addMascot(const char* name, int loop)
{
    m_pMascot = CCArmature::create(name);
    if (!m_pMascot)
    {
        return;
    }
    m_pMascot->getAnimation()->playByIndex(0, -1, -1, loop, kDefaultEasing);
    m_pMascot->setPosition(kMascotPosition);
    m_pBubble->addChild(m_pMascot);
}

void GuideLayer::drawArrow(const guide_data_t& row)
{
    m_pArrow = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kArrowImage));
    if (row.pointer >= 0 && row.pointer < static_cast<int>(sizeof(kArrowPlacements) / sizeof(kArrowPlacements[0])))
    {
        const ArrowPlacement& placement = kArrowPlacements[row.pointer];
        m_pArrow->setPosition(ccpAdd(row.pos, placement.offset));
        m_pArrow->setRotation(placement.rotation);
        m_pArrow->setFlipY(placement.flipY);
        // The arrow bobs away from the hole and back, squashing as it goes.
        const CCPoint travel = ccpMult(ccpNormalize(placement.offset), kArrowTravel);
        CCFiniteTimeAction* away = CCSpawn::create(CCMoveBy::create(kArrowHalfSeconds, travel),
                                                   CCScaleTo::create(kArrowHalfSeconds, 0.9f, 1.1f), nullptr);
        CCFiniteTimeAction* back = CCSpawn::create(CCMoveBy::create(kArrowHalfSeconds, ccpNeg(travel)),
                                                   CCScaleTo::create(kArrowHalfSeconds, 1.1f, 0.9f), nullptr);
        m_pArrow->runAction(CCRepeatForever::create(CCSequence::create(away, back, nullptr)));
    }
    addChild(m_pArrow);
    attachLikeHole(m_pArrow, row.attach);
}

void GuideLayer::onFirstShow()
{
    if (m_pMascot)
    {
        m_pMascot->removeFromParentAndCleanup(true);
        m_pMascot = nullptr;
    }
    registerMascot(kMascot);
    addMascot(kMascot, kLoopForever);
}

void GuideLayer::onEnter()
{
    UILayer::onEnter();
    if (!m_pMascot && m_pBubble)
    {
        registerMascot(kMascot);
        addMascot(kMascot, kLoopForever);
    }
}

void GuideLayer::onExit()
{
    if (m_pMascot)
    {
        m_pMascot->removeFromParentAndCleanup(true);
        m_pMascot = nullptr;
    }
    UILayer::onExit();
}

bool GuideLayer::endOnTouch(int nextStep)
{
    m_current_index = nextStep;
    endInstance();
    CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureData(kMascot);
    return false;
}

bool GuideLayer::moveOnFromFirstStep()
{
    m_current_index = kFirstStep + 1;
    endInstance();
    if (!m_bShowing && m_guide_list.size() > static_cast<size_t>(kFirstStep + 1))
    {
        drawStep(m_guide_list[kFirstStep + 1], false);
        showOnRunningScene();
        // The layer that shows the next step is the guide's again, so closing that step
        // takes it away.
        retain();
        m_instance = this;
    }
    return true;
}

bool GuideLayer::insideHole(const CCPoint& location) const
{
    const CCPoint centre = m_pHole ? m_pHole->getPosition() : CCPointZero;
    return std::fabs(location.x - centre.x) < kHoleHalfSide && std::fabs(location.y - centre.y) < kHoleHalfSide;
}

// The hole and the control under it rarely match in shape: a tap anywhere on that control
// is the step's tap too.
bool GuideLayer::onPointedControl(const CCPoint& location)
{
    if (!m_pHole)
    {
        return false;
    }
    return GuideTarget::find(getParent(), this, m_pHole->getPosition(), m_fRadius).contains(location);
}

bool GuideLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // A message shown over a step takes the touches: its buttons are the way on.
    if (MessageLayer::m_instance)
    {
        return false;
    }
    // Ending a step releases this layer; it must outlive its own handler.
    retain();
    bool claimed = true;
    if (m_current_index == kStepEndedByTouchB)
    {
        claimed = endOnTouch(kStepEndedByTouchB + 1);
    }
    else if (m_current_index == kStepEndedByTouchA)
    {
        claimed = endOnTouch(kStepEndedByTouchA + 1);
    }
    else if (m_current_index == kFirstStep)
    {
        claimed = moveOnFromFirstStep();
    }
    else
    {
        UILayer::ccTouchBegan(touch, event);
        claimed = !insideHole(touch->getLocation()) && !onPointedControl(touch->getLocation());
    }
    release();
    return claimed;
}
