/*
 * Simulates particles and holds their emitter's settings, leaving the quads to subclasses through
 * empty hooks. Initialisation allocates a fixed array and schedules the update; a particle file or
 * the setters then supply the values, in that order, because initialisation resets blending, mode
 * and position type. Each update emits into the first free slot, steps the live particles and
 * retires dead ones. Live particles occupy the slots below m_uParticleCount, a rule that emission
 * and removal both rely on.
 */
#include "particle_nodes/CCParticleSystem.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CCScheduler.h"
#include "ccMacros.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "particle_nodes/CCParticleBatchNode.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "script_support/CCScriptSupport.h"
#include "support/CCPointExtension.h"
#include "support/base64.h"
#include "support/zip_support/ZipUtils.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

const unsigned int kDefaultTotalParticles = 150;
// The scheduler runs lower priorities first, so at 1 the emitter sees positions set in the same
// frame by updates of priority 0.
const int kUpdatePriority = 1;
const float kDegreesToRadians = 0.017453292f;
const float kRadiansToDegrees = 57.29578f;
const float kRandMaxAsFloat = 2147483648.0f;
const char* const kModeGravityMessage = "Particle Mode should be Gravity";
const char* const kModeRadiusMessage = "Particle Mode should be Radius";

// A value in [-1, 1) from the process-wide generator, so that a seeded generator
// reproduces the particles.
float randomMinus1To1()
{
    // Maps the middle of the range to zero: a draw of 1073741824 gives 2 x 0.5 - 1 = 0.
    return 2.0f * (static_cast<float>(std::rand()) / kRandMaxAsFloat) - 1.0f;
}

// The variance is the reach to either side of the base, not the full width: 90 with variance 10
// lies between 80 and 100.
float spread(float base, float variance)
{
    return base + variance * randomMinus1To1();
}

float clampToUnit(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// Written as "not above 0" so that a value that is not a number counts as 0 as well.
float positiveOrZero(float value)
{
    return value > 0.0f ? value : 0.0f;
}

// Each channel is drawn separately, so a variance shifts the hue as well as the brightness.
// Clamping happens here, before the per-second colour change is computed from the result.
ccColor4F spreadColour(const ccColor4F& base, const ccColor4F& variance)
{
    ccColor4F colour;
    colour.r = clampToUnit(spread(base.r, variance.r));
    colour.g = clampToUnit(spread(base.g, variance.g));
    colour.b = clampToUnit(spread(base.b, variance.b));
    colour.a = clampToUnit(spread(base.a, variance.a));
    return colour;
}

float floatFor(CCDictionary* dictionary, const char* key)
{
    return dictionary->valueForKey(key)->floatValue();
}

int intFor(CCDictionary* dictionary, const char* key)
{
    return dictionary->valueForKey(key)->intValue();
}

// Joins the prefix and a channel name into the key: "startColorVariance" reads
// "startColorVarianceRed" and its three siblings.
ccColor4F colourFor(CCDictionary* dictionary, const char* prefix)
{
    const std::string base(prefix);
    ccColor4F colour;
    colour.r = floatFor(dictionary, (base + "Red").c_str());
    colour.g = floatFor(dictionary, (base + "Green").c_str());
    colour.b = floatFor(dictionary, (base + "Blue").c_str());
    colour.a = floatFor(dictionary, (base + "Alpha").c_str());
    return colour;
}

// Everything up to and including the last "/", or the empty text.
std::string directoryOf(const std::string& path)
{
    // The slash is kept so that callers can join by plain concatenation: "fx/fire.plist" gives
    // "fx/".
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An image beside the particle file is found whatever directory the authoring tool wrote
// into the file.
std::string adjustedTextureName(const std::string& name, const char* dirname)
{
    // With dirname "fx/", both "fire.png" and "tools/fire.png" become "fx/fire.png". An empty
    // dirname strips the directory from the name, while a null one leaves the name unchanged.
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos)
    {
        return dirname ? std::string(dirname) + name : name;
    }
    if (dirname && name.substr(0, slash + 1) != dirname)
    {
        return std::string(dirname) + name.substr(slash + 1);
    }
    return name;
}

// A texture for an embedded image that has no name to be cached under.
CCTexture2D* uncachedTexture(CCImage* image)
{
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initWithImage(image))
    {
        texture->release();
        return nullptr;
    }
    // The caller gets no reference of its own; setTexture must retain the texture before the
    // autorelease pool drains.
    texture->autorelease();
    return texture;
}

} // namespace

