/*
 * Creates an autoreleased relative layout parameter, which a caller must retain to keep.
 */
#include "Editor/GUI/RelativeLayoutParameter.h"

NS_CC_EXT_BEGIN

RelativeLayoutParameter* RelativeLayoutParameter::create()
{
    RelativeLayoutParameter* parameter = new RelativeLayoutParameter();
    parameter->autorelease();
    return parameter;
}

NS_CC_EXT_END
