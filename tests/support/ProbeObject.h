#ifndef TESTS_SUPPORT_PROBEOBJECT_H
#define TESTS_SUPPORT_PROBEOBJECT_H

#include <vector>

#include "cocoa/CCObject.h"

// An engine object that records its destruction (by tag, in order) and exposes its counts.
class ProbeObject : public engine2d::CCObject
{
public:
    explicit ProbeObject(std::vector<int>* deaths = nullptr, int tag = 0)
        : m_deaths(deaths), m_tag(tag) {}
    ~ProbeObject() override
    {
        if (m_deaths)
        {
            m_deaths->push_back(m_tag);
        }
    }

    unsigned int autoreleaseCount() const { return m_uAutoreleaseCount; }
    void forceReferenceCountToZero() { m_uReference = 0; }
    int tag() const { return m_tag; }

private:
    std::vector<int>* m_deaths;
    int m_tag;
};

#endif
