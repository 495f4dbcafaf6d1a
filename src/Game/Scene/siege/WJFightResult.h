#ifndef GAME_GAME_SCENE_WJFIGHTRESULT_H
#define GAME_GAME_SCENE_WJFIGHTRESULT_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The result of a siege fight, left on the siege to greet the player back from the fight:
// the outcome, the stars won and how far the next exchange and award are. Closing it goes on
// to the award, the exchange or the next opponents, or after a loss to the siege's end.
class WJFightResult : public engine2d::extension::UILayer
{
public:
    static constexpr int kZOrder = 999;
    static constexpr int kTouchPriority = -170;

    // What a result shows: the title picture, the number the round text is filled with, and
    // how many of the three stars stay (none, and no tip, for a loss).
    struct Grade
    {
        const char* title;
        int roundNumber;
        int stars;
    };

    static WJFightResult* create();
    // The grade of a result 3 to -3; false for any other.
    static bool gradeOf(int result, Grade& grade);

    bool init() override;
    void onEnter() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setResult(int opponent, int result);

    void onBtnReplayClick(engine2d::CCObject* sender);
    void onBtnCloseClick(engine2d::CCObject* sender);

    int getResult() const { return m_result; }
    engine2d::extension::UIImageView* title() const { return m_imgTitle; }
    engine2d::extension::UIImageView* star(int index) const { return m_stars[index]; }
    engine2d::extension::UILabel* tipLabel() const { return m_txtTip; }
    engine2d::extension::UILabel* roundLabel() const { return m_txtRound; }
    engine2d::extension::UILabel* gainLabel() const { return m_txtGouNum; }
    engine2d::extension::UILabel* exchangeLabel() const { return m_txtAttr; }
    engine2d::extension::UILabel* awardLabel() const { return m_txtReward; }

private:
    friend WJFightResult* createNode<WJFightResult>();

    static constexpr int kStars = 3;

    WJFightResult();

    void bindWidgets(engine2d::extension::UIWidget* root);
    void fillDistances();
    void showGrade(int result);

    engine2d::extension::UIImageView* m_imgTitle;
    engine2d::extension::UILabel* m_txtTip;
    engine2d::extension::UILabel* m_txtRound;
    engine2d::extension::UIImageView* m_stars[kStars];
    engine2d::extension::UILabel* m_txtGouNum;
    engine2d::extension::UILabel* m_txtAttr;
    engine2d::extension::UILabel* m_txtReward;
    engine2d::extension::UIButton* m_btnReplay;
    engine2d::extension::UIButton* m_btnClose;
    int m_result;
};

#endif