// Sets neutral values only. There is no particle array and no scheduled update until an
// initialiser has run, and the null array pointer lets that initialiser free "the old array" on
// its first run too.
CCParticleSystem::CCParticleSystem()
    : m_fElapsed(0)
    , modeA{ CCPointZero, 0, 0, 0, 0, 0, 0, false }
    , modeB{ 0, 0, 0, 0, 0, 0 }
    , m_pParticles(nullptr)
    , m_fEmitCounter(0)
    , m_uParticleIdx(0)
    , m_pBatchNode(nullptr)
    , m_uAtlasIndex(0)
    , m_uAllocatedParticles(0)
    , m_bIsActive(true)
    , m_uParticleCount(0)
    , m_fDuration(0)
    , m_tSourcePosition(CCPointZero)
    , m_tPosVar(CCPointZero)
    , m_fLife(0)
    , m_fLifeVar(0)
    , m_fAngle(0)
    , m_fAngleVar(0)
    , m_fStartSize(0)
    , m_fStartSizeVar(0)
    , m_fEndSize(0)
    , m_fEndSizeVar(0)
    , m_tStartColor{ 0, 0, 0, 0 }
    , m_tStartColorVar{ 0, 0, 0, 0 }
    , m_tEndColor{ 0, 0, 0, 0 }
    , m_tEndColorVar{ 0, 0, 0, 0 }
    , m_fStartSpin(0)
    , m_fStartSpinVar(0)
    , m_fEndSpin(0)
    , m_fEndSpinVar(0)
    , m_fEmissionRate(0)
    , m_uTotalParticles(0)
    , m_pTexture(nullptr)
    , m_tBlendFunc{ GL_ONE, GL_ONE_MINUS_SRC_ALPHA }
    , m_bOpacityModifyRGB(false)
    , m_ePositionType(kCCPositionTypeFree)
    , m_bIsAutoRemoveOnFinish(false)
    , m_nEmitterMode(kCCParticleModeGravity)
{
}

CCParticleSystem::~CCParticleSystem()
{
    // The batch node is not released here because setBatchNode stores it without retaining it.
    CC_SAFE_FREE(m_pParticles);
    CC_SAFE_RELEASE(m_pTexture);
}

