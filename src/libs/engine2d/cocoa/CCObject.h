#ifndef ENGINE2D_COCOA_CCOBJECT_H
#define ENGINE2D_COCOA_CCOBJECT_H

#include "cocoa/CCCopying.h"
#include "cocoa/CCZone.h"

NS_CC_BEGIN

class CCDataVisitor;

// The root of every engine object: an intrusive reference count, destroyed at 0.
class CCObject : public CCCopying
{
public:
    CCObject();
    ~CCObject() override;

    void retain();
    void release();
    // Hands one of the caller's references to the current autorelease pool.
    CCObject* autorelease();
    // A new object the caller owns.
    CCObject* copy();

    bool isSingleReference() const { return m_uReference == 1; }
    unsigned int retainCount() const { return m_uReference; }

    virtual bool isEqual(const CCObject* pObject);
    virtual void acceptVisitor(CCDataVisitor& visitor);
    virtual void update(float dt) { CC_UNUSED_PARAM(dt); }

    unsigned int m_uObjectID;
    // The id under which the script binding knows this object; 0 until it first pushes it.
    int m_nScriptID;

protected:
    unsigned int m_uReference;
    unsigned int m_uAutoreleaseCount;

    friend class CCAutoreleasePool;
};

NS_CC_END

#endif
