#ifndef TESTS_ENGINE2D_ACTIONS_ACTIONTESTKIT_H
#define TESTS_ENGINE2D_ACTIONS_ACTIONTESTKIT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

namespace actiontest {

// Shared record of what composites do to the recording actions below, in order:
// "a:start", "a:update(0.5)", "a:stop".
typedef std::vector<std::string> EventLog;

inline std::string formatTime(float t)
{
    char text[32];
    snprintf(text, sizeof(text), "%g", static_cast<double>(t));
    return text;
}

// An interval action that only records the calls it receives.
class RecordingAction : public engine2d::CCActionInterval
{
public:
    static RecordingAction* create(float duration, EventLog* log, const std::string& name)
    {
        RecordingAction* pAction = new RecordingAction();
        pAction->initWithLog(duration, log, name);
        pAction->autorelease();
        return pAction;
    }

    void initWithLog(float duration, EventLog* log, const std::string& name)
    {
        initWithDuration(duration);
        m_log = log;
        m_name = name;
    }

    engine2d::CCObject* copyWithZone(engine2d::CCZone* pZone) override
    {
        engine2d::CCCopyChain<RecordingAction> chain(pZone);
        CCActionInterval::copyWithZone(chain.zone());
        chain.copy()->initWithLog(getDuration(), m_log, m_name);
        return chain.copy();
    }

    void startWithTarget(engine2d::CCNode* pTarget) override
    {
        CCActionInterval::startWithTarget(pTarget);
        m_log->push_back(m_name + ":start");
    }

    void update(float t) override
    {
        lastTime = t;
        m_log->push_back(m_name + ":update(" + formatTime(t) + ")");
    }

    void stop() override
    {
        m_log->push_back(m_name + ":stop");
        CCActionInterval::stop();
    }

    // The reverse records under the name with a "~" appended.
    engine2d::CCActionInterval* reverse() override
    {
        return create(getDuration(), m_log, m_name + "~");
    }

    // The time of the latest update.
    float lastTime = -1.0f;

private:
    EventLog* m_log = nullptr;
    std::string m_name;
};

// An instant action that records each time it is executed.
class RecordingInstant : public engine2d::CCActionInstant
{
public:
    static RecordingInstant* create(EventLog* log, const std::string& name)
    {
        RecordingInstant* pAction = new RecordingInstant();
        pAction->m_log = log;
        pAction->m_name = name;
        pAction->autorelease();
        return pAction;
    }

    engine2d::CCObject* copyWithZone(engine2d::CCZone* pZone) override
    {
        engine2d::CCCopyChain<RecordingInstant> chain(pZone);
        CCActionInstant::copyWithZone(chain.zone());
        chain.copy()->m_log = m_log;
        chain.copy()->m_name = m_name;
        return chain.copy();
    }

    void update(float) override { m_log->push_back(m_name + ":run"); }

private:
    EventLog* m_log = nullptr;
    std::string m_name;
};

// Runs actions on one node the way the action manager does, without the manager: start,
// one step per frame, stop once done.
class ActionTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the action on the node (retained by the test until TearDown).
    void start(engine2d::CCAction* pAction);
    // One frame: a step, then a stop when the action reports done. Returns whether done.
    bool frame(engine2d::CCAction* pAction, float dt);
    // Starts the action and steps it with each delta in turn.
    void run(engine2d::CCAction* pAction, const std::vector<float>& deltas);

    engine2d::CCNode* node = nullptr;
    EventLog log;

private:
    std::vector<engine2d::CCAction*> m_started;
};

} // namespace actiontest

#endif
