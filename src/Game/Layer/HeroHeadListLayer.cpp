/*
 * Builds the horizontal strip of hero heads from a layout and appends one extra entry behind them.
 * create runs initWithHerosVerctor, which loads the layout, binds the named slots, fills one slot
 * for each hero it can show and then sizes the scrolled area. A slot's tag is its index, and the
 * extra entry's tag is the number of heads shown. The slots and that entry share one release
 * handler, which passes the tag to the owner and then shows the matching marker. Heroes are read
 * only while the strip is being built.
 */
#include "Game/Layer/HeroHeadListLayer.h"

#include <string>

#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Game/Record/Hero.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "MyHeroList.json";
const char kSeal[] = "image_zhang";
const char kLineUpButton[] = "btn_buzhen";
const char kDragPanel[] = "HeroDragPanel";
// The order here is the order of the heads: a slot's position becomes its tag, and so the index
// the owner receives.
const char* const kSlotNames[HeroHeadListLayer::kHeadSlots] = {"HeroList0", "HeroList1", "HeroList2", "HeroList3",
                                                               "HeroList4", "HeroList5", "HeroList6", "HeroList7"};

const char kRenownImage[] = "CJ05.png";
const char kRenownMarkerImage[] = "S_wk6.png";
constexpr float kRenownScale = 0.9f;
constexpr int kRenownMarkerZOrder = -1;
// The marker lies behind the emblem: it rings it as widely as a head's marker rings a head
// (112 around 100), or the emblem hides it whole and the selection seems to stay where it was.
constexpr float kRenownMarkerRing = 1.12f;
// Entries stand this far apart from the left edge of the strip, on one line.
constexpr float kEntryStep = 124.0f;
constexpr float kEntryStart = 60.0f;
constexpr float kEntryY = 60.0f;
// The strip's scrolled width: a little more per head than the entries' spacing.
constexpr float kWidthPerHead = 131.0f;
constexpr float kWidthRest = 150.0f;
constexpr float kHeadScale = 0.83f;

const char* imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

// Returns null when the widget has no child array or the index is past its end, so a slot with
// fewer children is no error.
UIWidget* childAt(UIWidget* parent, unsigned int index)
{
    CCArray* children = parent->getChildren();
    return children && children->count() > index ? static_cast<UIWidget*>(children->objectAtIndex(index)) : nullptr;
}

} // namespace

LayoutDeclaration HeroHeadListLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{"HeroHeadListLayer",
                                  kLayout,
                                  {{kSeal, "UIImageView"}, {kLineUpButton, "UIButton"}, {kDragPanel, "UIDragPanel"}}};
    for (const char* slot : kSlotNames)
    {
        declaration.widgets.push_back({slot, "UIImageView"});
    }
    return declaration;
}

