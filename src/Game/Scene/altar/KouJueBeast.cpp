/*
 * Holds the fixed table of the altar's beasts and ties each to its own fields in the game's
 * records. A caller fetches a beast with of and then asks it for its unlock level or total; the
 * beast itself stores no progress, so its entries stay constant and shared.
 */
#include "Game/Scene/altar/KouJueBeast.h"

#include <algorithm>

#include "Game/Record/GameEnable.h"
#include "Game/Record/PlayerRecord.h"

namespace {

// The rows must stand in the order of Type, because of uses the type as the index. The server's
// number differs from it: kLife is row 0 here but goes out as 2, and kAttack is row 3 but goes out
// as 0.
const KouJueBeast kBeasts[KouJueBeast::kCount] = {
    {KouJueBeast::kLife, "btn_Ming", "Btn_Sel_Ming", "Ming_Frame", "Num_hp_current", "Num_hp_level", "Num_hp_exp",
     {"Text_PoLi_m", "Text_DengJi_m", "Text_DangQian_m"}, 2, 6, "JT17.png", "A18"},
    {KouJueBeast::kDefence, "btn_Fang", "Btn_Sel_Fang", "Fang_Frame", "Num_df_current", "Num_df_level",
     "Num_df_exp", {"Text_PoLi_f", "Text_DengJi_f", "Text_DangQian_f"}, 1, 2, "JT14.png", "A17"},
    {KouJueBeast::kQi, "btn_Qi", "Btn_Sel_Qi", "Qi_Frame", "Num_qi_current", "Num_qi_level", "Num_qi_exp",
     {"Text_PoLi_q", "Text_DengJi_q", "Text_DangQian_q"}, 3, 8, "JT13.png", "A19"},
    {KouJueBeast::kAttack, "btn_Gong", "Btn_Sel_Gong", "Gong_Frame", "Num_ack_current", "Num_ack_level",
     "Num_ack_exp", {"Text_PoLi_g", "Text_DengJi_g", "Text_DangQian_g"}, 0, 3, "JT12.png", "A16"},
};

} // namespace

const KouJueBeast* KouJueBeast::of(int type)
{
    return type >= 0 && type < kCount ? &kBeasts[type] : nullptr;
}

int KouJueBeast::unlockLevel() const
{
    GameEnable* enable = GameEnable::Instance();
    switch (type)
    {
    case kLife: return enable->JiTan_mingLv();
    case kDefence: return enable->JiTan_fangLv();
    case kQi: return enable->JiTan_qiLv();
    // Stands for kAttack, the one type left among the table's rows.
    default: return enable->JiTang_gong();
    }
}

int KouJueBeast::total(PlayerRecord& record) const
{
    int value = 0;
    switch (type)
    {
    case kLife: value = record.getHpExp(); break;
    case kDefence: value = record.getDefenseExp(); break;
    case kQi: value = record.getForceExp(); break;
    default: value = record.getAttackExp(); break;
    }
    return std::max(value, 0);
}

// Stores the value as given. Only total raises a negative one to 0, when it is read.
void KouJueBeast::setTotal(PlayerRecord& record, int value) const
{
    switch (type)
    {
    case kLife: record.setHpExp(value); break;
    case kDefence: record.setDefenseExp(value); break;
    case kQi: record.setForceExp(value); break;
    default: record.setAttackExp(value); break;
    }
}
