/*
 * Arranges a container's children inside its rectangle and keeps its background in step. A size
 * change arrives in onSizeChanged, which hands the size to the clipping renderer, places the
 * children by the current rule and then resizes or recentres the background nodes. Those nodes
 * hang directly on the renderer, while the layout rules walk the widgets in m_children. The
 * colour, vector and opacity setters store their value whether or not a layer exists, and
 * setBackGroundColorType applies the stored values when it builds one.
 */
#include "Editor/GUI/Layout.h"

#include "Editor/GUI/LinearLayoutParameter.h"
#include "Editor/GUI/RectClippingNode.h"
#include "Editor/GUI/RelativeLayoutParameter.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UITextureLoader.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "base_nodes/CCRGBAProtocol.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCLayerGradient.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_EXT_BEGIN

namespace {

// Negative orders keep both behind children added at zero or above; the colour at -2 is drawn
// before the image at -1, so it shows only where the image leaves it uncovered.
const int kBackGroundImageZOrder = -1;
const int kBackGroundColourZOrder = -2;
const ccColor3B kWhiteColour = {255, 255, 255};

} // namespace

// Starts with no background nodes. The gradient vector (0, -1) points down, so the start colour is
// at the top.
Layout::Layout()
    : m_bClippingEnabled(false),
      m_bBackGroundScale9Enable(false),
      m_pBackGroundImage(nullptr),
      m_backGroundImageCapInsets(CCRectZero),
      m_colorType(LAYOUT_COLOR_NONE),
      m_eBGImageTexType(UI_TEX_TYPE_LOCAL),
      m_pColorRender(nullptr),
      m_pGradientRender(nullptr),
      m_cColor(kWhiteColour),
      m_gStartColor(kWhiteColour),
      m_gEndColor(kWhiteColour),
      m_AlongVector(0.0f, -1.0f),
      m_nCOpacity(255),
      m_eLayoutType(LAYOUT_ABSOLUTE)
{
    // placementAnchor tests this type, so a Layout nested in another one is placed by its
    // bottom-left corner.
    m_WidgetType = WidgetTypeContainer;
}

Layout::~Layout() = default;

