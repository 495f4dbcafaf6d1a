/*
 * Animates one widget or node from key frames, kept in one list per frame type.
 * initWithDictionary() fills the lists and looks up the target by its tag; refreshActionProperty()
 * then turns the lists into a spawn, which playAction() wraps and runs. Playing does nothing until
 * a target is set and the spawn has been built. updateActionToTimeLine() is a separate path: it
 * needs no spawn and puts the target straight into its state at a given time.
 */
#include "Editor/Action/ActionNode.h"

#include "Editor/Action/ActionFadeFrame.h"
#include "Editor/Action/ActionMoveFrame.h"
#include "Editor/Action/ActionRotationFrame.h"
#include "Editor/Action/ActionScaleFrame.h"
#include "Editor/Action/ActionTintFrame.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIWidget.h"
#include "Editor/Json/CSJsonDictionary.h"
#include "Editor/Json/DictionaryHelper.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

#include <memory>

NS_CC_EXT_BEGIN

namespace {

// Seconds per step of the frame index.
const float kDefaultUnitTime = 0.1f;

DictionaryHelper* helper()
{
    return DictionaryHelper::shareHelper();
}

// Adds the frame to the node and lets go of the maker's reference.
void addMadeFrame(ActionNode* node, ActionFrame* frame, int frameIndex)
{
    frame->setFrameIndex(frameIndex);
    node->addFrame(frame);
    frame->release();
}

} // namespace

ActionNode::ActionNode()
    : m_fUnitTime(kDefaultUnitTime),
      m_nActionTag(0),
      m_Object(nullptr),
      m_actionSpawn(nullptr),
      m_action(nullptr),
      m_FrameArray(CCArray::create()),
      m_FrameArrayNum(kKeyframeMax)
{
    m_FrameArray->retain();
    // One list for each FrameType, in enum order, so the type value serves directly as the index
    // in getFrames().
    for (int i = 0; i < m_FrameArrayNum; ++i)
    {
        m_FrameArray->addObject(CCArray::create());
    }
}

ActionNode::~ActionNode()
{
    CC_SAFE_RELEASE(m_action);
    CC_SAFE_RELEASE(m_actionSpawn);
    for (int i = 0; i < m_FrameArrayNum; ++i)
    {
        getFrames(i)->removeAllObjects();
    }
    m_FrameArray->release();
}

CCArray* ActionNode::getFrames(int frameType) const
{
    if (frameType < 0 || frameType >= m_FrameArrayNum)
    {
        return nullptr;
    }
    return static_cast<CCArray*>(m_FrameArray->objectAtIndex(static_cast<unsigned int>(frameType)));
}

void ActionNode::addFrame(ActionFrame* frame)
{
    // A null frame or one with a type outside the enum range is ignored. Frames are appended as
    // they come, without sorting, while the timing code expects ascending indices within each
    // list.
    if (CCArray* frames = frame ? getFrames(frame->getFrameType()) : nullptr)
    {
        frames->addObject(frame);
    }
}