CCParticleSystem* CCParticleSystem::create(const char* plistFile)
{
    CCParticleSystem* system = new CCParticleSystem();
    if (system->initWithFile(plistFile))
    {
        system->autorelease();
        return system;
    }
    // The scheduler holds an initialised system; a failed load must not leave it there.
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleSystem::init()
{
    return initWithTotalParticles(kDefaultTotalParticles);
}

// Can be called again on a live system: it replaces the array, drops the particles and resets part
// of the settings.
bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles)
{
    CC_SAFE_FREE(m_pParticles);
    // A system initialised again starts empty: the old count would index the new array.
    m_uParticleCount = 0;
    m_uParticleIdx = 0;
    // The capacity stays 0 until the new array exists, so a failed allocation leaves no slot to
    // emit into.
    m_uTotalParticles = 0;
    m_uAllocatedParticles = 0;
    // Zeroed memory gives each slot atlas index 0 until it is numbered. For a count of 0 the C
    // library may return null, which ends here as a failure.
    m_pParticles = static_cast<tCCParticle*>(std::calloc(numberOfParticles, sizeof(tCCParticle)));
    if (!m_pParticles)
    {
        CCLog("Particle system: not enough memory");
        return false;
    }
    // The total is the limit in use and the allocated count is the array's real size.
    // setTotalParticles may move the first, but not beyond the second.
    m_uTotalParticles = numberOfParticles;
    m_uAllocatedParticles = numberOfParticles;
    if (m_pBatchNode)
    {
        // The fresh array has lost its numbering, which a batched system needs to find its quads.
        numberAtlasIndexes();
    }
    m_bIsActive = true;
    // Values set before this point for blending, position type, mode and auto-removal are lost, so
    // callers configure the system afterwards.
    m_tBlendFunc.src = GL_ONE;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    m_ePositionType = kCCPositionTypeFree;
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    // A second initialisation must not schedule the node twice.
    m_pScheduler->unscheduleUpdateForTarget(this);
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

// Pairs slot i with quad i, counted from the system's own first quad in the atlas. killParticle
// later swaps these numbers, so slot and quad need not stay equal.
void CCParticleSystem::numberAtlasIndexes()
{
    for (unsigned int i = 0; i < m_uTotalParticles; i++)
    {
        m_pParticles[i].atlasIndex = i;
    }
}

// --- particle files ---------------------------------------------------------------------

bool CCParticleSystem::initWithFile(const char* plistFile)
{
    // The resolved path serves to read the file, but the image directory below comes from the path
    // as the caller gave it.
    m_sPlistFile = CCFileUtils::sharedFileUtils()->fullPathForFilename(plistFile);
    CCDictionary* dictionary = CCDictionary::createWithContentsOfFileThreadSafe(m_sPlistFile.c_str());
    if (!dictionary)
    {
        ccReportContentFault("Particles: file not found");
        return false;
    }
    const std::string dirname = directoryOf(plistFile);
    const bool loaded = initWithDictionary(dictionary, dirname.c_str());
    // The thread-safe loader returns a dictionary outside the autorelease pool, so this method
    // owns it and releases it whether or not loading worked.
    dictionary->release();
    return loaded;
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary, const char* dirname)
{
    // Runs before any other value is read, since it would reset the blending and mode taken from
    // the file.
    if (!initWithTotalParticles(static_cast<unsigned int>(intFor(dictionary, "maxParticles"))))
    {
        return false;
    }
    readEmitterValues(dictionary);
    m_fLife = floatFor(dictionary, "particleLifespan");
    m_fLifeVar = floatFor(dictionary, "particleLifespanVariance");
    // Aims to keep the array about full: 100 particles with a 2 second life give 50 a second. The
    // life variance plays no part in it.
    m_fEmissionRate = static_cast<float>(m_uTotalParticles) / m_fLife;
    // A batched system stops here because setTexture leads to updateBlendFunc, which asserts that
    // there is no batch node.
    if (m_pBatchNode)
    {
        return true;
    }
    const std::string name = adjustedTextureName(dictionary->valueForKey("textureFileName")->getCString(), dirname);
    return loadTexture(dictionary, name);
}

void CCParticleSystem::readEmitterValues(CCDictionary* dictionary)
{
    m_fAngle = floatFor(dictionary, "angle");
    m_fAngleVar = floatFor(dictionary, "angleVariance");
    m_fDuration = floatFor(dictionary, "duration");
    // This pair is provisional: setting the texture later may replace it through updateBlendFunc,
    // depending on premultiplied alpha.
    m_tBlendFunc.src = static_cast<GLenum>(intFor(dictionary, "blendFuncSource"));
    m_tBlendFunc.dst = static_cast<GLenum>(intFor(dictionary, "blendFuncDestination"));
    m_tStartColor = colourFor(dictionary, "startColor");
    m_tStartColorVar = colourFor(dictionary, "startColorVariance");
    m_tEndColor = colourFor(dictionary, "finishColor");
    m_tEndColorVar = colourFor(dictionary, "finishColorVariance");
    m_fStartSize = floatFor(dictionary, "startParticleSize");
    m_fStartSizeVar = floatFor(dictionary, "startParticleSizeVariance");
    m_fEndSize = floatFor(dictionary, "finishParticleSize");
    m_fEndSizeVar = floatFor(dictionary, "finishParticleSizeVariance");
    const float x = floatFor(dictionary, "sourcePositionx");
    const float y = floatFor(dictionary, "sourcePositiony");
    // The file's source position moves the node itself. m_tSourcePosition, the offset added to
    // each new particle, is not touched.
    setPosition(ccp(x, y));
    m_tPosVar.x = floatFor(dictionary, "sourcePositionVariancex");
    m_tPosVar.y = floatFor(dictionary, "sourcePositionVariancey");
    m_fStartSpin = floatFor(dictionary, "rotationStart");
    m_fStartSpinVar = floatFor(dictionary, "rotationStartVariance");
    m_fEndSpin = floatFor(dictionary, "rotationEnd");
    m_fEndSpinVar = floatFor(dictionary, "rotationEndVariance");
    // The mode decides which group of keys is read. With an unknown mode neither group is read,
    // and the values in modeA and modeB stay as they were.
    m_nEmitterMode = intFor(dictionary, "emitterType");
    if (m_nEmitterMode == kCCParticleModeGravity)
    {
        readGravityMode(dictionary);
    }
    else if (m_nEmitterMode == kCCParticleModeRadius)
    {
        readRadiusMode(dictionary);
    }
    else
    {
        ccReportContentFault("Invalid emitterType in config file");
    }
}

void CCParticleSystem::readGravityMode(CCDictionary* dictionary)
{
    modeA.gravity.x = floatFor(dictionary, "gravityx");
    modeA.gravity.y = floatFor(dictionary, "gravityy");
    modeA.speed = floatFor(dictionary, "speed");
    modeA.speedVar = floatFor(dictionary, "speedVariance");
    modeA.radialAccel = floatFor(dictionary, "radialAcceleration");
    modeA.radialAccelVar = floatFor(dictionary, "radialAccelVariance");
    modeA.tangentialAccel = floatFor(dictionary, "tangentialAcceleration");
    modeA.tangentialAccelVar = floatFor(dictionary, "tangentialAccelVariance");
    modeA.rotationIsDir = dictionary->valueForKey("rotationIsDir")->boolValue();
}

// Particles travel from the file's maximum radius to its minimum one, so "max" fills the start and
// "min" the end.
void CCParticleSystem::readRadiusMode(CCDictionary* dictionary)
{
    modeB.startRadius = floatFor(dictionary, "maxRadius");
    modeB.startRadiusVar = floatFor(dictionary, "maxRadiusVariance");
    modeB.endRadius = floatFor(dictionary, "minRadius");
    // No key is read for this variance; zero clears what an earlier setup may have left.
    modeB.endRadiusVar = 0;
    modeB.rotatePerSecond = floatFor(dictionary, "rotatePerSecond");
    modeB.rotatePerSecondVar = floatFor(dictionary, "rotatePerSecondVariance");
}

// Tries the named image first and the embedded data second. Only embedded data that fails to
// decode makes the load fail; ending up without a texture is reported, yet still returns true.
bool CCParticleSystem::loadTexture(CCDictionary* dictionary, const std::string& textureName)
{
    m_bOpacityModifyRGB = false;
    CCTexture2D* texture = nullptr;
    if (!textureName.empty())
    {
        // A missing image must never raise a message box: the embedded one may follow.
        CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
        const bool notify = fileUtils->isPopupNotify();
        fileUtils->setPopupNotify(false);
        texture = CCTextureCache::sharedTextureCache()->addImage(textureName.c_str());
        // Restores the caller's setting, whichever it was, instead of simply switching the message
        // box on.
        fileUtils->setPopupNotify(notify);
    }
    if (texture)
    {
        setTexture(texture);
    }
    else
    {
        const char* imageData = dictionary->valueForKey("textureImageData")->getCString();
        // Empty text means there is nothing embedded, which is not an error at this point.
        if (imageData[0] != '\0' && !loadEmbeddedTexture(imageData, textureName))
        {
            return false;
        }
    }
    if (!m_pTexture)
    {
        ccReportContentFault("CCParticleSystem: error loading the texture");
    }
    return true;
}

// Undoes the layers in order: base64 text, compressed bytes, image file, texture. Each stage frees
// its input as soon as the next form exists, and a failure leaves the current texture in place.
bool CCParticleSystem::loadEmbeddedTexture(const char* imageData, const std::string& textureName)
{
    unsigned char* decoded = nullptr;
    const int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(imageData),
                                           static_cast<unsigned int>(std::strlen(imageData)), &decoded);
    if (!decoded)
    {
        ccReportContentFault("CCParticleSystem: error decoding textureImageData");
        return false;
    }
    unsigned char* inflated = nullptr;
    const int inflatedLength = ZipUtils::ccInflateMemory(decoded, static_cast<unsigned int>(decodedLength), &inflated);
    // The two buffers come from different allocators: this one is released with delete[], the
    // inflated one below with free.
    delete[] decoded;
    if (!inflated)
    {
        ccReportContentFault("CCParticleSystem: error ungzipping textureImageData");
        return false;
    }
    CCImage* image = new CCImage();
    // The unknown format leaves it to the image class to recognise the file type from the bytes.
    const bool decodedImage = image->initWithImageData(inflated, inflatedLength, CCImage::kFmtUnKnown, 0, 0, 8);
    std::free(inflated);
    if (!decodedImage)
    {
        ccReportContentFault("CCParticleSystem: error init image with Data");
        image->release();
        return false;
    }
    // A named image goes into the texture cache so that systems can share it. Without a name there
    // is no key, so the texture belongs to this system alone.
    CCTexture2D* texture = textureName.empty()
                               ? uncachedTexture(image)
                               : CCTextureCache::sharedTextureCache()->addUIImage(image, textureName.c_str());
    // The texture has been made from the image by now, so this method gives up its only reference.
    image->release();
    if (texture)
    {
        setTexture(texture);
    }
    return true;
}

