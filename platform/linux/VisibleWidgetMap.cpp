/*
 * Writes a tab-separated text map of the running scene: what is shown and where it stands, in
 * surface pixels from the top-left corner. write() has describeScene() build the whole text and
 * replaces the file only when the text has changed. describeScene() puts the state lines first,
 * then walks the node tree with describeNode(), which passes UI layers on to describeWidget(), and
 * ends with the talk and guide lines. The helpers append to one string, so the order of the calls
 * is the order of the lines.
 */
#include "VisibleWidgetMap.h"

#include <sys/stat.h>

#include <cstdio>

#include "CCDirector.h"
#include "Common/SceneBase.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIShownOnScreen.h"
#include "Editor/GUI/UITextField.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/Layer/rewards/ResultGuideLayer.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/role/StoryLayer.h"
#include "Game/Scene/role/TalkLayer.h"
#include "draw_nodes/CCDrawNode.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCAtomicFileWriter.h"
#include "platform/linux/CCGLSurface.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The owner may read and write the map; everyone else may only read it.
const mode_t kMapFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;

// Design points from the bottom-left corner to surface pixels from the top-left corner.
CCPoint surfacePixel(const CCPoint& point)
{
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    const CCRect viewport = view->getViewPortRect();
    const float height = view->getFrameSize().height;
    // Only y is flipped. With the viewport's origin at (0, 0), both scales 0.5 and a frame height
    // of 960, the point (100, 200) becomes x = 50 and y = 960 - 100 = 860.
    return CCPoint(viewport.origin.x + point.x * view->getScaleX(),
                   height - (viewport.origin.y + point.y * view->getScaleY()));
}

// The rectangle between two corners given in the node's own space.
std::string rectOf(CCNode* node, const CCPoint& lowerLeft, const CCPoint& upperRight)
{
    const CCPoint bottomLeft = surfacePixel(node->convertToWorldSpace(lowerLeft));
    const CCPoint topRight = surfacePixel(node->convertToWorldSpace(upperRight));
    char rect[96];
    // The fields are left, top, width and height. Since y now grows downwards, the top edge has
    // the smaller y and the height is bottom minus top. The casts cut fractions off towards zero.
    std::snprintf(rect, sizeof rect, "%d\t%d\t%d\t%d", static_cast<int>(bottomLeft.x), static_cast<int>(topRight.y),
                  static_cast<int>(topRight.x - bottomLeft.x), static_cast<int>(bottomLeft.y - topRight.y));
    return rect;
}

std::string textOf(UIWidget* widget)
{
    const char* text = nullptr;
    if (UIButton* button = dynamic_cast<UIButton*>(widget))
    {
        text = button->getTitleText();
    }
    else if (UILabel* label = dynamic_cast<UILabel*>(widget))
    {
        text = label->getStringValue();
    }
    else if (UITextField* field = dynamic_cast<UITextField*>(widget))
    {
        text = field->getStringValue();
    }
    // Other kinds of widget, and a null text, give an empty string, so the widget's line keeps its
    // last field.
    return text != nullptr ? text : "";
}

// Tabs and line ends would split a line of the map.
std::string oneField(std::string text)
{
    for (char& c : text)
    {
        if (c == '\t' || c == '\n' || c == '\r')
        {
            c = ' ';
        }
    }
    return text;
}

} // namespace

const char VisibleWidgetMap::kSetting[] = "GAME_WIDGET_MAP";

VisibleWidgetMap::VisibleWidgetMap(const std::string& path) : m_path(path) {}

void VisibleWidgetMap::write()
{
    const std::string map = describeScene();
    if (map == m_lastWritten)
    {
        return;
    }
    // Written whole or not at all: a reader never sees half a map.
    if (CCAtomicFileWriter::write(m_path, map, kMapFileMode))
    {
        // Remembered only after a successful write, so a failed one is tried again on the next
        // call even if the scene has not changed.
        m_lastWritten = map;
    }
}

