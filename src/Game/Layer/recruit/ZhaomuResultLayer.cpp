/*
 * Presents the outcome of a hero draw in timed stages: a black silhouette slides in, the portrait
 * bounces, and then a card, a prize wheel and a close button appear. setData copies the reply and
 * prepares the hero, and it has to run before show, because entering the scene starts the first
 * stage at once. Each of the first two stages ends in an action that passes the stage widget to
 * the next callback, which clears the old content and builds the new. Without a usable hero the
 * timing stays the same and the final screen can still be closed. The wheel then runs frame by
 * frame until its highlight has slowed down and stands on the place named by the reply. The
 * tutorial guide is told when the final screen comes and when it is closed.
 */
#include "Game/Layer/recruit/ZhaomuResultLayer.h"

#include <string>

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/SLayer/GuideLayer.h"
#include "actions/CCCallFuncO.h"
#include "actions/CCDelayTime.h"
#include "actions/CCFadeIn.h"
#include "actions/CCMoveTo.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kFirstStageImage[] = "zm_1.png";
const char kSecondStageImage[] = "zm_2.png";
const char kBackdropImage[] = "BG2.png";
const char kSoulBadgeImage[] = "KP26.png";
const char kHighlightImage[] = "PMD.png";
const char kCloseNormal[] = "Gy124.png";
const char kClosePressed[] = "Gy128.png";
const char kSoulNoteKey[] = "A274";
const char kCloseKey[] = "A292";
// Named so that the button can be found in the layer's tree like any layout widget.
const char kCloseName[] = "btn_close";

// The first three are file names that go through animationPath. The last is the armature's own
// name, by which CCArmature::create finds it once the files are registered.
struct ArmatureFiles
{
    const char* image;
    const char* plist;
    const char* config;
    const char* name;
};
const ArmatureFiles kFirstStageArmature = {"ZM-10.png", "ZM-10.plist", "ZM-1.ExportJson", "ZM-1"};
const ArmatureFiles kSecondStageArmature = {"ZM-20.png", "ZM-20.plist", "ZM-2.ExportJson", "ZM-2"};
// The movement inside the second armature, looked up by its exact string. It differs from the
// armature's name ZM-2 in case.
const char kSecondStageMovement[] = "zm-2";
const char kStarArmature[] = "xinshou2";
const char kStopArmature[] = "PMD";
// Heroes of this star or higher get an extra armature behind their card.
constexpr int kStarArmatureFrom = 5;

const ccColor3B kBlack = {0, 0, 0};
const ccColor3B kYellow = {255, 255, 0};
constexpr int kOpaque = 255;

// Stage 1: the silhouette waits, then slides in while it fades in.
const CCPoint kSilhouetteStart(-200, 0);
constexpr float kSilhouetteScale = 1.5f;
constexpr float kSilhouetteWait = 0.5f;
constexpr float kSilhouetteMove = 0.5f;
// Longer than the move, so the silhouette reaches its place after half of the fade and goes on
// darkening for another 0.5 s.
constexpr float kSilhouetteFade = 1.0f;
// Stage 2: the portrait bounces in, then stays.
constexpr float kPortraitScale = 3.0f;
constexpr float kPortraitFade = 0.1f;
struct ScaleStep
{
    float seconds;
    float scale;
};
// The portrait drops from three times its size and settles at 1.0. The steps add up to 0.2 + 4 x
// 0.1 = 0.6 s.
const ScaleStep kPortraitBounce[] = {{0.2f, 1.0f}, {0.1f, 1.3f}, {0.1f, 1.0f}, {0.1f, 1.2f}, {0.1f, 1.0f}};
constexpr float kPortraitStay = 3.0f;

// Stage 3.
constexpr int kBackdropZOrder = -1;
// Low enough that the guide's bubble over the wheel leaves the card's picture whole.
const CCPoint kCardPosition(0, 90);
const CCPoint kSoulBadgePosition(200, 460);
// The note's one line is centred in its area at the count's height, and the area ends short
// of the count that follows it, so the two read as one line: "... 30". The line stands where it
// stood before the card came down, clear of 关闭 below.
const CCPoint kSoulCountPosition(453, 81);
const CCPoint kSoulCountAnchor(0, 0.5f);
const CCPoint kSoulNotePosition(320, kSoulCountPosition.y);
// Centred on x = 320, the area spans 190 to 450 and so ends 3 short of the count, which begins at
// 453. Moving or widening one of the two means adjusting the other.
const CCSize kSoulNoteArea(260, 100);
constexpr int kSoulTextSize = 28;
const CCPoint kClosePosition(320, 120);
const CCSize kCloseSize(166, 64);
constexpr int kCloseTitleSize = 28;