// --- simulation -------------------------------------------------------------------------

bool CCParticleSystem::addParticle()
{
    if (isFull())
    {
        return false;
    }
    // The slot at m_uParticleCount is the first one past the live particles. initParticle does not
    // write atlasIndex, so the slot keeps the quad that numbering or killParticle gave it.
    initParticle(&m_pParticles[m_uParticleCount]);
    ++m_uParticleCount;
    return true;
}

bool CCParticleSystem::isFull()
{
    return m_uParticleCount == m_uTotalParticles;
}

// Draws the particle's start and end values once, then stores the change per second between them,
// so that stepping needs only additions.
void CCParticleSystem::initParticle(tCCParticle* particle)
{
    // Life comes first because the rates below divide by it. The order of the draws in this method
    // also matters: changing it alters what a seeded generator produces.
    particle->timeToLive = positiveOrZero(spread(m_fLife, m_fLifeVar));
    particle->pos.x = spread(m_tSourcePosition.x, m_tPosVar.x);
    particle->pos.y = spread(m_tSourcePosition.y, m_tPosVar.y);

    const ccColor4F start = spreadColour(m_tStartColor, m_tStartColorVar);
    const ccColor4F end = spreadColour(m_tEndColor, m_tEndColorVar);
    particle->color = start;
    // Alpha going from 1 to 0 over 4 seconds gives -0.25 a second. Both ends are already clamped,
    // so the values between them stay within 0 to 1.
    particle->deltaColor.r = (end.r - start.r) / particle->timeToLive;
    particle->deltaColor.g = (end.g - start.g) / particle->timeToLive;
    particle->deltaColor.b = (end.b - start.b) / particle->timeToLive;
    particle->deltaColor.a = (end.a - start.a) / particle->timeToLive;

    const float startSize = positiveOrZero(spread(m_fStartSize, m_fStartSizeVar));
    particle->size = startSize;
    // The marker value keeps the size constant and also skips the random draw for the end size.
    if (m_fEndSize == kCCParticleStartSizeEqualToEndSize)
    {
        particle->deltaSize = 0;
    }
    else
    {
        const float endSize = positiveOrZero(spread(m_fEndSize, m_fEndSizeVar));
        particle->deltaSize = (endSize - startSize) / particle->timeToLive;
    }

    const float startSpin = spread(m_fStartSpin, m_fStartSpinVar);
    const float endSpin = spread(m_fEndSpin, m_fEndSpinVar);
    particle->rotation = startSpin;
    particle->deltaRotation = (endSpin - startSpin) / particle->timeToLive;

    // Records where the emitter was at birth, in the same space that currentEmitterPosition uses
    // for this type, so the two can be compared later. For the remaining type startPos is not
    // written.
    if (m_ePositionType == kCCPositionTypeFree)
    {
        particle->startPos = convertToWorldSpace(CCPointZero);
    }
    else if (m_ePositionType == kCCPositionTypeRelative)
    {
        particle->startPos = m_obPosition;
    }

    // Angles are configured in degrees, anticlockwise from the x axis: 90 becomes about 1.5708
    // radians and points straight up.
    const float angle = spread(m_fAngle, m_fAngleVar) * kDegreesToRadians;
    if (m_nEmitterMode == kCCParticleModeGravity)
    {
        const float speed = spread(modeA.speed, modeA.speedVar);
        // The direction is a full velocity in points per second, not a unit vector: angle 90 at
        // speed 60 gives about (0, 60).
        particle->modeA.dir = ccp(cosf(angle), sinf(angle)) * speed;
        particle->modeA.radialAccel = spread(modeA.radialAccel, modeA.radialAccelVar);
        particle->modeA.tangentialAccel = spread(modeA.tangentialAccel, modeA.tangentialAccelVar);
        if (modeA.rotationIsDir)
        {
            // Replaces the start spin drawn above. The sign flips because node rotation runs
            // clockwise while atan2f measures anticlockwise: a particle moving straight up gets
            // -90.
            particle->rotation = -(atan2f(particle->modeA.dir.y, particle->modeA.dir.x) * kRadiansToDegrees);
        }
        // Whatever is not gravity mode falls through to the radius values below.
        return;
    }
    const float startRadius = spread(modeB.startRadius, modeB.startRadiusVar);
    const float endRadius = spread(modeB.endRadius, modeB.endRadiusVar);
    particle->modeB.radius = startRadius;
    // The marker is compared with the configured end radius, not the randomised one, which a
    // variance could have moved away from it.
    particle->modeB.deltaRadius = modeB.endRadius == kCCParticleStartRadiusEqualToEndRadius
                                      ? 0
                                      : (endRadius - startRadius) / particle->timeToLive;
    particle->modeB.angle = angle;
    // The field holds radians per second in spite of its name: a setting of 90 is stored as about
    // 1.5708.
    particle->modeB.degreesPerSecond = spread(modeB.rotatePerSecond, modeB.rotatePerSecondVar) * kDegreesToRadians;
}

