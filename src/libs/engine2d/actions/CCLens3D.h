#ifndef ENGINE2D_ACTIONS_CCLENS3D_H
#define ENGINE2D_ACTIONS_CCLENS3D_H

#include "actions/CCGrid3DAction.h"

NS_CC_BEGIN

// Bulges the picture under a round lens; computed once per lens position.
class CCLens3D : public CCGrid3DAction
{
public:
    CCLens3D();

    static CCLens3D* create(float duration, const CCSize& gridSize, const CCPoint& position, float radius);

    using CCGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const CCSize& gridSize, const CCPoint& position, float radius);

    float getLensEffect() const { return m_fLensEffect; }
    void setLensEffect(float fLensEffect) { m_fLensEffect = fLensEffect; }
    const CCPoint& getPosition() const { return m_position; }
    // Moving the lens recomputes it on the next update; setting the same centre does not.
    void setPosition(const CCPoint& position);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    CCPoint m_position;
    float m_fRadius;
    float m_fLensEffect;
    bool m_bConcave;
    bool m_bDirty;
};

NS_CC_END

#endif
