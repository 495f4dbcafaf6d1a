#ifndef ENGINE2D_PARTICLE_NODES_CCPARTICLESYSTEM_H
#define ENGINE2D_PARTICLE_NODES_CCPARTICLESYSTEM_H

#include <cmath>
#include <string>

#include "base_nodes/CCNode.h"
#include "base_nodes/CCTextureProtocol.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCDictionary;
class CCParticleBatchNode;
class CCTexture2D;

enum
{
    kCCParticleDurationInfinity = -1,
    kCCParticleStartSizeEqualToEndSize = -1,
    kCCParticleStartRadiusEqualToEndRadius = -1,
    kParticleStartSizeEqualToEndSize = kCCParticleStartSizeEqualToEndSize,
    kParticleDurationInfinity = kCCParticleDurationInfinity,
};

enum
{
    kCCParticleModeGravity = 0,
    kCCParticleModeRadius = 1,
};

typedef enum
{
    // Particles stay where they were emitted, in world space.
    kCCPositionTypeFree,
    // Particles stay where they were emitted, in the emitter's parent.
    kCCPositionTypeRelative,
    // Particles move with the emitter.
    kCCPositionTypeGrouped,
} tCCPositionType;

enum
{
    kPositionTypeFree = kCCPositionTypeFree,
    kPositionTypeGrouped = kCCPositionTypeGrouped,
};

// One particle. Both mode groups are present; only the emitter mode's group is used.
typedef struct sCCParticle
{
    CCPoint pos;
    CCPoint startPos;
    ccColor4F color;
    ccColor4F deltaColor;
    float size;
    float deltaSize;
    float rotation;
    float deltaRotation;
    float timeToLive;
    unsigned int atlasIndex;

    struct
    {
        CCPoint dir;
        float radialAccel;
        float tangentialAccel;
    } modeA;

    struct
    {
        float angle;
        float degreesPerSecond;
        float radius;
        float deltaRadius;
    } modeB;
} tCCParticle;

// A particle emitter: a fixed-capacity array of particles, emitted at a steady rate and
// moved every frame in gravity or radius mode. It draws nothing itself: a renderer
// subclass receives every live particle through updateQuadWithParticle and the end of the
// step through postStep. Configured in code, by a preset or from a particle file.
class CCParticleSystem : public CCNode, public CCTextureProtocol
{
public:
    CCParticleSystem();
    ~CCParticleSystem() override;

    // Null when the particle file cannot be loaded.
    static CCParticleSystem* create(const char* plistFile);

    bool init() override;
    bool initWithFile(const char* plistFile);
    bool initWithDictionary(CCDictionary* dictionary, const char* dirname);

    bool addParticle();
    void initParticle(tCCParticle* particle);
    void stopSystem();
    void resetSystem();
    bool isFull();

    void update(float dt) override;
    void setScaleX(float newScaleX) override;
    void setScaleY(float newScaleY) override;
    void setScale(float s) override;
    void setRotation(float newRotation) override;

    // Batching.
    virtual CCParticleBatchNode* getBatchNode();
    virtual void setBatchNode(CCParticleBatchNode* batchNode);
    virtual unsigned int getAtlasIndex();
    virtual void setAtlasIndex(unsigned int index);

    virtual unsigned int getParticleCount();
    virtual float getDuration();
    virtual void setDuration(float duration);
    virtual const CCPoint& getSourcePosition();
    virtual void setSourcePosition(const CCPoint& position);
    virtual const CCPoint& getPosVar();
    virtual void setPosVar(const CCPoint& posVar);
    virtual float getLife();
    virtual void setLife(float life);
    virtual float getLifeVar();
    virtual void setLifeVar(float lifeVar);
    virtual float getAngle();
    virtual void setAngle(float angle);
    virtual float getAngleVar();
    virtual void setAngleVar(float angleVar);

    // Gravity mode only.
    virtual const CCPoint& getGravity();
    virtual void setGravity(const CCPoint& g);
    virtual float getSpeed();
    virtual void setSpeed(float speed);
    virtual float getSpeedVar();
    virtual void setSpeedVar(float speed);
    virtual float getTangentialAccel();
    virtual void setTangentialAccel(float t);
    virtual float getTangentialAccelVar();
    virtual void setTangentialAccelVar(float t);
    virtual float getRadialAccel();
    virtual void setRadialAccel(float t);
    virtual float getRadialAccelVar();
    virtual void setRadialAccelVar(float t);
    virtual bool getRotationIsDir();
    virtual void setRotationIsDir(bool t);

