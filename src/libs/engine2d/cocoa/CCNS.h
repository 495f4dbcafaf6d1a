#ifndef ENGINE2D_COCOA_CCNS_H
#define ENGINE2D_COCOA_CCNS_H

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// Text forms as property-list and layout files write them: "{x,y}", "{w,h}" and
// "{{x,y},{w,h}}". Numbers are read as atof reads them. Malformed or null text
// gives the zero value; these never fail loudly.
CCRect CCRectFromString(const char* pszContent);
CCPoint CCPointFromString(const char* pszContent);
CCSize CCSizeFromString(const char* pszContent);

NS_CC_END

#endif
