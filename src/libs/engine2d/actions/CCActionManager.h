#ifndef ENGINE2D_ACTIONS_CCACTIONMANAGER_H
#define ENGINE2D_ACTIONS_CCACTIONMANAGER_H

#include <cstddef>
#include <vector>

#include "actions/CCActionTargetTable.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCAction;
class CCNode;
class CCSet;

// Runs every top-level action of the program, one record per target, and lets an action
// remove itself, its siblings or add new actions while it is being stepped.
class CCActionManager : public CCObject
{
public:
    CCActionManager();
    virtual ~CCActionManager();

    void addAction(CCAction* pAction, CCNode* pTarget, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* pTarget);
    void removeAction(CCAction* pAction);
    void removeActionByTag(unsigned int tag, CCObject* pTarget);
    CCAction* getActionByTag(unsigned int tag, CCObject* pTarget);
    unsigned int numberOfRunningActionsInTarget(CCObject* pTarget);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    CCSet* pauseAllRunningActions();
    void resumeTargets(CCSet* targetsToResume);

    virtual void update(float dt) override;

private:
    // Most targets run one or two actions: those live in the record itself.
    static constexpr unsigned int kInlineActions = 2;

    // The actions of one target, in the order they were added; retains the target and its
    // actions. Records stand side by side in the order their targets arrived, so that a
    // walk over them goes straight through memory; a removed target leaves a paused record
    // without a target until the records are closed up.
    struct TargetRecord
    {
        CCObject* target;
        union
        {
            CCAction* inlineActions[kInlineActions];
            CCAction** spilledActions;
        };
        unsigned int num;
        unsigned int max;
        unsigned int actionIndex;
        bool currentActionSalvaged;
        bool paused;
        CCAction* currentAction;

        CCAction** actions() { return max == kInlineActions ? inlineActions : spilledActions; }
        CCAction* const* actions() const { return max == kInlineActions ? inlineActions : spilledActions; }
    };

    // An action of a running record, where the records' walk would find it.
    struct ListedAction
    {
        CCAction* action;
        unsigned int place;
        unsigned int index;
    };

    static constexpr unsigned int kNoRecord = CCActionTargetTable::kMissing;
    // How far ahead of the step the memory of coming actions is asked for, and how many
    // stepped lines of each: a loop's and its inner action's. Asking for the parts below
    // those as well measured no faster and costs instructions on every step.
    static constexpr std::ptrdiff_t kPrefetchActionsAhead = 4;
    static constexpr unsigned int kPrefetchedLinesPerAction = 2;

    TargetRecord* findRecord(CCObject* pTarget);
    unsigned int addRecord(CCNode* pTarget, bool paused);
    void appendAction(unsigned int place, CCAction* pAction);
    void releaseAllActions(unsigned int place);
    void removeActionAtIndex(unsigned int uIndex, unsigned int place);
    void deleteRecord(unsigned int place);
    bool stepAndAskDone(CCAction* pAction, float dt);
    bool stepInPlace(CCAction* pAction, float dt);
    static void prefetchActionMemory(const void* pAction);
    void stepWithBookkeeping(unsigned int place, CCAction* pAction, float dt);
    void stepActionsFrom(unsigned int place, unsigned int first, float dt);
    CCAction* const* stepActionsInPlace(const TargetRecord& record, float dt);
    void finishPass(unsigned int place, unsigned int first, float dt);
    void listRunningActions();
    [[gnu::noinline]] const ListedAction* finishListedPass(const ListedAction* pListed, const ListedAction* pEnd,
                                                           float dt);
    unsigned int stepListedActions(float dt);
    void stepRecordsFrom(unsigned int first, float dt);
    void forgetListedActions() { m_listStale = true; }
    void closeUpRemovedRecords();
    // Out of line and marked cold: an action finishes once, but is stepped every frame, and
    // the removal would otherwise weigh down the loop that steps it.
    [[gnu::cold]] void finishCurrentAction(unsigned int place);

    std::vector<TargetRecord> m_records;
    // Every action of the running records in the order a frame steps them, followed by
    // kPrefetchActionsAhead empty entries: a frame walks this while nothing changes the
    // records, and the records themselves from the first change on. Made again on the first
    // frame after any change.
    std::vector<ListedAction> m_listed;
    bool m_listStale;
    CCActionTargetTable m_places;
    unsigned int m_removedRecords;
    // Walks over the records in progress: records are only moved when none is.
    unsigned int m_walks;
    unsigned int m_currentTarget;
    bool m_bCurrentTargetSalvaged;
};

NS_CC_END

#endif