// Ends emission only; particles already alive play out their remaining life.
void CCParticleSystem::stopSystem()
{
    m_bIsActive = false;
    m_fElapsed = m_fDuration;
    // Dropping the saved-up time prevents leftover emission when the system is started again.
    m_fEmitCounter = 0;
}

// Restarts emission and marks the live particles as expired. They still count in m_uParticleCount
// until a later step retires them through killParticle.
void CCParticleSystem::resetSystem()
{
    m_bIsActive = true;
    m_fElapsed = 0;
    for (m_uParticleIdx = 0; m_uParticleIdx < m_uParticleCount; ++m_uParticleIdx)
    {
        m_pParticles[m_uParticleIdx].timeToLive = 0;
    }
}

// Must mirror the choice made for startPos in initParticle. The remaining position type yields
// zero, meaning no emitter offset.
CCPoint CCParticleSystem::currentEmitterPosition()
{
    if (m_ePositionType == kCCPositionTypeFree)
    {
        return convertToWorldSpace(CCPointZero);
    }
    if (m_ePositionType == kCCPositionTypeRelative)
    {
        return m_obPosition;
    }
    return CCPointZero;
}

// Emits first, then steps, so a new particle is already stepped in the frame of its birth.
void CCParticleSystem::update(float dt)
{
    // A rate of 0 skips the elapsed time as well, so such a system does not reach the end of its
    // duration.
    if (m_bIsActive && m_fEmissionRate != 0)
    {
        // Seconds per particle: a rate of 50 gives 0.02. A frame of 0.05 s then emits two
        // particles and carries 0.01 s over to the next one.
        const float rate = 1.0f / m_fEmissionRate;
        // A full system saves up no time; otherwise a burst would follow as soon as slots became
        // free.
        if (m_uParticleCount < m_uTotalParticles)
        {
            m_fEmitCounter += dt;
        }
        while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate)
        {
            addParticle();
            m_fEmitCounter -= rate;
        }
        m_fElapsed += dt;
        // Checked after emission, so the frame that passes the duration still emits its share.
        if (m_fDuration != kCCParticleDurationInfinity && m_fDuration < m_fElapsed)
        {
            stopSystem();
        }
    }

    m_uParticleIdx = 0;
    // A hidden system still emits but its particles do not age. A false result means the system
    // removed itself and may be destroyed, so not even m_pBatchNode may be read afterwards.
    if (m_bVisible && !stepParticles(dt))
    {
        return;
    }
    if (!m_pBatchNode)
    {
        // A batched system has its quads in the batch node's atlas, so this hook is for systems
        // that keep their own.
        postStep();
    }
}

bool CCParticleSystem::stepParticles(float dt)
{
    return stepLiveParticles(dt, [this](tCCParticle* particle, const CCPoint& newPosition) {
        // Goes through the virtual hook, which lets a subclass turn each stepped particle into a
        // quad.
        updateQuadWithParticle(particle, newPosition);
    });
}

