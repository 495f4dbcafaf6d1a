#ifndef GAME_GAME_SCENE_SKILLFEEDBOARD_H
#define GAME_GAME_SCENE_SKILLFEEDBOARD_H

#include <string>
#include <vector>

#include "actions/CCCallFunc.h"

class Skill;

namespace engine2d {
namespace extension {
class UIDragPanel;
class UIImageView;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// How one upgrade screen draws its candidate chips; the two screens differ only in these.
struct SkillChipStyle
{
    float secondColumnX;
    // A picture under each chip, or null for a bare cell.
    const char* background;
    float backgroundScale;
    float iconScale;
    float frameScale;
    float labelY;
    // Which of the two pictures takes the touch.
    bool frameTakesTouch;
};

// The two panels of skills that can be fed to a target skill and what has been fed so far:
// "Drag_Left" holds the candidates of star 4 and above, "Drag_Right" the rest. A chip's
// touch target carries the skill's index in the player's skill list; a chip is fed once
// and then dimmed. Fed skills are remembered by their unique ids, so a skill list replaced
// by the server meanwhile leaves nothing dangling.
class SkillFeedBoard
{
public:
    static constexpr int kHighStar = 4;
    static constexpr int kRowHeight = 130;
    static constexpr float kFirstColumnX = 65.0f;
    static constexpr float kTopMargin = 50.0f;
    static constexpr int kFedOpacity = 70;
    static constexpr int kNameFontSize = 20;

    struct Chip
    {
        bool selected = false;
        int star = 0;
        int index = 0;
        std::string uniqueId;
        engine2d::extension::UIWidget* cell = nullptr;
        engine2d::extension::UIImageView* icon = nullptr;
        engine2d::extension::UIImageView* frame = nullptr;
        engine2d::extension::UILabel* name = nullptr;
    };

    SkillFeedBoard(const SkillChipStyle& style, engine2d::CCObject* target, engine2d::SEL_CallFuncO onLeft,
                   engine2d::SEL_CallFuncO onRight);

    // A skill fed to the target: unequipped, held in the player's list and not the target
    // itself (a skill fed to itself would be lost with the feed).
    static bool isCandidate(const Skill& skill, const Skill* target);
    // The held skill of a unique id; null for an empty id or one no longer held.
    static Skill* heldSkill(const std::string& uniqueId);
    // Where chip j of a panel sits, its inner container being that high.
    static float chipX(int j, float secondColumnX);
    static float chipY(int j, float innerHeight);
    static float innerHeightFor(int chips);

    // Empties the panels and the fed list and lays the candidates out again. The number of
    // chips built.
    int load(engine2d::extension::UIDragPanel* left, engine2d::extension::UIDragPanel* right, const Skill* target);
    // The chip of the touched widget's tag on one side, now fed, or null when there is none
    // left to feed; feeding adds the chip's gain to the running total.
    const Chip* feed(bool left, int tag);

    void setTotal(float total) { m_total = total; }
    float total() const { return m_total; }
    const std::vector<std::string>& fedIds() const { return m_fedIds; }
    bool hasFedHighStar() const;
    const std::vector<Chip>& chips(bool left) const { return left ? m_left : m_right; }
    // Removes every fed skill still held from the player's record; the fed list empties.
    void consumeFed();
    // Forgets what was fed; the chips stay as they are.
    void clearFed();

private:
    Chip makeChip(const Skill& skill, int index, engine2d::extension::UIDragPanel* panel, bool left);
    engine2d::extension::UIImageView* picture(const char* file, float scale);
    void layOut(engine2d::extension::UIDragPanel* panel, std::vector<Chip>& chips);

    SkillChipStyle m_style;
    engine2d::CCObject* m_target;
    engine2d::SEL_CallFuncO m_onLeft;
    engine2d::SEL_CallFuncO m_onRight;
    std::vector<Chip> m_left;
    std::vector<Chip> m_right;
    std::vector<std::string> m_fedIds;
    std::vector<int> m_fedStars;
    float m_total = 0.0f;
};

#endif
