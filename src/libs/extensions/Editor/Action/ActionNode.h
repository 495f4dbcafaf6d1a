#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONNODE_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONNODE_H

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

namespace cs {
class CSJsonDictionary;
}

namespace engine2d {
class CCAction;
class CCArray;
class CCNode;
class CCSpawn;
}

NS_CC_EXT_BEGIN

class ActionFrame;

// One track of a UI action timeline: the key frames of one widget, found by its action
// tag, by kind (move, scale, rotation, tint, fade), and the engine actions built from
// them, all kinds played together. The widget is not retained: its tree must outlive
// the track, or the track must not be played once the tree is gone.
class ActionNode : public CCObject
{
public:
    ActionNode();
    virtual ~ActionNode();

    virtual void initWithDictionary(cs::CSJsonDictionary* dic, CCObject* root);
    // Seconds per frame index; the actions are built again.
    void setUnitTime(float unitTime);
    float getUnitTime() const { return m_fUnitTime; }
    void setActionTag(int tag) { m_nActionTag = tag; }
    int getActionTag() const { return m_nActionTag; }
    void setObject(CCObject* node) { m_Object = node; }
    CCObject* getObject() const { return m_Object; }
    // Key frames of one kind (a FrameType), in timeline order.
    CCArray* getFrames(int frameType) const;
    void addFrame(ActionFrame* frame);
    CCSpawn* getActionSpawn() const { return m_actionSpawn; }
    CCAction* getAction() const { return m_action; }

    // The node the actions run on: the object itself, or a widget's renderer.
    virtual CCNode* getActionNode();
    virtual void initActionNodeFromRoot(CCObject* root);
    // One sequence per kind with frames to reach, run together; none when nothing moves.
    virtual CCSpawn* refreshActionProperty();
    virtual void playAction(bool bloop);
    virtual void stopAction();
    virtual void runAction();
    // Puts the widget where the timeline has it at that time; answers whether a frame
    // (or a pair of frames around the time) was found in the last kind that acted.
    virtual bool updateActionToTimeLine(float fTime);
    virtual void easingToFrame(float duration, float delayTime, ActionFrame* destFrame);

private:
    float frameTime(ActionFrame* frame) const;

    float m_fUnitTime;
    int m_nActionTag;
    CCObject* m_Object;
    CCSpawn* m_actionSpawn;
    CCAction* m_action;
    CCArray* m_FrameArray;
    int m_FrameArrayNum;
};

NS_CC_EXT_END

#endif
