#include "actions/CCActionTargetTable.h"

#include <cstdint>

NS_CC_BEGIN

namespace {

const unsigned int kFirstCapacity = 16;

} // namespace

CCActionTargetTable::CCActionTargetTable()
    : m_slots(kFirstCapacity, Slot{nullptr, 0})
    , m_count(0)
{
}

// Objects are aligned, so the low bits say nothing; a multiplicative hash spreads the rest
// over the top bits, which pick the slot.
unsigned int CCActionTargetTable::home(const CCObject* pTarget) const
{
    const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pTarget));
    const uint64_t mixed = (bits >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<unsigned int>(mixed >> 32) & static_cast<unsigned int>(m_slots.size() - 1);
}

// The slot holding the target, or the empty slot where its probe ends.
unsigned int CCActionTargetTable::slotOf(const CCObject* pTarget) const
{
    const unsigned int mask = static_cast<unsigned int>(m_slots.size() - 1);
    unsigned int slot = home(pTarget);
    while (m_slots[slot].target && m_slots[slot].target != pTarget)
    {
        slot = (slot + 1) & mask;
    }
    return slot;
}

unsigned int CCActionTargetTable::find(const CCObject* pTarget) const
{
    const Slot& slot = m_slots[slotOf(pTarget)];
    return slot.target ? slot.place : kMissing;
}

void CCActionTargetTable::set(const CCObject* pTarget, unsigned int place)
{
    unsigned int slot = slotOf(pTarget);
    if (!m_slots[slot].target)
    {
        // At most half full, so that probes stay short.
        if (2 * (m_count + 1) > m_slots.size())
        {
            grow();
            slot = slotOf(pTarget);
        }
        ++m_count;
    }
    m_slots[slot] = Slot{pTarget, place};
}

// Later entries of the probe run move back into the freed slot, so that no lookup stops
// short of its target and no tombstones pile up.
void CCActionTargetTable::erase(const CCObject* pTarget)
{
    const unsigned int mask = static_cast<unsigned int>(m_slots.size() - 1);
    unsigned int hole = slotOf(pTarget);
    if (!m_slots[hole].target)
    {
        return;
    }
    --m_count;
    for (unsigned int next = (hole + 1) & mask; m_slots[next].target; next = (next + 1) & mask)
    {
        const unsigned int wanted = home(m_slots[next].target);
        // Move the entry back unless its home lies after the hole, up to its own slot.
        const bool homeBetween = hole <= next ? (hole < wanted && wanted <= next) : (hole < wanted || wanted <= next);
        if (!homeBetween)
        {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = Slot{nullptr, 0};
}

void CCActionTargetTable::clear()
{
    m_slots.assign(kFirstCapacity, Slot{nullptr, 0});
    m_count = 0;
}

void CCActionTargetTable::grow()
{
    std::vector<Slot> old(m_slots.size() * 2, Slot{nullptr, 0});
    old.swap(m_slots);
    for (const Slot& slot : old)
    {
        if (slot.target)
        {
            m_slots[slotOf(slot.target)] = slot;
        }
    }
}

NS_CC_END
