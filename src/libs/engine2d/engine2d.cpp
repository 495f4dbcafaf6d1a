/*
 * Supplies the engine's version as a string literal, which callers must not free.
 */
#include "engine2d.h"

NS_CC_BEGIN

const char* engine2dVersion()
{
    return "2.2.0";
}

NS_CC_END
