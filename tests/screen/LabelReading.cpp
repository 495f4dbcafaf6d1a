#include "LabelReading.h"
#include "DrawOrder.h"
#include "LineBreaks.h"
#include "ReadableScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Editor/GUI/RectClippingNode.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIScrollInterface.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/SLayer/shared/ShareMarquee.h"
#include "ShownWidget.h"
#include "base_nodes/CCLabelProtocol.h"
#include "base_nodes/CCNode.h"
#include "base_nodes/CCRGBAProtocol.h"
#include "cocoa/CCAffineTransform.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "misc_nodes/CCClippingNode.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using engine2d::extension::CCScale9Sprite;
using engine2d::extension::CCScrollView;
using engine2d::extension::RectClippingNode;
using engine2d::extension::UIButton;
using engine2d::extension::UIImageView;
using engine2d::extension::UILayer;
using engine2d::extension::UIScrollInterface;
using engine2d::extension::UIWidget;

namespace screentest {

namespace {

// A label fainter than this is fading in or out, not there to be read.
const int kLeastReadOpacity = 64;
// A picture drawn later at this opacity or more hides what lies beneath it.
const int kCoveringOpacity = 200;
// A colour layer drawn later at this opacity or more is a modal shade: the texts beneath it
// are dimmed on purpose, not there to be read while the pop-up is up.
const int kShadingOpacity = 100;
// A pixel that changes by more than this on any channel when the labels go belongs to a text.
const int kGlyphDifference = 40;
// Fewer text pixels than this: the text hardly shows, and every pixel of its box is judged.
const size_t kLeastGlyphPixels = 8;
// The share of a text's pixels that may lie on a ground it does not stand out from (the
// edges of stripes and pictures under it).
const double kAllowedPoorShare = 0.2;
// Screen edges and panel borders are judged this many pixels leniently: the boxes of labels
// and pictures are rounded to whole pixels.
const float kEdgeSlack = 2.0f;
// How far past the screen's edge a panel may reach before it reads as cut.
const float kCutSlack = 1.0f;
// A panel this share of the screen's width or height is a band across it.
const float kBandShare = 0.9f;
// A text's box holds the line's gap above and below the letters: that much of its height on
// each side may touch another text's box.
const float kLineGapShare = 0.15f;
const testkit::RGBA kOutlineColour{0, 0, 0, 255};
// A text's letters keep this far inside the panel they lie on, clear of its border.
const float kPanelMargin = 3.0f;
// A text's letters keep this far from the screen's edges: closer, they read as cut by the
// window's frame.
const float kScreenMargin = 10.0f;
// A caption's letters keep this share of the button's width clear at its left and at its
// right edge: a small square button holds a short caption closer to its sides than a long bar.
const float kButtonInsetShare = 0.05f;
// A picture narrower or lower than this is an icon or a badge, not a panel.
const float kLeastPanelSide = 48.0f;
// A picture over this share of the screen is a pop-up: what it hides of the screen beneath
// is out of sight, not cut.
const float kPopUpShare = 0.25f;
// A picture over a text this many times lower than the text is a rule drawn across it.
const float kRuleShare = 4.0f;
// A text's letters are sampled on a grid this fine for the pictures drawn over them.
const int kCoverSamplesAcross = 8;
const int kCoverSamplesUp = 3;

bool isLabel(CCNode* node)
{
    return dynamic_cast<CCLabelProtocol*>(node) != nullptr;
}

bool isBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Pictures that hide what is under them: sprites (a label's texture aside) and colour layers.
bool isSolidPicture(CCNode* node)
{
    if (isLabel(node) || (node->getParent() != nullptr && isLabel(node->getParent())))
    {
        return false;
    }
    const bool picture = dynamic_cast<CCSprite*>(node) != nullptr || dynamic_cast<CCLayerColor*>(node) != nullptr;
    CCRGBAProtocol* colour = dynamic_cast<CCRGBAProtocol*>(node);
    return picture && colour != nullptr && colour->getDisplayedOpacity() >= kCoveringOpacity && nodeShown(node);
}

CCRect worldRect(CCNode* node)
{
    const CCSize& size = node->getContentSize();
    return CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
}

// A text on an icon or a badge names it or counts it, and may reach past its edges; a text
// on a larger picture lies on a panel.
CCNode* panelOrNone(CCNode* picture)
{
    const CCRect area = worldRect(picture);
    return area.size.width < kLeastPanelSide || area.size.height < kLeastPanelSide ? nullptr : picture;
}

// A picture a text can lie on: a sprite, a nine-slice picture or a colour layer, opaque and shown.
bool isPanelPicture(CCNode* node)
{
    const CCSize& size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0)
    {
        return false;
    }
    CCScale9Sprite* nineSlice = dynamic_cast<CCScale9Sprite*>(node);
    return isSolidPicture(node)
        || (nineSlice != nullptr && nineSlice->getDisplayedOpacity() >= kCoveringOpacity && nodeShown(nineSlice));
}


// The picture a solid piece belongs to: a nine-slice picture for one of its slices.
CCNode* wholePicture(CCNode* piece)
{
    // A slice sits in the nine-slice picture's batch of slices, or right under the picture.
    CCNode* up = piece->getParent();
    for (int level = 0; level < 2 && up != nullptr; ++level, up = up->getParent())
    {
        if (dynamic_cast<CCScale9Sprite*>(up) != nullptr)
        {
            return up;
        }
    }
    return piece;
}

CCRect intersection(const CCRect& a, const CCRect& b)
{
    const float left = std::max(a.getMinX(), b.getMinX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float top = std::min(a.getMaxY(), b.getMaxY());
    return CCRect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

CCRect unionOf(const CCRect& a, const CCRect& b)
{
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    return CCRect(left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left, std::max(a.getMaxY(), b.getMaxY()) - bottom);
}

bool containsRect(const CCRect& outer, const CCRect& inner, float slack)
{
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMinY() >= outer.getMinY() - slack
        && inner.getMaxX() <= outer.getMaxX() + slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// What a clipping node lets show on the screen; false when it shows nothing at all.
bool clipOf(CCNode* node, CCRect& clip, bool& clips)
{
    clips = false;
    if (RectClippingNode* rect = dynamic_cast<RectClippingNode*>(node))
    {
        if (!rect->isEnabled())
        {
            return false;
        }
        if (rect->isClippingEnabled())
        {
            const CCSize& size = rect->getClippingSize();
            clip = CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), rect->nodeToWorldTransform());
            clips = true;
        }
        return true;
    }
    if (CCScrollView* scroll = dynamic_cast<CCScrollView*>(node))
    {
        if (scroll->isClippingToBounds())
        {
            clip = scroll->getViewRect();
            clips = true;
        }
        return true;
    }
    CCClippingNode* clipping = dynamic_cast<CCClippingNode*>(node);
    CCNode* stencil = clipping != nullptr ? clipping->getStencil() : nullptr;
    if (stencil != nullptr && stencil->getContentSize().width > 0 && stencil->getContentSize().height > 0)
    {
        const CCSize& size = stencil->getContentSize();
        const CCAffineTransform toWorld =
            CCAffineTransformConcat(stencil->nodeToParentTransform(), clipping->nodeToWorldTransform());
        clip = CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), toWorld);
        clips = true;
    }
    return true;
}

// The part of the label's box that its clipping ancestors let show; empty when none does.
// What the clipping nodes above the node let show of `rect`.
CCRect clippedByAncestors(CCNode* node, CCRect rect)
{
    for (CCNode* up = node->getParent(); up != nullptr; up = up->getParent())
    {
        CCRect clip;
        bool clips = false;
        if (!clipOf(up, clip, clips))
        {
            return CCRect(0, 0, 0, 0);
        }
        if (clips)
        {
            rect = intersection(rect, clip);
        }
    }
    return rect;
}

// Whether the box runs on past a side of the clip that lies at, or past, the same side of
// the screen.
bool runsPastAtScreenEdge(const CCRect& box, const CCRect& clip, const CCRect& screen)
{
    const bool left = box.getMinX() < clip.getMinX() - kEdgeSlack && clip.getMinX() <= screen.getMinX() + kEdgeSlack;
    const bool right = box.getMaxX() > clip.getMaxX() + kEdgeSlack && clip.getMaxX() >= screen.getMaxX() - kEdgeSlack;
    const bool bottom =
        box.getMinY() < clip.getMinY() - kEdgeSlack && clip.getMinY() <= screen.getMinY() + kEdgeSlack;
    const bool top = box.getMaxY() > clip.getMaxY() + kEdgeSlack && clip.getMaxY() >= screen.getMaxY() - kEdgeSlack;
    return left || right || bottom || top;
}

CCRect visiblePart(CCNode* label)
{
    return clippedByAncestors(label, worldRect(label));
}

CCNode* messageBoxOf(CCNode* node)
{
    for (CCNode* up = node; up != nullptr; up = up->getParent())
    {
        if (dynamic_cast<MessageLayer*>(up) != nullptr || dynamic_cast<xe::Alert*>(up) != nullptr
            || dynamic_cast<ToastLayer*>(up) != nullptr)
        {
            return up;
        }
    }
    return nullptr;
}

bool hasOutline(CCNode* label)
{
    CCArray* children = label->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child->getZOrder() < 0 && child->isVisible() && dynamic_cast<CCSprite*>(child) != nullptr)
        {
            return true;
        }
    }
    return false;
}

