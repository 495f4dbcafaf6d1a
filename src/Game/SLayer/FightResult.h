#ifndef GAME_SLAYER_FIGHTRESULT_H
#define GAME_SLAYER_FIGHTRESULT_H

#include <utility>
#include <vector>

#include "Common/LayerBase.h"
#include "Common/LayoutDeclaration.h"

class Hero;

namespace engine2d {
namespace extension {
class UIWidget;
} // namespace extension
} // namespace engine2d

// The panel over a scene after a campaign stage, an arena challenge or a fragment hunt:
// won or lost and with how many stars, the experience and silver gained, one row per hero
// of the line-up with its gain and level change. The gains are computed from the design
// tables and applied to the local records at once. Closing it hands on the next queued
// event of the client state and moves the new-player guide; its replay button plays the
// kept battle again over it. Takes every touch while it is up.
class FightResult : public LayerBase
{
public:
    // Guide steps, in order: each pair closes its first step (when the guide expects it)
    // and then offers its second (none when negative).
    typedef std::vector<std::pair<int, int>> GuideMoves;

    static constexpr int kTouchPriority = -180;
    static constexpr int kRowCount = 8;
    static constexpr int kLowestGrade = -3;
    static constexpr int kHighestGrade = 3;
    static constexpr int kStarCount = 3;

    static const char kCloseButton[];
    static const char kReplayButton[];
    static const char* const kStarWidgets[kStarCount];
    // Made, it ends the step pointing at the fight button and offers the ones pointing at
    // its close button; closed, it ends those and offers what the guide shows next.
    static const GuideMoves kFightResultOnShow;
    static const GuideMoves kFightResultOnClose;

    static LayoutDeclaration layoutDeclaration();
    static LayoutDeclaration rowDeclaration();
    // The position of the hero row of the index, or false past the last row.
    static bool rowPosition(int index, engine2d::CCPoint& position);
    // The rounds a grade took to win or lose: 3, 2, 1 for a grade of magnitude 1, 2, 3.
    static int roundsOf(int grade);
    // A grade the panel can show; anything outside -3...3 becomes 0, a loss without stars.
    static int shownGrade(int grade);

    // Makes the campaign screen's fight result this panel, filled for a campaign stage.
    static void install();

    FightResult();

    void onEnter() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void initFun();
    // campaign: a campaign stage (true) or an arena or fragment-hunt fight (false).
    void addHero(bool campaign);

    void onTouchClose(engine2d::CCObject* sender);
    void onTouchChongBo(engine2d::CCObject* sender);

    int grade() const { return m_grade; }
    int playerExp() const { return m_playerExp; }
    int heroExp() const { return m_heroExp; }
    int silver() const { return m_silver; }
    bool tripled() const { return m_tripled; }
    const std::vector<engine2d::extension::UIWidget*>& rows() const { return m_rows; }

private:
    struct StageGains
    {
        int heroExp;
        int silver;
    };

    static void moveGuide(const GuideMoves& moves);
    static bool stageGains(int chapter, int stage, StageGains& gains);

    void dimBehindFrame();
    void outlineButton(const char* name);
    void computeCampaignGains();
    void computeOtherGains();
    void addHeroRow(int index, Hero* hero);
    void showHeroGain(engine2d::extension::UIWidget* row, Hero* hero);
    void showTitle();
    void showStars();
    void showLabels();
    void setNumber(const char* name, int value, int size);
    void outline(const char* name);

    int m_grade;
    int m_playerExp;
    int m_heroExp;
    int m_silver;
    bool m_tripled;
    std::vector<engine2d::extension::UIWidget*> m_rows;
};

#endif
