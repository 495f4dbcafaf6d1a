/*
 * Builds one row of the award list: init reads the row layout and keeps its four widgets, and
 * setItem fills them from a gift type and count. setItem writes through the pointers that init
 * sets, so it needs an init that succeeded.
 */
#include "Game/Scene/siege/WJRewardItem.h"

#include <string>

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/Helper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/siege/WJLayouts.h"
#include "Game/Scene/siege/getGiftImgNName.h"

using namespace engine2d::extension;

namespace {

const char kCountKey[] = "A210";

} // namespace

WJRewardItem* WJRewardItem::create()
{
    return createNode<WJRewardItem>();
}

WJRewardItem::WJRewardItem() : m_imgItem(nullptr), m_imgIconBack(nullptr), m_txtName(nullptr), m_txtNum(nullptr) {}

bool WJRewardItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* root = WJLayouts::read(WJLayouts::kRewardRow);
    addChild(root);
    const char* layout = WJLayouts::kRewardRow;
    m_imgItem = WJLayouts::find<UIImageView>(root, layout, "img_item");
    m_txtName = WJLayouts::find<UILabel>(root, layout, "txt_name");
    m_txtNum = WJLayouts::find<UILabel>(root, layout, "txt_num");
    m_imgIconBack = WJLayouts::find<UIImageView>(root, layout, "img_icon_back");
    return true;
}

void WJRewardItem::setItem(int type, int count)
{
    std::string image;
    std::string name;
    // Both strings start empty and are filled by this call; a picture name left empty is passed on
    // as it is, with no path built around it.
    getGiftImgNName(type, 1, image, name);
    m_imgItem->loadTexture(image.empty() ? "" : Helper::imagePath(image.c_str()));
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // Without a player record the star falls back to 0, so the row still gets a frame.
    m_imgIconBack->loadTexture(Helper::imagePath(Helper::getItemBgByStar(record ? record->getStarByType(type) : 0)));
    m_txtName->setText(name.c_str());
    m_txtNum->setText(CheckedFormat::Text("%s%d", {Helper::textOf(kCountKey), count}).c_str());
}