// A solid picture drawn after `from` and before `to` (not one of `from`'s own) over the point.
bool coveredBetween(const std::vector<CCNode*>& order, size_t from, size_t to, const CCPoint& point)
{
    for (size_t i = from + 1; i < to && i < order.size(); ++i)
    {
        CCNode* node = order[i];
        if (!DrawOrder::isWithin(node, order[from]) && isSolidPicture(node) && worldRect(node).containsPoint(point))
        {
            return true;
        }
    }
    return false;
}

// Where solid pictures drawn after `from` (not its own) hide it: no text of it shows there.
std::vector<CCRect> coversAfter(const std::vector<CCNode*>& order, size_t from)
{
    std::vector<CCRect> covers;
    for (size_t i = from + 1; i < order.size(); ++i)
    {
        if (!DrawOrder::isWithin(order[i], order[from]) && isSolidPicture(order[i]))
        {
            covers.push_back(worldRect(order[i]));
        }
    }
    return covers;
}

// An effect playing (a burst turning over a button, a hit flying at a figure) passes over
// texts for a moment: it cuts none of them for good.
bool isMoving(CCNode* node)
{
    for (CCNode* up = node; up != nullptr; up = up->getParent())
    {
        if (up->numberOfRunningActions() > 0)
        {
            return true;
        }
    }
    return false;
}

