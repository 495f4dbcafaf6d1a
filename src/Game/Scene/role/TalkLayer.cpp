/*
 * Shows a story talk row by row, one row for each accepted tap. The owner fills m_talks and
 * m_storyId and may set a completion; a tap then goes from ccTouchEnded to onBtnContinueClick,
 * which shows the row at m_talkIndex or, when none is left, ends the talk. A timer opens the gate
 * m_canTouch again after each accepted tap. For each row the box is placed first and the speaker
 * shown second, because a row without a speaker moves the text once more.
 */
#include "Game/Scene/role/TalkLayer.h"

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSequence.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBoxImage[] = "XS007.png";
const char kFrameImage[] = "S_wk3.png";
const char kCornerImage[] = "XS006.png";
const char kArrowImage[] = "XS005.png";
const char kPlayerHeadImage[] = "S_wk17.png";
const char kPlayerNameSuffixKey[] = "A146";

const CCSize kBoxSize(625.0f, 180.0f);
// Holds only until the first row, when placeBox moves the box to its low or high place.
const CCPoint kBoxStart(320.0f, 140.0f);
const CCPoint kBoxLow(320.0f, 120.0f);
const CCPoint kBoxHigh(320.0f, 270.0f);
const CCSize kLayerSize(640.0f, 200.0f);
constexpr float kFontSize = 28.0f;
const CCSize kTextSize(450.0f, 120.0f);
const CCSize kTextArea(450.0f, 130.0f);
constexpr float kHeadScale = 0.9f;
const CCPoint kCornerPosition(640.0f, 0.0f);
const CCPoint kArrowPosition(-42.0f, 70.0f);
constexpr float kArrowBobTime = 0.4f;
const CCPoint kArrowBob(0.0f, -10.0f);

// Where frame, text and name stand in the box for one side.
struct Placement
{
    // Offsets from the middle of the box, so a negative x lies in its left half.
    CCPoint frame;
    CCPoint text;
    CCPoint name;
};

// The text is 450 wide, so centred on -80 it runs from -305 to 145, and the name starts at the
// same left edge of -305. kLowLeft mirrors this: the text runs from -145 to 305 and the name
// starts at -145.
const Placement kLowRight{CCPoint(250.0f, 0.0f), CCPoint(-80.0f, -25.0f), CCPoint(-305.0f, 37.0f)};
const Placement kLowLeft{CCPoint(-250.0f, 0.0f), CCPoint(80.0f, -25.0f), CCPoint(-145.0f, 37.0f)};
const Placement kHigh{CCPoint(245.0f, -7.0f), CCPoint(-80.0f, -25.0f), CCPoint(-305.0f, 37.0f)};
const CCPoint kStartFrame(-250.0f, 0.0f);
const CCPoint kStartText(80.0f, 0.0f);
const CCPoint kStartName(-290.0f, 37.0f);

constexpr int kFirstHeroSpeaker = -1;
constexpr int kPlayerSpeaker = 0;
constexpr int kLastHero = 999;
constexpr int kFirstNpc = 8000;
constexpr int kFirstHeroOrder = 1;

// Frames of the first hero by star, from two stars on.
const char* const kStarFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
constexpr int kLowestFramedStar = 2;

// Two stars give index 0 and six stars index 4. Any other star gives null, which tells the caller
// to leave the frame as it is.
const char* starFrame(int star)
{
    const int index = star - kLowestFramedStar;
    const int count = static_cast<int>(sizeof(kStarFrames) / sizeof(kStarFrames[0]));
    return index >= 0 && index < count ? kStarFrames[index] : nullptr;
}

const char* imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

UIImageView* imageOf(const char* name)
{
    UIImageView* image = UIImageView::create();
    image->loadTexture(imagePath(name));
    return image;
}

UILabel* labelOf()
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(kFontSize);
    return label;
}

} // namespace

// The story id of -1 is below kFirstChapterStory, so placeBox treats a talk whose owner sets no id
// as part of the opening.
TalkLayer::TalkLayer()
    : m_talkIndex(0),
      m_storyId(-1),
      m_box(nullptr),
      m_headFrame(nullptr),
      m_head(nullptr),
      m_nameLabel(nullptr),
      m_textLabel(nullptr),
      m_corner(nullptr),
      m_arrow(nullptr),
      m_canTouch(false),
      m_completionTarget(nullptr),
      m_completionSelector(nullptr)
{
}

