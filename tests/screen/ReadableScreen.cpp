#include "ReadableScreen.h"
#include "DrawOrder.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>

#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIRootWidget.h"
#include "ShownWidget.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "base_nodes/CCRGBAProtocol.h"
#include "cocoa/CCAffineTransform.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using engine2d::extension::UIButton;
using engine2d::extension::UILayer;
using engine2d::extension::UIWidget;

namespace screentest {

namespace {

// How far around a button its surroundings are sampled, and how close a pixel must be to
// their mean colour to pass for background.
const int kBand = 6;
const int kTolerance = 12;
// A drawn button leaves at least this share of its rectangle unlike its surroundings.
const double kLeastDifferentShare = 0.1;
// A picture drawn later at this opacity or more hides what lies beneath it.
const int kCoveringOpacity = 200;
// A picture whose mean colour spreads its channels less than this reads as grey: the slate
// of a plain button (100, 120, 140) still does.
const int kLeastHueSpread = 48;
// A picture whose commonest colour is this bright in its strongest channel is pale, a box to
// tick or a paper, not grey; colours are counted in steps of this many levels.
const int kPaleChannel = 200;
const int kColourStep = 8;
const int kOpaqueAlpha = 128;

struct PixelBox
{
    int left;
    int bottom;
    int right;
    int top;
};

PixelBox clipped(const CCRect& rect, const ScreenFrame& frame, int grow)
{
    return PixelBox{std::max(0, static_cast<int>(rect.getMinX()) - grow),
                    std::max(0, static_cast<int>(rect.getMinY()) - grow),
                    std::min(frame.width(), static_cast<int>(rect.getMaxX()) + grow),
                    std::min(frame.height(), static_cast<int>(rect.getMaxY()) + grow)};
}

bool inside(const PixelBox& box, int x, int y)
{
    return x >= box.left && x < box.right && y >= box.bottom && y < box.top;
}

// The mean colour of the band around the rectangle that lies on the frame.
bool surroundingMean(const ScreenFrame& frame, const PixelBox& button, const PixelBox& around, testkit::RGBA& mean)
{
    long sums[3] = {0, 0, 0};
    long count = 0;
    for (int y = around.bottom; y < around.top; ++y)
    {
        for (int x = around.left; x < around.right; ++x)
        {
            if (inside(button, x, y))
            {
                continue;
            }
            const testkit::RGBA pixel = frame.pixel(x, y);
            sums[0] += pixel.r;
            sums[1] += pixel.g;
            sums[2] += pixel.b;
            ++count;
        }
    }
    if (count == 0)
    {
        return false;
    }
    mean = testkit::RGBA{static_cast<unsigned char>(sums[0] / count), static_cast<unsigned char>(sums[1] / count),
                         static_cast<unsigned char>(sums[2] / count), 255};
    return true;
}

void collectButtons(CCNode* node, std::vector<UIButton*>& buttons)
{
    forEachLayoutWidget(node, [&buttons](UIWidget* widget) {
        UIButton* button = dynamic_cast<UIButton*>(widget);
        if (button != nullptr && widgetShown(button))
        {
            buttons.push_back(button);
        }
    });
}

// A shown, nearly opaque picture or colour drawn after the button over its middle: the
// player sees that instead (a talk box over the hub's buttons), so the button is not checked.
bool coveredLater(UIWidget* button, const CCPoint& middle, const std::vector<CCNode*>& order)
{
    CCNode* renderer = button->getRenderer();
    const auto at = std::find(order.begin(), order.end(), renderer);
    for (auto it = at == order.end() ? order.end() : at + 1; it != order.end(); ++it)
    {
        CCNode* node = *it;
        const bool solid = dynamic_cast<CCSprite*>(node) != nullptr || dynamic_cast<CCLayerColor*>(node) != nullptr;
        CCRGBAProtocol* colour = dynamic_cast<CCRGBAProtocol*>(node);
        if (!solid || colour == nullptr || colour->getDisplayedOpacity() < kCoveringOpacity
            || DrawOrder::isWithin(node, renderer) || !nodeShown(node))
        {
            continue;
        }
        const CCSize& size = node->getContentSize();
        const CCRect area = CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
        if (area.containsPoint(middle))
        {
            return true;
        }
    }
    return false;
}

struct PictureColours
{
    testkit::RGBA mean;
    testkit::RGBA commonest;
};

testkit::RGBA commonestOf(const std::map<int, long>& counts)
{
    const auto top = std::max_element(counts.begin(), counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    const int key = top == counts.end() ? 0 : top->first;
    const int levels = 256 / kColourStep;
    return testkit::RGBA{static_cast<unsigned char>(key / (levels * levels) * kColourStep),
                         static_cast<unsigned char>(key / levels % levels * kColourStep),
                         static_cast<unsigned char>(key % levels * kColourStep), 255};
}

PictureColours opaqueColours(CCImage& image)
{
    const int channels = image.hasAlpha() ? 4 : 3;
    const int pixels = image.getWidth() * image.getHeight();
    const unsigned char* data = image.getData();
    const int levels = 256 / kColourStep;
    long sums[3] = {0, 0, 0};
    long count = 0;
    std::map<int, long> counts;
    for (int i = 0; i < pixels; ++i)
    {
        const unsigned char* pixel = data + i * channels;
        if (channels == 4 && pixel[3] < kOpaqueAlpha)
        {
            continue;
        }
        for (int c = 0; c < 3; ++c)
        {
            sums[c] += pixel[c];
        }
        ++counts[(pixel[0] / kColourStep * levels + pixel[1] / kColourStep) * levels + pixel[2] / kColourStep];
        ++count;
    }
    if (count == 0)
    {
        return PictureColours{testkit::RGBA{0, 0, 0, 0}, testkit::RGBA{0, 0, 0, 0}};
    }
    return PictureColours{testkit::RGBA{static_cast<unsigned char>(sums[0] / count),
                                        static_cast<unsigned char>(sums[1] / count),
                                        static_cast<unsigned char>(sums[2] / count), 255},
                          commonestOf(counts)};
}

bool enabledForTouch(UIButton* button)
{
    return button->isEnabled() && button->isTouchEnabled() && button->isBright();
}

void collectTexts(CCNode* node, std::vector<std::string>& texts)
{
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node);
    if (label != nullptr && label->getString() != nullptr && nodeShown(label))
    {
        texts.push_back(label->getString());
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        collectTexts(static_cast<CCNode*>(children->objectAtIndex(i)), texts);
    }
}

} // namespace

std::vector<UIButton*> shownButtons(CCNode* scene)
{
    std::vector<UIButton*> buttons;
    collectButtons(scene, buttons);
    return buttons;
}

bool standsOut(const ScreenFrame& frame, const CCRect& rect)
{
    const PixelBox button = clipped(rect, frame, 0);
    if (button.right <= button.left || button.top <= button.bottom)
    {
        return true; // off the screen: nothing to see, nothing to miss
    }
    testkit::RGBA background;
    if (!surroundingMean(frame, button, clipped(rect, frame, kBand), background))
    {
        return true; // fills the screen: it is the screen
    }
    const double backgroundShare = frame.shareOf(button.left, button.bottom, button.right - button.left,
                                                 button.top - button.bottom, background, kTolerance);
    return 1.0 - backgroundShare >= kLeastDifferentShare;
}

std::vector<std::string> buttonsLostInTheirSurroundings(CCNode* scene, const ScreenFrame& frame)
{
    const std::vector<UIButton*> buttons = shownButtons(scene);
    std::vector<CCNode*> order;
    DrawOrder::walk(scene, order);
    std::vector<std::string> lost;
    for (UIButton* button : buttons)
    {
        const CCRect rect = screenRect(button);
        const CCPoint middle(rect.getMidX(), rect.getMidY());
        if (!coveredLater(button, middle, order) && !standsOut(frame, rect))
        {
            lost.push_back(button->getName());
        }
    }
    return lost;
}

bool looksGrey(const std::string& pictureFile)
{
    static std::map<std::string, bool> verdicts;
    const auto known = verdicts.find(pictureFile);
    if (known != verdicts.end())
    {
        return known->second;
    }
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(pictureFile.c_str());
    CCImage* image = new CCImage();
    bool grey = false;
    // A frame of a sheet is no file of its own; the sheets hold figures, not button faces.
    if (!pictureFile.empty() && CCFileUtils::sharedFileUtils()->isFileExist(path) && image->initWithImageFile(path.c_str()))
    {
        const PictureColours colours = opaqueColours(*image);
        const testkit::RGBA& mean = colours.mean;
        const testkit::RGBA& commonest = colours.commonest;
        const int spread = std::max({mean.r, mean.g, mean.b}) - std::min({mean.r, mean.g, mean.b});
        const bool pale = std::max({commonest.r, commonest.g, commonest.b}) >= kPaleChannel;
        grey = mean.a != 0 && spread < kLeastHueSpread && !pale;
    }
    image->release();
    verdicts[pictureFile] = grey;
    return grey;
}

std::vector<std::string> enabledButtonsLookingDisabled(CCNode* scene)
{
    std::vector<std::string> named;
    for (UIButton* button : shownButtons(scene))
    {
        if (enabledForTouch(button) && looksGrey(button->getNormalTextureName()))
        {
            named.push_back(button->getName() + std::string(" (") + button->getNormalTextureName() + ")");
        }
    }
    return named;
}

std::vector<std::string> shownTexts(CCNode* scene)
{
    std::vector<std::string> texts;
    collectTexts(scene, texts);
    return texts;
}

std::vector<std::string> textsShowingKeys(CCNode* scene)
{
    static const std::regex kMarker("\\[[A-Z]{1,3}_?[0-9]+\\]");
    std::vector<std::string> texts = shownTexts(scene);
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [](const std::string& text) { return !std::regex_search(text, kMarker); }),
                texts.end());
    return texts;
}

} // namespace screentest