// The result is autoreleased: a caller that keeps it must retain it or add it to a parent. A
// failed init deletes the object and gives null.
Layout* Layout::create()
{
    Layout* layout = new Layout();
    if (!layout->init())
    {
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

bool Layout::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(CCSizeZero);
    setBright(true);
    setAnchorPoint(CCPointZero);
    return true;
}

void Layout::initRenderer()
{
    // setClippingEnabled and onSizeChanged cast m_pRenderer to this class without a check, so a
    // subclass that creates another renderer must override them too.
    m_pRenderer = RectClippingNode::create();
}

std::string Layout::getDescription() const
{
    return "Layout";
}

// --- clipping and arrangement --------------------------------------------------------------

void Layout::setClippingEnabled(bool enabled)
{
    // The flag is kept here for the getter, while the renderer's own copy decides how it draws.
    m_bClippingEnabled = enabled;
    static_cast<RectClippingNode*>(m_pRenderer)->setClippingEnabled(enabled);
}

bool Layout::isClippingEnabled()
{
    return m_bClippingEnabled;
}

void Layout::setClippingEnable(bool enabled)
{
    setClippingEnabled(enabled);
}

void Layout::setLayoutType(LayoutType type)
{
    // Only stores the rule. Children keep their places until doLayout next runs, through a size
    // change or a direct call.
    m_eLayoutType = type;
}

LayoutType Layout::getLayoutType() const
{
    return m_eLayoutType;
}

// Tests against the widget's size in the renderer's own space, so the renderer's position, scale
// and rotation are already undone. The edges count as hits: at width 100, local x values 0 and 100
// are both inside.
bool Layout::hitTest(const CCPoint& point)
{
    const CCPoint local = m_pRenderer->convertToNodeSpace(point);
    return local.x >= 0.0f && local.x <= m_size.width && local.y >= 0.0f && local.y <= m_size.height;
}

const CCSize& Layout::getContentSize() const
{
    // onSizeChanged keeps this equal to m_size, because setClippingSize also sets the renderer's
    // content size.
    return m_pRenderer->getContentSize();
}

CCPoint Layout::centre() const
{
    return CCPoint(m_size.width / 2.0f, m_size.height / 2.0f);
}

// Brings everything that depends on m_size up to date; m_size must already hold the new value when
// this runs.
void Layout::onSizeChanged()
{
    static_cast<RectClippingNode*>(m_pRenderer)->setClippingSize(m_size);
    doLayout();
    if (m_pBackGroundImage != nullptr)
    {
        m_pBackGroundImage->setPosition(centre());
        // A nine-slice image stretches to the container, while a plain one keeps its own size and
        // is only recentred.
        if (m_bBackGroundScale9Enable)
        {
            static_cast<CCScale9Sprite*>(m_pBackGroundImage)->setPreferredSize(m_size);
        }
    }
    if (m_pColorRender != nullptr)
    {
        m_pColorRender->setContentSize(m_size);
    }
    if (m_pGradientRender != nullptr)
    {
        m_pGradientRender->setContentSize(m_size);
    }
}

void Layout::doLayout()
{
    switch (m_eLayoutType)
    {
    case LAYOUT_LINEAR_VERTICAL:
        doLinearVertical();
        break;
    case LAYOUT_LINEAR_HORIZONTAL:
        doLinearHorizontal();
        break;
    case LAYOUT_RELATIVE:
        doRelative();
        break;
    // LAYOUT_ABSOLUTE ends here: children stay where they were put.
    default:
        break;
    }
}

namespace {

// A container is placed by its bottom-left corner whatever its anchor.
CCPoint placementAnchor(UIWidget* child)
{
    return child->getWidgetType() == WidgetTypeContainer ? CCPointZero : child->getAnchorPoint();
}

} // namespace

// Stacks children from the top edge down in list order. The variable top is the highest y still
// free, and each placed child lowers it by its height and its vertical margins.
void Layout::doLinearVertical()
{
    float top = m_size.height;
    for (unsigned int i = 0; i < m_children->count(); ++i)
    {
        UIWidget* child = static_cast<UIWidget*>(m_children->objectAtIndex(i));
        LinearLayoutParameter* parameter = dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter());
        // A child without linear parameters keeps its position and takes up no room in the stack.
        if (parameter == nullptr)
        {
            continue;
        }
        const CCPoint anchor = placementAnchor(child);
        const CCSize size = child->getSize();
        float x = anchor.x * size.width;
        // Puts the child's upper edge at top: with top 100, height 20 and anchor y 0.5, y is 100 -
        // 0.5 * 20 = 90, and the child covers 80 to 100.
        const float y = top - (1.0f - anchor.y) * size.height;
        if (parameter->getGravity() == LINEAR_GRAVITY_CENTER_HORIZONTAL)
        {
            // Centres the child's box rather than its anchor: with container width 100, child
            // width 40 and anchor x 0, x is 50 - 0.5 * 40 = 30, and the child covers 30 to 70.
            x = m_size.width / 2.0f - (0.5f - anchor.x) * size.width;
        }
        else if (parameter->getGravity() == LINEAR_GRAVITY_RIGHT)
        {
            x = m_size.width - (1.0f - anchor.x) * size.width;
        }
        const UIMargin& margin = parameter->getMargin();
        // Margins are added after the gravity has chosen x, so the left margin shifts centred and
        // right-aligned children as well.
        child->setPosition(CCPoint(x + margin.left, y - margin.top));
        // Must follow setPosition, since the child's bottom edge depends on the position just
        // given, top margin included.
        top = child->getBottomInParent() - margin.bottom;
    }
}

// The same scheme turned on its side: left is the first free x and grows with each child, while
// gravity picks the height. With no matching gravity the child hangs from the top edge.
void Layout::doLinearHorizontal()
{
    float left = 0.0f;
    for (unsigned int i = 0; i < m_children->count(); ++i)
    {
        UIWidget* child = static_cast<UIWidget*>(m_children->objectAtIndex(i));
        LinearLayoutParameter* parameter = dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter());
        if (parameter == nullptr)
        {
            continue;
        }
        const CCPoint anchor = placementAnchor(child);
        const CCSize size = child->getSize();
        const float x = left + anchor.x * size.width;
        // With container height 100, child height 20 and anchor y 0.5, this gives 90 for the top;
        // the branches below give 50 for the centre and 10 for the bottom.
        float y = m_size.height - (1.0f - anchor.y) * size.height;
        if (parameter->getGravity() == LINEAR_GRAVITY_CENTER_VERTICAL)
        {
            y = m_size.height / 2.0f - (0.5f - anchor.y) * size.height;
        }
        else if (parameter->getGravity() == LINEAR_GRAVITY_BOTTOM)
        {
            y = anchor.y * size.height;
        }
        const UIMargin& margin = parameter->getMargin();
        child->setPosition(CCPoint(x + margin.left, y - margin.top));
        // Read after setPosition, so the left margin is already part of the child's right edge.
        left = child->getRightInParent() + margin.right;
    }
}

