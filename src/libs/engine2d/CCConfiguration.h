#ifndef ENGINE2D_CCCONFIGURATION_H
#define ENGINE2D_CCCONFIGURATION_H

#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCDictionary;

// The engine's settings (boxed values by key, read with a default) and the capabilities
// of the GL driver. The capability fields stay zero or false until the GPU is probed.
class CCConfiguration : public CCObject
{
public:
    static CCConfiguration* sharedConfiguration();
    static void purgeConfiguration();

    ~CCConfiguration() override;

    bool init();

    // Merges the entries of a property-list file whose root is a dictionary into the
    // settings (values arrive as strings, which every getter reads). False, with a log
    // line, when the file cannot be read.
    bool loadConfigFile(const char* filename);

    // Reads the GL driver's identity, limits and extensions into the capability fields
    // and the settings; needs the GL context current.
    void gatherGPUInfo();

    // Logs every setting through the pretty printer.
    void dumpInfo() const;

    bool checkForGLExtension(const std::string& searchName) const;

    int getMaxTextureSize() const;
    bool supportsNPOT() const;
    bool supportsPVRTC() const;
    bool supportsBGRA8888() const;

    const char* getCString(const char* key, const char* default_value = nullptr) const;
    bool getBool(const char* key, bool default_value = false) const;
    double getNumber(const char* key, double default_value = 0.0) const;

private:
    CCConfiguration();

    static CCConfiguration* s_gSharedConfiguration;

    int m_nMaxTextureSize;
    bool m_bSupportsPVRTC;
    bool m_bSupportsNPOT;
    bool m_bSupportsBGRA8888;
    bool m_bSupportsDiscardFramebuffer;
    bool m_bSupportsShareableVAO;
    int m_nMaxSamplesAllowed;
    int m_nMaxTextureUnits;
    const char* m_pGlExtensions;
    CCDictionary* m_pValueDict;
};

NS_CC_END

#endif