HeroHeadListLayer* HeroHeadListLayer::create(std::vector<Hero*>& heroes)
{
    // On success the list is autoreleased, so the caller has to add it to a parent or retain it.
    // On failure it is deleted here and the caller gets null.
    HeroHeadListLayer* list = new HeroHeadListLayer();
    if (list->initWithHerosVerctor(heroes))
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

HeroHeadListLayer::HeroHeadListLayer()
    : m_pOwnerTarget(nullptr)
    , m_pOwnerCallback(nullptr)
    , m_dragPanel(nullptr)
    , m_renownEntry(nullptr)
{
}

bool HeroHeadListLayer::initWithHerosVerctor(std::vector<Hero*>& heroes)
{
    if (!UILayer::init())
    {
        return false;
    }
    const std::string path = ResManager::GetSingletonPtr()->GetJsonPath(kLayout);
    // The layout has to be added before the lookups below, since they search this layer's own
    // widgets.
    addWidget(MissingResource::readLayout(path));
    widgetOf<UIWidget>(this, path, kSeal)->setVisible(false);
    widgetOf<UIWidget>(this, path, kLineUpButton)->setVisible(false);
    m_dragPanel = widgetOf<UIDragPanel>(this, path, kDragPanel);
    m_dragPanel->setDirection(DRAGPANEL_DIR_HORIZONTAL);
    bindHeadSlots(path);
    // The team holds at most eight heroes; a longer list has no slots for the rest.
    const int shown = static_cast<int>(heroes.size()) < kHeadSlots ? static_cast<int>(heroes.size()) : kHeadSlots;
    if (static_cast<int>(heroes.size()) > kHeadSlots)
    {
        CCLog("HeroHeadListLayer: %d heroes, only the first %d are shown", static_cast<int>(heroes.size()), kHeadSlots);
    }
    for (int d = 0; d < shown; ++d)
    {
        showHead(m_heads[d], *heroes[d]);
    }
    addRenownEntry(shown);
    const CCSize inner = m_dragPanel->getInnerContainerSize();
    // Only the width follows the number of heads, the height stays as the layout has it: three
    // heads give 3 * 131 + 150 = 543.
    m_dragPanel->setInnerContainerSize(CCSize(shown * kWidthPerHead + kWidthRest, inner.height));
    return true;
}

void HeroHeadListLayer::bindHeadSlots(const std::string& layout)
{
    // Both lists are filled again from empty, because positions in them stand for entry indices.
    m_heads.clear();
    m_markers.clear();
    for (int tag = 0; tag < kHeadSlots; ++tag)
    {
        UIImageView* slot = widgetOf<UIImageView>(this, layout, kSlotNames[tag]);
        slot->setTag(tag);
        // Slots start hidden and showHead turns on the ones that get a hero, so a short team
        // leaves no empty frames.
        slot->setVisible(false);
        slot->setReleaseListener(this, callfuncO_selector(HeroHeadListLayer::_OnTouchReleaseOnHero0));
        m_heads.push_back(slot);
    }
}

// Relies on the order of a slot's children in the layout: child 0 is the selection marker and
// child 1 the head picture.
void HeroHeadListLayer::showHead(UIImageView* slot, const Hero& hero)
{
    // A star without a frame keeps the slot's own picture.
    if (const char* frameName = Helper::getFrameNameByStar(hero.GetStar()))
    {
        slot->loadTexture(imagePath(frameName));
    }
    slot->setVisible(true);
    if (slot->getChildren()->count() <= 1)
    {
        return;
    }
    m_markers.push_back(childAt(slot, 0));
    if (UIImageView* head = dynamic_cast<UIImageView*>(childAt(slot, 1)))
    {
        head->loadTexture(imagePath(hero.GetHeadImageName()));
        head->setScale(kHeadScale);
    }
}

void HeroHeadListLayer::addRenownEntry(int heroCount)
{
    UIImageView* entry = UIImageView::create();
    entry->loadTexture(imagePath(kRenownImage));
    entry->setScale(kRenownScale);
    // Puts the entry one step behind the last head: with three heroes x is 3 * 124 + 60 = 432, and
    // with none it stands at 60.
    entry->setPosition(CCPoint(heroCount * kEntryStep + kEntryStart, kEntryY));
    entry->setTouchEnabled(true);
    entry->setTag(heroCount);
    entry->setReleaseListener(this, callfuncO_selector(HeroHeadListLayer::_OnTouchReleaseOnHero0));
    m_dragPanel->addChild(entry);
    UIImageView* marker = UIImageView::create();
    marker->loadTexture(imagePath(kRenownMarkerImage));
    // Turned off so that the size set below counts instead of the picture's own; an emblem 200
    // wide gets a marker 224 wide.
    marker->ignoreContentAdaptWithSize(false);
    const CCSize emblem = entry->getContentSize();
    marker->setSize(CCSize(emblem.width * kRenownMarkerRing, emblem.height * kRenownMarkerRing));
    marker->setZOrder(kRenownMarkerZOrder);
    marker->setVisible(false);
    entry->addChild(marker);
    m_markers.push_back(marker);
    m_renownEntry = entry;
}

void HeroHeadListLayer::onEnter()
{
    UILayer::onEnter();
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
}

void HeroHeadListLayer::onExit()
{
    UILayer::onExit();
}

bool HeroHeadListLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    return UILayer::ccTouchBegan(touch, event);
}

void HeroHeadListLayer::_OnTouchReleaseOnHero0(CCObject* sender)
{
    const int index = static_cast<UIWidget*>(sender)->getTag();
    // The owner is told before the markers move, so its callback must not destroy the list: the
    // loop below still reads m_markers. Both target and callback have to be set, otherwise the tap
    // only moves the marker.
    if (m_pOwnerTarget && m_pOwnerCallback)
    {
        (m_pOwnerTarget->*m_pOwnerCallback)(index);
    }
    // Walks over all markers so that the earlier selection goes out in the same pass. The tag is
    // compared with the position in m_markers, so markers have to be pushed in the order of the
    // tags.
    for (size_t k = 0; k < m_markers.size(); ++k)
    {
        m_markers[k]->setVisible(static_cast<int>(k) == index);
    }
    CCLog("[ Log ] on touch hero = %d", index);
}
