/*
 * Keeps a set of audio targets in step with the group's own mute and enable switches. A target
 * takes on both values when added, and later changes reach the children in the order they were
 * added. The list holds protocol pointers, which have no reference count, so retain and release go
 * through a cast to CCObject.
 */
#include "CDAudioInterruptTargetGroup.h"

#include <algorithm>

namespace {

const size_t kInitialCapacity = 32;

// The two bases are unrelated, so only a dynamic_cast can cross from one to the other.
engine2d::CCObject* asObject(CDAudioInterruptProtocol* target)
{
    return dynamic_cast<engine2d::CCObject*>(target);
}

} // namespace

CDAudioInterruptTargetGroup* CDAudioInterruptTargetGroup::create()
{
    CDAudioInterruptTargetGroup* group = new CDAudioInterruptTargetGroup();
    group->init();
    group->autorelease();
    return group;
}

CDAudioInterruptTargetGroup::CDAudioInterruptTargetGroup()
    : enabled_(true)
    , mute_(false)
{
}

CDAudioInterruptTargetGroup::~CDAudioInterruptTargetGroup()
{
    for (CDAudioInterruptProtocol* child : children_)
    {
        CC_SAFE_RELEASE(asObject(child));
    }
}

bool CDAudioInterruptTargetGroup::init()
{
    children_.reserve(kInitialCapacity);
    enabled_ = true;
    mute_ = false;
    return true;
}

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(CDAudioInterruptProtocol* interruptibleTarget)
{
    if (!interruptibleTarget)
    {
        return;
    }
    interruptibleTarget->setMute(mute_);
    interruptibleTarget->setEnabled(enabled_);
    CC_SAFE_RETAIN(asObject(interruptibleTarget));
    // Duplicates are not filtered: a target added twice is stored and retained twice, and each
    // removal undoes one.
    children_.push_back(interruptibleTarget);
}

void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(CDAudioInterruptProtocol* interruptibleTarget)
{
    const auto found = std::find(children_.begin(), children_.end(), interruptibleTarget);
    if (found == children_.end())
    {
        return;
    }
    // Taken off the list before the release, which may destroy the target.
    children_.erase(found);
    CC_SAFE_RELEASE(asObject(interruptibleTarget));
}

void CDAudioInterruptTargetGroup::setMute(bool newMuteValue)
{
    // Compares with the group's own value, so a child switched individually in the meantime is not
    // brought back into line.
    if (newMuteValue == mute_)
    {
        return;
    }
    mute_ = newMuteValue;
    for (CDAudioInterruptProtocol* child : children_)
    {
        child->setMute(newMuteValue);
    }
}

void CDAudioInterruptTargetGroup::setEnabled(bool newEnabledValue)
{
    if (newEnabledValue == enabled_)
    {
        return;
    }
    enabled_ = newEnabledValue;
    for (CDAudioInterruptProtocol* child : children_)
    {
        child->setEnabled(newEnabledValue);
    }
}
