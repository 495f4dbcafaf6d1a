/*
 * Keeps client state in memory between screens, in one lazily made instance. Reply handlers pass
 * protobuf messages as untyped pointers; their fields are copied into plain records, so the
 * message need not outlive the call. The list fillers append without looking for duplicates, so a
 * caller that wants a fresh list clears it first, except for the fight rewards, which replace the
 * old ones. The sound and chat switches are also written to the user defaults, while the rest is
 * lost on purge. Nothing here locks.
 */
#include "network/DataContainer.h"

#include <algorithm>

#include "game.pb.h"
#include "support/user_default/CCUserDefault.h"

using engine2d::CCUserDefault;

namespace {

DataContainer* s_container = nullptr;

// These strings are the keys of the stored settings. Renaming one orphans the player's saved
// choice, and the switch falls back to on at the next start.
const char* const kMusicKey = "ksetmusic";
const char* const kSoundKey = "ksetsound";
const char* const kChatKey = "ksetchat";

const int kBestGrade = 3;
const int kCounterSubtract = 0;
const int kCounterAdd = 1;
const int kInitialWuJiangType = 1;
const int kInitialUpLevelGold = 10;

// Linear search for the first record whose given field equals the value; yields end() when there
// is none, so callers compare before dereferencing. Key is deduced from both the member pointer
// and the value, so the two types must match exactly. With duplicates only the earliest record is
// found.
template <typename Record, typename Key>
typename std::vector<Record>::iterator findFirst(std::vector<Record>& records, Key Record::*field, Key value)
{
    return std::find_if(records.begin(), records.end(),
                        [field, value](const Record& record) { return record.*field == value; });
}

relationsUses friendOf(const game::Relation& relation)
{
    return relationsUses(relation.id(), relation.name(), relation.level());
}

} // namespace

DataContainer* DataContainer::getInstance()
{
    if (!s_container)
    {
        s_container = new DataContainer();
    }
    return s_container;
}

// Dropping the pointer as well as the reference lets a later getInstance() build a fresh
// container, which reads the settings again. Pointers and references obtained from the old one
// must not be used afterwards.
void DataContainer::purge()
{
    if (s_container)
    {
        s_container->release();
        s_container = nullptr;
    }
}

// The user defaults are read only here; later reads of the three switches come from the members. A
// setting never stored counts as on.
DataContainer::DataContainer()
    : m_lastNoticeId(0)
    , m_parentScene(SS_Main)
    , m_battleReport(nullptr)
    , m_battleReportRank(0)
    , m_isMusicBg(CCUserDefault::sharedUserDefault()->getBoolForKey(kMusicKey, true))
    , m_isEffect(CCUserDefault::sharedUserDefault()->getBoolForKey(kSoundKey, true))
    , m_isMessEffect(CCUserDefault::sharedUserDefault()->getBoolForKey(kChatKey, true))
    , m_fightId(0)
    , m_lianNum(0)
    , m_isLianZhan(false)
    , m_wuJiangType(kInitialWuJiangType)
    , m_playerUpLv(false)
    , m_upLevelGold(kInitialUpLevelGold)
    , m_renown(false)
    , m_eventQueueRead(0)
    , m_isSynData(false)
{
}

DataContainer::~DataContainer()
{
    delete m_battleReport;
}

// The cast is unchecked: the caller must pass a game::m_tasks_create. Old rewards are cleared
// before the rank is tested, so a rank of 0 or less ends with an empty reward list instead of the
// previous fight's.
void DataContainer::setFightResultData(const void* reply)
{
    const game::m_tasks_create& fight = *static_cast<const game::m_tasks_create*>(reply);
    m_fightResult.rank = fight.battle().rank();
    m_gifts.clear();
    if (m_fightResult.rank <= 0)
    {
        return;
    }
    m_fightResult.giftNum = fight.gifts_size();
    for (const game::Gift& gift : fight.gifts())
    {
        m_gifts.emplace_back(gift.gift_type(), gift.num(), gift.level(), gift.id());
    }
}

// Sets only the two numbers and leaves the reward list alone; a caller using this path fills the
// list itself through clearGiftData() and addGiftData().
void DataContainer::setResutlData(int rank, int giftNum)
{
    m_fightResult.rank = rank;
    m_fightResult.giftNum = giftNum;
}

fightResultData DataContainer::getFightResultData()
{
    return m_fightResult;
}

void DataContainer::setPassMaxLv(int level)
{
    m_fightResult.passMaxLv = level;
}

int DataContainer::getpassMaxLv()
{
    return m_fightResult.passMaxLv;
}

void DataContainer::setPassLv(int level)
{
    m_fightResult.passLv = level;
}

int DataContainer::getpassLv()
{
    return m_fightResult.passLv;
}

void DataContainer::clearGiftData()
{
    m_gifts.clear();
}

