/*
 * Shows one player's line in a damage ranking. create() runs init(), which loads the row layout
 * and keeps its root; setData() then writes four labels found by name under that root. It
 * therefore needs a successful init() before it.
 */
#include "Game/Layer/crusade/ZhengTaoDamageItem.h"

#include <string>

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/crusade/ZhengTaoLayouts.h"
#include "game.pb.h"

using namespace engine2d::extension;

namespace {

// Sets the font and text before adding the border, so the border is applied to a finished label.
void show(UIWidget* root, const char* name, const std::string& text)
{
    UILabel* label = ZhengTaoLayouts::find<UILabel>(root, ZhengTaoLayouts::kDamageRow, name);
    label->setFontName(GameFont::kBody);
    label->setText(text.c_str());
    ViewHelper::addTextBorder(label);
}

} // namespace

ZhengTaoDamageItem* ZhengTaoDamageItem::create()
{
    return createNode<ZhengTaoDamageItem>();
}

bool ZhengTaoDamageItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    m_root = ZhengTaoLayouts::read(ZhengTaoLayouts::kDamageRow);
    addChild(m_root);
    return true;
}

void ZhengTaoDamageItem::setData(const game::CrusadeUser& user, int index)
{
    // The index counts from zero while the shown place counts from one, so index 0 reads "1.".
    show(m_root, "txt_rank", CheckedFormat::Text("%d.", {index + 1}));
    show(m_root, "txt_name", user.name());
    show(m_root, "txt_level", CheckedFormat::Text("%d", {user.level()}));
    show(m_root, "txt_damage", CheckedFormat::Text("%d", {user.damage()}));
}