// The wheel: six places on one line, the highlight stepping over them ever slower.
constexpr float kFirstPlaceX = 50;
// The six places stand at x = 50, 158, 266, 374, 482 and 590.
constexpr float kPlaceStep = 108;
constexpr float kPlaceY = 870;
constexpr float kFrameScale = 0.75f;
constexpr float kIconScale = 0.7f;
constexpr float kHighlightScale = 0.7f;
constexpr int kPlaceZOrder = 2;
// Below kPlaceZOrder, so the highlight shines from behind the frame and icon it stands on.
constexpr int kHighlightZOrder = 1;
// In single precision on purpose: 0.1 + 25 x 0.02 reaches 0.6 exactly in floats, and the
// move the wheel stops on depends on it.
constexpr float kFirstInterval = 0.1f;
// Added on each move, so the interval reaches kStoppingInterval with the 25th move. Changing one
// of these three values changes how long the wheel turns.
constexpr float kIntervalGrowth = 0.02f;
constexpr float kStoppingInterval = 0.6f;

constexpr int kGuideStep = 6;
constexpr int kNextGuideStep = 7;

const char* imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

std::string animationPath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetAnimationPath(name);
}

// Registers the files first, since create looks the name up among the registered data. A failure
// is logged and gives null, and the callers then go on without the armature.
CCArmature* makeArmature(const ArmatureFiles& files)
{
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        animationPath(files.image).c_str(), animationPath(files.plist).c_str(), animationPath(files.config).c_str());
    CCArmature* armature = CCArmature::create(files.name);
    if (!armature)
    {
        CCLog("ZhaomuResultLayer: no armature %s", files.name);
        return nullptr;
    }
    armature->getAnimation()->playByIndex(0);
    armature->setPosition(CCPointZero);
    return armature;
}

UIImageView* imageView(const char* image)
{
    UIImageView* view = UIImageView::create();
    view->loadTexture(imagePath(image));
    return view;
}

// Null when the tables are missing or the type is unknown. It doubles as the test of whether a
// type is a hero at all.
const cHeroItem* heroRowOf(int heroType)
{
    const CDataManager* tables = CDataManager::Instance();
    return tables ? tables->GetHero(heroType) : nullptr;
}

// Sets text, font and place but adds no border. addSoulNote calls ViewHelper::addTextBorder itself
// after its remaining settings.
UILabel* outlinedLabel(const char* text, const char* font, int size, const CCPoint& position)
{
    UILabel* label = UILabel::create();
    label->setText(text);
    label->setFontName(font);
    label->setFontSize(size);
    label->setPosition(position);
    return label;
}

} // namespace

// The frame and icon arrays are value-initialised to null, and a place that never gets a hero
// keeps those nulls.
ZhaomuResultLayer::ZhaomuResultLayer()
    : m_elapsed(0)
    , m_stepInterval(kFirstInterval)
    , m_placeFrames()
    , m_placeIcons()
    , m_highlight(nullptr)
    , m_highlightPlace(0)
    , m_stopPlace(0)
    , m_wheelTurning(false)
    , m_card(nullptr)
    , m_starArmature(nullptr)
    , m_closeButton(nullptr)
{
}

// Defined here, where Hero and the reply message are complete types, as deleting them through
// unique_ptr requires.
ZhaomuResultLayer::~ZhaomuResultLayer() = default;

bool ZhaomuResultLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    return true;
}

void ZhaomuResultLayer::setData(const game::m_explorations_create* result)
{
    // The layer keeps its own copy, because the stages read the reply seconds later, when the
    // caller's message may be gone. Null clears an earlier result.
    m_result = result ? std::make_unique<game::m_explorations_create>(*result) : nullptr;
    makeDrawnHero();
}