// The solid picture drawn last after `from` (not one of `from`'s own) over the point, of the
// shown parts of the solid pictures; null when none.
const LabelReading::Cover* coverAt(const std::vector<LabelReading::Cover>& covers, CCNode* from, size_t drawn,
                                   const CCPoint& point)
{
    for (auto cover = covers.rbegin(); cover != covers.rend() && cover->drawn > drawn; ++cover)
    {
        if (cover->shown.containsPoint(point) && !DrawOrder::isWithin(cover->node, from))
        {
            return &*cover;
        }
    }
    return nullptr;
}

bool insideAny(const std::vector<CCRect>& rects, const CCPoint& point)
{
    return std::any_of(rects.begin(), rects.end(), [&](const CCRect& rect) { return rect.containsPoint(point); });
}

// A modal shade (a colour layer, drawn after `from` and before `to`, not one of `from`'s own)
// over the point.
bool shadedBetween(const std::vector<CCNode*>& order, size_t from, size_t to, const CCPoint& point)
{
    for (size_t i = from + 1; i < to && i < order.size(); ++i)
    {
        CCLayerColor* shade = dynamic_cast<CCLayerColor*>(order[i]);
        if (shade != nullptr && !DrawOrder::isWithin(shade, order[from])
            && shade->getDisplayedOpacity() >= kShadingOpacity && nodeShown(shade)
            && worldRect(shade).containsPoint(point))
        {
            return true;
        }
    }
    return false;
}

double channelLuminance(unsigned char value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const testkit::RGBA& colour)
{
    return 0.2126 * channelLuminance(colour.r) + 0.7152 * channelLuminance(colour.g)
        + 0.0722 * channelLuminance(colour.b);
}

bool differs(const testkit::RGBA& a, const testkit::RGBA& b)
{
    return std::abs(a.r - b.r) > kGlyphDifference || std::abs(a.g - b.g) > kGlyphDifference
        || std::abs(a.b - b.b) > kGlyphDifference;
}

std::string hex(const testkit::RGBA& colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

std::string describe(const CCRect& rect)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", rect.getMinX(), rect.getMinY(), rect.getMaxX(),
                  rect.getMaxY());
    return text;
}

std::string named(const std::string& screen, const LabelReading::SeenLabel& label)
{
    return screen + ": \"" + label.text + "\" at " + describe(label.rect);
}

CCRect withoutLineGap(const CCRect& rect)
{
    const float gap = rect.size.height * kLineGapShare;
    return CCRect(rect.origin.x, rect.origin.y + gap, rect.size.width, rect.size.height - 2 * gap);
}

// The shown parts of the solid pictures drawn after the label (not its own) over its box: no
// letter of it shows there, whatever changes there when the labels go is another text's.
std::vector<CCRect> hidersOf(const std::vector<LabelReading::Cover>& covers, CCNode* label, size_t drawn,
                             const CCRect& rect)
{
    std::vector<CCRect> hiders;
    for (const LabelReading::Cover& cover : covers)
    {
        if (cover.drawn > drawn && cover.shown.intersectsRect(rect) && !DrawOrder::isWithin(cover.node, label))
        {
            hiders.push_back(cover.shown);
        }
    }
    return hiders;
}

// The bounds of the pixels a label's text changes on the frame, outside the pictures that
// hide it; empty when it changes too few.
CCRect inkOf(const CCRect& rect, const std::vector<CCRect>& hiders, const ScreenFrame& shown,
             const ScreenFrame& under)
{
    const int left = std::max(0, static_cast<int>(std::floor(rect.getMinX())));
    const int bottom = std::max(0, static_cast<int>(std::floor(rect.getMinY())));
    const int right = std::min(shown.width(), static_cast<int>(std::ceil(rect.getMaxX())));
    const int top = std::min(shown.height(), static_cast<int>(std::ceil(rect.getMaxY())));
    int inkLeft = right;
    int inkBottom = top;
    int inkRight = left;
    int inkTop = bottom;
    size_t count = 0;
    for (int y = bottom; y < top; ++y)
    {
        for (int x = left; x < right; ++x)
        {
            if (differs(shown.pixel(x, y), under.pixel(x, y)) && !insideAny(hiders, CCPoint(x + 0.5f, y + 0.5f)))
            {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x + 1);
                inkBottom = std::min(inkBottom, y);
                inkTop = std::max(inkTop, y + 1);
                ++count;
            }
        }
    }
    if (count < kLeastGlyphPixels)
    {
        return CCRect(0, 0, 0, 0);
    }
    return CCRect(static_cast<float>(inkLeft), static_cast<float>(inkBottom), static_cast<float>(inkRight - inkLeft),
                  static_cast<float>(inkTop - inkBottom));
}

