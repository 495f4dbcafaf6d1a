/*
 * Declares a sprite whose texture is rendered again whenever its slider offset changes, and which
 * a tween can drive because it is a CCActionTweenDelegate. The offset ties the parts together:
 * setSliderXPosition keeps it between the off and on positions, needsLayout places the parts by
 * it, and draw shows the texture that results. Sprites, labels and mask texture are retained by
 * their setters and released in the destructor. Layout and drawing need a successful
 * initWithMaskSprite first.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSWITCHSPRITE_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLSWITCHSPRITE_H

#include "ExtensionMacros.h"
#include "actions/CCActionTween.h"
#include "sprite_nodes/CCSprite.h"

namespace engine2d {
class CCLabelTTF;
class CCTexture2D;
}

NS_CC_EXT_BEGIN

// The switch's picture: the sliding strip is rendered into a texture of the mask's size and
// drawn through a shader that takes its alpha from the mask.
class CCControlSwitchSprite : public CCSprite, public CCActionTweenDelegate
{
public:
    CCControlSwitchSprite() = default;
    virtual ~CCControlSwitchSprite();

    bool initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite, CCSprite* thumbSprite,
                            CCLabelTTF* onLabel, CCLabelTTF* offLabel);

    void draw() override;

    void updateTweenAction(float value, const char* key) override;
    virtual float getOnPosition() const { return m_fOnPosition; }
    // Moves the limit alone; the present offset is clamped against it at the next
    // setSliderXPosition.
    virtual void setOnPosition(float position) { m_fOnPosition = position; }
    virtual float getOffPosition() const { return m_fOffPosition; }
    virtual void setOffPosition(float position) { m_fOffPosition = position; }
    virtual CCTexture2D* getMaskTexture() const { return m_pMaskTexture; }
    virtual void setMaskTexture(CCTexture2D* texture);
    virtual GLuint getTextureLocation() const { return m_uTextureLocation; }
    virtual void setTextureLocation(GLuint location) { m_uTextureLocation = location; }
    virtual GLuint getMaskLocation() const { return m_uMaskLocation; }
    virtual void setMaskLocation(GLuint location) { m_uMaskLocation = location; }
    virtual CCSprite* getOnSprite() const { return m_pOnSprite; }
    virtual void setOnSprite(CCSprite* sprite);
    virtual CCSprite* getOffSprite() const { return m_pOffSprite; }
    virtual void setOffSprite(CCSprite* sprite);
    virtual CCSprite* getThumbSprite() const { return m_pThumbSprite; }
    virtual void setThumbSprite(CCSprite* sprite);
    virtual CCLabelTTF* getOnLabel() const { return m_pOnLabel; }
    virtual void setOnLabel(CCLabelTTF* label);
    virtual CCLabelTTF* getOffLabel() const { return m_pOffLabel; }
    virtual void setOffLabel(CCLabelTTF* label);

    // Does the layout at once rather than marking it as due, and creates a new render target on
    // each call, so it is not cheap.
    void needsLayout();
    float getSliderXPosition() const { return m_fSliderXPosition; }
    // Clamped to the span between the off and the on position; lays the strip out again.
    void setSliderXPosition(float position);

private:
    bool buildMaskProgram();
    void renderStrip();

    // Shift of the strip along x: 0 when on, and below 0 towards off as long as the on image is
    // wider than half the thumb.
    float m_fSliderXPosition = 0;
    float m_fOnPosition = 0;
    float m_fOffPosition = 0;
    CCTexture2D* m_pMaskTexture = nullptr;
    // Both locations are filled in by buildMaskProgram and belong to the program linked there.
    GLuint m_uTextureLocation = 0;
    GLuint m_uMaskLocation = 0;
    CCSprite* m_pOnSprite = nullptr;
    CCSprite* m_pOffSprite = nullptr;
    CCSprite* m_pThumbSprite = nullptr;
    // Either label may be null, in which case layout and rendering pass over it.
    CCLabelTTF* m_pOnLabel = nullptr;
    CCLabelTTF* m_pOffLabel = nullptr;
};

NS_CC_EXT_END

#endif
