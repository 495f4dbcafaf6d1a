/*
 * Turns stars and reward ids into picture file names. Frames, card backs and borders come from
 * tables indexed by star, while imageById builds the record behind an id and asks it for its name.
 * Names taken from records share one static string, so such a pointer shows its picture only until
 * the next lookup of that sort.
 */
#include "Game/Layer/rewards/RewardImages.h"

#include <string>

#include "Common/Helper.h"
#include "Game/Layer/rewards/KeptEquipment.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Skill.h"

namespace {

constexpr int kFirstStar = 2;
constexpr int kStars = 5;
const char* const kBigFrames[kStars] = {"B_wk1.png", "B_wk2.png", "B_wk3.png", "B_wk4.png", "B_wk5.png"};
const char* const kCardBacks[kStars] = {"KP01_2.png", "KP02_2.png", "KP03_2.png", "KP04_2.png", "KP05_2.png"};
const char* const kCardBorders[kStars] = {"KP01_1.png", "KP02_1.png", "KP03_1.png", "KP04_1.png", "KP05_1.png"};
// Every fragment shows the picture of this skill.
constexpr int kFragmentSkill = 1022;

// Star 2 gives index 0 and star 6 index 4; star 1 gives -1 and star 7 gives 5, and both return
// null.
const char* byStar(const char* const (&table)[kStars], int star)
{
    const int index = star - kFirstStar;
    return index >= 0 && index < kStars ? table[index] : nullptr;
}

// The name outlives the temporary record that gave it; an empty one is no picture.
const char* kept(const std::string& name)
{
    static std::string image;
    image = name;
    return image.empty() ? nullptr : image.c_str();
}

} // namespace

const char* const RewardImages::kPresentFrame = "S_wk13.png";
const char* const RewardImages::kTopFrame = "S_wk11.png";

const char* RewardImages::smallFrame(int star)
{
    return Helper::getFrameNameByStar(star);
}

const char* RewardImages::bigFrame(int star)
{
    return byStar(kBigFrames, star);
}

const char* RewardImages::cardBack(int star)
{
    return byStar(kCardBacks, star);
}

const char* RewardImages::cardBorder(int star)
{
    return byStar(kCardBorders, star);
}

const char* RewardImages::imageById(int id, KeptEquipment& keptItem)
{
    const int kind = RewardKind::of(id);
    // A small negative id also divides to kind 0, so the sign is tested; such an id falls through
    // to the null at the end.
    if (id >= 0 && kind == RewardKind::kSouls)
    {
        Hero hero;
        hero.SetID(id);
        return kept(hero.GetHeadImageName());
    }
    if (RewardKind::isSkillOrEquipment(kind))
    {
        // The record stays in keptItem after the call, and ResultLayer::setSkillOrEquip relies on
        // that.
        return kept(keptItem.replace(id)->GetSImageName());
    }
    if (kind == RewardKind::kProps)
    {
        return kept(Consumable(id).GetSImageName());
    }
    if (kind == RewardKind::kFragments)
    {
        return kept(Skill(kFragmentSkill).GetSImageName());
    }
    // Matched by exact id, not by kind: 21001 and 21002 have pictures, another id of kind 21 gives
    // null.
    switch (id)
    {
    case RewardKind::kSilverId: return "XHP6116x.png";
    case RewardKind::kGoldId: return "XHP6117x.png";
    case RewardKind::kPresentId: return "Tx_248.png";
    default: return nullptr;
    }
}