// Whether any of the text shows past the solid pictures drawn over it, sampled on a grid
// over its letters, and no pop-up lies over it; `partCover` is where a picture hides part of
// it (empty when none does).
bool showsAny(const std::vector<LabelReading::Cover>& covers, CCNode* label, size_t drawn, const CCRect& rect,
              const CCRect& ink, const CCRect& screen, CCRect& partCover)
{
    // Where the letters that show end: a picture that hides some of them reaches to there.
    const CCRect reach(ink.getMinX() - kEdgeSlack, ink.getMinY() - kEdgeSlack, ink.size.width + 2 * kEdgeSlack,
                       ink.size.height + 2 * kEdgeSlack);
    const float popUpArea = kPopUpShare * screen.size.width * screen.size.height;
    const CCRect letters = withoutLineGap(rect);
    const float left = letters.getMinX() + kEdgeSlack;
    const float bottom = letters.getMinY() + kEdgeSlack;
    const float width = std::max(0.0f, letters.size.width - 2 * kEdgeSlack);
    const float height = std::max(0.0f, letters.size.height - 2 * kEdgeSlack);
    int covered = 0;
    partCover = CCRect(0, 0, 0, 0);
    for (int across = 0; across < kCoverSamplesAcross; ++across)
    {
        for (int up = 0; up < kCoverSamplesUp; ++up)
        {
            const CCPoint point(left + width * across / (kCoverSamplesAcross - 1),
                                bottom + height * up / (kCoverSamplesUp - 1));
            if (const LabelReading::Cover* cover = coverAt(covers, label, drawn, point))
            {
                const CCRect& area = cover->shown;
                if (area.size.width * area.size.height >= popUpArea)
                {
                    return false;
                }
                ++covered;
                // A rule across the text (a price struck through) hides none of it, an
                // effect passes, and a picture over the empty end of the text's box hides no
                // letter.
                if (!cover->moving && ink.size.width > 0 && area.size.height * kRuleShare >= rect.size.height
                    && area.intersectsRect(reach))
                {
                    partCover = area;
                }
            }
        }
    }
    return covered < kCoverSamplesAcross * kCoverSamplesUp;
}

float textHeightOf(CCNode* node)
{
    CCLabelTTF* ttf = dynamic_cast<CCLabelTTF*>(node);
    const CCAffineTransform toWorld = node->nodeToWorldTransform();
    const float scale = std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d);
    return (ttf != nullptr ? ttf->getFontSize() : node->getContentSize().height) * scale;
}

// Whether the image shows no picture: none loaded (a sprite without a texture, a nine-slice
// picture without slices), hidden, or drawn at no size.
bool drawsNothing(UIImageView* image)
{
    CCNode* picture = image->getVirtualRenderer();
    CCSprite* sprite = dynamic_cast<CCSprite*>(picture);
    CCScale9Sprite* nineSlice = dynamic_cast<CCScale9Sprite*>(picture);
    const CCRect drawn = worldRect(picture);
    return (sprite != nullptr && sprite->getTexture() == nullptr)
        || (nineSlice != nullptr && nineSlice->getBatchNode() == nullptr) || !nodeShown(picture)
        || drawn.size.width < 1 || drawn.size.height < 1;
}

int shownChildWidgets(UIImageView* image)
{
    int shown = 0;
    CCArray* children = image->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        shown += widgetShown(static_cast<UIWidget*>(children->objectAtIndex(i))) ? 1 : 0;
    }
    return shown;
}

} // namespace

LabelReading::LabelReading(CCNode* scene, const ScreenFrame& shown, const ScreenFrame& underLabels)
    : m_shown(shown)
    , m_under(underLabels)
    , m_screen(0, 0, static_cast<float>(shown.width()), static_cast<float>(shown.height()))
{
    collect(scene);
}

void LabelReading::collect(CCNode* scene)
{
    DrawOrder::walk(scene, m_order);
    collectControls(scene);
    collectLayoutWidgets(scene);
    for (size_t i = 0; i < m_order.size(); ++i)
    {
        m_drawnAt[m_order[i]] = i;
        if (isSolidPicture(m_order[i]))
        {
            const CCRect shown = visiblePart(m_order[i]);
            if (shown.size.width > 0 && shown.size.height > 0)
            {
                m_covers.push_back(Cover{i, m_order[i], shown, isMoving(m_order[i])});
            }
        }
    }
    for (size_t i = 0; i < m_order.size(); ++i)
    {
        CCNode* node = m_order[i];
        CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(node);
        CCRGBAProtocol* colour = dynamic_cast<CCRGBAProtocol*>(node);
        if (label == nullptr || colour == nullptr || label->getString() == nullptr || !node->isRunning()
            || !nodeShown(node) || colour->getDisplayedOpacity() < kLeastReadOpacity || isBlank(label->getString()))
        {
            continue;
        }
        const CCRect rect = visiblePart(node);
        const CCPoint middle(rect.getMidX(), rect.getMidY());
        // A text wholly off the screen (a panel parked out of sight until it slides in) is
        // not in sight: nothing of it is there to read; nor is one wholly under a pop-up.
        if (rect.size.width < 1 || rect.size.height < 1 || !rect.intersectsRect(m_screen)
            || shadedBetween(m_order, i, m_order.size(), middle))
        {
            continue;
        }
        const CCRect ink = inkOf(rect, hidersOf(m_covers, node, i, rect), m_shown, m_under);
        CCRect partCover;
        if (!showsAny(m_covers, node, i, rect, ink, m_screen, partCover))
        {
            continue;
        }
        const ccColor3B text = colour->getDisplayedColor();
        const bool ttf = dynamic_cast<CCLabelTTF*>(node) != nullptr;
        m_labels.push_back(SeenLabel{node, label->getString(), rect, worldRect(node), ttf,
                                     testkit::RGBA{text.r, text.g, text.b, 255}, ttf && hasOutline(node),
                                     textHeightOf(node), messageBoxOf(node), i, partCover,
                                     ink});
    }
}

