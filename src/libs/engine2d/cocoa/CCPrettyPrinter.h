/*
 * Declares a visitor that builds its output in one string while tracking how deeply the current
 * container is nested.
 */
#ifndef ENGINE2D_COCOA_CCPRETTYPRINTER_H
#define ENGINE2D_COCOA_CCPRETTYPRINTER_H

#include <string>

#include "cocoa/CCDataVisitor.h"

NS_CC_BEGIN

// Turns a tree of values into indented text: let a value accept the printer, then read getResult.
class CCPrettyPrinter : public CCDataVisitor
{
public:
    explicit CCPrettyPrinter(int indentLevel = 0);

    void visitObject(const CCObject* p) override;
    void visit(const CCBool* p) override;
    void visit(const CCInteger* p) override;
    void visit(const CCFloat* p) override;
    void visit(const CCDouble* p) override;
    void visit(const CCString* p) override;
    void visit(const CCArray* p) override;
    void visit(const CCDictionary* p) override;
    void visit(const CCSet* p) override;

    virtual void clear();
    virtual std::string getResult();

    void setIndentLevel(int indentLevel);

private:
    // The implicit this counts as argument 1, so the format is argument 2 and the values start at
    // 3.
    void appendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void appendOpening(const char* tag);
    void appendClosing(const char* tag);
    void appendPrinted(CCObject* p);

    int m_nIndentLevel;
    // One tab per level. setIndentLevel keeps it in step with m_nIndentLevel, so change the level
    // only through that method.
    std::string m_sIndent;
    std::string m_sResult;
};

NS_CC_END

#endif