void ActionNode::initWithDictionary(cs::CSJsonDictionary* dic, CCObject* root)
{
    // Has to be set before initActionNodeFromRoot() below, which searches for the widget by this
    // tag.
    setActionTag(helper()->getIntValue_json(dic, "ActionTag"));
    const int frameCount = helper()->getArrayCount_json(dic, "actionframelist");
    for (int i = 0; i < frameCount; ++i)
    {
        std::unique_ptr<cs::CSJsonDictionary> frameData(helper()->getDictionaryFromArray_json(dic, "actionframelist", i));
        cs::CSJsonDictionary* data = frameData.get();
        const int frameIndex = helper()->getIntValue_json(data, "frameid");
        // One entry can yield up to five frames, one per kind, sharing a frame index. The first
        // key of a group decides alone: positiony is read only when positionx exists.
        if (helper()->checkObjectExist_json(data, "positionx"))
        {
            ActionMoveFrame* frame = new ActionMoveFrame();
            frame->setPosition(
                CCPoint(helper()->getFloatValue_json(data, "positionx"), helper()->getFloatValue_json(data, "positiony")));
            addMadeFrame(this, frame, frameIndex);
        }
        if (helper()->checkObjectExist_json(data, "scalex"))
        {
            ActionScaleFrame* frame = new ActionScaleFrame();
            frame->setScaleX(helper()->getFloatValue_json(data, "scalex"));
            frame->setScaleY(helper()->getFloatValue_json(data, "scaley"));
            addMadeFrame(this, frame, frameIndex);
        }
        if (helper()->checkObjectExist_json(data, "rotation"))
        {
            ActionRotationFrame* frame = new ActionRotationFrame();
            frame->setRotation(helper()->getFloatValue_json(data, "rotation"));
            addMadeFrame(this, frame, frameIndex);
        }
        if (helper()->checkObjectExist_json(data, "opacity"))
        {
            ActionFadeFrame* frame = new ActionFadeFrame();
            frame->setOpacity(helper()->getIntValue_json(data, "opacity"));
            addMadeFrame(this, frame, frameIndex);
        }
        if (helper()->checkObjectExist_json(data, "colorr"))
        {
            ActionTintFrame* frame = new ActionTintFrame();
            frame->setColor(ccc3(static_cast<GLubyte>(helper()->getIntValue_json(data, "colorr")),
                                 static_cast<GLubyte>(helper()->getIntValue_json(data, "colorg")),
                                 static_cast<GLubyte>(helper()->getIntValue_json(data, "colorb"))));
            addMadeFrame(this, frame, frameIndex);
        }
    }
    initActionNodeFromRoot(root);
}

void ActionNode::initActionNodeFromRoot(CCObject* root)
{
    // A plain node as root is only logged and binds no target; the lookup by tag works on widget
    // trees.
    if (dynamic_cast<CCNode*>(root) != nullptr)
    {
        CCLog("Need a definition of <initActionNodeFromRoot> for gameObject");
        return;
    }
    if (UIWidget* rootWidget = dynamic_cast<UIWidget*>(root))
    {
        if (UIWidget* widget = UIHelper::instance()->seekActionWidgetByActionTag(rootWidget, m_nActionTag))
        {
            setObject(widget);
        }
    }
}

CCNode* ActionNode::getActionNode()
{
    if (CCNode* node = dynamic_cast<CCNode*>(m_Object))
    {
        return node;
    }
    // A widget is not run on directly: its renderer is the node that takes the actions.
    if (UIWidget* widget = dynamic_cast<UIWidget*>(m_Object))
    {
        return widget->getRenderer();
    }
    return nullptr;
}

void ActionNode::setUnitTime(float unitTime)
{
    m_fUnitTime = unitTime;
    // The durations are baked into the built actions, so a new unit time takes effect only through
    // a rebuild. Without a target only the value is stored.
    refreshActionProperty();
}

// Frame indices come from a file: taken as floats, far-apart ones cannot overflow.
float ActionNode::frameTime(ActionFrame* frame) const
{
    return static_cast<float>(frame->getFrameIndex()) * m_fUnitTime;
}

// The first frame of each kind only marks where that kind starts: a timeline begins at
// the widget's current values.
CCSpawn* ActionNode::refreshActionProperty()
{
    if (m_Object == nullptr)
    {
        return nullptr;
    }
    CCArray* sequences = CCArray::create();
    for (int kind = 0; kind < m_FrameArrayNum; ++kind)
    {
        CCArray* frames = getFrames(kind);
        CCArray* actions = CCArray::create();
        for (unsigned int i = 1; i < frames->count(); ++i)
        {
            ActionFrame* previous = static_cast<ActionFrame*>(frames->objectAtIndex(i - 1));
            ActionFrame* frame = static_cast<ActionFrame*>(frames->objectAtIndex(i));
            // With a unit time of 0.1, frames at 0, 10 and 30 give two actions, lasting 1.0 and
            // 2.0 seconds.
            const float steps =
                static_cast<float>(frame->getFrameIndex()) - static_cast<float>(previous->getFrameIndex());
            if (CCActionInterval* action = frame->getAction(steps * m_fUnitTime))
            {
                actions->addObject(action);
            }
        }
        if (actions->count() > 0)
        {
            // The actions of one kind follow each other, while the spawn below runs the kinds side
            // by side. A kind with fewer than two frames adds nothing.
            sequences->addObject(CCSequence::create(actions));
        }
    }
    // Both were built from the earlier frames and timing. When no sequence results they stay null,
    // and playAction() then returns at once.
    CC_SAFE_RELEASE_NULL(m_action);
    CC_SAFE_RELEASE_NULL(m_actionSpawn);
    if (sequences->count() > 0)
    {
        m_actionSpawn = CCSpawn::create(sequences);
        m_actionSpawn->retain();
    }
    return m_actionSpawn;
}