void LabelReading::collectControls(CCNode* scene)
{
    for (UIButton* button : shownButtons(scene))
    {
        CCNode* renderer = button->getRenderer();
        const auto drawn = std::find(m_order.begin(), m_order.end(), renderer);
        if (drawn != m_order.end())
        {
            // A button of a list row scrolled out of sight covers nothing.
            const CCRect shown = clippedByAncestors(renderer, screenRect(button));
            if (shown.size.width > 0 && shown.size.height > 0)
            {
                m_controls.push_back(Control{static_cast<size_t>(drawn - m_order.begin()), renderer, button->getName(),
                                             shown, button->isTouchEnabled()});
            }
        }
    }
}

void LabelReading::collectLayoutWidgets(CCNode* node)
{
    screentest::forEachLayoutWidget(node, [this](UIWidget* widget) {
        if (dynamic_cast<UIScrollInterface*>(widget) != nullptr)
        {
            m_listViews.insert(widget->getRenderer());
        }
        if (UIImageView* image = dynamic_cast<UIImageView*>(widget))
        {
            m_imageViews[image->getRenderer()] = image;
        }
    });
}

bool LabelReading::inMarquee(CCNode* node)
{
    for (CCNode* up = node; up != nullptr; up = up->getParent())
    {
        if (dynamic_cast<ShareMarquee*>(up) != nullptr)
        {
            return true;
        }
    }
    return false;
}

// A list's view shows the rows scrolled half in or out, and a marquee's window rolls its line
// through: they clip what moves through them on purpose.
bool LabelReading::rollsThrough(CCNode* clip) const
{
    return m_listViews.count(clip) > 0 || dynamic_cast<CCScrollView*>(clip) != nullptr
        || dynamic_cast<ShareMarquee*>(clip) != nullptr;
}

// A clip that reaches the screen's edge (a sheet's clip as large as the screen) shows what
// the screen would: a text whose box runs on past it there is cut by the screen, however well
// the part that shows lies inside it.
bool LabelReading::cutAtScreenEdge(const SeenLabel& label, CCRect& clip) const
{
    for (CCNode* up = label.node->getParent(); up != nullptr; up = up->getParent())
    {
        if (rollsThrough(up))
        {
            return false;
        }
    }
    for (CCNode* up = label.node->getParent(); up != nullptr; up = up->getParent())
    {
        bool clips = false;
        if (clipOf(up, clip, clips) && clips && runsPastAtScreenEdge(label.wholeRect, clip, m_screen))
        {
            return true;
        }
    }
    return false;
}

bool LabelReading::runsOffScreen(const SeenLabel& label) const
{
    CCRect clip;
    return !containsRect(m_screen, label.rect, kEdgeSlack) || cutAtScreenEdge(label, clip);
}

std::vector<std::string> LabelReading::faults(const std::string& screen) const
{
    std::vector<std::string> out;
    for (const SeenLabel& label : m_labels)
    {
        checkInsideScreen(label, screen, out);
        checkInsidePanel(label, screen, out);
        checkClearOfScreenEdges(label, screen, out);
        checkClearOfControls(label, screen, out);
        checkInsetInItsButton(label, screen, out);
        checkUncovered(label, screen, out);
        checkLineBreaks(label, screen, out);
        checkContrast(label, screen, out);
        checkMessageBoxPanel(label, screen, out);
        checkOnItsBoard(label, screen, out);
    }
    checkOverlaps(screen, out);
    return out;
}

void LabelReading::checkInsideScreen(const SeenLabel& label, const std::string& screen,
                                     std::vector<std::string>& out) const
{
    CCRect clip;
    if (!containsRect(m_screen, label.rect, kEdgeSlack))
    {
        out.push_back(named(screen, label) + " runs off the screen of " + describe(m_screen));
    }
    else if (cutAtScreenEdge(label, clip))
    {
        out.push_back(named(screen, label) + " is cut by the screen's edge: its box " + describe(label.wholeRect)
                      + " runs on past a clip at " + describe(clip));
    }
}

void LabelReading::checkInsidePanel(const SeenLabel& label, const std::string& screen,
                                    std::vector<std::string>& out) const
{
    if (runsOffScreen(label))
    {
        return; // named once, as off the screen
    }
    CCNode* panel = panelOf(label);
    if (panel == nullptr || isMoving(panel))
    {
        return; // a panel still sliding or swelling in is judged once it stands
    }
    const CCRect area = worldRect(panel);
    if (area.size.width >= m_screen.size.width && area.size.height >= m_screen.size.height)
    {
        return; // a backdrop: the screen's edges hold the text
    }
    checkPanelInsideScreen(label, panel, screen, out);
    const bool inked = label.ink.size.width > 0;
    const CCRect inner(area.getMinX() + kPanelMargin, area.getMinY() + kPanelMargin,
                       area.size.width - 2 * kPanelMargin, area.size.height - 2 * kPanelMargin);
    // What is drawn of the text keeps off the panel's border; and a text a clip cuts must
    // not reach past the panel either, where the clip hides what runs out.
    const bool cut = label.rect.size.width < label.wholeRect.size.width - kEdgeSlack
                  || label.rect.size.height < label.wholeRect.size.height - kEdgeSlack;
    if ((inked && !containsRect(inner, label.ink, 0)) || (cut && !containsRect(area, label.wholeRect, kEdgeSlack)))
    {
        out.push_back(named(screen, label) + " runs out of its panel at " + describe(area)
                      + (inked ? ", letters at " + describe(label.ink) : std::string()));
    }
}

