/*
 * Keeps settings as boxed objects in one dictionary and adds to it what the GL driver reports.
 * sharedConfiguration() creates the object with a few built-in entries, loadConfigFile() merges
 * more over them, and gatherGPUInfo() fills both the capability fields and the gl.* keys. The
 * typed getters return the caller's default for a missing key and assert on a value of a type they
 * cannot read.
 */
#include "CCConfiguration.h"

#include <cstring>

#include "ccMacros.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCPrettyPrinter.h"
#include "cocoa/CCString.h"
#include "engine2d.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

namespace {

const char kWrongTypeMessage[] = "Key found, but from different type";

// GL_MAX_SAMPLES_APPLE: asking a driver without the Apple multisample extension for it
// is an invalid-enum error, so the value is read only where the extension is present.
const GLenum kMaxSamplesApple = 0x8D57;
const char kAppleMultisampleExtension[] = "GL_APPLE_framebuffer_multisample";

CCString* glStringValue(GLenum name)
{
    // glGetString returns null on an error; the entry then holds an empty string instead of being
    // built from a null pointer.
    const GLubyte* value = glGetString(name);
    return CCString::create(value ? reinterpret_cast<const char*>(value) : "");
}

} // namespace

CCConfiguration* CCConfiguration::s_gSharedConfiguration = nullptr;

CCConfiguration::CCConfiguration()
    : m_nMaxTextureSize(0)
    , m_bSupportsPVRTC(false)
    , m_bSupportsNPOT(false)
    , m_bSupportsBGRA8888(false)
    , m_bSupportsDiscardFramebuffer(false)
    , m_bSupportsShareableVAO(false)
    , m_nMaxSamplesAllowed(0)
    , m_nMaxTextureUnits(0)
    , m_pGlExtensions(nullptr)
    , m_pValueDict(nullptr)
{
}

CCConfiguration::~CCConfiguration()
{
    // m_pGlExtensions is left alone, since the string it points to belongs to the GL driver.
    CC_SAFE_RELEASE(m_pValueDict);
}

CCConfiguration* CCConfiguration::sharedConfiguration()
{
    if (!s_gSharedConfiguration)
    {
        s_gSharedConfiguration = new CCConfiguration();
        s_gSharedConfiguration->init();
    }
    return s_gSharedConfiguration;
}

void CCConfiguration::purgeConfiguration()
{
    // The pointer is nulled as well, so the next sharedConfiguration() starts afresh, without the
    // merged file settings and the probed GL values.
    CC_SAFE_RELEASE_NULL(s_gSharedConfiguration);
}

bool CCConfiguration::init()
{
    // The getters use the dictionary without a null test, so init() has to run before them. The
    // reference from new is released in the destructor.
    m_pValueDict = new CCDictionary();
    m_pValueDict->setObject(CCString::create(engine2dVersion()), "engine2d.version");
    m_pValueDict->setObject(CCBool::create(false), "engine2d.compiled_with_profiler");
    m_pValueDict->setObject(CCBool::create(true), "engine2d.compiled_with_gl_state_cache");
    return true;
}

bool CCConfiguration::loadConfigFile(const char* filename)
{
    CCDictionary* settings = CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(filename);
    if (!settings)
    {
        CCLog("engine2d: CCConfiguration: cannot read the configuration file %s", filename);
        return false;
    }
    // Walks the hash table's own linked list, which ends at null. An entry whose key is already
    // set takes the place of the older value.
    for (CCDictElement* element = settings->m_pElementTable; element;
         element = static_cast<CCDictElement*>(element->hh.next))
    {
        m_pValueDict->setObject(element->getObject(), element->getStrKey());
    }
    // The merged entries stay alive, because m_pValueDict holds its own references to them.
    settings->release();
    return true;
}

void CCConfiguration::dumpInfo() const
{
    CCPrettyPrinter printer(0);
    m_pValueDict->acceptVisitor(printer);
    // The printed dictionary starts on a line of its own, under a heading.
    CCLog("engine2d: configuration:%s", printer.getResult().c_str());
}

bool CCConfiguration::checkForGLExtension(const std::string& searchName) const
{
    // A plain substring search, so part of a name matches too: "GL_EXT_texture" would be found
    // inside "GL_EXT_texture_format_BGRA8888". Before gatherGPUInfo() the list is null and the
    // answer is false.
    return m_pGlExtensions && std::strstr(m_pGlExtensions, searchName.c_str()) != nullptr;
}

