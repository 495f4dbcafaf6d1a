/*
 * Adds three delivery settings to a script handler entry. They are written during create() and
 * only read afterwards, so a change of priority or mode takes a new entry.
 */
#ifndef ENGINE2D_SCRIPT_SUPPORT_CCTOUCHSCRIPTHANDLERENTRY_H
#define ENGINE2D_SCRIPT_SUPPORT_CCTOUCHSCRIPTHANDLERENTRY_H

#include "script_support/CCScriptHandlerEntry.h"

NS_CC_BEGIN

// A layer's script touch handler with how it wants its touches delivered.
class CCTouchScriptHandlerEntry : public CCScriptHandlerEntry
{
public:
    static CCTouchScriptHandlerEntry* create(int nHandler, bool bIsMultiTouches, int nPriority,
                                             bool bSwallowsTouches);

    bool isMultiTouches() const { return m_bIsMultiTouches; }
    int getPriority() const { return m_nPriority; }
    bool getSwallowsTouches() const { return m_bSwallowsTouches; }

private:
    // Private like init(), so create() is the only way in and no caller sees an entry with default
    // settings.
    explicit CCTouchScriptHandlerEntry(int nHandler);
    bool init(bool bIsMultiTouches, int nPriority, bool bSwallowsTouches);

    bool m_bIsMultiTouches;
    int m_nPriority;
    bool m_bSwallowsTouches;
};

NS_CC_END

#endif
