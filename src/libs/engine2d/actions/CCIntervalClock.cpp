/*
 * Sorts actions and nodes by exact run-time class, so that callers know when a virtual call can be
 * replaced by a direct one. Each query compares typeid with a fixed list of classes, and
 * compile-time checks on member pointer types confirm that the listed classes really inherit the
 * members in question. A class that later gains its own override therefore breaks the build
 * instead of being silently bypassed. The queries dereference their argument for typeid, so it
 * must not be null.
 */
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
#include "base_nodes/CCNode.h"
#include "base_nodes/CCNodeRGBA.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCLayerRGBA.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

NS_CC_BEGIN

namespace {

// A member that a class inherits unchanged is named, through the class, as the base's member.
template <class Action>
constexpr bool keepsIntervalStepAndIsDone =
    std::is_same_v<decltype(&Action::step), void (CCActionInterval::*)(float)>
    && std::is_same_v<decltype(&Action::isDone), bool (CCActionInterval::*)()>;

// Compares exact types where dynamic_cast would also accept subclasses, because a subclass may
// override step or isDone.
template <class... Actions>
bool isExactlyOneOf(const std::type_info& type)
{
    static_assert((keepsIntervalStepAndIsDone<Actions> && ...), "a listed class has its own step or isDone");
    return ((type == typeid(Actions)) || ...);
}

// The class that declares the member of the given signature that the pointer names.
template <class Result, class... Arguments, class Declaring>
Declaring declaringClassOf(Result (Declaring::*)(Arguments...));

// Relies on &Action::update having the type of the class that declares update: for CCMoveTo, which
// inherits it, the result is CCMoveBy. declaringClassOf is used only inside decltype, so it needs
// no body, and its explicit signature selects one overload.
template <class Action, class Base>
constexpr bool updatesAs = std::is_same_v<decltype(declaringClassOf<void, float>(&Action::update)), Base>;

// Covers setters and getters alike, with X and Y separate for rotation and scale; one override
// among them is enough to make this false.
template <class Node>
constexpr bool keepsNodeAccessors =
    std::is_same_v<decltype(declaringClassOf<void, const CCPoint&>(&Node::setPosition)), CCNode>
    && std::is_same_v<decltype(declaringClassOf<const CCPoint&>(&Node::getPosition)), CCNode>
    && std::is_same_v<decltype(declaringClassOf<void, float>(&Node::setRotationX)), CCNode>
    && std::is_same_v<decltype(declaringClassOf<float>(&Node::getRotationX)), CCNode>
    && std::is_same_v<decltype(declaringClassOf<void, float>(&Node::setRotationY)), CCNode>
    && std::is_same_v<decltype(declaringClassOf<float>(&Node::getRotationY)), CCNode>
    && std::is_same_v<decltype(declaringClassOf<void, float>(&Node::setScaleX)), CCNode>
    && std::is_same_v<decltype(declaringClassOf<float>(&Node::getScaleX)), CCNode>
    && std::is_same_v<decltype(declaringClassOf<void, float>(&Node::setScaleY)), CCNode>
    && std::is_same_v<decltype(declaringClassOf<float>(&Node::getScaleY)), CCNode>;

template <class... Nodes>
bool isExactlyOneOfTheNodes(const std::type_info& type)
{
    // Evaluated for the whole list at compile time, whichever node is passed at run time.
    static_assert((keepsNodeAccessors<Nodes> && ...), "a listed node class has accessors of its own");
    return ((type == typeid(Nodes)) || ...);
}

// An action of the given kind, and the exact classes that run that kind's update.
template <CCIntervalUpdate Kind, class Base, class... Actions>
struct UpdateKind
{
    // Base is the class whose update gets called directly, so each listed class must inherit
    // exactly that one or be that class.
    static_assert((updatesAs<Actions, Base> && ...), "a listed class has an update of its own");
    static_assert((keepsIntervalStepAndIsDone<Actions> && ...), "a listed class has its own step or isDone");

    static constexpr CCIntervalUpdate kind = Kind;

