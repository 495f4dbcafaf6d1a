/*
 * Declares an instant action that holds one point, given through create or initWithPosition, and
 * applies it to its target in update.
 */
#ifndef ENGINE2D_ACTIONS_CCPLACE_H
#define ENGINE2D_ACTIONS_CCPLACE_H

#include "actions/CCActionInstant.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// Puts the target at a position.
class CCPlace : public CCActionInstant
{
public:
    static CCPlace* create(const CCPoint& pos);

    bool initWithPosition(const CCPoint& pos);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

private:
    CCPoint m_position;
};

NS_CC_END

#endif
