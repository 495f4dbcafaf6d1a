/*
 * Runs a queue of text lines through one label that moves left a point per tick inside a clipped
 * band. Notices arrive through onRecNotice, are turned into text by getStrTo and enter the queue
 * through PushContent; queueTip mixes in tips by the same way. update() moves the front line,
 * drops it once it has left and asks for more when the queue runs dry. The front of the queue is
 * the text on the label, and the label exists whenever the queue holds anything.
 */
#include "Game/SLayer/shared/BroadcastLayer.h"

#include "CCDirector.h"
#include "Common/GameFont.h"
#include "Common/MissingResource.h"
#include "Common/RandomSource.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "Game/SLayer/shared/NoticeText.h"
#include "Editor/GUI/RectClippingNode.h"
#include "ccMacros.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using engine2d::CCDirector;
using engine2d::CCLabelTTF;
using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::CCSprite;

namespace {

const char* const kTopBarImage = "ZJM1.png";
const char* const kBandImage = "ZJM2.png";
// The text sits above the band (2 over 1) but below the top bar (3), so the bar's artwork covers
// it where they overlap.
const int kTopBarZOrder = 3;
const int kBandZOrder = 1;
const int kLabelZOrder = 2;
const float kFontSize = 25.0f;

// A tip follows a notice when a draw modulo 100 lies above this: one time in ten.
const int kTipChanceRange = 100;
const int kTipThreshold = 89;

// Each notice type's format key and what its format takes after the player name: the names
// of the first items and, for some, the next item as a number.
struct NoticeKind
{
    const char* key;
    int itemNames;
    bool numberAfterNames;
};

// Indexed by notice type minus one, so the order is fixed by the types 1 to 13. Types 4 and 5
// share a text, as do 8 and 9, and the repeated rows must stay or later types would shift.
const NoticeKind K_STR_NAME[] = {
    {"B22", 1, false}, {"B55", 1, false}, {"B56", 2, false}, {"B57", 2, false}, {"B57", 2, false},
    {"B58", 2, false}, {"B59", 1, false}, {"B60", 1, false}, {"B60", 1, false}, {"B61", 1, false},
    {"B62", 1, true},  {"B63", 1, false}, {"B64", 1, true},
};
const int kKindCount = sizeof(K_STR_NAME) / sizeof(K_STR_NAME[0]);

// Shown in this order, one after another; only whether a tip appears is random, not which one.
const char* const K_WSTR[BroadcastLayer::kTipCount] = {"B65", "B67", "B68", "B69", "B70", "B73", "B74",
                                                       "B75", "B76", "B77", "B78", "B79", "B80", "B81"};

const char* const kMismatch = "notice type %d: its format does not match its arguments";

// The arguments of one notice after the player name, or false when there are too few items.
bool itemArguments(const NoticeKind& kind, const std::vector<int>& items, std::vector<NoticeArgument>& arguments)
{
    // Type 11 (B62) takes one name and a number and so needs two items; type 3 (B56) needs two for
    // its two names. Surplus items are ignored.
    const size_t needed = static_cast<size_t>(kind.itemNames) + (kind.numberAfterNames ? 1 : 0);
    // Checked before anything is appended, so a false return leaves the arguments as they came.
    if (items.size() < needed)
    {
        return false;
    }
    CDataManager* tables = CDataManager::Instance();
    for (int i = 0; i < kind.itemNames; ++i)
    {
        arguments.push_back(NoticeArgument{false, tables->GetNameByID(items[i]), 0});
    }
    if (kind.numberAfterNames)
    {
        // The item right after the names goes in as a plain number, without a name lookup.
        arguments.push_back(NoticeArgument{true, std::string(), items[kind.itemNames]});
    }
    return true;
}

CCSprite* imageSprite(const char* name)
{
    const char* path = ResManager::GetSingletonPtr()->GetImagePath(name);
    CCSprite* sprite = CCSprite::create(path);
    MissingResource::require(sprite, path, "the image could not be loaded");
    return sprite;
}

} // namespace

BroadcastLayer::BroadcastLayer()
    : ShareLayer(nullptr)
    , m_currentScene(nullptr)
    , m_window(nullptr)
    , m_label(nullptr)
    , m_posX(kStartX)
    , m_posY(0.0f)
    , m_tipIndex(0)
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    CCSprite* topBar = imageSprite(kTopBarImage);
    const float barHeight = topBar->getContentSize().height;
    topBar->setAnchorPoint(CCPoint(0.0f, 0.0f));
    topBar->setPosition(CCPoint(0.0f, window.height - barHeight));
    addChild(topBar, kTopBarZOrder);
    CCSprite* band = imageSprite(kBandImage);
    band->setAnchorPoint(CCPoint(0.5f, 0.5f));
    band->setPosition(CCPoint(window.width / 2, window.height - barHeight / 2));
    addChild(band, kBandZOrder);
    // A long line starts beyond the right edge and leaves past the left one: only the part
    // on the band shows.
    const CCSize bandSize = band->getContentSize();
    m_window = engine2d::extension::RectClippingNode::create();
    m_window->setClippingSize(bandSize);
    m_window->setClippingEnabled(true);
    // The clipping node is placed by its lower left corner, the band by its centre. With a window
    // 960 high, a bar of 60 and a band of 40, the band's centre is at 930 and this corner at 910,
    // so the two coincide.
    m_window->setPosition(CCPoint((window.width - bandSize.width) / 2, window.height - (barHeight + bandSize.height) / 2));
    addChild(m_window, kLabelZOrder);
    m_posY = bandSize.height / 2 + 1;
    scheduleUpdate();
}