std::string VisibleWidgetMap::describeScene() const
{
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLViewProtocol* view = director->getOpenGLView();
    if (view == nullptr)
    {
        return "";
    }
    char head[96];
    CCScene* scene = director->getRunningScene();
    // The cast gives null both for no scene and for a scene that is not a SceneBase; either way
    // the scene line reports state 0.
    SceneBase* screen = dynamic_cast<SceneBase*>(scene);
    std::snprintf(head, sizeof head, "surface\t%d\t%d\nscene\t%d\n", static_cast<int>(view->getFrameSize().width),
                  static_cast<int>(view->getFrameSize().height), screen ? static_cast<int>(screen->GetSceneState()) : 0);
    std::string out = head;
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    if (surface != nullptr && surface->isKeyboardShown())
    {
        out += "keyboard\n";
    }
    if (surface != nullptr)
    {
        out += "touches\t" + std::to_string(surface->finishedTouchCount()) + "\n";
    }
    if (LoadingLayer::m_instance != nullptr && nodeShownWithAncestors(LoadingLayer::m_instance))
    {
        out += "loading\n";
    }
    if (tabsShut())
    {
        out += "tabs_shut\n";
    }
    if (scene != nullptr)
    {
        describeNode(scene, out, false);
    }
    describeTalk(out);
    describeGuide(out);
    return out;
}

// True only when the tabs layer is attached and shown while its manager takes no touches. Missing
// or hidden tabs give false, so the map says nothing about them.
bool VisibleWidgetMap::tabsShut() const
{
    ShareLayerManager* shared = ShareLayerManager::m_ptr;
    if (shared == nullptr || shared->isTouchEnabled())
    {
        return false;
    }
    ShareLayer* tabs = shared->GetLayer(SL_MainLabel);
    return tabs != nullptr && tabs->getParent() != nullptr && nodeShownWithAncestors(tabs);
}

// Appends the lines for a node and then for its children, depth first. An invisible node ends the
// walk for its whole subtree, so no ancestor has to be checked again further down. inAlert says
// whether some ancestor is an xe::Alert.
void VisibleWidgetMap::describeNode(CCNode* node, std::string& out, bool inAlert) const
{
    if (!node->isVisible())
    {
        return;
    }
    if (const ChuangGuanGift* reward = dynamic_cast<ChuangGuanGift*>(node))
    {
        if (!reward->isOver())
        {
            out += "stage_reward\n";
        }
    }
    // At most one branch of this chain runs, the first whose type matches. The stage_reward test
    // above stands apart from it, so one node can add lines from both.
    if (const ResultGuideLayer* presentation = dynamic_cast<ResultGuideLayer*>(node))
    {
        describePresentation(*presentation, out);
    }
    else if (UILayer* layer = dynamic_cast<UILayer*>(node))
    {
        // Widgets hang from the layer's root widget, not from its node children, so they need a
        // walk of their own; the node children are still visited below.
        if (layer->getRootWidget() != nullptr)
        {
            describeWidget(layer->getRootWidget(), out);
        }
    }
    else if (CCEditBox* box = dynamic_cast<CCEditBox*>(node))
    {
        const CCSize& size = box->getContentSize();
        out += "editbox\t" + rectOf(box, CCPointZero, CCPoint(size.width, size.height)) + "\t" +
               oneField(box->getText()) + "\n";
    }
    else if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(node))
    {
        const CCSize& size = item->getContentSize();
        const std::string rect = rectOf(item, CCPointZero, CCPoint(size.width, size.height));
        // Both kinds end with the rectangle, but an alert's button leaves out the tag and the
        // enabled flag that a menu item carries.
        out += inAlert ? "alertbutton\t" + rect + "\n"
                       : "menuitem\t" + std::to_string(item->getTag()) + "\t" + (item->isEnabled() ? "1" : "0") +
                             "\t" + rect + "\n";
    }
    // Updated after the node's own line and passed by value, so it reaches everything below the
    // alert but not the alert's siblings.
    inAlert = inAlert || dynamic_cast<xe::Alert*>(node) != nullptr;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        describeNode(static_cast<CCNode*>(children->objectAtIndex(i)), out, inAlert);
    }
}

