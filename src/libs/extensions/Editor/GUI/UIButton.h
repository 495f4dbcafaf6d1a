/*
 * Declares the button widget around one record per press state. The loaders fill a record, the
 * press hooks choose whose renderer is shown, and the size and nine-slice settings decide how the
 * renderers are fitted. One flag covers all three records, so they are plain or nine-slice
 * together.
 */
#ifndef EXTENSIONS_EDITOR_GUI_UIBUTTON_H
#define EXTENSIONS_EDITOR_GUI_UIBUTTON_H

#include "Editor/GUI/UIWidget.h"

namespace engine2d {
class CCLabelTTF;
}

NS_CC_EXT_BEGIN

// A push button of three textured states (normal, pressed, disabled), plain or nine-slice,
// with a title above them. The click itself is the widget's release event.
class UIButton : public UIWidget
{
public:
    UIButton();
    virtual ~UIButton();

    static UIButton* create();

    // An empty name skips its state, so pictures can also be replaced singly.
    void loadTextures(const char* normal, const char* selected, const char* disabled,
                      TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureNormal(const char* normal, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTexturePressed(const char* selected, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureDisabled(const char* disabled, TextureResType texType = UI_TEX_TYPE_LOCAL);
    // Visible in nine-slice mode only, but remembered in either mode.
    void setCapInsets(const CCRect& capInsets);
    // A change of mode replaces all three renderers, so pointers taken earlier from the renderer
    // getters go stale.
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    // Read at the next press change; a zoom already running is not touched.
    void setPressedActionEnabled(bool enabled) { m_bPressedActionEnabled = enabled; }

    void setTitleText(const char* text);
    const char* getTitleText();
    void setTitleColor(const ccColor3B& color);
    const ccColor3B& getTitleColor() const { return m_titleColor; }
    void setTitleFontSize(float size);
    void setTitleFontName(const char* fontName);
    CCLabelTTF* getTitleRenderer() const { return m_pTitleRenderer; }

    CCNode* getNormalRenderer() const { return m_states[kNormal].renderer; }
    CCNode* getPressedRenderer() const { return m_states[kPressed].renderer; }
    CCNode* getDisabledRenderer() const { return m_states[kDisabled].renderer; }
    // The file each state's picture was loaded from, as given.
    const char* getNormalTextureName() const { return m_states[kNormal].textureName.c_str(); }
    const char* getPressedTextureName() const { return m_states[kPressed].textureName.c_str(); }
    const CCSize& getNormalTextureSize() const { return m_states[kNormal].textureSize; }

    void setAnchorPoint(const CCPoint& anchor) override;
    void setFlipX(bool flipX) override;
    bool isFlipX() override;
    void setFlipY(bool flipY) override;
    bool isFlipY() override;
    void setColor(const ccColor3B& color) override;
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
    enum State
    {
        kNormal = 0,
        kPressed = 1,
        kDisabled = 2,
        // The number of states, used as array size and loop bound.
        kStateCount = 3
    };

    struct StateImage
    {
        // A CCSprite, or a CCScale9Sprite while m_bScale9Enabled is set; held by the widget's
        // renderer node as its child.
        CCNode* renderer = nullptr;
        // Kept so that a mode switch can load the picture again.
        std::string textureName;
        TextureResType textureType = UI_TEX_TYPE_LOCAL;
        CCRect capInsets = CCRectZero;
        // The natural size as loaded, before any stretching.
        CCSize textureSize;
    };

    void loadTexture(State state, const char* name, TextureResType texType);
    void rescale(State state);
    void show(State state);
    void zoomImages(float scale);

    StateImage m_states[kStateCount];
    CCLabelTTF* m_pTitleRenderer;
    // The choice to return to when nine-slice mode ends.
    bool m_bPrevIgnoreSize;
    bool m_bScale9Enabled;
    bool m_bPressedActionEnabled;
    // Kept apart from the label so that setColor can restore it.
    ccColor3B m_titleColor;
};

NS_CC_EXT_END

#endif
