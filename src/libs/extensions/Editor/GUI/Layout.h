/*
 * Declares a container widget that owns three separate concerns: clipping, the arrangement of its
 * children and a background. Clipping is passed on to the renderer, and arrangement runs through
 * doLayout whenever the size changes. The background settings are stored apart from the nodes that
 * show them, so they can be set in any order and outlive a change of colour type.
 */
#ifndef EXTENSIONS_EDITOR_GUI_LAYOUT_H
#define EXTENSIONS_EDITOR_GUI_LAYOUT_H

#include "Editor/GUI/UIWidget.h"

namespace engine2d {
class CCLayerColor;
class CCLayerGradient;
}

NS_CC_EXT_BEGIN

enum LayoutBackGroundColorType
{
    // With this type neither colour layer exists, and both getters for them return null.
    LAYOUT_COLOR_NONE = 0,
    LAYOUT_COLOR_SOLID = 1,
    LAYOUT_COLOR_GRADIENT = 2
};

// Decides which kind of parameter doLayout looks for on a child: the linear types need a
// LinearLayoutParameter and the relative type a RelativeLayoutParameter. Children without the
// matching kind are skipped.
enum LayoutType
{
    LAYOUT_ABSOLUTE = 0,
    LAYOUT_LINEAR_VERTICAL = 1,
    LAYOUT_LINEAR_HORIZONTAL = 2,
    LAYOUT_RELATIVE = 3
};

// The container widget: a rectangle that may clip its children, with an optional
// background image (plain or nine-slice), an optional solid or gradient colour behind it,
// and a rule that arranges its children whenever its size is set.
class Layout : public UIWidget
{
public:
    Layout();
    virtual ~Layout();

    static Layout* create();
    bool init() override;

    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled();
    // Forwards to setClippingEnabled, so overriding that one covers both names.
    virtual void setClippingEnable(bool enabled);
    virtual void setLayoutType(LayoutType type);
    virtual LayoutType getLayoutType() const;
    // May be called directly after changing the layout type, children or parameters, as those
    // changes do not arrange anything by themselves here.
    virtual void doLayout();

    void setBackGroundImage(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void setBackGroundImageScale9Enabled(bool enabled);
    void setBackGroundImageCapInsets(const CCRect& capInsets);
    void setBackGroundColorType(LayoutBackGroundColorType type);
    void setBackGroundColor(const ccColor3B& color);
    void setBackGroundColor(const ccColor3B& startColor, const ccColor3B& endColor);
    void setBackGroundColorOpacity(int opacity);
    void setBackGroundColorVector(const CCPoint& vector);

    LayoutBackGroundColorType getBackGroundColorType() const { return m_colorType; }
    CCNode* getBackGroundImage() const { return m_pBackGroundImage; }
    const CCSize& getBackGroundImageTextureSize() const { return m_backGroundImageTextureSize; }
    CCLayerColor* getColorRender() const { return m_pColorRender; }
    CCLayerGradient* getGradientRender() const { return m_pGradientRender; }

    void setColor(const ccColor3B& color) override;
    void setOpacity(int opacity) override;
    bool hitTest(const CCPoint& point) override;
    const CCSize& getContentSize() const override;
    std::string getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;

private:
    void addBackGroundImage();
    void loadBackGroundImage();
    void removeColorLayers(LayoutBackGroundColorType oldType);
    CCPoint centre() const;
    void doLinearVertical();
    void doLinearHorizontal();
    void doRelative();

    bool m_bClippingEnabled;
    bool m_bBackGroundScale9Enable;
    // Null until an image or the nine-slice mode is first set. The renderer holds the node as its
    // child, so this pointer must be reset whenever the node is removed.
    CCNode* m_pBackGroundImage;
    std::string m_strBackGroundImageFileName;
    CCRect m_backGroundImageCapInsets;
    LayoutBackGroundColorType m_colorType;
    TextureResType m_eBGImageTexType;
    // Non-null exactly while m_colorType is LAYOUT_COLOR_SOLID; the gradient pointer pairs with
    // LAYOUT_COLOR_GRADIENT in the same way.
    CCLayerColor* m_pColorRender;
    CCLayerGradient* m_pGradientRender;
    ccColor3B m_cColor;
    ccColor3B m_gStartColor;
    ccColor3B m_gEndColor;
    CCPoint m_AlongVector;
    int m_nCOpacity;
    CCSize m_backGroundImageTextureSize;
    LayoutType m_eLayoutType;
};

NS_CC_EXT_END

#endif
