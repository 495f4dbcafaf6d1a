#ifndef GAME_GAME_SCENE_WJREWARDITEM_H
#define GAME_GAME_SCENE_WJREWARDITEM_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UIWidget.h"

namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One granted item of a siege award in the award list: its picture in the frame of its star,
// its name and its count.
class WJRewardItem : public engine2d::extension::UIWidget
{
public:
    static WJRewardItem* create();

    bool init() override;
    void setItem(int type, int count);

    engine2d::extension::UIImageView* picture() const { return m_imgItem; }
    engine2d::extension::UIImageView* frame() const { return m_imgIconBack; }
    engine2d::extension::UILabel* nameLabel() const { return m_txtName; }
    engine2d::extension::UILabel* countLabel() const { return m_txtNum; }

private:
    friend WJRewardItem* createNode<WJRewardItem>();

    WJRewardItem();

    engine2d::extension::UIImageView* m_imgItem;
    engine2d::extension::UIImageView* m_imgIconBack;
    engine2d::extension::UILabel* m_txtName;
    engine2d::extension::UILabel* m_txtNum;
};

#endif
