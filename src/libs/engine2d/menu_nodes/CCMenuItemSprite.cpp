/*
 * Holds up to three image nodes as children and shows the one that fits the item's state. The
 * image setters swap a child through replaceImage and then call updateImagesVisibility, which
 * picks between the normal and the disabled image. selected and unselected switch visibility
 * directly, on top of what that refresh decided. The three image pointers are the shared state,
 * and the child list keeps their nodes alive.
 */
#include "menu_nodes/CCMenuItemSprite.h"

#include "support/CCPointExtension.h"

NS_CC_BEGIN

namespace {

const int kNormalTag = 0x1;
const int kSelectedTag = 0x2;
const int kDisableTag = 0x3;

// A role may be empty, so callers can pass its pointer without a check of their own.
void setVisibleIfThere(CCNode* image, bool visible)
{
    if (image)
    {
        image->setVisible(visible);
    }
}

} // namespace

CCMenuItemSprite::CCMenuItemSprite()
    : m_pNormalImage(nullptr)
    , m_pSelectedImage(nullptr)
    , m_pDisabledImage(nullptr)
{
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite)
{
    return create(normalSprite, selectedSprite, disabledSprite, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                           SEL_MenuHandler selector)
{
    return create(normalSprite, selectedSprite, nullptr, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                           CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemSprite* pRet = new CCMenuItemSprite();
    pRet->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector);
    pRet->autorelease();
    return pRet;
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                            CCObject* target, SEL_MenuHandler selector)
{
    // The base init comes first, since the setters below end in updateImagesVisibility, which
    // reads m_bEnabled.
    initWithTarget(target, selector);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    if (m_pNormalImage)
    {
        setContentSize(m_pNormalImage->getContentSize());
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

CCNode* CCMenuItemSprite::getNormalImage()
{
    return m_pNormalImage;
}

CCNode* CCMenuItemSprite::getSelectedImage()
{
    return m_pSelectedImage;
}

CCNode* CCMenuItemSprite::getDisabledImage()
{
    return m_pDisabledImage;
}

// Takes the role by reference so that one body serves the three image pointers. The role is
// updated last because removeChild still needs the old pointer, and a null image just empties the
// role. Callers must rule out a node that already holds the role, as it would be added while still
// a child and then removed.
void CCMenuItemSprite::replaceImage(CCNode*& role, CCNode* pImage, int tag)
{
    if (pImage)
    {
        addChild(pImage, 0, tag);
        pImage->setAnchorPoint(ccp(0, 0));
    }
    if (role)
    {
        removeChild(role, true);
    }
    role = pImage;
}

void CCMenuItemSprite::setNormalImage(CCNode* pImage)
{
    // Also covers null on an item that has no normal image.
    if (pImage == m_pNormalImage)
    {
        return;
    }
    replaceImage(m_pNormalImage, pImage, kNormalTag);
    // Clearing the normal image leaves the item's box where it was.
    if (m_pNormalImage)
    {
        setContentSize(m_pNormalImage->getContentSize());
    }
    updateImagesVisibility();
}

void CCMenuItemSprite::setSelectedImage(CCNode* pImage)
{
    // The image already in the role would be added a second time.
    if (pImage == m_pNormalImage || (pImage && pImage == m_pSelectedImage))
    {
        return;
    }
    // A null that gets this far clears the role, and selected then keeps the normal image on show.
    replaceImage(m_pSelectedImage, pImage, kSelectedTag);
    updateImagesVisibility();
}

void CCMenuItemSprite::setDisabledImage(CCNode* pImage)
{
    if (pImage == m_pNormalImage || (pImage && pImage == m_pDisabledImage))
    {
        return;
    }
    // Clearing the role on a disabled item brings the normal image back through the refresh below.
    replaceImage(m_pDisabledImage, pImage, kDisableTag);
    updateImagesVisibility();
}

void CCMenuItemSprite::selected()
{
    CCMenuItem::selected();
    if (!m_pNormalImage)
    {
        return;
    }
    setVisibleIfThere(m_pDisabledImage, false);
    if (m_pSelectedImage)
    {
        m_pNormalImage->setVisible(false);
        m_pSelectedImage->setVisible(true);
    }
    else
    {
        // With no selected image the normal one stays up, so a press does not blank the item.
        m_pNormalImage->setVisible(true);
    }
}

void CCMenuItemSprite::unselected()
{
    CCMenuItem::unselected();
    if (!m_pNormalImage)
    {
        return;
    }
    m_pNormalImage->setVisible(true);
    setVisibleIfThere(m_pSelectedImage, false);
    setVisibleIfThere(m_pDisabledImage, false);
}

void CCMenuItemSprite::setEnabled(bool bEnabled)
{
    if (m_bEnabled != bEnabled)
    {
        // The new state must be stored before the refresh, which reads m_bEnabled.
        CCMenuItem::setEnabled(bEnabled);
        updateImagesVisibility();
    }
}

void CCMenuItemSprite::updateImagesVisibility()
{
    // A disabled item without a disabled image falls back to the normal one, so disabling it does
    // not make it vanish.
    const bool showDisabled = !m_bEnabled && m_pDisabledImage;
    setVisibleIfThere(m_pNormalImage, !showDisabled);
    // A refresh drops the pressed look, so changing an image in mid-press returns the item to its
    // normal or disabled look.
    setVisibleIfThere(m_pSelectedImage, false);
    setVisibleIfThere(m_pDisabledImage, showDisabled);
}

NS_CC_END