// A card, medal or dialog the text lies on keeps inside the screen: one that reaches past an
// edge looks cut by the window, whatever clip lets it show there. It may meet the edge (a
// title plate laid flush with it), and a band across (nearly) the whole screen, such as a
// sheet rising from the bottom edge, meets or passes them by design.
void LabelReading::checkPanelInsideScreen(const SeenLabel& label, CCNode* panel, const std::string& screen,
                                          std::vector<std::string>& out) const
{
    const CCRect area = worldRect(panel);
    if (area.size.width >= kBandShare * m_screen.size.width || area.size.height >= kBandShare * m_screen.size.height)
    {
        return;
    }
    if (!containsRect(m_screen, area, kCutSlack))
    {
        out.push_back(named(screen, label) + " lies on a panel at " + describe(area) + " cut by the screen's edge");
    }
}

// The nearest ancestor of the label that is, or draws under its other children, an opaque
// picture under the middle of the text: the panel, dialog, row or button the text belongs to.
CCNode* LabelReading::panelOf(const SeenLabel& label) const
{
    const CCPoint middle(label.wholeRect.getMidX(), label.wholeRect.getMidY());
    for (CCNode* up = label.node->getParent(); up != nullptr; up = up->getParent())
    {
        if (isPanelPicture(up) && worldRect(up).containsPoint(middle))
        {
            return panelOrNone(uppermostPanel(up, label));
        }
        CCNode* under = nullptr;
        CCArray* children = up->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
        {
            CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
            const auto drawn = m_drawnAt.find(child);
            if (drawn != m_drawnAt.end() && drawn->second < label.drawn && !DrawOrder::isWithin(label.node, child)
                && isPanelPicture(child) && worldRect(child).containsPoint(middle))
            {
                under = child;
            }
        }
        if (under != nullptr)
        {
            return panelOrNone(uppermostPanel(under, label));
        }
    }
    return nullptr;
}

// The text lies on the panel found by kinship unless a large solid picture of other widgets
// (a pop-up's own background, beside the text in its layout) is drawn over that panel and
// under the text's middle: then it lies on the last of those.
CCNode* LabelReading::uppermostPanel(CCNode* found, const SeenLabel& label) const
{
    const auto foundAt = m_drawnAt.find(found);
    if (foundAt == m_drawnAt.end())
    {
        return found;
    }
    const CCPoint middle(label.wholeRect.getMidX(), label.wholeRect.getMidY());
    CCNode* uppermost = found;
    for (const Cover& cover : m_covers)
    {
        CCNode* picture = wholePicture(cover.node);
        if (cover.drawn > foundAt->second && cover.drawn < label.drawn && !DrawOrder::isWithin(picture, found)
            && !DrawOrder::isWithin(label.node, picture) && cover.shown.containsPoint(middle)
            && panelOrNone(picture) != nullptr)
        {
            uppermost = picture;
        }
    }
    return uppermost;
}

// A text that rolls through a marquee's window or a list's view passes their edges on purpose
// (a cut one is judged as cut). A caption reads as part of the button the player presses: a
// button that meets the window's frame is cut by it however well its letters keep inside (a
// band across the screen, such as a tab bar, a button scrolling with its list and a title
// plate that takes no touch aside).
void LabelReading::checkClearOfScreenEdges(const SeenLabel& label, const std::string& screen,
                                           std::vector<std::string>& out) const
{
    const bool cutByItsClip = label.rect.size.width < label.wholeRect.size.width - kEdgeSlack
                           || label.rect.size.height < label.wholeRect.size.height - kEdgeSlack;
    if (label.ink.size.width <= 0 || cutByItsClip || runsOffScreen(label) || inMarquee(label.node))
    {
        return;
    }
    CCRect reach = label.ink;
    std::string what = "letters at " + describe(label.ink);
    const Control* button = buttonUnder(label);
    if (button != nullptr && button->pressable && button->rect.size.width < kBandShare * m_screen.size.width
        && !rollsThroughAny(button->renderer))
    {
        reach = unionOf(label.ink, button->rect);
        what += " on the button \"" + button->name + "\" at " + describe(button->rect);
    }
    const float gaps[] = {reach.getMinX() - m_screen.getMinX(), m_screen.getMaxX() - reach.getMaxX(),
                          reach.getMinY() - m_screen.getMinY(), m_screen.getMaxY() - reach.getMaxY()};
    const char* const edges[] = {"left", "right", "bottom", "top"};
    for (size_t i = 0; i < 4; ++i)
    {
        if (gaps[i] < kScreenMargin)
        {
            out.push_back(named(screen, label) + " touches the screen's " + edges[i] + " edge: " + what + ", "
                          + std::to_string(static_cast<int>(gaps[i])) + " px from it");
        }
    }
}