TalkLayer::~TalkLayer() = default;

TalkLayer* TalkLayer::create()
{
    return createNode<TalkLayer>();
}

bool TalkLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    buildBox();
    buildCorner();
    setContentSize(kLayerSize);
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    setPosition(CCPoint(-window.width / 2, -window.height / 2));
    // Lower values are served first, so the talk gets a touch before StoryLayer, whose priority is
    // -229.
    setTouchPriority(kTouchPriority);
    schedule(schedule_selector(TalkLayer::onTimeCanTouch), kFirstTapDelay);
    // The empty box stays hidden until updateTalkUI fills it with a row; the corner and its arrow
    // show from the start.
    m_box->setVisible(false);
    return true;
}

void TalkLayer::buildBox()
{
    m_box = imageOf(kBoxImage);
    // Nine-slice drawing lets the picture stretch to the box size without distorting its corners.
    m_box->setScale9Enabled(true);
    m_box->setSize(kBoxSize);
    m_box->setPosition(kBoxStart);
    addWidget(m_box);

    m_headFrame = imageOf(kFrameImage);
    m_headFrame->setPosition(kStartFrame);
    m_box->addChild(m_headFrame);

    m_head = UIImageView::create();
    m_head->setScale(kHeadScale);
    // As a child of the frame, the head moves and hides with it, so placeBox and showSpeaker
    // handle only the frame.
    m_headFrame->addChild(m_head);

    m_nameLabel = labelOf();
    // Anchored at its lower-left corner, a name of any length starts at the same x and grows to
    // the right.
    m_nameLabel->setAnchorPoint(CCPoint(0.0f, 0.0f));
    m_nameLabel->setPosition(kStartName);
    m_box->addChild(m_nameLabel);

    m_textLabel = labelOf();
    m_textLabel->setSize(kTextSize);
    m_textLabel->setTextAreaSize(kTextArea);
    m_textLabel->setTextHorizontalAlignment(kCCTextAlignmentLeft);
    m_textLabel->setTextVerticalAlignment(kCCVerticalTextAlignmentTop);
    m_textLabel->setPosition(kStartText);
    m_box->addChild(m_textLabel);
}

void TalkLayer::buildCorner()
{
    m_corner = imageOf(kCornerImage);
    m_corner->setAnchorPoint(CCPoint(1.0f, 0.0f));
    m_corner->setPosition(kCornerPosition);
    addWidget(m_corner);

    m_arrow = imageOf(kArrowImage);
    m_arrow->setPosition(kArrowPosition);
    m_corner->addChild(m_arrow);
    // The second move undoes the first, so the arrow returns to its place every 0.8 seconds and
    // does not drift.
    m_arrow->runAction(CCRepeatForever::create(CCSequence::createWithTwoActions(
        CCMoveBy::create(kArrowBobTime, kArrowBob), CCMoveBy::create(kArrowBobTime, -kArrowBob))));
}

void TalkLayer::onEnter()
{
    UILayer::onEnter();
}

bool TalkLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    // Claims the touch whatever the base class answered; an unclaimed touch would bring no
    // ccTouchEnded, and the talk could not go on.
    return true;
}

void TalkLayer::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchEnded(touch, event);
    // A tap that comes too early is still taken from the layers below, but does not move the talk
    // on.
    if (!m_canTouch)
    {
        return;
    }
    // The last line removes the layer; the gate is reset on a layer that still exists.
    retain();
    onBtnContinueClick(this);
    m_canTouch = false;
    schedule(schedule_selector(TalkLayer::onTimeCanTouch), kNextTapDelay);
    release();
}

void TalkLayer::onTimeCanTouch(float)
{
    // A scheduled selector repeats at its interval, so it is stopped here to open the gate just
    // once for each schedule.
    unschedule(schedule_selector(TalkLayer::onTimeCanTouch));
    m_canTouch = true;
}

void TalkLayer::setCompletion(CCObject* target, SEL_CallFunc selector)
{
    m_completionTarget = target;
    m_completionSelector = selector;
}

