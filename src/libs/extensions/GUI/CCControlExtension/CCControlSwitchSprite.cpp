/*
 * Draws the switch by rendering the on and off images with their labels into an off-screen texture
 * and drawing that texture through a mask shader. A new offset passes through setSliderXPosition,
 * needsLayout and renderStrip, which clamp it, place the parts and render them again; draw then
 * binds the result and the mask to two texture units. The thumb is a child node instead, so it is
 * drawn by itself and the mask does not cut it. The three sprites and the mask texture must be set
 * before any layout, since needsLayout reads them unchecked.
 */
#include "GUI/CCControlExtension/CCControlSwitchSprite.h"

#include <algorithm>
#include <cstddef>

#include "ccMacros.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCCommon.h"
#include "shaders/CCGLProgram.h"
#include "shaders/ccGLStateCache.h"
#include "shaders/ccShaders.h"
#include "textures/CCTexture2D.h"

NS_CC_EXT_BEGIN

namespace {

const char* const kTextureUniform = "u_texture";
const char* const kMaskUniform = "u_mask";
// Labels sit a sixth of the thumb's width away from their image's centre, away from the thumb.
const float kLabelShiftPerThumbWidth = 1.0f / 6;

// Retaining first keeps the new object alive even if the old one held the last other reference to
// it. Null clears the field.
template <typename T>
void retainSet(T*& field, T* value)
{
    if (field == value) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

} // namespace

CCControlSwitchSprite::~CCControlSwitchSprite()
{
    CC_SAFE_RELEASE(m_pOnSprite);
    CC_SAFE_RELEASE(m_pOffSprite);
    CC_SAFE_RELEASE(m_pThumbSprite);
    CC_SAFE_RELEASE(m_pOnLabel);
    CC_SAFE_RELEASE(m_pOffLabel);
    CC_SAFE_RELEASE(m_pMaskTexture);
}

bool CCControlSwitchSprite::initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                                               CCSprite* thumbSprite, CCLabelTTF* onLabel, CCLabelTTF* offLabel)
{
    if (!CCSprite::initWithTexture(maskSprite->getTexture())) return false;

    m_fOnPosition = 0;
    // The thumb's centre lies at the on image's width plus the offset. With an on image 80 wide
    // and a thumb 40 wide, the off position is 20 - 80 = -60: the centre then lies at x = 20, half
    // a thumb from the left edge, against x = 80 when on.
    m_fOffPosition = thumbSprite->getContentSize().width / 2 - onSprite->getContentSize().width;
    m_fSliderXPosition = m_fOnPosition;

    setOnSprite(onSprite);
    setOffSprite(offSprite);
    setThumbSprite(thumbSprite);
    setOnLabel(onLabel);
    setOffLabel(offLabel);
    // The images and labels stay out of the child list because renderStrip visits them itself; as
    // children they would also be drawn unmasked.
    addChild(m_pThumbSprite);
    setMaskTexture(maskSprite->getTexture());

    if (!buildMaskProgram()) return false;

    setContentSize(m_pMaskTexture->getContentSize());
    // Has to come last, as it reads the parts set above. It also replaces the mask texture, with
    // which the sprite was initialised, by the first rendered strip.
    needsLayout();
    return true;
}

bool CCControlSwitchSprite::buildMaskProgram()
{
    CCGLProgram* program = new CCGLProgram();
    // Handed to the pool at once, so the early returns below need no cleanup.
    program->autorelease();
    if (!program->initWithVertexShaderByteArray(ccPositionTextureColor_vert, ccExSwitchMask_frag)) return false;
    setShaderProgram(program);
    CHECK_GL_ERROR_DEBUG();

    // Attribute locations take effect when the program is linked, so they are bound before that.
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    CHECK_GL_ERROR_DEBUG();

    if (!program->link()) return false;
    CHECK_GL_ERROR_DEBUG();

    program->updateUniforms();
    CHECK_GL_ERROR_DEBUG();

    // Locations can be queried once linking has succeeded. A name the shader does not use yields
    // -1, which the cast back in draw restores and glUniform1i ignores.
    m_uTextureLocation = static_cast<GLuint>(glGetUniformLocation(program->getProgram(), kTextureUniform));
    m_uMaskLocation = static_cast<GLuint>(glGetUniformLocation(program->getProgram(), kMaskUniform));
    CHECK_GL_ERROR_DEBUG();
    return true;
}

