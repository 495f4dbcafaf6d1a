/*
 * Builds a scrolling help dialog from a layout file and fills its list with numbered title and
 * body texts. Initialisation loads the widget tree, wires the close button and then adds the
 * entries, which need the list found in that tree. Showing the dialog hands it to the running
 * scene, and the close button takes it out again.
 */
#include "Game/SLayer/HelpLayer.h"

#include <cstdio>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "help_UI.json";
const char kTitle[] = "text_title";
const char kClose[] = "Bt_close";
const char kList[] = "view_lst";
const char kEntryImage[] = "Gy8.png";
const char kKeyPattern[] = "AB_%d";

// One label of an entry.
struct EntryText
{
    int fontSize;
    CCPoint position;
    ccColor3B colour;
    CCSize area;
    bool outlined;
};

const EntryText kEntryTitle = {24, CCPoint(310, 145), {255, 165, 0}, CCSize(580, 30), true};
const EntryText kEntryBody = {20, CCPoint(310, 70), {117, 0, 0}, CCSize(580, 120), false};

// Builds a label from a style and looks its text up under the numbered key, so number 3 reads
// "AB_3".
UILabel* entryLabel(const EntryText& style, int keyNumber)
{
    char key[16];
    std::snprintf(key, sizeof(key), kKeyPattern, keyNumber);
    UILabel* label = UILabel::create();
    label->setFontSize(style.fontSize);
    label->setFontName(GameFont::kBody);
    label->setPosition(style.position);
    label->setTextHorizontalAlignment(kCCTextAlignmentLeft);
    label->setTextVerticalAlignment(kCCVerticalTextAlignmentTop);
    label->setColor(style.colour);
    label->setTextAreaSize(style.area);
    label->setText(StringManager::GetSingletonPtr()->GetString(key));
    if (style.outlined)
    {
        ViewHelper::addTextBorder(label);
    }
    return label;
}

} // namespace

LayoutDeclaration HelpLayer::layoutDeclaration()
{
    // These names and types match the lookups in init(), so a widget renamed or retyped in the
    // layout has to change in both places.
    return LayoutDeclaration{"HelpLayer", kLayout, {{kTitle, "UILabel"}, {kClose, "UIButton"}, {kList, "UIScrollView"}}};
}

HelpLayer* HelpLayer::create()
{
    return createNode<HelpLayer>();
}

HelpLayer::HelpLayer() : m_list(nullptr)
{
}

bool HelpLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    const char* path = ResManager::GetSingletonPtr()->GetJsonPath(kLayout);
    UIWidget* tree = UIHelper::instance()->createWidgetFromJsonFile(path);
    if (tree)
    {
        addWidget(tree);
        UILabel* title = widgetOf<UILabel>(this, path, kTitle);
        UIButton* close = widgetOf<UIButton>(this, path, kClose);
        title->setFontName(GameFont::kHeading);
        close->setReleaseListener(this, callfuncO_selector(HelpLayer::onBtnCloseClick));
        close->setTouchEnabled(true);
        m_list = widgetOf<UIScrollView>(this, path, kList);
    }
    else
    {
        // A failed load is only logged: init() still succeeds, m_list stays null and initItem()
        // adds nothing.
        CCLog("HelpLayer: %s could not be loaded; the dialog has no entries", kLayout);
    }
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    initItem();
    return true;
}

void HelpLayer::initItem()
{
    if (!m_list)
    {
        return;
    }
    for (int entry = 1; entry <= kEntries; ++entry)
    {
        UIImageView* image = UIImageView::create();
        image->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kEntryImage), UI_TEX_TYPE_LOCAL);
        // Anchored at its lower left corner, an entry's position is its bottom edge, which the
        // placing below counts on.
        image->setAnchorPoint(CCPoint(0, 0));
        // Titles take the odd keys and bodies the even ones: entry 1 uses 1 and 2, entry 26 uses
        // 51 and 52.
        image->addChild(entryLabel(kEntryTitle, 2 * entry - 1));
        image->addChild(entryLabel(kEntryBody, 2 * entry));
        // Entries run downwards from the top: the first stands at 4300 and the 26th at 4300 - 172
        // * 25 = 0, the container's foot. Changing the number of entries or the step means
        // changing kFirstEntryY too.
        image->setPosition(CCPoint(0, kFirstEntryY - kEntryStep * (entry - 1)));
        m_list->addChild(image);
        // One step above the first entry's foot gives 4472, exactly 26 steps of 172.
        m_list->setInnerContainerSize(CCSize(kListWidth, kFirstEntryY + kEntryStep));
    }
}

void HelpLayer::show()
{
    ViewHelper::attachTo(this, ViewHelper::kAttachCentre);
    // The scene's reference keeps the autoreleased dialog alive, so show() has to come before the
    // pool that holds it is drained.
    CCDirector::sharedDirector()->getRunningScene()->addChild(this, kZOrder);
}

void HelpLayer::onEnter()
{
    UILayer::onEnter();
}

void HelpLayer::onExit()
{
    UILayer::onExit();
}

void HelpLayer::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // This drops the scene's reference and may destroy the dialog, so it stays the last statement.
    removeFromParentAndCleanup(true);
}

bool HelpLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    // The base class lets the widgets react, but its answer is ignored: the touch is claimed even
    // where it hits no widget.
    UILayer::ccTouchBegan(pTouch, pEvent);
    return true;
}