void TalkLayer::onBtnContinueClick(CCObject*)
{
    // m_talkIndex counts the rows already shown. With two rows the first two calls show them and
    // the third ends the talk; with no rows the first call ends it.
    if (m_talkIndex < m_talks.size())
    {
        updateTalkUI(m_talks[m_talkIndex]);
        ++m_talkIndex;
        return;
    }
    endTalk();
}

void TalkLayer::endTalk()
{
    // Target and selector are copied to locals because removeFromParent may free the layer.
    // Clearing the members first makes the completion run once at most.
    CCObject* target = m_completionTarget;
    SEL_CallFunc selector = m_completionSelector;
    m_completionTarget = nullptr;
    m_completionSelector = nullptr;
    removeFromParent();
    if (target && selector)
    {
        (target->*selector)();
    }
    // Pushed after the completion, whether or not one was set, and without touching a member of
    // the layer.
    MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId(), nullptr);
}

void TalkLayer::updateTalkUI(const talk_data_t& talk)
{
    m_box->setVisible(true);
    // Must come before showSpeaker, which overrides the text position set here when the row has no
    // speaker.
    placeBox(talk);
    showSpeaker(talk);
    // Speaker -1 is missing from these branches because showFirstHero has already written the
    // hero's name.
    if (talk.id == kPlayerSpeaker)
    {
        const std::string name =
            PlayerRecord::GetSingletonPtr()->getName() + StringManager::GetSingletonPtr()->GetString(kPlayerNameSuffixKey);
        m_nameLabel->setText(name.c_str());
    }
    else if (talk.id > kPlayerSpeaker)
    {
        m_nameLabel->setText(talk.name.c_str());
    }
    m_textLabel->setText(talk.text.c_str());
}

void TalkLayer::placeBox(const talk_data_t& talk)
{
    const Placement* placement = &kHigh;
    if (talk.lower)
    {
        m_box->setPosition(kBoxLow);
        const bool intro = m_storyId < kFirstChapterStory;
        // In the opening story a low row puts hero 28 on the right and the player on the left. In
        // a chapter such as 10001 every low row goes left, while high rows have their picture on
        // the right in both.
        placement = talk.id != kPlayerSpeaker && intro ? &kLowRight : &kLowLeft;
    }
    else
    {
        m_box->setPosition(kBoxHigh);
    }
    m_headFrame->setPosition(placement->frame);
    m_textLabel->setPosition(placement->text);
    m_nameLabel->setPosition(placement->name);
}

void TalkLayer::showSpeaker(const talk_data_t& talk)
{
    if (talk.id > kLastHero && talk.id < kFirstNpc)
    {
        m_headFrame->setVisible(true);
        return;
    }
    if (talk.id > kPlayerSpeaker && talk.id <= kLastHero)
    {
        // A temporary hero that serves only to turn the id into a head picture; the player's own
        // heroes are not read.
        Hero hero;
        hero.SetID(talk.id);
        m_head->loadTexture(imagePath(hero.GetHeadImageName()));
        m_headFrame->setVisible(true);
        return;
    }
    if (talk.id >= kFirstNpc)
    {
        // For an NPC without a picture the head loaded before stays.
        if (const char* picture = CDataManager::Instance()->GetImageSById(talk.id))
        {
            m_head->loadTexture(imagePath(picture));
        }
        m_headFrame->setVisible(true);
        return;
    }
    if (talk.id == kPlayerSpeaker)
    {
        m_head->loadTexture(imagePath(kPlayerHeadImage));
        return;
    }
    if (talk.id == kFirstHeroSpeaker)
    {
        showFirstHero();
        return;
    }
    // Only ids of -2 and below get this far. Hiding the frame hides the head too, and the text
    // moves to the middle of the box.
    m_headFrame->setVisible(false);
    m_textLabel->setPosition(CCPoint(0.0f, 0.0f));
}

void TalkLayer::showFirstHero()
{
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByOrder(kFirstHeroOrder);
    // Without a first hero the head, frame and name stay as the row before left them.
    if (!hero)
    {
        return;
    }
    m_head->loadTexture(imagePath(hero->GetHeadImageName()));
    if (const char* frame = starFrame(hero->GetStar()))
    {
        m_headFrame->loadTexture(imagePath(frame));
    }
    m_nameLabel->setText(hero->GetHeroName().c_str());
}
