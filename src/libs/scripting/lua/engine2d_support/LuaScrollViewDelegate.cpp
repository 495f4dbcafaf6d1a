/*
 * Passes both callbacks to report, which finds the handler id stored on the view for that kind of
 * event and has the script engine run it; a missing view, an id of 0 or no engine means nothing
 * happens.
 */
#include "LuaScrollViewDelegate.h"

#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

using namespace extension;

void LuaScrollViewDelegate::scrollViewDidScroll(CCScrollView* view)
{
    report(view, kScrollViewScroll);
}

void LuaScrollViewDelegate::scrollViewDidZoom(CCScrollView* view)
{
    report(view, kScrollViewZoom);
}

void LuaScrollViewDelegate::report(CCScrollView* view, int kind)
{
    if (!view)
    {
        return;
    }
    const int handler = view->getScriptHandler(kind);
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (handler != 0 && engine)
    {
        engine->executeEvent(handler, "");
    }
}

NS_CC_END