void ZhaomuResultLayer::makeDrawnHero()
{
    // Dropped first, so that a second call whose reply has no usable card cannot leave the earlier
    // hero on show.
    m_drawnHero.reset();
    if (!m_result || m_result->cards_size() == 0)
    {
        CCLog("ZhaomuResultLayer: the draw carries no card; no hero is shown");
        return;
    }
    const int heroType = m_result->cards(0).card_type();
    // Checked before the hero is made, which gives the rule the later stages build on: a non-null
    // m_drawnHero means that m_result exists, has a first card, and that the card's type is in the
    // tables.
    if (!heroRowOf(heroType))
    {
        CCLog("ZhaomuResultLayer: no hero %d in the design tables; no hero is shown", heroType);
        return;
    }
    m_drawnHero = std::make_unique<Hero>();
    m_drawnHero->SetID(heroType);
}

void ZhaomuResultLayer::show()
{
    // Adding to the running scene calls onEnter straight away, so the first stage already sees
    // whatever setData left.
    CCDirector::sharedDirector()->getRunningScene()->addChild(this, kZOrder);
}

void ZhaomuResultLayer::onEnter()
{
    UILayer::onEnter();
    playAnimation();
}

bool ZhaomuResultLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base class lets the widgets react, which the close button needs. Its answer is ignored
    // so that touches do not reach the layers below.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

Layout* ZhaomuResultLayer::makeBackground()
{
    // Opaque black over the whole layer hides the screen behind it. The widget stays through all
    // stages; only its children are exchanged.
    Layout* background = Layout::create();
    background->setSize(getContentSize());
    background->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    background->setBackGroundColor(kBlack);
    background->setBackGroundColorOpacity(kOpaque);
    return background;
}

void ZhaomuResultLayer::playAnimation()
{
    Layout* background = makeBackground();
    addWidget(background);
    UIImageView* stage = imageView(kFirstStageImage);
    const CCSize& size = getContentSize();
    stage->setPosition(CCPoint(size.width / 2, size.height / 2));
    background->addChild(stage);
    // The armature is decoration: without it the stage still shows its picture and the sequence
    // below still runs.
    if (CCArmature* armature = makeArmature(kFirstStageArmature))
    {
        stage->addRenderer(armature, 0);
    }
    addSilhouette(stage);
}

void ZhaomuResultLayer::addSilhouette(UIImageView* stage)
{
    // The stage is passed as the argument even though the silhouette may run the action, because
    // the next callback needs the widget that lives on.
    CCFiniteTimeAction* next = CCCallFuncO::create(this, callfuncO_selector(ZhaomuResultLayer::onAnimation2), stage);
    if (!m_drawnHero)
    {
        // Without a hero the stage keeps its time, so the result still comes and can be closed.
        stage->runAction(CCSequence::create(CCDelayTime::create(kSilhouetteWait + kSilhouetteFade), next, nullptr));
        return;
    }
    UIImageView* silhouette = imageView(m_drawnHero->GetImageName());
    // Tinting with black multiplies the picture's colours down to nothing and leaves its outline,
    // so the ordinary hero image serves as the silhouette.
    silhouette->setColor(kBlack);
    silhouette->setOpacity(0);
    silhouette->setScale(kSilhouetteScale);
    silhouette->setPosition(kSilhouetteStart);
    stage->addChild(silhouette);
    // A spawn lasts as long as its longest part, here the fade of 1.0 s, so the callback comes
    // after 0.5 + 1.0 = 1.5 s, the same as in the branch without a hero.
    silhouette->runAction(CCSequence::create(
        CCDelayTime::create(kSilhouetteWait),
        CCSpawn::create(CCMoveTo::create(kSilhouetteMove, CCPointZero), CCFadeIn::create(kSilhouetteFade), nullptr),
        next, nullptr));
}

void ZhaomuResultLayer::onAnimation2(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIImageView* stage = dynamic_cast<UIImageView*>(sender);
    if (!stage)
    {
        return;
    }
    // Takes away the silhouette whose sequence has just called here. The stage itself stays and
    // gets the second picture.
    stage->removeAllChildren();
    stage->loadTexture(imagePath(kSecondStageImage));
    if (CCArmature* armature = makeArmature(kSecondStageArmature))
    {
        // Replaces the movement that makeArmature started by index.
        armature->getAnimation()->play(kSecondStageMovement);
        stage->addRenderer(armature, 0);
    }
    addPortrait(stage);
}