    // Radius mode only.
    virtual float getStartRadius();
    virtual void setStartRadius(float startRadius);
    virtual float getStartRadiusVar();
    virtual void setStartRadiusVar(float startRadiusVar);
    virtual float getEndRadius();
    virtual void setEndRadius(float endRadius);
    virtual float getEndRadiusVar();
    virtual void setEndRadiusVar(float endRadiusVar);
    virtual float getRotatePerSecond();
    virtual void setRotatePerSecond(float degrees);
    virtual float getRotatePerSecondVar();
    virtual void setRotatePerSecondVar(float degrees);

    virtual bool isActive();
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool value);
    virtual float getStartSize();
    virtual void setStartSize(float startSize);
    virtual float getStartSizeVar();
    virtual void setStartSizeVar(float sizeVar);
    virtual float getEndSize();
    virtual void setEndSize(float endSize);
    virtual float getEndSizeVar();
    virtual void setEndSizeVar(float sizeVar);
    virtual const ccColor4F& getStartColor();
    virtual void setStartColor(const ccColor4F& color);
    virtual const ccColor4F& getStartColorVar();
    virtual void setStartColorVar(const ccColor4F& color);
    virtual const ccColor4F& getEndColor();
    virtual void setEndColor(const ccColor4F& color);
    virtual const ccColor4F& getEndColorVar();
    virtual void setEndColorVar(const ccColor4F& color);
    virtual float getStartSpin();
    virtual void setStartSpin(float spin);
    virtual float getStartSpinVar();
    virtual void setStartSpinVar(float pinVar);
    virtual float getEndSpin();
    virtual void setEndSpin(float endSpin);
    virtual float getEndSpinVar();
    virtual void setEndSpinVar(float endSpinVar);
    virtual float getEmissionRate();
    virtual void setEmissionRate(float rate);
    virtual unsigned int getTotalParticles();
    virtual void setTotalParticles(unsigned int totalParticles);
    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;
    ccBlendFunc getBlendFunc() override;
    void setBlendFunc(ccBlendFunc blendFunc) override;
    virtual bool getOpacityModifyRGB();
    virtual void setOpacityModifyRGB(bool value);
    virtual tCCPositionType getPositionType();
    virtual void setPositionType(tCCPositionType type);
    virtual bool isAutoRemoveOnFinish();
    virtual void setAutoRemoveOnFinish(bool value);
    virtual int getEmitterMode();
    virtual void setEmitterMode(int mode);

    virtual bool initWithTotalParticles(unsigned int numberOfParticles);
    // Renderer hooks: one call per live particle with the position to draw it at, then
    // one call at the end of the step (unbatched) with m_uParticleIdx quads written.
    virtual void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition);
    virtual void postStep();
    virtual void updateWithNoTime();
    virtual void updateBlendFunc();

    const std::string& getPlistFile() const { return m_sPlistFile; }

protected:
    // One frame's step of the live particles, each handed to updateQuadWithParticle; false
    // when a death ended the step with the system removing itself. A renderer overrides it to
    // step them through stepLiveParticles with its own quad writing inlined.
    virtual bool stepParticles(float dt);
    // Steps each live particle, the last live one taking a dead one's slot, and hands each to
    // writeQuad(particle, newPosition) with m_uParticleIdx at its index; returns as above.
    template <typename QuadWriter>
    bool stepLiveParticles(float dt, QuadWriter writeQuad);

    std::string m_sPlistFile;
    float m_fElapsed;

    struct
    {
        CCPoint gravity;
        float speed;
        float speedVar;
        float tangentialAccel;
        float tangentialAccelVar;
        float radialAccel;
        float radialAccelVar;
        bool rotationIsDir;
    } modeA;

    struct
    {
        float startRadius;
        float startRadiusVar;
        float endRadius;
        float endRadiusVar;
        float rotatePerSecond;
        float rotatePerSecondVar;
    } modeB;

    tCCParticle* m_pParticles;
    float m_fEmitCounter;
    unsigned int m_uParticleIdx;
    CCParticleBatchNode* m_pBatchNode;
    unsigned int m_uAtlasIndex;
    unsigned int m_uAllocatedParticles;
    bool m_bIsActive;
    unsigned int m_uParticleCount;
    float m_fDuration;
    CCPoint m_tSourcePosition;
    CCPoint m_tPosVar;
    float m_fLife;
    float m_fLifeVar;
    float m_fAngle;
    float m_fAngleVar;
    float m_fStartSize;
    float m_fStartSizeVar;
    float m_fEndSize;
    float m_fEndSizeVar;
    ccColor4F m_tStartColor;
    ccColor4F m_tStartColorVar;
    ccColor4F m_tEndColor;
    ccColor4F m_tEndColorVar;
    float m_fStartSpin;
    float m_fStartSpinVar;
    float m_fEndSpin;
    float m_fEndSpinVar;
    float m_fEmissionRate;
    unsigned int m_uTotalParticles;
    CCTexture2D* m_pTexture;
    ccBlendFunc m_tBlendFunc;
    bool m_bOpacityModifyRGB;
    tCCPositionType m_ePositionType;
    bool m_bIsAutoRemoveOnFinish;
    int m_nEmitterMode;

