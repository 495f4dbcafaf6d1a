/*
 * Draws one grid cell of the renown list. init() builds an empty cell with the empty frame and no
 * touch; setData() turns it into a filled one with icon, level and a click handler. A click opens
 * a WeiwangInfoLayer from the cell's own copy of the record, so it does not depend on the list the
 * record came from.
 */
#include "Game/Layer/renown/WeiwangListItem.h"

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/renown/RenownTypes.h"
#include "Game/Layer/renown/WeiwangInfoLayer.h"
#include "label_nodes/CCLabelTTF.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kEmptyFrame[] = "S_wk17.png";
const char kFilledFrame[] = "S_wk12.png";
const CCPoint kCentre(70.0f, 70.0f);
const CCPoint kLevelPosition(40.0f, 35.0f);
constexpr int kLevelFontSize = 24;
constexpr float kIconScale = 0.9f;

} // namespace

WeiwangListItem* WeiwangListItem::create()
{
    return createNode<WeiwangListItem>();
}

WeiwangListItem::WeiwangListItem() : m_icon(nullptr), m_frame(nullptr), m_level(nullptr)
{
}

WeiwangListItem::~WeiwangListItem() = default;

bool WeiwangListItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    setSize(CCSize(kSize, kSize));
    m_icon = UIImageView::create();
    m_icon->setPosition(kCentre);
    m_frame = UIImageView::create();
    m_frame->loadTexture(Helper::imagePath(kEmptyFrame));
    m_frame->setPosition(kCentre);
    m_level = UILabel::create();
    m_level->setFontSize(kLevelFontSize);
    m_level->setPosition(kLevelPosition);
    // Children of equal z-order draw in the order they are added: the frame lies over the icon and
    // the level over both.
    addChild(m_icon);
    addChild(m_frame);
    addChild(m_level);
    return true;
}

void WeiwangListItem::setData(const game::Renown& renown)
{
    m_renown = renown;
    // Type 0 is the value of a record that was never filled; the cell then keeps the empty look
    // from init() and takes no touch.
    if (m_renown.renown_type() == 0)
    {
        return;
    }
    m_icon->loadTexture(Helper::imagePath(RenownTypes::smallIcon(m_renown.renown_type()).c_str()));
    m_icon->setScale(kIconScale);
    m_frame->loadTexture(Helper::imagePath(kFilledFrame));
    m_level->setText(std::to_string(m_renown.level()).c_str());
    m_level->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(m_level);
    m_icon->setTouchEnabled(true);
    m_icon->setReleaseListener(this, callfuncO_selector(WeiwangListItem::onWeiwangClick));
}

void WeiwangListItem::onWeiwangClick(CCObject*)
{
    if (m_renown.renown_type() == 0)
    {
        return;
    }
    WeiwangInfoLayer* info = WeiwangInfoLayer::create();
    if (!info)
    {
        return;
    }
    info->setTouchPriority(kInfoTouchPriority);
    // A filled cell comes from a renown in the player's list, hence owned.
    info->setData(m_renown, true);
    info->show();
}