void ZhaomuResultLayer::addPortrait(UIImageView* stage)
{
    CCFiniteTimeAction* next =
        CCCallFuncO::create(this, callfuncO_selector(ZhaomuResultLayer::onAnimationFinished), stage);
    // Adds up the bounce from the same table that drives the portrait, so the wait without a hero
    // follows changes to the steps. It comes to 0.1 + 0.6 + 3.0 = 3.7 s.
    float bounce = 0;
    for (const ScaleStep& step : kPortraitBounce)
    {
        bounce += step.seconds;
    }
    if (!m_drawnHero)
    {
        stage->runAction(CCSequence::create(CCDelayTime::create(kPortraitFade + bounce + kPortraitStay), next, nullptr));
        return;
    }
    UIImageView* portrait = imageView(m_drawnHero->GetImageName());
    portrait->setScale(kPortraitScale);
    // Fully transparent at first, since the fade-in that opens the sequence raises the opacity
    // from there.
    portrait->setOpacity(0);
    portrait->setPosition(CCPointZero);
    stage->addChild(portrait);
    CCArray* steps = CCArray::create();
    steps->addObject(CCFadeIn::create(kPortraitFade));
    for (const ScaleStep& step : kPortraitBounce)
    {
        steps->addObject(CCScaleTo::create(step.seconds, step.scale));
    }
    steps->addObject(CCDelayTime::create(kPortraitStay));
    // The callback must be the last step; placed earlier, it would remove the portrait before its
    // bounce and stay are over.
    steps->addObject(next);
    portrait->runAction(CCSequence::create(steps));
}

void ZhaomuResultLayer::onAnimationFinished(CCObject* sender)
{
    UIWidget* stage = dynamic_cast<UIWidget*>(sender);
    // The background is not passed along but found as the stage's parent, so the stage has to
    // remain its direct child.
    Layout* background = stage ? dynamic_cast<Layout*>(stage->getParent()) : nullptr;
    if (background)
    {
        showResult(background);
    }
    // Outside the check above, so the guide's step starts even if no result could be built. There
    // may be no guide at all, hence the null test.
    if (GuideLayer* guide = GuideLayer::getInstance())
    {
        guide->startGuide(kGuideStep);
    }
}

void ZhaomuResultLayer::showResult(Layout* background)
{
    // The stage goes along with its portrait here, which is why onAnimationFinished does not touch
    // it after this call.
    background->removeAllChildren();
    UIImageView* backdrop = imageView(kBackdropImage);
    const CCSize& window = CCDirector::sharedDirector()->getWinSize();
    backdrop->setPosition(CCPoint(window.width / 2, window.height / 2));
    // Keeps the backdrop behind the card, the wheel and the button, which all stand at order 0 or
    // higher.
    backdrop->setZOrder(kBackdropZOrder);
    background->addChild(backdrop);
    addCard(background, backdrop);
    addWheel(background);
    addCloseButton(background);
}

void ZhaomuResultLayer::addCard(Layout* background, UIImageView* backdrop)
{
    // A reply without a card, or with one no table knows, has no hero to put on a card.
    if (!m_drawnHero)
    {
        return;
    }
    HeroCard_layer* card = createNode<HeroCard_layer>();
    if (!card)
    {
        return;
    }
    if (m_drawnHero->GetStar() >= kStarArmatureFrom)
    {
        // Attached to the backdrop and not to the card, so it plays behind the card.
        m_starArmature = AnimationHelper::playAnimation(backdrop, kStarArmature, kStarArmature, 1, 0, true, false,
                                                        CCPointZero);
    }
    // The card is given a bare pointer while the layer stays the owner of the hero, so m_drawnHero
    // must not be replaced while the card is shown.
    card->setHero(m_drawnHero.get());
    card->setPosition(kCardPosition);
    background->addRenderer(card, 0);
    // Has to be set before addSoulNote, which hangs its badge and labels on m_card.
    m_card = card;
    // The first card is read without a check because m_drawnHero is non-null at this point, which
    // proves that it exists.
    if (m_result->cards(0).ghost())
    {
        addSoulNote();
    }
}

