#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTWEENFUNCTION_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTWEENFUNCTION_H

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

// The easing curves of key-frame spans. The two markers bound the curves; TWEEN_EASING_MAX
// also means "the movement's own easing" when playing and "hold" on a key frame.
enum CCTweenType
{
    TWEEN_EASING_MIN = -1,
    Linear = 0,
    Sine_EaseIn,
    Sine_EaseInOut,
    Sine_EaseOut,
    Quad_EaseIn,
    Quad_EaseOut,
    Quad_EaseInOut,
    Cubic_EaseIn,
    Cubic_EaseOut,
    Cubic_EaseInOut,
    Quart_EaseIn,
    Quart_EaseOut,
    Quart_EaseInOut,
    Quint_EaseIn,
    Quint_EaseOut,
    Quint_EaseInOut,
    Expo_EaseIn,
    Expo_EaseOut,
    Expo_EaseInOut,
    Circ_EaseIn,
    Circ_EaseOut,
    Circ_EaseInOut,
    Elastic_EaseIn,
    Elastic_EaseOut,
    Elastic_EaseInOut,
    Back_EaseIn,
    Back_EaseOut,
    Back_EaseInOut,
    Bounce_EaseIn,
    Bounce_EaseOut,
    Bounce_EaseInOut,
    TWEEN_EASING_MAX = 10000
};

class CCTweenFunction
{
public:
    // The eased fraction of time / duration; every caller passes from 0 and change 1, which
    // are not applied.
    static float tweenTo(float from, float change, float time, float duration, int tweenType);
    static float bounceEaseInOut(float time, float begin, float change, float duration);
};

NS_CC_EXT_END

#endif
