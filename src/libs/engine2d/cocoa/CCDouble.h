#ifndef ENGINE2D_COCOA_CCDOUBLE_H
#define ENGINE2D_COCOA_CCDOUBLE_H

#include "cocoa/CCDataVisitor.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Carries one double through the containers; the value never changes.
class CCDouble : public CCObject
{
public:
    explicit CCDouble(double v) : m_dValue(v) {}

    double getValue() const { return m_dValue; }

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

private:
    double m_dValue;
};

NS_CC_END

#endif
