/*
 * Creates autoreleased parameters; a caller that keeps one must retain it.
 */
#include "Editor/GUI/LayoutParameter.h"

NS_CC_EXT_BEGIN

LayoutParameter* LayoutParameter::create()
{
    LayoutParameter* parameter = new LayoutParameter();
    parameter->autorelease();
    return parameter;
}

NS_CC_EXT_END
