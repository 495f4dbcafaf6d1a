/*
 * A key frame holding a position, which it turns into a move action on request.
 */
#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONMOVEFRAME_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONMOVEFRAME_H

#include "Editor/Action/ActionFrame.h"
#include "cocoa/CCGeometry.h"

NS_CC_EXT_BEGIN

// A key frame that brings a widget to a position.
class ActionMoveFrame : public ActionFrame
{
public:
    ActionMoveFrame();

    void setPosition(const CCPoint& position) { m_position = position; }
    const CCPoint& getPosition() const { return m_position; }

    CCActionInterval* getAction(float duration) override;

private:
    // Read when getAction() is called, so a change needs the track's spawn rebuilt.
    CCPoint m_position;
};

NS_CC_EXT_END

#endif
