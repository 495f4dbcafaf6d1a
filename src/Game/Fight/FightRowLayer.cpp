/*
 * Provides an empty line widget that the scene positions and fills with tiles.
 */
#include "Game/Fight/FightRowLayer.h"

#include "Common/CreateNode.h"
#include "Common/ResManager.h"
#include "Editor/GUI/UIHelper.h"

using namespace engine2d::extension;

namespace {

constexpr const char* kLayout = "fight_row.json";

} // namespace

FightRowLayer* FightRowLayer::create()
{
    return createNode<FightRowLayer>();
}

LayoutDeclaration FightRowLayer::layoutDeclaration()
{
    return LayoutDeclaration{"FightRowLayer", kLayout, {}};
}

bool FightRowLayer::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* tree = UIHelper::instance()->createWidgetFromJsonFile(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    // The row stays usable without its layout, since tiles are added to the row itself and not to
    // the loaded tree.
    if (tree)
    {
        addChild(tree);
    }
    return true;
}