    static bool matches(const std::type_info& type) { return ((type == typeid(Actions)) || ...); }
};

// Tries the kinds in order and stops at the first match, as the comma expression stores the kind
// and yields true. With no match the result stays Virtual, which is the fallback that suits an
// unknown class.
template <class... Kinds>
CCIntervalUpdate kindAmong(const std::type_info& type)
{
    CCIntervalUpdate found = CCIntervalUpdate::Virtual;
    ((Kinds::matches(type) ? (found = Kinds::kind, true) : false) || ...);
    return found;
}

} // namespace

bool ccKeepsTheIntervalClock(const CCFiniteTimeAction* pAction)
{
    // A wider list than the one in ccIntervalUpdateOf: CCJumpBy, for example, keeps the interval's
    // clock but is still updated as Virtual. A class added here needs its full definition included
    // above.
    return isExactlyOneOf<CCSequence, CCSpawn, CCDelayTime, CCMoveBy, CCMoveTo, CCRotateBy, CCRotateTo, CCScaleTo,
                          CCScaleBy, CCSkewTo, CCSkewBy, CCJumpBy, CCJumpTo, CCBezierBy, CCBezierTo, CCBlink,
                          CCFadeIn, CCFadeOut, CCFadeTo, CCTintTo, CCTintBy, CCAnimate, CCActionEase, CCEaseIn,
                          CCEaseOut, CCEaseInOut, CCEaseSineIn, CCEaseSineOut, CCEaseSineInOut>(typeid(*pAction));
}

CCIntervalUpdate ccIntervalUpdateOf(const CCFiniteTimeAction* pAction)
{
    // In each entry the second argument declares the update and the rest are the classes that run
    // it. CCMoveTo shares the entry of CCMoveBy, while CCRotateTo is in no entry and so stays
    // Virtual.
    return kindAmong<UpdateKind<CCIntervalUpdate::Sequence, CCSequence, CCSequence>,
                     UpdateKind<CCIntervalUpdate::EaseIn, CCEaseIn, CCEaseIn>,
                     UpdateKind<CCIntervalUpdate::EaseOut, CCEaseOut, CCEaseOut>,
                     UpdateKind<CCIntervalUpdate::EaseInOut, CCEaseInOut, CCEaseInOut>,
                     UpdateKind<CCIntervalUpdate::MoveBy, CCMoveBy, CCMoveBy, CCMoveTo>,
                     UpdateKind<CCIntervalUpdate::RotateBy, CCRotateBy, CCRotateBy>,
                     UpdateKind<CCIntervalUpdate::ScaleTo, CCScaleTo, CCScaleTo, CCScaleBy>>(typeid(*pAction));
}

bool ccUpdatesOnlyTheListedWay(const CCFiniteTimeAction* pAction)
{
    // The kind was found from the exact class, which is what makes the static casts below valid.
    switch (ccIntervalUpdateOf(pAction))
    {
    case CCIntervalUpdate::Virtual:
        return false;
    case CCIntervalUpdate::Sequence:
        // A sequence or an ease counts only if what it holds does too, so the question is passed
        // on to the object itself.
        return static_cast<const CCSequence*>(pAction)->updatesOnlyTheListedWay();
    case CCIntervalUpdate::EaseIn:
    case CCIntervalUpdate::EaseOut:
    case CCIntervalUpdate::EaseInOut:
        return static_cast<const CCActionEase*>(pAction)->updatesOnlyTheListedWay();
    // Reached by MoveBy, RotateBy and ScaleTo. A new kind that wraps another action needs its own
    // case, or it would be accepted here without its contents being looked at.
    default:
        return true;
    }
}

bool ccKeepsTheNodeAccessors(const CCNode* pNode)
{
    // A node of any other class, such as a sprite or a subclass of CCLayer, gives false even if it
    // overrides nothing.
    return isExactlyOneOfTheNodes<CCNode, CCNodeRGBA, CCLayer, CCLayerRGBA, CCLayerColor, CCScene>(typeid(*pNode));
}

NS_CC_END
