/*
 * Creates autoreleased linear parameters, which start without gravity and so align left or top.
 */
#include "Editor/GUI/LinearLayoutParameter.h"

NS_CC_EXT_BEGIN

LinearLayoutParameter* LinearLayoutParameter::create()
{
    LinearLayoutParameter* parameter = new LinearLayoutParameter();
    parameter->autorelease();
    return parameter;
}

NS_CC_EXT_END
