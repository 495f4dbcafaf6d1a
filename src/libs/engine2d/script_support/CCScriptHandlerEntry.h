#ifndef ENGINE2D_SCRIPT_SUPPORT_CCSCRIPTHANDLERENTRY_H
#define ENGINE2D_SCRIPT_SUPPORT_CCSCRIPTHANDLERENTRY_H

#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Pairs a script handler id with an entry id that is unique within the run.
// The entry owns the handler: destroying it removes the handler from the engine.
class CCScriptHandlerEntry : public CCObject
{
public:
    static CCScriptHandlerEntry* create(int nHandler);
    ~CCScriptHandlerEntry() override;

    int getHandler() const { return m_nHandler; }
    int getEntryId() const { return m_nEntryId; }

protected:
    explicit CCScriptHandlerEntry(int nHandler);

    int m_nHandler;
    int m_nEntryId;
};

NS_CC_END

#endif
