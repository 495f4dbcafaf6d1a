#include "Game/Fight/FightDelayedCall.h"

#include <utility>

#include "actions/CCCallFuncN.h"
#include "actions/CCDelayTime.h"
#include "actions/CCSequence.h"

using namespace engine2d;

namespace {

int s_live = 0;

} // namespace

CCFiniteTimeAction* FightDelayedCall::after(float delay, Step step)
{
    FightDelayedCall* call = new FightDelayedCall(std::move(step));
    call->autorelease();
    return CCSequence::create(CCDelayTime::create(delay),
                              CCCallFuncN::create(call, callfuncN_selector(FightDelayedCall::run)), nullptr);
}

int FightDelayedCall::liveCount()
{
    return s_live;
}

FightDelayedCall::FightDelayedCall(Step step) : m_step(std::move(step))
{
    ++s_live;
}

FightDelayedCall::~FightDelayedCall()
{
    --s_live;
}

void FightDelayedCall::run(CCNode* node)
{
    // The step may end the action that holds this call; it must outlive its own run.
    retain();
    m_step(node);
    release();
}
