/*
 * Gives the full-screen scenes the fixed numbers under which SceneMgr registers their makers and
 * changes state. The highest value is 35, one below SceneMgr::kStateCount.
 */
#ifndef GAME_GAME_SCENE_SCENESTATE_H
#define GAME_GAME_SCENE_SCENESTATE_H

// The numbers that name the full-screen scenes; 21 names none.
enum sceneState_t
{
    SS_DailyReward = 0,
    SS_Main = 1,
    SS_ChuangGuan = 2,
    SS_LiLian = 3,
    SS_Fight = 4,
    SS_ZhenRong = 5,
    SS_PaiWei = 6,
    SS_HuoDong = 7,
    SS_TuJian = 8,
    SS_Login = 9,
    SS_UpdateItem = 10,
    SS_Zhuangbei = 11,
    SS_FuLi = 12,
    SS_ShiJing = 13,
    SS_WuGong = 14,
    SS_SheZhi = 15,
    SS_XiaoXi = 16,
    SS_EnChou = 17,
    SS_KouJue = 18,
    SS_BaoGuo = 19,
    SS_LineUp = 20,
    // Written out because of the gap: counting on from SS_LineUp would give 21.
    SS_Wujiang = 22,
    SS_Dianhua = 23,
    SS_DianhuaResult = 24,
    SS_Juexing = 25,
    SS_Weijiao = 26,
    SS_Weiwang = 27,
    SS_CreateRole = 28,
    SS_ChuanGong = 29,
    SS_Skill = 30,
    SS_Handbook = 31,
    SS_Experience = 32,
    SS_FightPskill = 33,
    SS_Chat = 34,
    SS_UpdateResource = 35,
};

#endif