void VisibleWidgetMap::describeWidget(UIWidget* widget, std::string& out) const
{
    if (!widgetShownWithAncestors(widget))
    {
        return;
    }
    // A widget without a name gets no line, but its children are still visited and may have lines
    // of their own.
    if (*widget->getName() != '\0')
    {
        const CCSize& size = widget->getSize();
        const CCPoint& anchor = widget->getAnchorPoint();
        // The corners are measured from the anchor point, which is taken as the origin of the
        // renderer's space. A widget of 100 by 40 with anchor (0.5, 0.5) runs from (-50, -20) to
        // (50, 20). Edit boxes and menu items are measured from their lower-left corner instead.
        out += std::string("widget\t") + oneField(widget->getName()) + "\t" +
               rectOf(widget->getRenderer(), CCPoint(-anchor.x * size.width, -anchor.y * size.height),
                      CCPoint((1.0f - anchor.x) * size.width, (1.0f - anchor.y) * size.height)) +
               "\t" + oneField(textOf(widget)) + "\n";
    }
    // May be null for a widget without children, hence the test in the loop condition ahead of
    // count().
    CCArray* children = widget->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        describeWidget(static_cast<UIWidget*>(children->objectAtIndex(i)), out);
    }
}

void VisibleWidgetMap::describeGuide(std::string& out) const
{
    GuideLayer* guide = GuideLayer::m_instance;
    // The null test must come first, as the later ones call through the pointer. Without a hole
    // there is no point to report, so the guide gets no line at all.
    if (guide == nullptr || !guide->isShowing() || guide->getHole() == nullptr || !nodeShownWithAncestors(guide))
    {
        return;
    }
    // The hole is the stencil of the guide's clipping node, which covers the screen from its
    // corner: its position is a point of the screen.
    const CCPoint centre = surfacePixel(guide->getHole()->getPosition());
    // A missing label gives empty words, so the line still has all five of its fields.
    const std::string words = guide->getTextLabel() != nullptr ? guide->getTextLabel()->getString() : "";
    out += "guide\t" + std::to_string(static_cast<int>(centre.x)) + "\t" + std::to_string(static_cast<int>(centre.y)) +
           "\t" + std::to_string(GuideLayer::m_current_index) + "\t" + oneField(words) + "\n";
}

void VisibleWidgetMap::describePresentation(const ResultGuideLayer& presentation, std::string& out) const
{
    // A finished presentation leaves no line, so a reader finds "playing" or "waiting" only while
    // one is still under way.
    if (presentation.isFinished())
    {
        return;
    }
    out += std::string("presentation\t") + (presentation.isPlaying() ? "playing" : "waiting") + "\n";
}

void VisibleWidgetMap::describeTalk(std::string& out) const
{
    // The talk layer is reached through the story layer, either of which may be absent. A talk
    // that is shown but cannot be touched yet is left out too, so a talk line means that
    // canTouch() held when the map was made.
    TalkLayer* talk = StoryLayer::m_instance != nullptr ? StoryLayer::m_instance->getTalkLayer() : nullptr;
    if (talk == nullptr || !talk->canTouch() || !nodeShownWithAncestors(talk))
    {
        return;
    }
    const char* speaker = talk->getNameLabel() != nullptr ? talk->getNameLabel()->getStringValue() : "";
    const char* line = talk->getTextLabel() != nullptr ? talk->getTextLabel()->getStringValue() : "";
    out += "talk\t" + oneField(speaker) + "\t" + oneField(line) + "\n";
}
