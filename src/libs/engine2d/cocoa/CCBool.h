/*
 * Wraps a bool as a reference-counted object, so that it can be stored as a CCObject and read by a
 * visitor; create returns it autoreleased, so retain it to keep it.
 */
#ifndef ENGINE2D_COCOA_CCBOOL_H
#define ENGINE2D_COCOA_CCBOOL_H

#include "cocoa/CCDataVisitor.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Carries one bool through the containers; the value never changes.
class CCBool : public CCObject
{
public:
    explicit CCBool(bool v) : m_bValue(v) {}

    static CCBool* create(bool v)
    {
        CCBool* pRet = new CCBool(v);
        pRet->autorelease();
        return pRet;
    }

    bool getValue() const { return m_bValue; }

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

private:
    bool m_bValue;
};

NS_CC_END

#endif