int CCConfiguration::getMaxTextureSize() const
{
    return m_nMaxTextureSize;
}

bool CCConfiguration::supportsNPOT() const
{
    return m_bSupportsNPOT;
}

bool CCConfiguration::supportsPVRTC() const
{
    return m_bSupportsPVRTC;
}

bool CCConfiguration::supportsBGRA8888() const
{
    return m_bSupportsBGRA8888;
}

const char* CCConfiguration::getCString(const char* key, const char* default_value) const
{
    CCObject* value = m_pValueDict->objectForKey(key);
    if (!value)
    {
        return default_value;
    }
    CCString* text = dynamic_cast<CCString*>(value);
    CCAssert(text != nullptr, kWrongTypeMessage);
    return text->getCString();
}

bool CCConfiguration::getBool(const char* key, bool default_value) const
{
    CCObject* value = m_pValueDict->objectForKey(key);
    if (!value)
    {
        return default_value;
    }
    if (CCBool* flag = dynamic_cast<CCBool*>(value))
    {
        return flag->getValue();
    }
    // The value is neither missing nor a CCBool, so it has to be text; a CCInteger such as
    // gl.max_texture_size fails the assertion.
    CCString* text = dynamic_cast<CCString*>(value);
    CCAssert(text != nullptr, kWrongTypeMessage);
    return text->boolValue();
}

double CCConfiguration::getNumber(const char* key, double default_value) const
{
    CCObject* value = m_pValueDict->objectForKey(key);
    if (!value)
    {
        return default_value;
    }
    if (CCDouble* number = dynamic_cast<CCDouble*>(value))
    {
        return number->getValue();
    }
    // Integers are widened, so a stored 4096 comes back as 4096.0.
    if (CCInteger* number = dynamic_cast<CCInteger*>(value))
    {
        return number->getValue();
    }
    CCString* text = dynamic_cast<CCString*>(value);
    CCAssert(text != nullptr, kWrongTypeMessage);
    return text->doubleValue();
}

void CCConfiguration::gatherGPUInfo()
{
    m_pValueDict->setObject(glStringValue(GL_VENDOR), "gl.vendor");
    m_pValueDict->setObject(glStringValue(GL_RENDERER), "gl.renderer");
    m_pValueDict->setObject(glStringValue(GL_VERSION), "gl.version");

    // Has to be read before the checkForGLExtension() calls below, which search this string. The
    // pointer is kept, not a copy.
    m_pGlExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_nMaxTextureSize);
    m_pValueDict->setObject(CCInteger::create(m_nMaxTextureSize), "gl.max_texture_size");

    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &m_nMaxTextureUnits);
    m_pValueDict->setObject(CCInteger::create(m_nMaxTextureUnits), "gl.max_texture_units");

    // Zero is what remains, and what is stored, when the extension is absent.
    m_nMaxSamplesAllowed = 0;
    if (checkForGLExtension(kAppleMultisampleExtension))
    {
        glGetIntegerv(kMaxSamplesApple, &m_nMaxSamplesAllowed);
    }
    m_pValueDict->setObject(CCInteger::create(m_nMaxSamplesAllowed), "gl.max_samples_allowed");

    m_bSupportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    m_pValueDict->setObject(CCBool::create(m_bSupportsPVRTC), "gl.supports_PVRTC");

    // Set without asking the driver.
    m_bSupportsNPOT = true;
    m_pValueDict->setObject(CCBool::create(m_bSupportsNPOT), "gl.supports_NPOT");

    // Mesa publishes the BGRA upload capability under the EXT name.
    m_bSupportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888")
                          || checkForGLExtension("GL_EXT_texture_format_BGRA8888");
    m_pValueDict->setObject(CCBool::create(m_bSupportsBGRA8888), "gl.supports_BGRA8888");

    m_bSupportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    m_pValueDict->setObject(CCBool::create(m_bSupportsDiscardFramebuffer), "gl.supports_discard_framebuffer");

    // The name has no vendor prefix, so the substring search finds both GL_OES_vertex_array_object
    // and GL_ARB_vertex_array_object.
    m_bSupportsShareableVAO = checkForGLExtension("vertex_array_object");
    m_pValueDict->setObject(CCBool::create(m_bSupportsShareableVAO), "gl.supports_vertex_array_object");

    CHECK_GL_ERROR_DEBUG();
}

NS_CC_END
