/*
 * Holds what the touchable icons have in common: a frame button with an image over it, and the way
 * a detail panel reaches the screen. init builds both children, so it has to succeed before
 * showRecord uses them. A subclass's tap handler calls openDetailPanel, fills the panel and then
 * passes it to showDetailPanel.
 */
#include "Common/CTouchItem.h"

#include "CCDirector.h"
#include "Common/Helper.h"
#include "Common/ItemDetailPanel.h"
#include "Common/ItemDetailPanelFactory.h"
#include "Common/ResManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const CCSize kItemSize(120.0f, 122.0f);
// Half of the item size: 120 / 2 and 122 / 2.
const CCPoint kCentre(60.0f, 61.0f);
const char* const kPlainFrame = "S_wk1.png";
const char* const kPressedFrame = "S_wk6.png";
const float kIconScale = 0.9f;
const float kSmallIconScale = 0.8f;
const int kDetailPanelZOrder = 49;

} // namespace

CTouchItem::CTouchItem()
    : m_pButton(nullptr)
    , m_pIcon(nullptr)
{
}

bool CTouchItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    setSize(kItemSize);
    ResManager* res = ResManager::GetSingletonPtr();
    m_pButton = UIButton::create();
    m_pButton->loadTextures(res->GetImagePath(kPlainFrame), res->GetImagePath(kPressedFrame), "");
    m_pButton->setPosition(kCentre);
    m_pButton->setTouchEnabled(true);
    addChild(m_pButton);
    m_pIcon = UIImageView::create();
    m_pIcon->setScale(kIconScale);
    m_pIcon->setPosition(m_pButton->getPosition());
    // Added after the button, so the image is drawn over the frame.
    addChild(m_pIcon);
    return true;
}

void CTouchItem::showRecord(SEL_TouchEvent onRelease, int star, const char* image, bool smallIcon)
{
    m_pButton->addTouchEventListener(this, onRelease);
    ResManager* res = ResManager::GetSingletonPtr();
    // Stars without a frame keep the plain one.
    if (const char* frame = Helper::getFrameNameByStar(star))
    {
        m_pButton->loadTextureNormal(res->GetImagePath(frame));
    }
    m_pIcon->loadTexture(res->GetImagePath(image));
    // Without the small icon the scale is left alone, which after init is 0.9.
    if (smallIcon)
    {
        m_pIcon->setScale(kSmallIconScale);
    }
}

ItemDetailPanel* CTouchItem::openDetailPanel()
{
    ItemDetailPanelFactory* factory = ItemDetailPanelFactory::installed();
    // Null covers both a missing factory and a factory that makes no panel, so callers need one
    // check.
    return factory ? factory->createItemDetailPanel() : nullptr;
}

// The panel must not be null. Without a running scene it is set up but not added anywhere.
void CTouchItem::showDetailPanel(ItemDetailPanel* panel)
{
    panel->setRemoveOnClose(true);
    panel->UseBtnEvent();
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene)
    {
        scene->addChild(panel->panelNode(), kDetailPanelZOrder);
    }
}