BroadcastLayer::~BroadcastLayer()
{
    // A kept layer goes on observing between scenes: only its end stops it.
    MessageCenter::getInstance()->removeAllObservers(this);
}

void BroadcastLayer::onEnter()
{
    // Each entry asks from id 0, while update() continues from the last notice id received.
    Client::getInstance()->request_notices(0);
    ShareLayer::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kNoticesIndex,
                                              message_selector(BroadcastLayer::onRecNotice));
}

void BroadcastLayer::makeLabel()
{
    m_label = CCLabelTTF::create();
    m_window->addChild(m_label);
    // Anchored at the left edge, so m_posX is where the text begins and update() can find its
    // right end by adding the width.
    m_label->setAnchorPoint(CCPoint(0.0f, 0.5f));
    m_label->setFontSize(kFontSize);
    m_label->setFontName(GameFont::kBody);
}

void BroadcastLayer::PushContent(const char* text)
{
    if (!text)
    {
        return;
    }
    if (!m_label)
    {
        makeLabel();
    }
    // Only the first text goes on the label at once; later ones wait for update(). m_posX is back
    // at kStartX whenever the queue is empty, so the line starts at the right.
    if (m_contents.empty())
    {
        m_label->setPosition(CCPoint(m_posX, m_posY));
        m_label->setString(text);
    }
    m_contents.push_back(text);
}

void BroadcastLayer::update()
{
    if (m_contents.empty())
    {
        return;
    }
    m_posX -= 1.0f;
    // The line is done when its right end reaches kEndX. A text 200 wide starts at 630 and leaves
    // at -150, after 780 ticks.
    if (m_posX <= kEndX - m_label->getTextureRect().size.width)
    {
        m_posX = kStartX;
        m_contents.pop_front();
        if (m_contents.empty())
        {
            // Sent once, on the tick that empties the queue; later ticks return at the top until
            // PushContent adds a line.
            Client::getInstance()->request_notices(DataContainer::getInstance()->getLastNoticId());
            return;
        }
        m_label->setString(m_contents.front().c_str());
    }
    m_label->setPositionX(m_posX);
}

void BroadcastLayer::onRecNotice(void* data)
{
    const game::m_notices_index* reply = replyOf<game::m_notices_index>(data);
    if (!reply)
    {
        return;
    }
    RandomSource::seedFromClock();
    for (const game::Notice& notice : reply->notices())
    {
        std::vector<int> items;
        for (const std::string& item : notice.items())
        {
            items.push_back(NoticeText::ItemId(item));
        }
        getStrTo(notice.type(), notice.name(), items);
        if (RandomSource::next() % kTipChanceRange > kTipThreshold)
        {
            queueTip();
        }
    }
    if (reply->notices_size() > 0)
    {
        // Taken from the last notice in the reply, and only if there is one, so an empty reply
        // keeps the earlier id for the next request.
        DataContainer::getInstance()->setLastNoticId(reply->notices(reply->notices_size() - 1).id());
    }
}

void BroadcastLayer::queueTip()
{
    PushContent(StringManager::GetSingletonPtr()->GetString(K_WSTR[m_tipIndex]));
    // Wraps from 13 back to 0.
    m_tipIndex = (m_tipIndex + 1) % kTipCount;
}

void BroadcastLayer::getStrTo(int type, const std::string& name, std::vector<int> items)
{
    std::string text;
    // The player name is the first argument of each format; itemArguments appends the rest behind
    // it.
    std::vector<NoticeArgument> arguments{NoticeArgument{false, name, 0}};
    // The range test must come first, since it guards the table index in the call after it. Type 0
    // or 14 skips the formatting and queues an empty text.
    if (type >= 1 && type <= kKindCount && itemArguments(K_STR_NAME[type - 1], items, arguments))
    {
        const char* format = StringManager::GetSingletonPtr()->GetString(K_STR_NAME[type - 1].key);
        if (!NoticeText::Format(format, arguments, text))
        {
            engine2d::CCLog(kMismatch, type);
        }
    }
    PushContent(text.c_str());
}

SceneBase* BroadcastLayer::GetCurrentSceneBase()
{
    return m_currentScene;
}

void BroadcastLayer::SetCurrentSceneBase(SceneBase* scene)
{
    // Only stored and handed back; the layer never uses the scene or deletes it.
    m_currentScene = scene;
}
