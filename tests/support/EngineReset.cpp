/*
 * Completes the director's purge before removing the script engine, so objects released by that
 * purge can still reach the engine.
 */
#include "EngineReset.h"

#include "CCDirector.h"
#include "kazmath/GL/matrix.h"
#include "script_support/CCScriptSupport.h"

namespace testkit {

void purgeEngine()
{
    engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
    director->end();
    director->mainLoop();
    engine2d::CCScriptEngineManager::purgeSharedManager();
    kmGLFreeAll();
}

} // namespace testkit
