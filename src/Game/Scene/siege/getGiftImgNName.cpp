/*
 * Fills in the picture and name of a reward: gold and silver from fixed constants, skills,
 * equipment and props from the data tables, with both strings left untouched when no source is
 * found.
 */
#include "Game/Scene/siege/getGiftImgNName.h"

#include "Common/Helper.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Record/CDataManager.h"
#include "platform/CCCommon.h"

namespace {

const char kGoldPicture[] = "SJ7.png";
const char kSilverPicture[] = "DH14.png";
const char kGoldKey[] = "A75";
const char kSilverKey[] = "Q233";

// Relies on the kinds from kSkills to kProps being numbered without a foreign kind between them.
bool isTableItem(int type)
{
    const int kind = RewardKind::of(type);
    return kind >= RewardKind::kSkills && kind <= RewardKind::kProps;
}

} // namespace

int getGiftImgNName(int type, int, std::string& image, std::string& name)
{
    if (type == RewardKind::kGoldId)
    {
        image = kGoldPicture;
        name = Helper::textOf(kGoldKey);
        return 1;
    }
    if (type == RewardKind::kSilverId)
    {
        image = kSilverPicture;
        name = Helper::textOf(kSilverKey);
        return 1;
    }
    CDataManager* tables = CDataManager::Instance();
    // Missing tables are treated in the same way as an unsupported type.
    if (!isTableItem(type) || !tables)
    {
        return 1;
    }
    // The item's own table row; an id the tables lack keeps both as they were.
    if (!tables->IsKnownId(type))
    {
        engine2d::CCLog("getGiftImgNName: no table row for item %d", type);
        return 1;
    }
    image = tables->GetImageSById(type);
    name = tables->GetNameByID(type);
    return 1;
}
