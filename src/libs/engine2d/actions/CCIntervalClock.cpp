#include "actions/CCIntervalClock.h"

#include <type_traits>
#include <typeinfo>

#include "actions/CCActionEase.h"
#include "actions/CCAnimate.h"
#include "actions/CCBezierBy.h"
#include "actions/CCBezierTo.h"
#include "actions/CCBlink.h"
#include "actions/CCDelayTime.h"
#include "actions/CCEaseIn.h"
#include "actions/CCEaseInOut.h"
#include "actions/CCEaseOut.h"
#include "actions/CCEaseSineIn.h"
#include "actions/CCEaseSineInOut.h"
#include "actions/CCEaseSineOut.h"
#include "actions/CCFadeIn.h"
#include "actions/CCFadeOut.h"
#include "actions/CCFadeTo.h"
#include "actions/CCJumpBy.h"
#include "actions/CCJumpTo.h"
#include "actions/CCMoveBy.h"
#include "actions/CCMoveTo.h"
#include "actions/CCRotateBy.h"
#include "actions/CCRotateTo.h"
#include "actions/CCScaleBy.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCSkewBy.h"
#include "actions/CCSkewTo.h"
#include "actions/CCSpawn.h"
#include "actions/CCTintBy.h"
#include "actions/CCTintTo.h"

NS_CC_BEGIN

namespace {

// A member that a class inherits unchanged is named, through the class, as the base's member.
template <class Action>
constexpr bool keepsIntervalStepAndIsDone =
    std::is_same_v<decltype(&Action::step), void (CCActionInterval::*)(float)>
    && std::is_same_v<decltype(&Action::isDone), bool (CCActionInterval::*)()>;

template <class... Actions>
bool isExactlyOneOf(const std::type_info& type)
{
    static_assert((keepsIntervalStepAndIsDone<Actions> && ...), "a listed class has its own step or isDone");
    return ((type == typeid(Actions)) || ...);
}

} // namespace

bool ccKeepsTheIntervalClock(const CCFiniteTimeAction* pAction)
{
    return isExactlyOneOf<CCSequence, CCSpawn, CCDelayTime, CCMoveBy, CCMoveTo, CCRotateBy, CCRotateTo, CCScaleTo,
                          CCScaleBy, CCSkewTo, CCSkewBy, CCJumpBy, CCJumpTo, CCBezierBy, CCBezierTo, CCBlink,
                          CCFadeIn, CCFadeOut, CCFadeTo, CCTintTo, CCTintBy, CCAnimate, CCActionEase, CCEaseIn,
                          CCEaseOut, CCEaseInOut, CCEaseSineIn, CCEaseSineOut, CCEaseSineInOut>(typeid(*pAction));
}

NS_CC_END
