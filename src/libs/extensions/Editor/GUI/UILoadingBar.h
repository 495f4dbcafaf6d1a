/*
 * Declares a progress bar on top of the base widget: callers pick an image, a direction and a
 * percent, and simple getters read the stored values back. Sizing and rendering are tied in
 * through overrides of UIWidget's own methods.
 */
#ifndef EXTENSIONS_EDITOR_GUI_UILOADINGBAR_H
#define EXTENSIONS_EDITOR_GUI_UILOADINGBAR_H

#include "Editor/GUI/UIWidget.h"

NS_CC_EXT_BEGIN

enum LoadingBarType
{
    LoadingBarTypeLeft = 0,
    LoadingBarTypeRight = 1
};

// A horizontal progress bar: one image shown cut to a percentage of its length, growing
// from its left or its right end, centred on the widget's origin.
class UILoadingBar : public UIWidget
{
public:
    UILoadingBar();
    virtual ~UILoadingBar();

    static UILoadingBar* create();

    void setDirection(LoadingBarType direction);
    // The stored direction comes back as a plain int, to be compared with the LoadingBarType
    // values 0 and 1.
    int getDirection() const { return m_nBarType; }
    void loadTexture(const char* texture, TextureResType texType = UI_TEX_TYPE_LOCAL);
    // Progress is taken in whole percent; a fractional argument such as 33.7f is cut to 33 before
    // the method sees it.
    void setPercent(int percent);
    int getPercent() const { return m_nPercent; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    void setCapInsets(const CCRect& capInsets);
    float getTotalLength() const { return m_fTotalLength; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    CCNode* getVirtualRenderer() override;
    const CCSize& getContentSize() const override;
    std::string getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;

private:
    void rescale();
    void applyDirection();

    int m_nBarType;
    int m_nPercent;
    float m_fTotalLength;
    CCNode* m_pBarRenderer;
    TextureResType m_eRenderBarTexType;
    CCSize m_barRendererTextureSize;
    bool m_bScale9Enabled;
    bool m_bPrevIgnoreSize;
    CCRect m_capInsets;
    std::string m_strTextureFile;
};

NS_CC_EXT_END

#endif
