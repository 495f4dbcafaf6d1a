#ifndef GAME_SCENE_BGITEM_H
#define GAME_SCENE_BGITEM_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"

namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One reward row of the bag's reward list, on the siege's reward row layout: the item's
// framed picture, its name and its count.
class BGItem : public engine2d::extension::UIWidget
{
public:
    static LayoutDeclaration layoutDeclaration();
    static BGItem* create();

    BGItem();
    ~BGItem() override;

    bool init() override;
    void setBgItem(int id, int count);

    engine2d::extension::UILabel* nameLabel() const { return m_name; }
    engine2d::extension::UILabel* countLabel() const { return m_count; }

private:
    engine2d::extension::UIImageView* m_picture;
    engine2d::extension::UILabel* m_name;
    engine2d::extension::UILabel* m_count;
    engine2d::extension::UIImageView* m_frame;
};

#endif