// A track played again stops its earlier run first, so two runs never drive one spawn.
void ActionNode::playAction(bool bloop)
{
    if (m_Object == nullptr || m_actionSpawn == nullptr)
    {
        return;
    }
    // Needs the old m_action pointer to find the run, so it must come before the release.
    stopAction();
    CC_SAFE_RELEASE_NULL(m_action);
    if (bloop)
    {
        // Either wrapper is a new action around the spawn, so m_action can be replaced on each
        // play while m_actionSpawn is kept for the next one.
        m_action = CCRepeatForever::create(m_actionSpawn);
    }
    else
    {
        m_action = CCSequence::create(m_actionSpawn, nullptr);
    }
    m_action->retain();
    runAction();
}

void ActionNode::runAction()
{
    CCNode* node = getActionNode();
    if (node != nullptr && m_action != nullptr)
    {
        node->runAction(m_action);
    }
}

void ActionNode::stopAction()
{
    CCNode* node = getActionNode();
    if (node != nullptr && m_action != nullptr)
    {
        node->stopAction(m_action);
    }
}

// Handles each kind on its own: it finds the first frame at or after fTime and applies that state
// at once. A kind whose last frame lies before fTime is left as it is.
bool ActionNode::updateActionToTimeLine(float fTime)
{
    bool matched = false;
    for (int kind = 0; kind < m_FrameArrayNum; ++kind)
    {
        CCArray* frames = getFrames(kind);
        for (unsigned int i = 0; i < frames->count(); ++i)
        {
            ActionFrame* frame = static_cast<ActionFrame*>(frames->objectAtIndex(i));
            const float time = frameTime(frame);
            if (time == fTime)
            {
                easingToFrame(1.0f, 1.0f, frame);
                matched = true;
                break;
            }
            if (time > fTime)
            {
                if (i == 0)
                {
                    // Before the first frame there is nothing to blend from, so its values are
                    // applied in full.
                    easingToFrame(1.0f, 1.0f, frame);
                    matched = false;
                    break;
                }
                ActionFrame* previous = static_cast<ActionFrame*>(frames->objectAtIndex(i - 1));
                const float previousTime = frameTime(previous);
                // Above zero when indices ascend: the previous frame was neither equal to nor
                // later than fTime, so it lies before it, and this frame lies after.
                const float duration = time - previousTime;
                // Puts the target at the previous frame's values first, because the next action
                // takes its start from the target's current state. With frames at 1.0 and 2.0
                // seconds and fTime 1.5, the second call gets 0.5 and ends halfway between them.
                easingToFrame(duration, 1.0f, previous);
                easingToFrame(duration, (fTime - previousTime) / duration, frame);
                matched = true;
                break;
            }
        }
    }
    return matched;
}

// Here delayTime is a share of progress, not seconds: 0 is the start of the action and 1 its end.
void ActionNode::easingToFrame(float duration, float delayTime, ActionFrame* destFrame)
{
    CCActionInterval* action = destFrame->getAction(duration);
    CCNode* node = getActionNode();
    if (action == nullptr || node == nullptr)
    {
        return;
    }
    // Records the target's current values as the start, so it must precede update(). The action is
    // driven by hand and never scheduled on the node.
    action->startWithTarget(node);
    action->update(delayTime);
}

NS_CC_EXT_END
