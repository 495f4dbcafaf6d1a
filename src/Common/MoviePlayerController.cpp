/*
 * Stands in for a movie by showing a card with text for a set time and then calling the finish
 * handler. play puts up the card and schedules update, which adds up frame time until the duration
 * is reached. pause only halts the count, while stop also takes down the card and the schedule.
 * Neither resets m_elapsed, so a later play goes on from the time already counted.
 */
#include "Common/MoviePlayerController.h"

#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/GameFont.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

const char MoviePlayerController::kDurationSetting[] = "GAME_MOVIE_SECONDS";
const char MoviePlayerController::kSkipSetting[] = "GAME_MOVIE_SKIP";

namespace {

float configuredDuration()
{
    const char* skip = std::getenv(MoviePlayerController::kSkipSetting);
    // Skipping wins over a configured length. A duration of zero still ends in the first update,
    // not inside play.
    if (skip && std::strcmp(skip, "1") == 0)
    {
        return 0.0f;
    }
    const char* seconds = std::getenv(MoviePlayerController::kDurationSetting);
    if (!seconds || !*seconds)
    {
        return MoviePlayerController::kDefaultDuration;
    }
    char* end = nullptr;
    const float value = std::strtof(seconds, &end);
    // The whole setting must be a number: "12.5" is taken, while "12s" leaves end at the "s" and,
    // like a negative value, gives the default.
    return (*end == '\0' && value >= 0.0f) ? value : MoviePlayerController::kDefaultDuration;
}

constexpr float kCardFontSize = 40.0f;
const engine2d::ccColor4B kCardColour = {16, 12, 32, 255};
// A stand-in movie longer than this is no text file: its name stands on the card instead.
constexpr unsigned long kLongestCardText = 512;

std::string cardText(const std::string& path)
{
    unsigned long size = 0;
    unsigned char* bytes = engine2d::CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    // The bytes are copied into the string before they are freed; an unreadable file gives empty
    // text and so falls back to the name.
    std::string text = bytes != nullptr && size <= kLongestCardText ? std::string(reinterpret_cast<char*>(bytes), size)
                                                                     : std::string();
    delete[] bytes;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    {
        text.pop_back();
    }
    // "movies/intro.mp4" gives "intro.mp4". Without a slash, rfind returns npos, and adding 1
    // wraps it to 0, which keeps the whole path.
    return text.empty() ? path.substr(path.rfind('/') + 1) : text;
}

} // namespace

MoviePlayerController* MoviePlayerController::create(const std::string& path)
{
    MoviePlayerController* player = new MoviePlayerController(path);
    player->autorelease();
    return player;
}

MoviePlayerController::MoviePlayerController(const std::string& path)
    : m_path(path)
    , m_duration(configuredDuration())
    , m_elapsed(0.0f)
    , m_playing(false)
    , m_scheduled(false)
    , m_card(nullptr)
{
}

MoviePlayerController::~MoviePlayerController()
{
    hideCard();
}

// The card is the director's notification node, drawn over whatever scene runs, as the
// system's player window lay over the whole view while scenes changed beneath it.
void MoviePlayerController::showCard()
{
    engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
    // Without a running scene nothing is drawn, and a card would be drawn on nothing.
    if (m_card != nullptr || director->getNotificationNode() != nullptr || director->getRunningScene() == nullptr)
    {
        return;
    }
    const engine2d::CCSize size = director->getWinSize();
    engine2d::CCLayerColor* card = engine2d::CCLayerColor::create(kCardColour, size.width, size.height);
    engine2d::CCLabelTTF* title = engine2d::CCLabelTTF::create(cardText(m_path).c_str(), GameFont::kHeading, kCardFontSize);
    title->setPosition(engine2d::CCPoint(size.width / 2, size.height / 2));
    card->addChild(title);
    director->setNotificationNode(card);
    // The player's own reference keeps m_card valid for the comparison in hideCard, even if the
    // director has dropped the card by then.
    card->retain();
    m_card = card;
}

void MoviePlayerController::hideCard()
{
    if (m_card == nullptr)
    {
        return;
    }
    engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
    // Clears the director's node only while it is still this card, so that a node set by other
    // code since then stays.
    if (director->getNotificationNode() == m_card)
    {
        director->setNotificationNode(nullptr);
    }
    m_card->release();
    m_card = nullptr;
}

void MoviePlayerController::play()
{
    if (m_playing)
    {
        return;
    }
    engine2d::CCLog("movie player: playing %s for %g s", m_path.c_str(), static_cast<double>(m_duration - m_elapsed));
    m_playing = true;
    showCard();
    // After a pause the update is still scheduled, so it must not be scheduled a second time.
    if (!m_scheduled)
    {
        engine2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
        m_scheduled = true;
    }
}

void MoviePlayerController::pause()
{
    // The card stays up and update stays scheduled, but returns early, so no time is counted.
    m_playing = false;
}

void MoviePlayerController::stop()
{
    m_playing = false;
    hideCard();
    if (m_scheduled)
    {
        engine2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
        m_scheduled = false;
    }
}

// The finish notification may release the player: it is the last thing done here.
void MoviePlayerController::update(float dt)
{
    if (!m_playing)
    {
        return;
    }
    m_elapsed += dt;
    if (m_elapsed < m_duration)
    {
        return;
    }
    m_elapsed = m_duration;
    // Stopping first frees the notification node, so a handler that starts another player finds
    // room for its card.
    stop();
    // Calls a copy, because releasing the player inside the handler would destroy m_finished while
    // it runs.
    std::function<void()> finished = m_finished;
    if (finished)
    {
        finished();
    }
}