// A row of a list or a marquee's line may stand at the screen's edge while it scrolls.
bool LabelReading::rollsThroughAny(CCNode* node) const
{
    for (CCNode* up = node->getParent(); up != nullptr; up = up->getParent())
    {
        if (rollsThrough(up))
        {
            return true;
        }
    }
    return false;
}

// Whether the text is laid on the button: it is the button's caption, or the button is drawn
// under it and no picture or shade drawn between them hides it (a pop-up over the screen whose
// button it was), and its letters lie inside the button.
bool LabelReading::liesOn(const SeenLabel& label, const Control& control) const
{
    const CCPoint middle(label.ink.getMidX(), label.ink.getMidY());
    const bool caption = DrawOrder::isWithin(label.node, control.renderer);
    const bool under = control.drawn < label.drawn && !coveredBetween(m_order, control.drawn, label.drawn, middle)
                    && !shadedBetween(m_order, control.drawn, label.drawn, middle);
    return (caption || under) && containsRect(control.rect, label.ink, kEdgeSlack);
}

const LabelReading::Control* LabelReading::buttonUnder(const SeenLabel& label) const
{
    for (const Control& control : m_controls)
    {
        if (liesOn(label, control))
        {
            return &control;
        }
    }
    return nullptr;
}

// A caption that fills its button from edge to edge reads as squeezed into it, its letters
// meeting the button's border.
void LabelReading::checkInsetInItsButton(const SeenLabel& label, const std::string& screen,
                                         std::vector<std::string>& out) const
{
    if (label.ink.size.width <= 0 || isMoving(label.node))
    {
        return;
    }
    for (const Control& control : m_controls)
    {
        if (!liesOn(label, control))
        {
            continue;
        }
        const float gap =
            std::min(label.ink.getMinX() - control.rect.getMinX(), control.rect.getMaxX() - label.ink.getMaxX());
        if (gap < kButtonInsetShare * control.rect.size.width)
        {
            out.push_back(named(screen, label) + " runs nearly edge to edge in the button \"" + control.name + "\" at "
                          + describe(control.rect) + ": letters at " + describe(label.ink) + ", "
                          + std::to_string(static_cast<int>(gap)) + " px from its side");
        }
    }
}

// A text whose letters reach over the edge of a button it is not part of (a hint over a row
// of tabs) hides that button's border and reads as part of it; a caption laid wholly on a
// button names it. A picture or a shade drawn between them hides the button.
void LabelReading::checkClearOfControls(const SeenLabel& label, const std::string& screen,
                                        std::vector<std::string>& out) const
{
    if (label.ink.size.width <= 0)
    {
        return;
    }
    for (const Control& control : m_controls)
    {
        const CCRect common = intersection(label.ink, control.rect);
        if (control.drawn >= label.drawn || DrawOrder::isWithin(label.node, control.renderer)
            || common.size.width <= kEdgeSlack || common.size.height <= kEdgeSlack
            || containsRect(control.rect, label.ink, kEdgeSlack))
        {
            continue;
        }
        const CCPoint middle(common.getMidX(), common.getMidY());
        if (coveredBetween(m_order, control.drawn, label.drawn, middle)
            || shadedBetween(m_order, control.drawn, label.drawn, middle))
        {
            continue;
        }
        out.push_back(named(screen, label) + " reaches over the button \"" + control.name + "\" at "
                      + describe(control.rect) + ", letters at " + describe(label.ink));
    }
}

void LabelReading::checkUncovered(const SeenLabel& label, const std::string& screen,
                                  std::vector<std::string>& out) const
{
    if (label.partCover.size.width > 0)
    {
        out.push_back(named(screen, label) + " lies partly under a picture at " + describe(label.partCover));
    }
}

void LabelReading::checkLineBreaks(const SeenLabel& label, const std::string& screen,
                                   std::vector<std::string>& out) const
{
    CCLabelTTF* ttf = dynamic_cast<CCLabelTTF*>(label.node);
    if (ttf == nullptr)
    {
        return;
    }
    for (const std::string& split : LineBreaks::splitWords(ttf))
    {
        out.push_back(named(screen, label) + " splits \"" + split + "\" over two lines");
    }
}

