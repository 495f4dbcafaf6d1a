#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONFRAME_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONFRAME_H

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

namespace engine2d {
class CCActionInterval;
}

NS_CC_EXT_BEGIN

// The kinds of key frame, in the order a track keeps and plays their lists.
enum FrameType
{
    kKeyframeMove = 0,
    kKeyframeScale,
    kKeyframeRotate,
    kKeyframeTint,
    kKeyframeFade,
    kKeyframeMax
};

// One key frame of a UI action timeline: where on the timeline it sits (in frames) and
// the values a widget reaches there.
class ActionFrame : public CCObject
{
public:
    ActionFrame();
    virtual ~ActionFrame();

    void setFrameIndex(int index) { m_frameIndex = index; }
    int getFrameIndex() const { return m_frameIndex; }
    void setFrameType(int frameType) { m_frameType = frameType; }
    int getFrameType() const { return m_frameType; }

    // The engine action that reaches this frame's values in the given seconds;
    // autoreleased.
    virtual CCActionInterval* getAction(float duration);

protected:
    int m_frameType;
    int m_frameIndex;
};

NS_CC_EXT_END

#endif