void ZhaomuResultLayer::addSoulNote()
{
    CCSprite* badge = CCSprite::create(imagePath(kSoulBadgeImage));
    // The badge may be missing; the note and the count are still shown without it.
    if (badge)
    {
        badge->setPosition(kSoulBadgePosition);
        m_card->addChild(badge);
    }
    UILabel* note = outlinedLabel(StringManager::GetSingletonPtr()->GetString(kSoulNoteKey), GameFont::kHeading,
                                  kSoulTextSize, kSoulNotePosition);
    note->setTextAreaSize(kSoulNoteArea);
    note->setColor(kYellow);
    note->setTextHorizontalAlignment(kCCTextAlignmentCenter);
    note->setTextVerticalAlignment(kCCVerticalTextAlignmentCenter);
    ViewHelper::addTextBorder(note);
    m_card->addWidget(note);
    // The temporary string lives until the end of this statement, long enough for the label to be
    // given its text.
    UILabel* count = outlinedLabel(std::to_string(m_result->cards(0).num()).c_str(), GameFont::kBody, kSoulTextSize,
                                   kSoulCountPosition);
    // Anchored at the middle of its left edge, so more digits grow to the right and never into the
    // note.
    count->setAnchorPoint(kSoulCountAnchor);
    ViewHelper::addTextBorder(count);
    m_card->addWidget(count);
}

void ZhaomuResultLayer::addWheel(Layout* background)
{
    // The gifts are only tested for being there; the pictures on the wheel come from the items. If
    // either list is empty there is no wheel, and the card and button stand alone.
    if (!m_result || m_result->gifts_size() == 0 || m_result->items_size() == 0)
    {
        return;
    }
    // The wheel has six places; prizes beyond them have nowhere to stand.
    const int places = m_result->items_size() < kPlaces ? m_result->items_size() : kPlaces;
    if (m_result->items_size() > kPlaces)
    {
        CCLog("ZhaomuResultLayer: %d prizes for %d places; the rest are not shown", m_result->items_size(), kPlaces);
    }
    float x = kFirstPlaceX;
    for (int place = 0; place < places; ++place)
    {
        addWheelPlace(background, place, m_result->items(place).gift_type(), x);
        x += kPlaceStep;
    }
    // Counted from 0, so 0 to 5 are valid, in the same order as the items.
    m_stopPlace = m_result->index();
    if (m_stopPlace < 0 || m_stopPlace >= kPlaces)
    {
        // A place the wheel never reaches would keep it turning for good.
        CCLog("ZhaomuResultLayer: wheel index %d is no place; the wheel stops on place 0", m_stopPlace);
        m_stopPlace = 0;
    }
    m_highlight = imageView(kHighlightImage);
    m_highlight->setScale(kHighlightScale);
    // The highlight starts on place 0, matching m_highlightPlace. This reads m_placePositions, so
    // the places must have been added before.
    m_highlight->setPosition(m_placePositions[0]);
    m_highlight->setZOrder(kHighlightZOrder);
    background->addChild(m_highlight);
    m_wheelTurning = true;
    // Without an interval the selector runs on every frame, and selectAnimation does its own
    // timing.
    schedule(schedule_selector(ZhaomuResultLayer::selectAnimation));
}

void ZhaomuResultLayer::addWheelPlace(Layout* background, int place, int heroType, float x)
{
    const CCPoint position(x, kPlaceY);
    // Stored before the hero is looked up, so the highlight can step over a place that stays
    // empty.
    m_placePositions[place] = position;
    const cHeroItem* row = heroRowOf(heroType);
    if (!row)
    {
        CCLog("ZhaomuResultLayer: no hero %d in the design tables; wheel place %d stays empty", heroType, place);
        return;
    }
    UIImageView* frame = UIImageView::create();
    if (const char* frameName = Helper::getFrameNameByStar(row->star))
    {
        frame->loadTexture(imagePath(frameName));
    }
    frame->setPosition(position);
    frame->setScale(kFrameScale);
    frame->setZOrder(kPlaceZOrder);
    background->addChild(frame);
    UIImageView* icon = imageView(CDataManager::Instance()->GetImageSById(heroType));
    icon->setPosition(position);
    icon->setScale(kIconScale);
    icon->setZOrder(kPlaceZOrder);
    // The icon is a sibling of the frame, not its child, so its scale of 0.7 is not multiplied by
    // the frame's 0.75. Both have the same order, and being added later puts the icon on top.
    background->addChild(icon);
    m_placeFrames[place] = frame;
    m_placeIcons[place] = icon;
}

