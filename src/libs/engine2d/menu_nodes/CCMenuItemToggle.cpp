/*
 * Cycles through a list of sub-items, keeping the selected one as a child under the kCurrentItem
 * tag. m_pSubItems holds the whole list, shown or not, and setSelectedIndex swaps the child and
 * resizes the toggle. Press and release go to the sub-item at the selected index, while enabling
 * goes to the whole list.
 */
#include "menu_nodes/CCMenuItemToggle.h"

#include "support/CCPointExtension.h"

NS_CC_BEGIN

namespace {

// Lies past the end of a real list, so it marks that no sub-item has been shown yet.
const unsigned int kNoSelectedIndex = 0xFFFFFFFFu;

} // namespace

CCMenuItemToggle::CCMenuItemToggle()
    : m_uSelectedIndex(0)
    , m_pSubItems(nullptr)
{
}

CCMenuItemToggle::~CCMenuItemToggle()
{
    CC_SAFE_RELEASE(m_pSubItems);
}

CCMenuItemToggle* CCMenuItemToggle::create(CCMenuItem* item)
{
    CCMenuItemToggle* pRet = new CCMenuItemToggle();
    pRet->initWithItem(item);
    pRet->autorelease();
    return pRet;
}

bool CCMenuItemToggle::initWithItem(CCMenuItem* item)
{
    initWithTarget(nullptr, nullptr);
    setSubItems(CCArray::create());
    if (item)
    {
        m_pSubItems->addObject(item);
    }
    // The index must differ from 0 here, or setSelectedIndex(0) would return early and the first
    // sub-item would not become a child. With an empty list the marker stays.
    m_uSelectedIndex = kNoSelectedIndex;
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

unsigned int CCMenuItemToggle::subItemCount() const
{
    return m_pSubItems ? m_pSubItems->count() : 0;
}

void CCMenuItemToggle::addSubItem(CCMenuItem* item)
{
    if (m_pSubItems)
    {
        // Only the list grows; what is shown stays the same until the index moves.
        m_pSubItems->addObject(item);
    }
}

CCMenuItem* CCMenuItemToggle::selectedItem()
{
    // Catches the marker value and an empty list as well as an index past the end.
    if (m_uSelectedIndex >= subItemCount())
    {
        return nullptr;
    }
    return static_cast<CCMenuItem*>(m_pSubItems->objectAtIndex(m_uSelectedIndex));
}

unsigned int CCMenuItemToggle::getSelectedIndex()
{
    return m_uSelectedIndex;
}

void CCMenuItemToggle::setSelectedIndex(unsigned int index)
{
    if (index == m_uSelectedIndex || subItemCount() == 0)
    {
        return;
    }
    m_uSelectedIndex = index;
    CCNode* shown = getChildByTag(kCurrentItem);
    if (shown)
    {
        // Without cleanup, so the sub-item keeps its actions for when it shows again.
        shown->removeFromParentAndCleanup(false);
    }
    CCMenuItem* item = static_cast<CCMenuItem*>(m_pSubItems->objectAtIndex(m_uSelectedIndex));
    addChild(item, 0, kCurrentItem);
    const CCSize& s = item->getContentSize();
    setContentSize(s);
    // Placed at the middle of the toggle's new box: a sub-item of 100 by 40 goes to (50, 20).
    item->setPosition(ccp(s.width / 2, s.height / 2));
}

CCArray* CCMenuItemToggle::getSubItems()
{
    return m_pSubItems;
}

void CCMenuItemToggle::setSubItems(CCArray* subItems)
{
    // Retained before the release, so that setting the array already held does not free it.
    CC_SAFE_RETAIN(subItems);
    CC_SAFE_RELEASE(m_pSubItems);
    m_pSubItems = subItems;
}

void CCMenuItemToggle::activate()
{
    // Without sub-items there is nothing to cycle through and nothing was shown to tap.
    const unsigned int count = subItemCount();
    if (count == 0)
    {
        return;
    }
    if (m_bEnabled)
    {
        // The remainder wraps the end to the start: with 3 sub-items, index 2 gives (2 + 1) % 3 =
        // 0. From kNoSelectedIndex the unsigned sum wraps to 0, so the first sub-item comes up.
        setSelectedIndex((m_uSelectedIndex + 1) % count);
    }
    // Runs after the index has moved, so a handler that asks for the selected index gets the new
    // one.
    CCMenuItem::activate();
}

void CCMenuItemToggle::selected()
{
    CCMenuItem::selected();
    CCMenuItem* item = selectedItem();
    if (item)
    {
        item->selected();
    }
}

void CCMenuItemToggle::unselected()
{
    CCMenuItem::unselected();
    CCMenuItem* item = selectedItem();
    if (item)
    {
        item->unselected();
    }
}

void CCMenuItemToggle::setEnabled(bool var)
{
    if (m_bEnabled == var)
    {
        return;
    }
    CCMenuItem::setEnabled(var);
    for (unsigned int i = 0; i < subItemCount(); ++i)
    {
        // Hidden sub-items are changed too, so one that comes up later matches the toggle.
        static_cast<CCMenuItem*>(m_pSubItems->objectAtIndex(i))->setEnabled(var);
    }
}

NS_CC_END
