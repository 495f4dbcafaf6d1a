#ifndef GAME_NETWORK_DATACONTAINER_H
#define GAME_NETWORK_DATACONTAINER_H

#include <vector>

#include "Game/Scene/SceneState.h"
#include "cocoa/CCObject.h"
#include "network/Gift.h"
#include "network/MessagesData.h"
#include "network/fightResultData.h"
#include "network/relationsData.h"
#include "network/task.h"
#include "network/taskCounter.h"
#include "network/taskDrink.h"

namespace game {
class BattleReport;
}

// Client state that outlives a screen: the last fight and its rewards, the last presents,
// relations and mail, campaign task records, values one screen hands to the next, the
// battle report kept for a replay, the sound and chat settings (the only persisted part)
// and the queue of deferred result events. Getters of lists return copies. Main thread only.
class DataContainer : public engine2d::CCObject
{
public:
    // Made on first use, reading the three settings then.
    static DataContainer* getInstance();
    static void purge();

    ~DataContainer() override;

    // Fight result and rewards. The campaign fight reply is a game::m_tasks_create.
    void setFightResultData(const void* reply);
    void setResutlData(int rank, int giftNum);
    fightResultData getFightResultData();
    void setPassMaxLv(int level);
    int getpassMaxLv();
    void setPassLv(int level);
    int getpassLv();
    void clearGiftData();
    void addGiftData(int giftType, const std::string& id, int num, int level);
    std::vector<Gift> getGiftData();

    // Presents of the last reply.
    void setRenown(bool renown);
    bool getRenown();
    void clearRenownData();
    void setRenownData(int giftType, const std::string& id, int num, int level);
    std::vector<Gift> getRenowData();
    void UPLevelGold(int amount);
    int getUPLevelGold();

    // Relations (game::m_relations_index, game::m_relations_search) and mail
    // (game::m_messages_index).
    void addRelationsUser(const void* reply);
    // The lists themselves, not copies: they may hold a hundred thousand rows.
    const relationsData& getRelationsUser() const;
    void clearrelationsData();
    void RemoverelationsDatabyindex(int index);
    void addAllFriead(const void* reply);
    std::vector<relationsUses> getAllFriead();
    void clearAllFriead();
    void addMessageData(const void* reply);
    const std::vector<MessagesData>& getMessageData() const;
    void changeMessOpen(int id, int open);
    void changeMessOpenAt(size_t index, int open);
    void clearMessageData();

    // Campaign task records; a rank of 3 is the best grade and is not kept.
    void addTask(int taskType, int rank);
    void cliectChangeTask(int taskType, int rank);
    bool isFirstThreeStart(int taskType);
    std::vector<task> getTask();
    void addTaskCounter(int taskType, int num);
    // Mode 0 takes `amount` away (a counter reaching exactly 0 goes), mode 1 adds it (making
    // the counter when there is none); other modes do nothing.
    void changeTaskCounter(int taskType, int amount, int mode);
    std::vector<taskCounter> getTaskCounter();
    void addTaskDrink(int stage, int num);
    void removeTaskDrink(int stage);
    std::vector<taskDrink> getTaskDrink();
    void clearTaskAll();

    // Values handed from one screen to the next.
    void setLastNoticId(int id);
    int getLastNoticId();
    void setParentScene(sceneState_t scene);
    sceneState_t getParentScene();
    void setFightId(int id);
    int getFightId();
    void setLianNum(int num);
    int getLianNum();
    void setIsLianZhan(bool on);
    bool getIsLianZhan();
    void setWuJiangType(int type);
    int getWuJiangType();
    void setIsSynData(bool synced);
    bool getIsSynData();
    void setPlayerUpLv(bool raised);

    // Takes ownership of a heap copy; the report kept before is deleted.
    void setBattleReport(game::BattleReport* report, int rank);
    // The container keeps ownership; null when none is kept.
    game::BattleReport* getBattleReport();
    int getBattleReportRank();

    // Persisted settings: stored at once (the store writes them out later).
    void setIsMusicBg(bool on);
    bool getIsMusicBg();
    void setIsEffect(bool on);
    bool getIsEffect();
    void SetisMessEffect(bool on);
    bool getisMessEffect();

    // Deferred events: producers queue ids, each closing result panel takes the next one and
    // pushes it; 0 once the queue is used up, until it is cleared.
    void addTest(int id);
    int getTestId();
    void clearTest();

private:
    DataContainer();

    fightResultData m_fightResult;
    relationsData m_relations;
    std::vector<relationsUses> m_searchUsers;
    std::vector<MessagesData> m_messages;
    std::vector<Gift> m_gifts;
    std::vector<task> m_tasks;
    std::vector<taskCounter> m_taskCounters;
    std::vector<taskDrink> m_taskDrinks;
    int m_lastNoticeId;
    sceneState_t m_parentScene;
    game::BattleReport* m_battleReport;
    int m_battleReportRank;
    bool m_isMusicBg;
    bool m_isEffect;
    bool m_isMessEffect;
    int m_fightId;
    int m_lianNum;
    bool m_isLianZhan;
    int m_wuJiangType;
    bool m_playerUpLv;
    int m_upLevelGold;
    bool m_renown;
    std::vector<int> m_eventQueue;
    unsigned int m_eventQueueRead;
    std::vector<Gift> m_presents;
    bool m_isSynData;
};

#endif
