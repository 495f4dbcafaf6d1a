/*
 * Lets an operation act on an object by its concrete type: acceptVisitor calls visit(this), and
 * the static type of this picks the overload. A subclass must implement visitObject and overrides
 * the typed visits it treats differently.
 */
#ifndef ENGINE2D_COCOA_CCDATAVISITOR_H
#define ENGINE2D_COCOA_CCDATAVISITOR_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCObject;
// Only declared, since CCBool.h includes this header and including it back would be circular.
class CCBool;
class CCInteger;
class CCFloat;
class CCDouble;
class CCString;
class CCArray;
class CCDictionary;
class CCSet;

// Double dispatch over the value classes and containers; each visit falls back to visitObject.
class CCDataVisitor
{
public:
    virtual ~CCDataVisitor() {}

    virtual void visitObject(const CCObject* p) = 0;

    virtual void visit(const CCBool* p);
    virtual void visit(const CCInteger* p);
    virtual void visit(const CCFloat* p);
    virtual void visit(const CCDouble* p);
    virtual void visit(const CCString* p);
    virtual void visit(const CCArray* p);
    virtual void visit(const CCDictionary* p);
    virtual void visit(const CCSet* p);
};

NS_CC_END

#endif
