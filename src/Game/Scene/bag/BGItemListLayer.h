#ifndef GAME_SCENE_BGITEMLISTLAYER_H
#define GAME_SCENE_BGITEMLISTLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

#include <google/protobuf/repeated_field.h>

class Consumable;
class LayerBase;
namespace game {
class Gift;
}
namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;
} // namespace extension
} // namespace engine2d

// A list of items with their counts over the siege's reward layout: what a gift pack holds
// before it is opened, or what an opened box or gift pack gave. Modal.
class BGItemListLayer : public engine2d::extension::UILayer
{
public:
    // ItemListLayerType.
    static constexpr int kBoxRewards = 0;
    static constexpr int kGiftPack = 1;
    static constexpr int kPageTouchPriority = -180;
    static constexpr int kTouchPriority = -179;
    static constexpr float kRewardPitch = 130.0f;
    static constexpr float kRewardWidth = 550.0f;
    static constexpr float kPreviewPitch = 125.0f;
    static constexpr float kPreviewWidth = 430.0f;
    static constexpr float kPreviewMinHeight = 600.0f;
    static constexpr int kNoProp = -1;
    static constexpr int kGiftGuideStep = 22;
    static constexpr int kNextGuideStep = 23;

    static LayoutDeclaration layoutDeclaration();
    static BGItemListLayer* create();
    // The frame of an item's star; empty for a star without one.
    static const char* frameOfStar(int star);
    // Shows the frame of the star; a star without one leaves the image as it is.
    static void loadFrame(engine2d::extension::UIImageView* frame, int star);

    BGItemListLayer();
    ~BGItemListLayer() override;

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setType(int type);
    // The contents of a gift pack, as "gifts.xml" lists them.
    void setItem(const Consumable* prop);
    // The rewards of an opened box or gift pack, one row each.
    void showRewards(const google::protobuf::RepeatedPtrField<game::Gift>& gifts);

    void onBtnOKClick(engine2d::CCObject* sender);
    void onBtnCloseClick(engine2d::CCObject* sender);

    engine2d::extension::UIScrollView* list() const { return m_list; }
    // The height the rows were laid out in.
    float innerHeight() const { return m_innerHeight; }
    int rewardCount() const { return m_rewardCount; }
    int previewedType() const { return m_previewedType; }
    std::string titleText() const;
    std::string rewardText() const;

private:
    void bindWidgets();
    void addPreviewItem(int id, int count, float y);
    void setInnerSize(float width, float height);

    LayerBase* m_page;
    engine2d::extension::UIImageView* m_back;
    engine2d::extension::UIImageView* m_titleImage;
    engine2d::extension::UILabel* m_title;
    engine2d::extension::UILabel* m_reward;
    engine2d::extension::UIScrollView* m_list;
    engine2d::extension::UIButton* m_ok;
    engine2d::extension::UIButton* m_close;
    int m_previewedType;
    int m_rewardCount;
    float m_innerHeight;
};

#endif
