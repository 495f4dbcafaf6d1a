/*
 * Shows one gift of a crusade attack as a row with picture, name and count. init loads the row
 * layout, which setData needs, and setData picks the name and picture by gift type and passes them
 * to show. The count is written whatever the type is.
 */
#include "Game/Layer/crusade/ZhengTaoRewardItem.h"

#include <string>

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/crusade/ZhengTaoLayouts.h"
#include "Game/Record/CDataManager.h"
#include "game.pb.h"

using namespace engine2d::extension;

namespace {

const char kPresentKey[] = "A429";
const char kSilverKey[] = "A76";
const char kCountKey[] = "A827";
const char kPresentPicture[] = "ZD9.png";
const char kSilverPicture[] = "DH14.png";

std::string textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

// The font is set on every lookup, so a text written through this helper cannot miss it.
UILabel* label(UIWidget* root, const char* name)
{
    UILabel* found = ZhengTaoLayouts::find<UILabel>(root, ZhengTaoLayouts::kRewardRow, name);
    found->setFontName(GameFont::kBody);
    return found;
}

} // namespace

ZhengTaoRewardItem* ZhengTaoRewardItem::create()
{
    return createNode<ZhengTaoRewardItem>();
}

bool ZhengTaoRewardItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    m_root = ZhengTaoLayouts::read(ZhengTaoLayouts::kRewardRow);
    addChild(m_root);
    return true;
}

void ZhengTaoRewardItem::setData(const game::Gift& gift)
{
    switch (gift.gift_type())
    {
    case kCrusadeToken:
    {
        // Without the tables the name and picture stay as the layout has them, and the count is
        // still set below.
        if (CDataManager* tables = CDataManager::Instance())
        {
            show(tables->GetNameByID(kCrusadeToken), tables->GetImageSById(kCrusadeToken));
        }
        break;
    }
    case kStamina:
        show(textOf(kPresentKey), kPresentPicture);
        break;
    case kSilver:
        show(textOf(kSilverKey), kSilverPicture);
        break;
    // A type not named above keeps the layout's name and picture and gets just its count.
    default:
        break;
    }
    label(m_root, "txt_num")->setText(CheckedFormat::Text(textOf(kCountKey), {gift.num()}).c_str());
}

void ZhengTaoRewardItem::show(const std::string& name, const char* picture)
{
    label(m_root, "txt_name")->setText(name.c_str());
    // A null picture leaves the image as it was, while the name has already changed.
    if (picture)
    {
        ZhengTaoLayouts::find<UIImageView>(m_root, ZhengTaoLayouts::kRewardRow, "img_item")
            ->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(picture));
    }
}