void ZhaomuResultLayer::addCloseButton(Layout* background)
{
    UIButton* close = UIButton::create();
    close->setName(kCloseName);
    close->loadTextures(imagePath(kCloseNormal), imagePath(kClosePressed), nullptr);
    close->setScale9Enabled(true);
    close->setSize(kCloseSize);
    close->setPosition(kClosePosition);
    close->setTouchEnabled(true);
    // Reacts on release and not on press. The background holds the button; m_closeButton merely
    // points to it.
    close->setReleaseListener(this, callfuncO_selector(ZhaomuResultLayer::onBtnCloseClick));
    close->setTitleText(StringManager::GetSingletonPtr()->GetString(kCloseKey));
    close->setTitleFontSize(kCloseTitleSize);
    close->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(close->getTitleRenderer());
    background->addChild(close);
    m_closeButton = close;
}

void ZhaomuResultLayer::selectAnimation(float dt)
{
    // Time is gathered until it reaches the interval, and the next frame makes the move. At 0.04 s
    // a frame the first interval of 0.1 is passed after three frames (0.12), and the fourth moves
    // the highlight.
    if (m_elapsed < m_stepInterval)
    {
        m_elapsed += dt;
    }
    else
    {
        moveHighlight();
    }
    // Both must hold: the wheel has slowed down enough, and the highlight is on the right place.
    // The 25th move brings the interval to 0.6 on place 25 mod 6 = 1, so a stop place of 1 ends it
    // there, while 0 takes five more moves.
    if (m_stepInterval >= kStoppingInterval && m_highlightPlace == m_stopPlace)
    {
        stopWheel();
    }
}

void ZhaomuResultLayer::moveHighlight()
{
    // Starts again from zero and drops what went beyond the interval, so a slow frame delays the
    // wheel but never makes it skip a place.
    m_elapsed = 0;
    // Wraps from place 5 to 0, so all six places are visited in turn however many prizes the reply
    // held.
    m_highlightPlace = (m_highlightPlace + 1) % kPlaces;
    m_highlight->setPosition(m_placePositions[m_highlightPlace]);
    m_stepInterval += kIntervalGrowth;
}

void ZhaomuResultLayer::stopWheel()
{
    // Ends the per-frame calls, so the closing animation below is started once.
    unschedule(schedule_selector(ZhaomuResultLayer::selectAnimation));
    m_wheelTurning = false;
    Helper::playAnimation(m_placeFrames[m_highlightPlace], kStopArmature, kStopArmature, 1, 0, false, false,
                          CCPointZero);
}

void ZhaomuResultLayer::onBtnCloseClick(CCObject*)
{
    // Closing a step ends the guide's layer, so the next step is asked of a fresh one.
    if (GuideLayer* guide = GuideLayer::getInstance())
    {
        guide->close(kGuideStep);
    }
    if (GuideLayer* guide = GuideLayer::getInstance())
    {
        guide->startGuide(kNextGuideStep);
    }
    // Must come last, since the parent may hold the last reference to the layer. The cleanup also
    // unschedules the wheel if it is closed while still turning.
    removeFromParentAndCleanup(true);
}

UIImageView* ZhaomuResultLayer::getPlaceFrame(int place) const
{
    // Null has two meanings here: a number outside 0 to 5, or a place that got no hero.
    return place >= 0 && place < kPlaces ? m_placeFrames[place] : nullptr;
}

UIImageView* ZhaomuResultLayer::getPlaceIcon(int place) const
{
    return place >= 0 && place < kPlaces ? m_placeIcons[place] : nullptr;
}

CCPoint ZhaomuResultLayer::getPlacePosition(int place) const
{
    // Out of range gives the zero point, which callers cannot tell from a position that was never
    // set.
    return place >= 0 && place < kPlaces ? m_placePositions[place] : CCPointZero;
}
