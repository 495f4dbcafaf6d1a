#ifndef ENGINE2D_ACTIONS_CCCOPYCHAIN_H
#define ENGINE2D_ACTIONS_CCCOPYCHAIN_H

#include <memory>

#include "cocoa/CCZone.h"

NS_CC_BEGIN

// The object a chain of copyWithZone calls fills. When a subclass started the chain its
// zone already carries the copy; otherwise the class being copied makes a fresh object of
// its own and a temporary zone around it, so that every base class fills the same object.
template <typename T>
class CCCopyChain
{
public:
    explicit CCCopyChain(CCZone* zone)
    {
        if (zone && zone->m_pCopyTarget)
        {
            m_copy = static_cast<T*>(zone->m_pCopyTarget);
            m_zone = zone;
        }
        else
        {
            m_copy = new T();
            m_ownZone.reset(new CCZone(m_copy));
            m_zone = m_ownZone.get();
        }
    }

    T* copy() const { return m_copy; }
    CCZone* zone() const { return m_zone; }

private:
    T* m_copy;
    CCZone* m_zone;
    std::unique_ptr<CCZone> m_ownZone;
};

NS_CC_END

#endif
