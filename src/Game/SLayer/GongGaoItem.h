#ifndef GAME_GAME_SLAYER_GONGGAOITEM_H
#define GAME_GAME_SLAYER_GONGGAOITEM_H

#include "Editor/GUI/UIImageView.h"

namespace game {
class Alert;
}

namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

// One announcement card: a title, a text and, for announcements about a feature, a button
// that leads there. The card's height follows its text.
class GongGaoItem : public engine2d::extension::UIImageView
{
public:
    static constexpr float kWidth = 540;
    static constexpr float kTextWidth = 500;
    static constexpr int kTextLineHeight = 26;
    static constexpr int kTextBytesPerLine = 40;

    GongGaoItem();

    bool init() override;
    void setData(const game::Alert& alert);
    void onBtnGotoClick(engine2d::CCObject* sender);

    engine2d::extension::UILabel* getTitleLabel() const { return m_title; }
    engine2d::extension::UILabel* getTextLabel() const { return m_text; }
    // Null for an announcement of type 0.
    engine2d::extension::UIButton* getGotoButton() const { return m_goto; }
    int getType() const { return m_type; }

private:
    engine2d::extension::UILabel* m_title;
    engine2d::extension::UILabel* m_text;
    engine2d::extension::UIButton* m_goto;
    int m_type;
};

#endif