// These setters exchange the reference without laying anything out, so a part changed after init
// shows at the next needsLayout.
void CCControlSwitchSprite::setMaskTexture(CCTexture2D* texture) { retainSet(m_pMaskTexture, texture); }
void CCControlSwitchSprite::setOnSprite(CCSprite* sprite) { retainSet(m_pOnSprite, sprite); }
void CCControlSwitchSprite::setOffSprite(CCSprite* sprite) { retainSet(m_pOffSprite, sprite); }
void CCControlSwitchSprite::setThumbSprite(CCSprite* sprite) { retainSet(m_pThumbSprite, sprite); }
void CCControlSwitchSprite::setOnLabel(CCLabelTTF* label) { retainSet(m_pOnLabel, label); }
void CCControlSwitchSprite::setOffLabel(CCLabelTTF* label) { retainSet(m_pOffLabel, label); }

void CCControlSwitchSprite::setSliderXPosition(float position)
{
    // With an off position of -60 and an on position of 0, 15 becomes 0 and -75 becomes -60. This
    // relies on the off position not being above the on position.
    m_fSliderXPosition = std::max(m_fOffPosition, std::min(position, m_fOnPosition));
    needsLayout();
}

// The key is logged but not compared, so any tween that reports here moves the strip.
void CCControlSwitchSprite::updateTweenAction(float value, const char* key)
{
    CCLog("key = %s, value = %f", key, value);
    setSliderXPosition(value);
}

void CCControlSwitchSprite::needsLayout()
{
    const CCSize on = m_pOnSprite->getContentSize();
    const CCSize off = m_pOffSprite->getContentSize();
    const float thumbWidth = m_pThumbSprite->getContentSize().width;
    const float s = m_fSliderXPosition;

    // The images lie side by side with the thumb centred on their seam, and s shifts the whole
    // row. With an on image 80 wide and s = -60, the seam lies at x = 20.
    m_pOnSprite->setPosition(CCPoint(on.width / 2 + s, on.height / 2));
    m_pOffSprite->setPosition(CCPoint(on.width + off.width / 2 + s, off.height / 2));
    m_pThumbSprite->setPosition(CCPoint(on.width + s, m_pMaskTexture->getContentSize().height / 2));

    const float labelShift = thumbWidth * kLabelShiftPerThumbWidth;
    if (m_pOnLabel != nullptr) m_pOnLabel->setPosition(CCPoint(m_pOnSprite->getPosition().x - labelShift, on.height / 2));
    if (m_pOffLabel != nullptr) m_pOffLabel->setPosition(CCPoint(m_pOffSprite->getPosition().x + labelShift, off.height / 2));

    renderStrip();
}

void CCControlSwitchSprite::renderStrip()
{
    const CCSize maskSize = m_pMaskTexture->getContentSize();
    // The target has the mask's size, so whatever part of the strip reaches beyond it is cut off.
    // If none can be made, the sprite keeps its former texture.
    CCRenderTexture* target = CCRenderTexture::create(static_cast<int>(maskSize.width), static_cast<int>(maskSize.height));
    if (target == nullptr) return;
    target->begin();
    m_pOnSprite->visit();
    m_pOffSprite->visit();
    if (m_pOnLabel != nullptr) m_pOnLabel->visit();
    if (m_pOffLabel != nullptr) m_pOffLabel->visit();
    target->end();

    setTexture(target->getSprite()->getTexture());
    // A rendered texture holds its rows in the opposite vertical order to a loaded image, so it
    // must be drawn flipped.
    setFlipY(true);
}

void CCControlSwitchSprite::draw()
{
    CC_NODE_DRAW_SETUP();

    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    getShaderProgram()->setUniformsForBuiltins();

    // Both units go through the state cache, so that a later sprite binding the texture the
    // cache believes bound does not draw with the strip instead.
    ccGLBindTexture2DN(0, getTexture()->getName());
    glUniform1i(static_cast<GLint>(m_uTextureLocation), 0);
    ccGLBindTexture2DN(1, m_pMaskTexture->getName());
    glUniform1i(static_cast<GLint>(m_uMaskLocation), 1);

    // The attribute pointers below point into this copy, and it has to live until glDrawArrays has
    // read it. The four vertices are taken in the order in which they lie in memory, starting with
    // tl.
    const ccV3F_C4B_T2F_Quad quad = getQuad();
    const GLsizei stride = sizeof(quad.bl);
    const char* firstVertex = reinterpret_cast<const char*>(&quad.tl);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          firstVertex + offsetof(ccV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          firstVertex + offsetof(ccV3F_C4B_T2F, colors));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          firstVertex + offsetof(ccV3F_C4B_T2F, texCoords));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Binding the mask may have left unit 1 active, and a later plain texture bind would then go
    // to the wrong unit.
    glActiveTexture(GL_TEXTURE0);
    CHECK_GL_ERROR_DEBUG();
}

NS_CC_EXT_END