private:
    void readEmitterValues(CCDictionary* dictionary);
    void readGravityMode(CCDictionary* dictionary);
    void readRadiusMode(CCDictionary* dictionary);
    bool loadTexture(CCDictionary* dictionary, const std::string& textureName);
    bool loadEmbeddedTexture(const char* imageData, const std::string& textureName);
    CCPoint currentEmitterPosition();
    void advanceParticle(tCCParticle* particle, float dt);
    // True when the system left its parent and must not be touched any more.
    bool killParticle();
    void numberAtlasIndexes();
};

// Defined here, with the particle's motion, so that a renderer's quad writing is inlined into
// the loop that runs once a live particle each frame.
template <typename QuadWriter>
bool CCParticleSystem::stepLiveParticles(float dt, QuadWriter writeQuad)
{
    const CCPoint currentPosition = currentEmitterPosition();
    const bool followsEmitter = m_ePositionType == kCCPositionTypeFree || m_ePositionType == kCCPositionTypeRelative;
    // The batch node draws in its own space and applies no transform per system.
    const bool batched = m_pBatchNode != nullptr;
    const CCPoint systemPosition = m_obPosition;
    m_uParticleIdx = 0;
    while (m_uParticleIdx < m_uParticleCount)
    {
        tCCParticle* particle = &m_pParticles[m_uParticleIdx];
        particle->timeToLive -= dt;
        if (particle->timeToLive > 0)
        {
            advanceParticle(particle, dt);
            CCPoint newPosition = particle->pos;
            if (followsEmitter)
            {
                newPosition = particle->pos - (currentPosition - particle->startPos);
            }
            if (batched)
            {
                newPosition = newPosition + systemPosition;
            }
            writeQuad(particle, newPosition);
            ++m_uParticleIdx;
        }
        else if (killParticle())
        {
            return false;
        }
    }
    return true;
}

inline void CCParticleSystem::advanceParticle(tCCParticle* particle, float dt)
{
    if (m_nEmitterMode == kCCParticleModeGravity)
    {
        // The unit vector of the position, as CCPoint::normalize gives it; none at the origin.
        CCPoint radial = CCPointZero;
        if (particle->pos.x != 0 || particle->pos.y != 0)
        {
            const float length = sqrtf(particle->pos.x * particle->pos.x + particle->pos.y * particle->pos.y);
            radial = length == 0 ? CCPoint(1, 0) : CCPoint(particle->pos.x / length, particle->pos.y / length);
        }
        CCPoint tangential(-radial.y, radial.x);
        radial = radial * particle->modeA.radialAccel;
        tangential = tangential * particle->modeA.tangentialAccel;
        const CCPoint acceleration = (radial + tangential) + modeA.gravity;
        particle->modeA.dir = particle->modeA.dir + acceleration * dt;
        particle->pos = particle->pos + particle->modeA.dir * dt;
    }
    else
    {
        particle->modeB.angle += particle->modeB.degreesPerSecond * dt;
        particle->modeB.radius += particle->modeB.deltaRadius * dt;
        particle->pos.x = -cosf(particle->modeB.angle) * particle->modeB.radius;
        particle->pos.y = -sinf(particle->modeB.angle) * particle->modeB.radius;
    }
    particle->color.r += particle->deltaColor.r * dt;
    particle->color.g += particle->deltaColor.g * dt;
    particle->color.b += particle->deltaColor.b * dt;
    particle->color.a += particle->deltaColor.a * dt;
    // "Not above 0" rather than "below 0", so that a size that is not a number becomes 0.
    const float size = particle->size + particle->deltaSize * dt;
    particle->size = size > 0.0f ? size : 0.0f;
    particle->rotation += particle->deltaRotation * dt;
}

NS_CC_END

#endif