void LabelReading::checkContrast(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const
{
    if (!label.hasTextColour)
    {
        return; // drawn digits and bitmap fonts bring their own colours
    }
    const int left = std::max(0, static_cast<int>(std::floor(label.rect.getMinX())));
    const int bottom = std::max(0, static_cast<int>(std::floor(label.rect.getMinY())));
    const int right = std::min(m_shown.width(), static_cast<int>(std::ceil(label.rect.getMaxX())));
    const int top = std::min(m_shown.height(), static_cast<int>(std::ceil(label.rect.getMaxY())));
    const std::vector<CCRect> covers = coversAfter(m_order, label.drawn);
    std::vector<testkit::RGBA> inked;
    std::vector<testkit::RGBA> box;
    for (int y = bottom; y < top; ++y)
    {
        for (int x = left; x < right; ++x)
        {
            if (insideAny(covers, CCPoint(x + 0.5f, y + 0.5f)))
            {
                continue;
            }
            const testkit::RGBA ground = m_under.pixel(x, y);
            box.push_back(ground);
            if (differs(m_shown.pixel(x, y), ground))
            {
                inked.push_back(ground);
            }
        }
    }
    const std::vector<testkit::RGBA>& grounds = inked.size() >= kLeastGlyphPixels ? inked : box;
    if (grounds.empty())
    {
        return;
    }
    std::vector<double> ratios;
    long sums[3] = {0, 0, 0};
    for (const testkit::RGBA& ground : grounds)
    {
        double ratio = contrastRatio(label.colour, ground);
        if (label.outlined)
        {
            ratio = std::max(ratio, contrastRatio(label.colour, kOutlineColour));
        }
        ratios.push_back(ratio);
        sums[0] += ground.r;
        sums[1] += ground.g;
        sums[2] += ground.b;
    }
    const size_t at = static_cast<size_t>(kAllowedPoorShare * static_cast<double>(ratios.size()));
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(at), ratios.end());
    const double ratio = ratios[at];
    const double least = label.textHeight >= kLargeTextHeight ? kLeastLargeContrast : kLeastContrast;
    if (ratio < least)
    {
        const long count = static_cast<long>(grounds.size());
        const testkit::RGBA mean{static_cast<unsigned char>(sums[0] / count),
                                 static_cast<unsigned char>(sums[1] / count),
                                 static_cast<unsigned char>(sums[2] / count), 255};
        char figures[160];
        std::snprintf(figures, sizeof figures, " has contrast %.2f:1 (text %s on %s, %.0f px high), needs %.1f:1",
                      ratio, hex(label.colour).c_str(), hex(mean).c_str(), label.textHeight, least);
        out.push_back(named(screen, label) + figures);
    }
}

void LabelReading::checkOverlaps(const std::string& screen, std::vector<std::string>& out) const
{
    for (size_t i = 0; i < m_labels.size(); ++i)
    {
        for (size_t j = i + 1; j < m_labels.size(); ++j)
        {
            const SeenLabel& below = m_labels[i];
            const SeenLabel& above = m_labels[j];
            const CCRect common = intersection(withoutLineGap(below.rect), withoutLineGap(above.rect));
            if (common.size.width <= kEdgeSlack || common.size.height <= kEdgeSlack
                || DrawOrder::isWithin(above.node, below.node) || DrawOrder::isWithin(below.node, above.node)
                || coveredBetween(m_order, below.drawn, above.drawn, CCPoint(common.getMidX(), common.getMidY())))
            {
                continue;
            }
            out.push_back(named(screen, below) + " and \"" + above.text + "\" at " + describe(above.rect)
                          + " overlap by " + describe(common));
        }
    }
}

void LabelReading::checkMessageBoxPanel(const SeenLabel& label, const std::string& screen,
                                        std::vector<std::string>& out) const
{
    if (label.messageBox == nullptr)
    {
        return;
    }
    for (size_t i = 0; i < label.drawn; ++i)
    {
        CCNode* node = m_order[i];
        if (DrawOrder::isWithin(node, label.messageBox) && isPanelPicture(node)
            && containsRect(worldRect(node), label.rect, kEdgeSlack))
        {
            return;
        }
    }
    out.push_back(named(screen, label) + " lies in a message box with no panel under it");
}

// An image view the layout gives a panel's size, under the text's middle, holding the text
// and other widgets beside it, is the board of the dialog they make up. One as wide or as
// high as the screen is a sheet that lays its widgets over the screen's own backdrop.
bool LabelReading::isBoard(UIImageView* image, const SeenLabel& label) const
{
    const CCRect area = screenRect(image);
    return area.size.width >= kLeastPanelSide && area.size.height >= kLeastPanelSide
        && area.size.width < m_screen.size.width - kEdgeSlack && area.size.height < m_screen.size.height - kEdgeSlack
        && area.containsPoint(CCPoint(label.wholeRect.getMidX(), label.wholeRect.getMidY()))
        && shownChildWidgets(image) >= 2;
}

// A text (a button's title too) stands on the nearest board it is laid on: a board that draws
// nothing, with no drawn board around it, leaves the text floating over whatever lies beneath.
// A picture the screen loads later is judged as it shows, loaded or not.
void LabelReading::checkOnItsBoard(const SeenLabel& label, const std::string& screen,
                                   std::vector<std::string>& out) const
{
    UIImageView* empty = nullptr;
    for (CCNode* up = label.node->getParent(); up != nullptr; up = up->getParent())
    {
        const auto image = m_imageViews.find(up);
        if (image == m_imageViews.end() || !isBoard(image->second, label))
        {
            continue;
        }
        if (!drawsNothing(image->second))
        {
            return;
        }
        empty = empty != nullptr ? empty : image->second;
    }
    if (empty != nullptr)
    {
        out.push_back(named(screen, label) + " lies on the board \"" + empty->getName() + "\" at "
                      + describe(screenRect(empty)) + ", which draws nothing");
    }
}

double LabelReading::contrastRatio(const testkit::RGBA& a, const testkit::RGBA& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

std::vector<CCNode*> LabelReading::hideLabels(CCNode* scene)
{
    std::vector<CCNode*> order;
    DrawOrder::walk(scene, order);
    std::vector<CCNode*> hidden;
    for (CCNode* node : order)
    {
        if (isLabel(node) && node->isVisible())
        {
            node->setVisible(false);
            hidden.push_back(node);
        }
    }
    return hidden;
}

void LabelReading::showAgain(const std::vector<CCNode*>& hidden)
{
    for (CCNode* node : hidden)
    {
        node->setVisible(true);
    }
}

} // namespace screentest
