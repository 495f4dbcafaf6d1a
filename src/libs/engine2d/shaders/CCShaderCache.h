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
    void loadDefaultShaders();
    // Null when no program is kept under the key; the caller retains what it keeps.
    CCGLProgram* programForKey(const char* key);

private:
    void loadDefaultShader(CCGLProgram* program, int type);

    CCDictionary* m_pPrograms;
};

NS_CC_END

#endif
