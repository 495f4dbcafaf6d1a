/*
 * Declares an image widget whose drawing node is exchanged when nine-slice mode is switched, so a
 * pointer from getVirtualRenderer should not be kept across setScale9Enabled.
 */
#ifndef EXTENSIONS_EDITOR_GUI_UIIMAGEVIEW_H
#define EXTENSIONS_EDITOR_GUI_UIIMAGEVIEW_H

#include "Editor/GUI/UIWidget.h"

NS_CC_EXT_BEGIN

// One image, as a plain or a nine-slice sprite, sized by the image or by the widget.
class UIImageView : public UIWidget
{
public:
    UIImageView();
    virtual ~UIImageView();

    static UIImageView* create();

    void loadTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    void setCapInsets(const CCRect& capInsets);
    const char* getTextureName() const { return m_strTextureFile.c_str(); }

    void setAnchorPoint(const CCPoint& anchor) override;
    void setFlipX(bool flipX) override;
    bool isFlipX() override;
    void setFlipY(bool flipY) override;
    bool isFlipY() override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    CCNode* getVirtualRenderer() override;
    const CCSize& getContentSize() const override;
    std::string getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;

private:
    void rescale();

    bool m_bScale9Enabled;
    // The size choice that comes back when nine-slice mode ends; the mode itself forces
    // m_bIgnoreSize to false.
    bool m_bPrevIgnoreSize;
    CCRect m_capInsets;
    // Not retained here: the widget's renderer holds it as a child. m_bScale9Enabled tells which
    // type it may be cast to.
    CCNode* m_pImageRenderer;
    std::string m_strTextureFile;
    TextureResType m_eImageTexType;
    // Refreshed by loadTexture only, so stretching the picture does not change it.
    CCSize m_imageTextureSize;
};

NS_CC_EXT_END

#endif
