/*
 * Builds one row of the reward rules: init reads the layout and finds its labels, and setUIData
 * writes the two amounts and adds the digits of the place. The layout name and widget names are
 * constants shared by the declaration and the lookups, so both stay in step when a name changes.
 */
#include "Game/Scene/siege/WJRewardRuleItem.h"

#include <string>

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Scene/siege/WJPlaceDigits.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weijiao_rule_item.json";
const char kTxt[] = "txt";
const char kTxtYuanbao[] = "txt_yuanbao";
const char kTxtJinbi[] = "txt_jinbi";
const ccColor3B kBlack = {0, 0, 0};

} // namespace

// Lists each widget that init looks up, with its type; a widget added to init belongs here as
// well.
LayoutDeclaration WJRewardRuleItem::layoutDeclaration()
{
    return LayoutDeclaration{
        "WJRewardRuleItem", kLayout, {{kTxt, "UILabel"}, {kTxtYuanbao, "UILabel"}, {kTxtJinbi, "UILabel"}}};
}

WJRewardRuleItem* WJRewardRuleItem::create()
{
    return createNode<WJRewardRuleItem>();
}

WJRewardRuleItem::WJRewardRuleItem() : m_txtYuanbao(nullptr), m_txtJinbi(nullptr) {}

bool WJRewardRuleItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(root);
    // This label only needs its font set, so no member keeps it.
    MissingResource::widget<UILabel>(root, kLayout, kTxt)->setFontName(GameFont::kBody);
    m_txtYuanbao = MissingResource::widget<UILabel>(root, kLayout, kTxtYuanbao);
    m_txtJinbi = MissingResource::widget<UILabel>(root, kLayout, kTxtJinbi);
    return true;
}

// Needs a finished init, as it writes through both label pointers. The digits are attached to the
// row itself, not to the layout root.
void WJRewardRuleItem::setUIData(int place, int yuanbao, int coin)
{
    m_txtYuanbao->setText(std::to_string(yuanbao).c_str());
    m_txtYuanbao->setColor(kBlack);
    m_txtJinbi->setText(std::to_string(coin).c_str());
    m_txtJinbi->setColor(kBlack);
    WJPlaceDigits::add(this, place);
}