// The id comes second here but last in the Gift constructor. Count and level are both plain ints,
// so swapping them would compile unnoticed.
void DataContainer::addGiftData(int giftType, const std::string& id, int num, int level)
{
    m_gifts.emplace_back(giftType, num, level, id);
}

std::vector<Gift> DataContainer::getGiftData()
{
    return m_gifts;
}

void DataContainer::setRenown(bool renown)
{
    m_renown = renown;
}

bool DataContainer::getRenown()
{
    return m_renown;
}

// Empties the list only; the flag set by setRenown() is separate and keeps its value.
void DataContainer::clearRenownData()
{
    m_presents.clear();
}

void DataContainer::setRenownData(int giftType, const std::string& id, int num, int level)
{
    m_presents.emplace_back(giftType, num, level, id);
}

std::vector<Gift> DataContainer::getRenowData()
{
    return m_presents;
}

void DataContainer::UPLevelGold(int amount)
{
    m_upLevelGold = amount;
}

int DataContainer::getUPLevelGold()
{
    return m_upLevelGold;
}

void DataContainer::addRelationsUser(const void* reply)
{
    const game::m_relations_index& relations = *static_cast<const game::m_relations_index*>(reply);
    // Growth is reserved on top of the present size because the rows are appended. The
    // reallocation invalidates iterators and element pointers taken earlier through
    // getRelationsUser().
    m_relations.users.reserve(m_relations.users.size() + static_cast<size_t>(relations.users_size()));
    m_relations.enemies.reserve(m_relations.enemies.size() + static_cast<size_t>(relations.enemies_size()));
    for (const game::Relation& user : relations.users())
    {
        m_relations.users.push_back(friendOf(user));
    }
    for (const game::Relation& enemy : relations.enemies())
    {
        m_relations.enemies.emplace_back(enemy.id(), enemy.name(), enemy.level(), enemy.type());
    }
}

const relationsData& DataContainer::getRelationsUser() const
{
    return m_relations;
}

void DataContainer::clearrelationsData()
{
    m_relations.enemies.clear();
    m_relations.users.clear();
}

void DataContainer::RemoverelationsDatabyindex(int index)
{
    // A negative index turns into a huge unsigned value, for example -1 into 4294967295, so the
    // single bound check below rejects it too. Only friends can be removed this way, not enemies.
    const unsigned int position = static_cast<unsigned int>(index);
    if (position < m_relations.users.size())
    {
        m_relations.users.erase(m_relations.users.begin() + position);
    }
}

void DataContainer::addAllFriead(const void* reply)
{
    const game::m_relations_search& search = *static_cast<const game::m_relations_search*>(reply);
    for (const game::Relation& user : search.users())
    {
        m_searchUsers.push_back(friendOf(user));
    }
}

std::vector<relationsUses> DataContainer::getAllFriead()
{
    return m_searchUsers;
}

void DataContainer::clearAllFriead()
{
    m_searchUsers.clear();
}

void DataContainer::addMessageData(const void* reply)
{
    const game::m_messages_index& mail = *static_cast<const game::m_messages_index*>(reply);
    m_messages.reserve(m_messages.size() + static_cast<size_t>(mail.messages_size()));
    for (const game::Message& message : mail.messages())
    {
        m_messages.emplace_back(message.id(), message.sender_id(), message.content(), message.message_type(),
                                message.gift_type(), message.open(), message.timestamp());
    }
}

const std::vector<MessagesData>& DataContainer::getMessageData() const
{
    return m_messages;
}

void DataContainer::changeMessOpen(int id, int open)
{
    const auto message = findFirst(m_messages, &MessagesData::id, id);
    if (message != m_messages.end())
    {
        message->open = open;
    }
}

// Direct access for a caller that knows the row, sparing the search by id. The index must come
// from the current list, since clearing and refilling it moves the rows.
void DataContainer::changeMessOpenAt(size_t index, int open)
{
    if (index < m_messages.size())
    {
        m_messages[index].open = open;
    }
}

void DataContainer::clearMessageData()
{
    m_messages.clear();
}

void DataContainer::addTask(int taskType, int rank)
{
    if (rank != kBestGrade)
    {
        m_tasks.emplace_back(taskType, rank);
    }
}

// A stored grade only rises. With 1 stored, a 2 replaces it, a later 1 is ignored, and a 3 erases
// the record. A task without a record is left without one.
void DataContainer::cliectChangeTask(int taskType, int rank)
{
    const auto stored = findFirst(m_tasks, &task::taskType, taskType);
    if (stored == m_tasks.end())
    {
        return;
    }
    if (rank == kBestGrade)
    {
        m_tasks.erase(stored);
    }
    else if (rank > stored->rank)
    {
        stored->rank = rank;
    }
}

// True while a record below the best grade is kept. False covers both a task finished with grade 3
// and one never recorded.
bool DataContainer::isFirstThreeStart(int taskType)
{
    return findFirst(m_tasks, &task::taskType, taskType) != m_tasks.end();
}

std::vector<task> DataContainer::getTask()
{
    return m_tasks;
}