// Places each child against the container or against a named widget. The first switch handles the
// container alignments, and the second replaces both coordinates when the named widget was found
// and the alignment is one of the location values. Children are placed in list order, so a sibling
// that others refer to should come before them: its edges are read as they stand at that moment.
void Layout::doRelative()
{
    for (unsigned int i = 0; i < m_children->count(); ++i)
    {
        UIWidget* child = static_cast<UIWidget*>(m_children->objectAtIndex(i));
        RelativeLayoutParameter* parameter = dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter());
        if (parameter == nullptr)
        {
            continue;
        }
        UIWidget* relative = nullptr;
        const char* relativeName = parameter->getRelativeToWidgetName();
        // An empty name means the child is aligned to the container alone.
        if (relativeName[0] != '\0')
        {
            relative = UIHelper::instance()->seekWidgetByRelativeName(this, relativeName);
        }
        const CCPoint a = placementAnchor(child);
        const float w = child->getSize().width;
        const float h = child->getSize().height;
        const float W = m_size.width;
        const float H = m_size.height;
        // The top-left corner is the starting point. It also remains the result for a location
        // alignment whose named widget was not found, and each container case below changes only
        // the axes it needs.
        float x = a.x * w;
        float y = H - (1.0f - a.y) * h;
        const int align = parameter->getAlign();
        switch (align)
        {
        case RELATIVE_ALIGN_PARENT_TOP_RIGHT:
            x = W - (1.0f - a.x) * w;
            break;
        case RELATIVE_ALIGN_PARENT_LEFT_BOTTOM:
            y = a.y * h;
            break;
        case RELATIVE_ALIGN_PARENT_CENTER:
            x = W / 2.0f - (0.5f - a.x) * w;
            y = H / 2.0f - (0.5f - a.y) * h;
            break;
        case RELATIVE_ALIGN_PARENT_CENTER_HORIZONTAL:
            x = W / 2.0f - (0.5f - a.x) * w;
            break;
        case RELATIVE_ALIGN_PARENT_CENTER_VERTICAL:
            y = H / 2.0f - (0.5f - a.y) * h;
            break;
        default:
            break;
        }
        if (relative != nullptr)
        {
            // The edges are in the coordinates of the widget's own parent, and match this
            // container's space when that widget is a direct child.
            const float L = relative->getLeftInParent();
            const float R = relative->getRightInParent();
            const float T = relative->getTopInParent();
            const float B = relative->getBottomInParent();
            switch (align)
            {
            case RELATIVE_LOCATION_LEFT_OF_TOPALIGN:
                // The child's right edge meets the widget's left edge: with L 60, width 20 and
                // anchor x 0.5, x is 50 and the child covers 40 to 60. The y line makes the two
                // top edges level, and the other cases mirror this for their sides.
                x = L - (1.0f - a.x) * w;
                y = T - (1.0f - a.y) * h;
                break;
            case RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN:
                x = L - (1.0f - a.x) * w;
                y = B + a.y * h;
                break;
            case RELATIVE_LOCATION_RIGHT_OF_TOPALIGN:
                x = R + a.x * w;
                y = T - (1.0f - a.y) * h;
                break;
            case RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN:
                x = R + a.x * w;
                y = B + a.y * h;
                break;
            case RELATIVE_LOCATION_ABOVE_LEFTALIGN:
                x = L + a.x * w;
                y = T + a.y * h;
                break;
            case RELATIVE_LOCATION_ABOVE_RIGHTALIGN:
                x = R - (1.0f - a.x) * w;
                y = T + a.y * h;
                break;
            case RELATIVE_LOCATION_BELOW_LEFTALIGN:
                x = L + a.x * w;
                y = B - (1.0f - a.y) * h;
                break;
            case RELATIVE_LOCATION_BELOW_RIGHTALIGN:
                x = R - (1.0f - a.x) * w;
                y = B - (1.0f - a.y) * h;
                break;
            default:
                break;
            }
            const UIMargin& own = parameter->getMargin();
            // Stays at its default when the widget has no layout parameter of its own.
            UIMargin theirs;
            if (LayoutParameter* relativeParameter = relative->getLayoutParameter())
            {
                theirs = relativeParameter->getMargin();
            }
            // The facing margins of both widgets add up rather than overlap: continuing from x 50,
            // a left margin of 3 on the widget and a right margin of 5 on the child give 42. The
            // range tests depend on the enum's order, so the alignments of one side must stay
            // together.
            if (align >= RELATIVE_LOCATION_LEFT_OF_TOPALIGN && align <= RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN)
            {
                x = x - theirs.left - own.right;
            }
            else if (align >= RELATIVE_LOCATION_RIGHT_OF_TOPALIGN && align <= RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN)
            {
                x = x + theirs.right + own.left;
            }
            else if (align >= RELATIVE_LOCATION_ABOVE_LEFTALIGN && align <= RELATIVE_LOCATION_ABOVE_RIGHTALIGN)
            {
                y = y + theirs.top + own.bottom;
            }
            else if (align >= RELATIVE_LOCATION_BELOW_LEFTALIGN && align <= RELATIVE_LOCATION_BELOW_RIGHTALIGN)
            {
                y = y - theirs.bottom - own.top;
            }
        }
        // The child's own margins count only next to a named widget; container alignments ignore
        // them.
        child->setPosition(CCPoint(x, y));
    }
}

