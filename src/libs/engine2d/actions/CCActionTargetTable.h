#ifndef ENGINE2D_ACTIONS_CCACTIONTARGETTABLE_H
#define ENGINE2D_ACTIONS_CCACTIONTARGETTABLE_H

#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCObject;

// Finds the place of a target's record in the action manager's list by the whole target
// pointer. Open addressing in one array: a lookup reads one or two neighbouring slots and
// adding or removing a target allocates nothing until the table grows.
class CCActionTargetTable
{
public:
    static constexpr unsigned int kMissing = 0xFFFFFFFFu;

    CCActionTargetTable();

    // The place stored for the target, or kMissing.
    unsigned int find(const CCObject* pTarget) const;
    // Stores the place for the target, replacing any place it had.
    void set(const CCObject* pTarget, unsigned int place);
    void erase(const CCObject* pTarget);
    void clear();

private:
    struct Slot
    {
        const CCObject* target;
        unsigned int place;
    };

    unsigned int home(const CCObject* pTarget) const;
    unsigned int slotOf(const CCObject* pTarget) const;
    void grow();

    std::vector<Slot> m_slots;
    unsigned int m_count;
};

NS_CC_END

#endif
