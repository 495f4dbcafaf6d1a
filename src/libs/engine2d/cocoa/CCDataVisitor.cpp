/*
 * Forwards each typed visit to visitObject, so a visitor that overrides only that one still
 * receives all eight types. The class headers are needed because converting these pointers to
 * const CCObject* takes the full definitions.
 */
#include "cocoa/CCDataVisitor.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCFloat.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"

NS_CC_BEGIN

void CCDataVisitor::visit(const CCBool* p) { visitObject(p); }
void CCDataVisitor::visit(const CCInteger* p) { visitObject(p); }
void CCDataVisitor::visit(const CCFloat* p) { visitObject(p); }
void CCDataVisitor::visit(const CCDouble* p) { visitObject(p); }
void CCDataVisitor::visit(const CCString* p) { visitObject(p); }
void CCDataVisitor::visit(const CCArray* p) { visitObject(p); }
void CCDataVisitor::visit(const CCDictionary* p) { visitObject(p); }
void CCDataVisitor::visit(const CCSet* p) { visitObject(p); }

NS_CC_END