// --- background image --------------------------------------------------------------------

void Layout::addBackGroundImage()
{
    // The flag decides which kind of node is created, and the casts to CCScale9Sprite rely on the
    // two agreeing. Whoever changes the flag must replace the node, as
    // setBackGroundImageScale9Enabled does.
    m_pBackGroundImage = UITextureLoader::createImage(m_bBackGroundScale9Enable);
    if (m_bBackGroundScale9Enable)
    {
        static_cast<CCScale9Sprite*>(m_pBackGroundImage)->setPreferredSize(m_size);
    }
    m_pRenderer->addChild(m_pBackGroundImage, kBackGroundImageZOrder);
    m_pBackGroundImage->setPosition(centre());
}

// Needs an existing image node and a stored file name. Size, tint and position are applied again
// after the load, so the new picture matches the container's current state.
void Layout::loadBackGroundImage()
{
    UITextureLoader::load(m_pBackGroundImage, m_strBackGroundImageFileName.c_str(), m_eBGImageTexType);
    if (m_bBackGroundScale9Enable)
    {
        static_cast<CCScale9Sprite*>(m_pBackGroundImage)->setPreferredSize(m_size);
    }
    UITextureLoader::tint(m_pBackGroundImage, this);
    m_backGroundImageTextureSize = m_pBackGroundImage->getContentSize();
    m_pBackGroundImage->setPosition(centre());
}

void Layout::setBackGroundImage(const char* fileName, TextureResType texType)
{
    // An empty name leaves the current image in place; it does not clear it.
    if (UITextureLoader::isEmptyName(fileName))
    {
        return;
    }
    if (m_pBackGroundImage == nullptr)
    {
        addBackGroundImage();
    }
    m_strBackGroundImageFileName = fileName;
    m_eBGImageTexType = texType;
    loadBackGroundImage();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    if (m_bBackGroundScale9Enable == enabled)
    {
        return;
    }
    // The plain and nine-slice images are different kinds of node, so the old one is dropped and
    // rebuilt instead of converted.
    if (m_pBackGroundImage != nullptr)
    {
        m_pRenderer->removeChild(m_pBackGroundImage, true);
        m_pBackGroundImage = nullptr;
    }
    m_bBackGroundScale9Enable = enabled;
    // Runs even when no file was ever set, which leaves a node without a picture for a later
    // setBackGroundImage to fill.
    addBackGroundImage();
    if (!m_strBackGroundImageFileName.empty())
    {
        loadBackGroundImage();
    }
    if (m_bBackGroundScale9Enable)
    {
        // Applied last, to the freshly loaded node, so insets set while the image was plain take
        // effect now.
        static_cast<CCScale9Sprite*>(m_pBackGroundImage)->setCapInsets(m_backGroundImageCapInsets);
    }
}

void Layout::setBackGroundImageCapInsets(const CCRect& capInsets)
{
    m_backGroundImageCapInsets = capInsets;
    if (m_bBackGroundScale9Enable && m_pBackGroundImage != nullptr)
    {
        static_cast<CCScale9Sprite*>(m_pBackGroundImage)->setCapInsets(capInsets);
    }
}