// The last live particle moves into the dead one's slot, so the live ones stay first.
bool CCParticleSystem::killParticle()
{
    // Needs at least one live particle, or the unsigned subtraction would wrap. m_uParticleIdx is
    // not advanced: its slot may now hold the moved particle, which still needs its step.
    const unsigned int lastIndex = m_uParticleCount - 1;
    // Must be read before the copy below overwrites the slot.
    const unsigned int deadAtlasIndex = m_pParticles[m_uParticleIdx].atlasIndex;
    if (m_uParticleIdx != lastIndex)
    {
        m_pParticles[m_uParticleIdx] = m_pParticles[lastIndex];
    }
    if (m_pBatchNode)
    {
        m_pBatchNode->disableParticle(m_uAtlasIndex + deadAtlasIndex);
        // The moved particle took its quad along; the hidden quad waits for the next one.
        m_pParticles[lastIndex].atlasIndex = deadAtlasIndex;
    }
    // Whichever slot died, the last one is now free. With three particles on quads 0, 1 and 2,
    // killing slot 0 leaves quads 2 and 1 live and quad 0 waiting in slot 2.
    --m_uParticleCount;
    if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish)
    {
        unscheduleUpdate();
        // The removal may destroy this system: nothing of it is touched afterwards.
        if (m_pParent)
        {
            m_pParent->removeChild(this, true);
        }
        // Tells the caller to stop at once, also when there was no parent to be removed from.
        return true;
    }
    return false;
}

void CCParticleSystem::updateWithNoTime()
{
    // A zero step recomputes the particles' quads without ageing them, for use after a change
    // outside the frame loop.
    update(0.0f);
}

// Empty on purpose at this level: a plain system simulates but produces no geometry.
void CCParticleSystem::updateQuadWithParticle(tCCParticle* /*particle*/, const CCPoint& /*newPosition*/)
{
}

void CCParticleSystem::postStep()
{
}

// --- texture and blending ---------------------------------------------------------------

void CCParticleSystem::setTexture(CCTexture2D* texture)
{
    // Setting the same texture again also skips the blend update, so a pair chosen in the meantime
    // survives.
    if (m_pTexture == texture)
    {
        return;
    }
    // Retaining the new texture before releasing the old keeps the new one alive if the old held
    // the last link to it. Null is accepted and clears the texture.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    updateBlendFunc();
}

CCTexture2D* CCParticleSystem::getTexture()
{
    return m_pTexture;
}

// The pair is a request: updateBlendFunc may replace it at once to suit the current texture, so
// getBlendFunc can return something else.
void CCParticleSystem::setBlendFunc(ccBlendFunc blendFunc)
{
    if (m_tBlendFunc.src != blendFunc.src || m_tBlendFunc.dst != blendFunc.dst)
    {
        m_tBlendFunc = blendFunc;
        updateBlendFunc();
    }
}

ccBlendFunc CCParticleSystem::getBlendFunc()
{
    return m_tBlendFunc;
}

// Matches the default blend pair to how the texture stores its colours. Other pairs, such as the
// additive one, are left alone, and without a texture the decision waits for setTexture.
void CCParticleSystem::updateBlendFunc()
{
    CCAssert(!m_pBatchNode, "Can't change blending functions when the particle is being batched");
    if (!m_pTexture)
    {
        return;
    }
    const bool premultiplied = m_pTexture->hasPremultipliedAlpha();
    m_bOpacityModifyRGB = false;
    if (m_tBlendFunc.src == GL_ONE && m_tBlendFunc.dst == GL_ONE_MINUS_SRC_ALPHA)
    {
        if (premultiplied)
        {
            // Premultiplied colours already contain alpha, so fading has to scale red, green and
            // blue too.
            m_bOpacityModifyRGB = true;
        }
        else
        {
            // Plain colours have not been multiplied by alpha yet, so the blend stage has to do
            // it.
            m_tBlendFunc.src = GL_SRC_ALPHA;
            m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
        }
    }
}

bool CCParticleSystem::isBlendAdditive()
{
    // Recognises only the exact pair written by setBlendAdditive; GL_ONE with GL_ONE counts as not
    // additive.
    return m_tBlendFunc.src == GL_SRC_ALPHA && m_tBlendFunc.dst == GL_ONE;
}

