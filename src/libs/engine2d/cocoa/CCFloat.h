#ifndef ENGINE2D_COCOA_CCFLOAT_H
#define ENGINE2D_COCOA_CCFLOAT_H

#include "cocoa/CCDataVisitor.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Carries one float through the containers; the value never changes.
class CCFloat : public CCObject
{
public:
    explicit CCFloat(float v) : m_fValue(v) {}

    float getValue() const { return m_fValue; }

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

private:
    float m_fValue;
};

NS_CC_END

#endif
