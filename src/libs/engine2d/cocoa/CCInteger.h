/*
 * Wraps an int as a reference-counted object that visitors can recognise by type.
 */
#ifndef ENGINE2D_COCOA_CCINTEGER_H
#define ENGINE2D_COCOA_CCINTEGER_H

#include "cocoa/CCDataVisitor.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Carries one int through the containers; the value never changes.
class CCInteger : public CCObject
{
public:
    explicit CCInteger(int v) : m_nValue(v) {}

    // The new object's only reference goes to the autorelease pool, so a caller that keeps the
    // result must retain it.
    static CCInteger* create(int v)
    {
        CCInteger* pRet = new CCInteger(v);
        pRet->autorelease();
        return pRet;
    }

    int getValue() const { return m_nValue; }

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

private:
    int m_nValue;
};

NS_CC_END

#endif
