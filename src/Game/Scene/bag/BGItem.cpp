/*
 * Fills one reward row for an item id and a count. init() reads the layout and looks up the four
 * widgets that setBgItem() writes through, so init() has to run before a row is filled. Picture,
 * name and star come from the game tables by id. The frame is loaded by the list layer's own rule,
 * so these rows and the gift pack preview show the same frame for the same star.
 */
#include "Game/Scene/bag/BGItem.h"

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Scene/bag/BGItemListLayer.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weijiao_reward_item.json";
const char kPicture[] = "img_item";
const char kName[] = "txt_name";
const char kCount[] = "txt_num";
const char kFrame[] = "img_icon_back";
const char kCountKey[] = "A827";
constexpr int kTextSize = 24;
constexpr int kSmallPictureBelow = 2000;
constexpr float kSmallScale = 0.8f;

} // namespace

LayoutDeclaration BGItem::layoutDeclaration()
{
    return LayoutDeclaration{
        "BGItem",
        kLayout,
        {{kPicture, "UIImageView"}, {kName, "UILabel"}, {kCount, "UILabel"}, {kFrame, "UIImageView"}}};
}

BGItem* BGItem::create()
{
    return createNode<BGItem>();
}

BGItem::BGItem() : m_picture(nullptr), m_name(nullptr), m_count(nullptr), m_frame(nullptr)
{
}

BGItem::~BGItem()
{
}

bool BGItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(root);
    m_picture = MissingResource::widget<UIImageView>(root, kLayout, kPicture);
    m_name = MissingResource::widget<UILabel>(root, kLayout, kName);
    m_name->setFontName(GameFont::kBody);
    m_count = MissingResource::widget<UILabel>(root, kLayout, kCount);
    m_count->setFontName(GameFont::kBody);
    m_frame = MissingResource::widget<UIImageView>(root, kLayout, kFrame);
    return true;
}

void BGItem::setBgItem(int id, int count)
{
    CDataManager* tables = CDataManager::Instance();
    m_picture->loadTexture(Helper::imagePath(tables->GetImageSById(id)));
    // Ids below 2000 are drawn at 0.8, the rest at full size: 1999 gives 0.8, 2000 gives 1.0. The
    // scale is set in both cases, so a refilled row does not keep the scale of its former item.
    m_picture->setScale(id < kSmallPictureBelow ? kSmallScale : 1.0f);
    m_name->setText(tables->GetNameByID(id).c_str());
    m_name->setFontSize(kTextSize);
    m_count->setText(CheckedFormat::Text(Helper::textOf(kCountKey), {count}).c_str());
    m_count->setFontSize(kTextSize);
    // A star without a frame loads nothing, and the image already in the widget stays.
    BGItemListLayer::loadFrame(m_frame, tables->GetStartById(id));
}