// --- background colour -------------------------------------------------------------------

void Layout::removeColorLayers(LayoutBackGroundColorType oldType)
{
    // Pointers are cleared along with the nodes, because the other setters take a non-null pointer
    // to mean a live layer.
    if ((oldType == LAYOUT_COLOR_SOLID || oldType == LAYOUT_COLOR_NONE) && m_pColorRender != nullptr)
    {
        m_pRenderer->removeChild(m_pColorRender, true);
        m_pColorRender = nullptr;
    }
    if ((oldType == LAYOUT_COLOR_GRADIENT || oldType == LAYOUT_COLOR_NONE) && m_pGradientRender != nullptr)
    {
        m_pRenderer->removeChild(m_pGradientRender, true);
        m_pGradientRender = nullptr;
    }
}

void Layout::setBackGroundColorType(LayoutBackGroundColorType type)
{
    if (m_colorType == type)
    {
        return;
    }
    // Goes by the old type, so it must run before m_colorType changes. At most one of the two
    // layers exists afterwards.
    removeColorLayers(m_colorType);
    m_colorType = type;
    switch (m_colorType)
    {
    case LAYOUT_COLOR_SOLID:
        // A new layer knows nothing of earlier calls, so size, opacity and colour are all copied
        // from the stored fields.
        m_pColorRender = CCLayerColor::create();
        m_pColorRender->setContentSize(m_size);
        m_pColorRender->setOpacity(static_cast<GLubyte>(m_nCOpacity));
        m_pColorRender->setColor(m_cColor);
        m_pRenderer->addChild(m_pColorRender, kBackGroundColourZOrder);
        break;
    case LAYOUT_COLOR_GRADIENT:
        m_pGradientRender = CCLayerGradient::create();
        m_pGradientRender->setContentSize(m_size);
        m_pGradientRender->setOpacity(static_cast<GLubyte>(m_nCOpacity));
        m_pGradientRender->setStartColor(m_gStartColor);
        m_pGradientRender->setEndColor(m_gEndColor);
        m_pGradientRender->setVector(m_AlongVector);
        m_pRenderer->addChild(m_pGradientRender, kBackGroundColourZOrder);
        break;
    default:
        break;
    }
}

void Layout::setBackGroundColor(const ccColor3B& color)
{
    // Stored even while no solid layer exists, so a colour may be set before the type.
    m_cColor = color;
    if (m_pColorRender != nullptr)
    {
        m_pColorRender->setColor(color);
    }
}

void Layout::setBackGroundColor(const ccColor3B& startColor, const ccColor3B& endColor)
{
    m_gStartColor = startColor;
    m_gEndColor = endColor;
    if (m_pGradientRender != nullptr)
    {
        m_pGradientRender->setStartColor(startColor);
        m_pGradientRender->setEndColor(endColor);
    }
}

void Layout::setBackGroundColorOpacity(int opacity)
{
    m_nCOpacity = opacity;
    // The type alone tells which layer exists, as setBackGroundColorType creates the matching one.
    // The cast keeps the low eight bits, so the useful range is 0 to 255.
    switch (m_colorType)
    {
    case LAYOUT_COLOR_SOLID:
        m_pColorRender->setOpacity(static_cast<GLubyte>(opacity));
        break;
    case LAYOUT_COLOR_GRADIENT:
        m_pGradientRender->setOpacity(static_cast<GLubyte>(opacity));
        break;
    default:
        break;
    }
}

void Layout::setBackGroundColorVector(const CCPoint& vector)
{
    m_AlongVector = vector;
    if (m_pGradientRender != nullptr)
    {
        m_pGradientRender->setVector(vector);
    }
}

// --- colour ------------------------------------------------------------------------------

void Layout::setColor(const ccColor3B& color)
{
    UIWidget::setColor(color);
    // The cast gives null both for a missing image and for one without colour support. The
    // background colour layers are left alone, as they have setters of their own.
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pBackGroundImage))
    {
        rgba->setColor(color);
    }
}

void Layout::setOpacity(int opacity)
{
    UIWidget::setOpacity(opacity);
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pBackGroundImage))
    {
        // The image gets the value directly, while the colour layers keep the opacity from
        // setBackGroundColorOpacity.
        rgba->setOpacity(static_cast<GLubyte>(opacity));
    }
}

NS_CC_EXT_END