void DataContainer::addTaskCounter(int taskType, int num)
{
    m_taskCounters.emplace_back(taskType, num);
}

void DataContainer::changeTaskCounter(int taskType, int amount, int mode)
{
    const auto counter = findFirst(m_taskCounters, &taskCounter::taskType, taskType);
    if (mode == kCounterSubtract && counter != m_taskCounters.end())
    {
        counter->num -= amount;
        // Taking 3 from a counter of 3 erases it, so it vanishes from getTaskCounter() instead of
        // being listed with 0. The iterator is invalid after the erase.
        if (counter->num == 0)
        {
            m_taskCounters.erase(counter);
        }
    }
    else if (mode == kCounterAdd)
    {
        if (counter == m_taskCounters.end())
        {
            m_taskCounters.emplace_back(taskType, amount);
        }
        else
        {
            counter->num += amount;
        }
    }
}

std::vector<taskCounter> DataContainer::getTaskCounter()
{
    return m_taskCounters;
}

void DataContainer::addTaskDrink(int stage, int num)
{
    m_taskDrinks.emplace_back(stage, num);
}

void DataContainer::removeTaskDrink(int stage)
{
    const auto drink = findFirst(m_taskDrinks, &taskDrink::stage, stage);
    if (drink != m_taskDrinks.end())
    {
        m_taskDrinks.erase(drink);
    }
}

std::vector<taskDrink> DataContainer::getTaskDrink()
{
    return m_taskDrinks;
}

void DataContainer::clearTaskAll()
{
    m_tasks.clear();
    m_taskCounters.clear();
    m_taskDrinks.clear();
}

void DataContainer::setLastNoticId(int id)
{
    m_lastNoticeId = id;
}

int DataContainer::getLastNoticId()
{
    return m_lastNoticeId;
}

void DataContainer::setParentScene(sceneState_t scene)
{
    m_parentScene = scene;
}

sceneState_t DataContainer::getParentScene()
{
    return m_parentScene;
}

void DataContainer::setFightId(int id)
{
    m_fightId = id;
}

int DataContainer::getFightId()
{
    return m_fightId;
}

void DataContainer::setLianNum(int num)
{
    m_lianNum = num;
}

int DataContainer::getLianNum()
{
    return m_lianNum;
}

void DataContainer::setIsLianZhan(bool on)
{
    m_isLianZhan = on;
}

bool DataContainer::getIsLianZhan()
{
    return m_isLianZhan;
}

void DataContainer::setWuJiangType(int type)
{
    m_wuJiangType = type;
}

int DataContainer::getWuJiangType()
{
    return m_wuJiangType;
}

void DataContainer::setIsSynData(bool synced)
{
    m_isSynData = synced;
}

bool DataContainer::getIsSynData()
{
    return m_isSynData;
}

void DataContainer::setPlayerUpLv(bool raised)
{
    m_playerUpLv = raised;
}

void DataContainer::setBattleReport(game::BattleReport* report, int rank)
{
    // Handing in the report already kept must not delete it, so only its rank is updated then.
    // Passing null discards the kept report. Pointers from getBattleReport() dangle once a
    // different report is set.
    if (report != m_battleReport)
    {
        delete m_battleReport;
        m_battleReport = report;
    }
    m_battleReportRank = rank;
}

game::BattleReport* DataContainer::getBattleReport()
{
    return m_battleReport;
}

int DataContainer::getBattleReportRank()
{
    return m_battleReportRank;
}

void DataContainer::setIsMusicBg(bool on)
{
    // Member and store change together: the getter reads only the member, the next construction
    // only the store.
    m_isMusicBg = on;
    CCUserDefault::sharedUserDefault()->setBoolForKey(kMusicKey, on);
}

bool DataContainer::getIsMusicBg()
{
    return m_isMusicBg;
}

void DataContainer::setIsEffect(bool on)
{
    m_isEffect = on;
    CCUserDefault::sharedUserDefault()->setBoolForKey(kSoundKey, on);
}

bool DataContainer::getIsEffect()
{
    return m_isEffect;
}

void DataContainer::SetisMessEffect(bool on)
{
    m_isMessEffect = on;
    CCUserDefault::sharedUserDefault()->setBoolForKey(kChatKey, on);
}

bool DataContainer::getisMessEffect()
{
    return m_isMessEffect;
}

void DataContainer::addTest(int id)
{
    m_eventQueue.push_back(id);
}

int DataContainer::getTestId()
{
    if (m_eventQueueRead < m_eventQueue.size())
    {
        // Ids are not removed, only the read position advances. With 175 and 180 queued, calls
        // give 175, 180, then 0; an id added after that is handed out next.
        return m_eventQueue[m_eventQueueRead++];
    }
    return 0;
}

void DataContainer::clearTest()
{
    // The position must go back to 0 with the list: left at 2, it would skip the first two ids
    // queued afterwards.
    m_eventQueueRead = 0;
    m_eventQueue.clear();
}
