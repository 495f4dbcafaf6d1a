/*
 * Declares a slider widget that keeps one whole percent and derives the thumb position and the
 * filled part of the bar from it. Textures, size and nine-slice mode can change in any order after
 * creation, since the percent is stored apart from the images. Touches report through two separate
 * listener slots, one with an event type and one without.
 */
#ifndef EXTENSIONS_EDITOR_GUI_UISLIDER_H
#define EXTENSIONS_EDITOR_GUI_UISLIDER_H

#include "Editor/GUI/UIWidget.h"

namespace engine2d {
class CCSprite;
}

NS_CC_EXT_BEGIN

enum SliderEventType
{
    SLIDER_PERCENTCHANGED = 0
};

// The sender is the slider itself, so a handler can cast it back and read getPercent.
typedef void (CCObject::*SEL_SlidPercentChangedEvent)(CCObject* sender, SliderEventType type);
// The cast lets a method of a class derived from CCObject be stored as a CCObject method; the
// target passed with it must really be of that class.
#define sliderpercentchangedselector(_SELECTOR) \
    static_cast<::engine2d::extension::SEL_SlidPercentChangedEvent>(&_SELECTOR)

// A horizontal slider: a bar, a progress image filled from the bar's left end up to the
// percent, and a thumb at the percent position. Touching or dragging sets the percent.
class UISlider : public UIWidget
{
public:
    UISlider();
    virtual ~UISlider();

    static UISlider* create();

    void loadBarTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadProgressBarTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                              TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextureNormal(const char* normal, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTexturePressed(const char* pressed, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextureDisabled(const char* disabled, TextureResType texType = UI_TEX_TYPE_LOCAL);
    // Does nothing when the mode is already the requested one.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    // Values outside 0 to 100 are clamped, and listeners are not called.
    void setPercent(int percent);
    int getPercent() const { return m_nPercent; }
    float getBarLength() const { return m_fBarLength; }

    void addEventListener(CCObject* target, SEL_SlidPercentChangedEvent selector);
    void addPercentChangedListener(CCObject* target, SEL_CallFuncO selector);

    // Typed as plain nodes because the class behind them depends on isScale9Enabled: CCSprite when
    // off, CCScale9Sprite when on. Fetch them again after switching the mode.
    CCNode* getBarRenderer() const { return m_pBarRenderer; }
    CCNode* getProgressBarRenderer() const { return m_pProgressBarRenderer; }
    CCNode* getSlidBallRenderer() const { return m_pSlidBallRenderer; }
    CCSprite* getSlidBallNormalRenderer() const { return m_pSlidBallNormalRenderer; }
    CCSprite* getSlidBallPressedRenderer() const { return m_pSlidBallPressedRenderer; }
    CCSprite* getSlidBallDisabledRenderer() const { return m_pSlidBallDisabledRenderer; }

    bool onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    CCNode* getVirtualRenderer() override;
    const CCSize& getContentSize() const override;
    std::string getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    void barRendererScaleChangedWithSize();
    void progressBarRendererScaleChangedWithSize();
    void loadBallTexture(CCSprite* ball, std::string& storedName, TextureResType& storedType, const char* name,
                         TextureResType texType);
    void showBall(CCSprite* shown);
    // Only computes the percent for a touch; the caller applies it with setPercent.
    int percentAt(const CCPoint& touchPoint);
    void percentChangedEvent();

    CCNode* m_pBarRenderer;
    CCNode* m_pProgressBarRenderer;
    // Full size of the progress image before cropping, the base for both the stretch and the crop
    // width.
    CCSize m_progressBarTextureSize;
    CCSprite* m_pSlidBallNormalRenderer;
    CCSprite* m_pSlidBallPressedRenderer;
    CCSprite* m_pSlidBallDisabledRenderer;
    CCNode* m_pSlidBallRenderer;
    // Width of the bar as shown, in the widget's own units. It is 0 until a size is known, and
    // percentAt then keeps the current percent.
    float m_fBarLength;
    int m_nPercent;
    bool m_bScale9Enabled;
    // The size choice to restore when nine-slice mode is switched off, because that mode forces
    // m_bIgnoreSize to false.
    bool m_bPrevIgnoreSize;
    std::string m_strTextureFile;
    std::string m_strProgressBarTextureFile;
    std::string m_strSlidBallNormalTextureFile;
    std::string m_strSlidBallPressedTextureFile;
    std::string m_strSlidBallDisabledTextureFile;
    CCRect m_capInsetsBarRenderer;
    CCRect m_capInsetsProgressBarRenderer;
    // Not retained, like m_pPercentListener below.
    CCObject* m_pSlidPercentListener;
    SEL_SlidPercentChangedEvent m_pfnSlidPercentSelector;
    TextureResType m_eBarTexType;
    TextureResType m_eProgressBarTexType;
    TextureResType m_eBallNTexType;
    TextureResType m_eBallPTexType;
    TextureResType m_eBallDTexType;
    CCObject* m_pPercentListener;
    SEL_CallFuncO m_pfnPercentSelector;
};

NS_CC_EXT_END

#endif
