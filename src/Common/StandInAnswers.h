#ifndef COMMON_STANDINANSWERS_H
#define COMMON_STANDINANSWERS_H

#include <functional>
#include <vector>

#include "cocoa/CCObject.h"

// The platform stand-ins answer as the services they replace do: never inside the call,
// always on a later frame, on the main thread.
class StandInAnswers : public engine2d::CCObject
{
public:
    static StandInAnswers* getInstance();
    static void purge();

    // Runs the answer at the start of the next frame.
    void later(const std::function<void()>& answer);
    void update(float dt) override;

private:
    StandInAnswers();

    static StandInAnswers* s_instance;
    std::vector<std::function<void()>> m_pending;
};

#endif