// Writes the pair directly, without updateBlendFunc, so m_bOpacityModifyRGB keeps its value. With
// no texture the non-additive choice is the premultiplied pair, which a later setTexture can still
// correct.
void CCParticleSystem::setBlendAdditive(bool additive)
{
    if (additive)
    {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE;
    }
    else if (m_pTexture && !m_pTexture->hasPremultipliedAlpha())
    {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
    else
    {
        m_tBlendFunc.src = GL_ONE;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
}

bool CCParticleSystem::getOpacityModifyRGB()
{
    return m_bOpacityModifyRGB;
}

void CCParticleSystem::setOpacityModifyRGB(bool value)
{
    // Lasts only until the next updateBlendFunc with a texture, which works the flag out afresh.
    m_bOpacityModifyRGB = value;
}

// --- batching and capacity --------------------------------------------------------------

CCParticleBatchNode* CCParticleSystem::getBatchNode()
{
    return m_pBatchNode;
}

void CCParticleSystem::setBatchNode(CCParticleBatchNode* batchNode)
{
    if (m_pBatchNode == batchNode)
    {
        return;
    }
    // Stored without a retain, so whoever detaches the system must clear this pointer before the
    // batch node goes away.
    m_pBatchNode = batchNode;
    if (batchNode)
    {
        // Slots may carry swapped numbers from an earlier batch, so they are numbered anew. The
        // start of the range is set separately with setAtlasIndex.
        numberAtlasIndexes();
    }
}

unsigned int CCParticleSystem::getAtlasIndex()
{
    return m_uAtlasIndex;
}

void CCParticleSystem::setAtlasIndex(unsigned int index)
{
    // Start of this system's range; a particle's quad lies at this index plus its own atlasIndex.
    m_uAtlasIndex = index;
}

unsigned int CCParticleSystem::getTotalParticles()
{
    return m_uTotalParticles;
}

// Changes the limit without reallocating: with 250 slots allocated, 100 is accepted and 300
// asserts. The emission rate is not recalculated.
void CCParticleSystem::setTotalParticles(unsigned int totalParticles)
{
    CCAssert(totalParticles <= m_uAllocatedParticles, "Particle: resizing particle array only supported for quads");
    m_uTotalParticles = totalParticles;
}

// --- node transform: forwarded unchanged ------------------------------------------------

void CCParticleSystem::setScaleX(float newScaleX)
{
    CCNode::setScaleX(newScaleX);
}

void CCParticleSystem::setScaleY(float newScaleY)
{
    CCNode::setScaleY(newScaleY);
}

void CCParticleSystem::setScale(float s)
{
    CCNode::setScale(s);
}

void CCParticleSystem::setRotation(float newRotation)
{
    CCNode::setRotation(newRotation);
}

// --- plain properties -------------------------------------------------------------------

unsigned int CCParticleSystem::getParticleCount() { return m_uParticleCount; }
float CCParticleSystem::getDuration() { return m_fDuration; }
void CCParticleSystem::setDuration(float duration) { m_fDuration = duration; }
const CCPoint& CCParticleSystem::getSourcePosition() { return m_tSourcePosition; }
void CCParticleSystem::setSourcePosition(const CCPoint& position) { m_tSourcePosition = position; }
const CCPoint& CCParticleSystem::getPosVar() { return m_tPosVar; }
void CCParticleSystem::setPosVar(const CCPoint& posVar) { m_tPosVar = posVar; }
float CCParticleSystem::getLife() { return m_fLife; }
// Affects particles born later; the emission rate derived from the old life stays until it is set
// again.
void CCParticleSystem::setLife(float life) { m_fLife = life; }
float CCParticleSystem::getLifeVar() { return m_fLifeVar; }
void CCParticleSystem::setLifeVar(float lifeVar) { m_fLifeVar = lifeVar; }
float CCParticleSystem::getAngle() { return m_fAngle; }
void CCParticleSystem::setAngle(float angle) { m_fAngle = angle; }
float CCParticleSystem::getAngleVar() { return m_fAngleVar; }
void CCParticleSystem::setAngleVar(float angleVar) { m_fAngleVar = angleVar; }
// False means that emission has ended, not that the last particle is gone; getParticleCount tells
// that.
bool CCParticleSystem::isActive() { return m_bIsActive; }
float CCParticleSystem::getStartSize() { return m_fStartSize; }
void CCParticleSystem::setStartSize(float startSize) { m_fStartSize = startSize; }
float CCParticleSystem::getStartSizeVar() { return m_fStartSizeVar; }
void CCParticleSystem::setStartSizeVar(float sizeVar) { m_fStartSizeVar = sizeVar; }
float CCParticleSystem::getEndSize() { return m_fEndSize; }
// kCCParticleStartSizeEqualToEndSize is accepted here as a marker for a constant size.
void CCParticleSystem::setEndSize(float endSize) { m_fEndSize = endSize; }
float CCParticleSystem::getEndSizeVar() { return m_fEndSizeVar; }
void CCParticleSystem::setEndSizeVar(float sizeVar) { m_fEndSizeVar = sizeVar; }
const ccColor4F& CCParticleSystem::getStartColor() { return m_tStartColor; }
void CCParticleSystem::setStartColor(const ccColor4F& color) { m_tStartColor = color; }
const ccColor4F& CCParticleSystem::getStartColorVar() { return m_tStartColorVar; }
void CCParticleSystem::setStartColorVar(const ccColor4F& color) { m_tStartColorVar = color; }
const ccColor4F& CCParticleSystem::getEndColor() { return m_tEndColor; }
void CCParticleSystem::setEndColor(const ccColor4F& color) { m_tEndColor = color; }
const ccColor4F& CCParticleSystem::getEndColorVar() { return m_tEndColorVar; }
void CCParticleSystem::setEndColorVar(const ccColor4F& color) { m_tEndColorVar = color; }
float CCParticleSystem::getStartSpin() { return m_fStartSpin; }
void CCParticleSystem::setStartSpin(float spin) { m_fStartSpin = spin; }
float CCParticleSystem::getStartSpinVar() { return m_fStartSpinVar; }
void CCParticleSystem::setStartSpinVar(float pinVar) { m_fStartSpinVar = pinVar; }
float CCParticleSystem::getEndSpin() { return m_fEndSpin; }
void CCParticleSystem::setEndSpin(float endSpin) { m_fEndSpin = endSpin; }
float CCParticleSystem::getEndSpinVar() { return m_fEndSpinVar; }
void CCParticleSystem::setEndSpinVar(float endSpinVar) { m_fEndSpinVar = endSpinVar; }
float CCParticleSystem::getEmissionRate() { return m_fEmissionRate; }
// In particles per second; 0 pauses both emission and the running duration.
void CCParticleSystem::setEmissionRate(float rate) { m_fEmissionRate = rate; }
tCCPositionType CCParticleSystem::getPositionType() { return m_ePositionType; }
// Live particles keep a startPos recorded in the old type's space, so this is best chosen before
// emission begins.
void CCParticleSystem::setPositionType(tCCPositionType type) { m_ePositionType = type; }
bool CCParticleSystem::isAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
void CCParticleSystem::setAutoRemoveOnFinish(bool value) { m_bIsAutoRemoveOnFinish = value; }
int CCParticleSystem::getEmitterMode() { return m_nEmitterMode; }
// Converts nothing: the two modes keep separate settings, and particles already alive are not set
// up again.
void CCParticleSystem::setEmitterMode(int mode) { m_nEmitterMode = mode; }

// --- mode-bound properties --------------------------------------------------------------

#define GRAVITY_ONLY() CCAssert(m_nEmitterMode == kCCParticleModeGravity, kModeGravityMessage)
// The accessors below assert the matching mode before touching its values, so setEmitterMode has
// to be called first.
#define RADIUS_ONLY() CCAssert(m_nEmitterMode == kCCParticleModeRadius, kModeRadiusMessage)

const CCPoint& CCParticleSystem::getGravity() { GRAVITY_ONLY(); return modeA.gravity; }
void CCParticleSystem::setGravity(const CCPoint& g) { GRAVITY_ONLY(); modeA.gravity = g; }
float CCParticleSystem::getSpeed() { GRAVITY_ONLY(); return modeA.speed; }
void CCParticleSystem::setSpeed(float speed) { GRAVITY_ONLY(); modeA.speed = speed; }
float CCParticleSystem::getSpeedVar() { GRAVITY_ONLY(); return modeA.speedVar; }
void CCParticleSystem::setSpeedVar(float speed) { GRAVITY_ONLY(); modeA.speedVar = speed; }
float CCParticleSystem::getTangentialAccel() { GRAVITY_ONLY(); return modeA.tangentialAccel; }
void CCParticleSystem::setTangentialAccel(float t) { GRAVITY_ONLY(); modeA.tangentialAccel = t; }
float CCParticleSystem::getTangentialAccelVar() { GRAVITY_ONLY(); return modeA.tangentialAccelVar; }
void CCParticleSystem::setTangentialAccelVar(float t) { GRAVITY_ONLY(); modeA.tangentialAccelVar = t; }
float CCParticleSystem::getRadialAccel() { GRAVITY_ONLY(); return modeA.radialAccel; }
void CCParticleSystem::setRadialAccel(float t) { GRAVITY_ONLY(); modeA.radialAccel = t; }
float CCParticleSystem::getRadialAccelVar() { GRAVITY_ONLY(); return modeA.radialAccelVar; }
void CCParticleSystem::setRadialAccelVar(float t) { GRAVITY_ONLY(); modeA.radialAccelVar = t; }
bool CCParticleSystem::getRotationIsDir() { GRAVITY_ONLY(); return modeA.rotationIsDir; }
// Read when a particle is born, so particles already in flight keep their rotation.
void CCParticleSystem::setRotationIsDir(bool t) { GRAVITY_ONLY(); modeA.rotationIsDir = t; }

float CCParticleSystem::getStartRadius() { RADIUS_ONLY(); return modeB.startRadius; }
void CCParticleSystem::setStartRadius(float startRadius) { RADIUS_ONLY(); modeB.startRadius = startRadius; }
float CCParticleSystem::getStartRadiusVar() { RADIUS_ONLY(); return modeB.startRadiusVar; }
void CCParticleSystem::setStartRadiusVar(float startRadiusVar) { RADIUS_ONLY(); modeB.startRadiusVar = startRadiusVar; }
float CCParticleSystem::getEndRadius() { RADIUS_ONLY(); return modeB.endRadius; }
// kCCParticleStartRadiusEqualToEndRadius keeps a particle at its start radius, whatever the end
// variance.
void CCParticleSystem::setEndRadius(float endRadius) { RADIUS_ONLY(); modeB.endRadius = endRadius; }
float CCParticleSystem::getEndRadiusVar() { RADIUS_ONLY(); return modeB.endRadiusVar; }
void CCParticleSystem::setEndRadiusVar(float endRadiusVar) { RADIUS_ONLY(); modeB.endRadiusVar = endRadiusVar; }
float CCParticleSystem::getRotatePerSecond() { RADIUS_ONLY(); return modeB.rotatePerSecond; }
// Taken in degrees; initParticle converts to radians for each new particle.
void CCParticleSystem::setRotatePerSecond(float degrees) { RADIUS_ONLY(); modeB.rotatePerSecond = degrees; }
float CCParticleSystem::getRotatePerSecondVar() { RADIUS_ONLY(); return modeB.rotatePerSecondVar; }
void CCParticleSystem::setRotatePerSecondVar(float degrees) { RADIUS_ONLY(); modeB.rotatePerSecondVar = degrees; }

#undef GRAVITY_ONLY
#undef RADIUS_ONLY

NS_CC_END
