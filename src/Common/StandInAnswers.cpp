/*
 * Queues callbacks and runs them in the order queued, from the scheduler's per-frame update. The
 * constructor registers the singleton with the scheduler, and purge() undoes that.
 */
#include "Common/StandInAnswers.h"

#include "CCDirector.h"
#include "CCScheduler.h"

StandInAnswers* StandInAnswers::s_instance = nullptr;

StandInAnswers* StandInAnswers::getInstance()
{
    if (!s_instance)
    {
        s_instance = new StandInAnswers();
    }
    return s_instance;
}

void StandInAnswers::purge()
{
    if (s_instance)
    {
        // Unscheduled before the release, or the scheduler would go on updating a purged object.
        engine2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(s_instance);
        s_instance->release();
        s_instance = nullptr;
    }
}

StandInAnswers::StandInAnswers()
{
    engine2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

void StandInAnswers::later(const std::function<void()>& answer)
{
    m_pending.push_back(answer);
}

// Answers given now wait for the frame after this one.
void StandInAnswers::update(float)
{
    std::vector<std::function<void()>> due;
    // Emptied first, because an answer may call later() and growing the vector being walked would
    // invalidate the loop.
    due.swap(m_pending);
    for (const std::function<void()>& answer : due)
    {
        answer();
    }
}
