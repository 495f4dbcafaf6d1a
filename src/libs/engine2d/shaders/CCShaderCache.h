#ifndef ENGINE2D_SHADERS_CCSHADERCACHE_H
#define ENGINE2D_SHADERS_CCSHADERCACHE_H

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCDictionary;
class CCGLProgram;

// The process-wide owner of the eight built-in programs, compiled on first use and
// handed to drawing nodes by key.
class CCShaderCache : public CCObject
{
public:
    CCShaderCache();
    virtual ~CCShaderCache();

    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    bool init();
    // Builds all eight programs anew, in place of any already built.
    void loadDefaultShaders();
    // A built-in program is compiled on its first request. Null when the key names no
    // program; the caller retains what it keeps.
    CCGLProgram* programForKey(const char* key);

private:
    CCGLProgram* addDefaultShader(int type);
    void loadDefaultShader(CCGLProgram* program, int type);

    CCDictionary* m_pPrograms;
};

NS_CC_END

#endif
