#include "Game/Scene/skills/SkillPreview.h"

#include <algorithm>
#include <climits>

#include "Common/Helper.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Skill.h"
#include "Game/Record/rows/cSkillItem.h"

bool SkillPreview::hasTable(int star)
{
    return star >= kLowestStar && star <= kHighestStar;
}

float SkillPreview::gainOf(const Skill& fed)
{
    const cSkillItem* row = CDataManager::Instance()->GetSkill(fed.GetID());
    if (!row)
    {
        return 0.0f;
    }
    const float own = fed.getExp();
    return own > row->feedExp ? own * kOwnExpShare : row->feedExp;
}

int SkillPreview::progressWithin(float total, int floor)
{
    // The server's experience is a float of any value: the bar shows what an int can hold.
    const float within = total - static_cast<float>(floor);
    if (!(within > 0.0f))
    {
        return 0;
    }
    return within >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(within);
}

SkillPreview SkillPreview::of(int currentLevel, float total, int star)
{
    SkillPreview preview;
    preview.currentLevel = currentLevel;
    preview.reachedLevel = Helper::getSkillLevelByExp(total, star);
    // A skill whose level stands above what its experience reaches keeps that level: the next
    // one is still above it.
    preview.nextLevel = preview.reachedLevel > currentLevel ? preview.reachedLevel : currentLevel + 1;
    const int floor = Helper::getExpForSkillLevel(preview.reachedLevel, star);
    const int ceiling = Helper::getExpForSkillLevel(preview.reachedLevel + 1, star);
    preview.progress = progressWithin(total, floor);
    preview.span = ceiling - floor;
    preview.percent = preview.span == 0 ? 100 : static_cast<int>(100LL * preview.progress / preview.span);
    if (preview.percent <= kLeastPercent)
    {
        preview.percent = kLeastPercent;
    }
    return preview;
}
