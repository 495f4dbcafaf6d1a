#ifndef GAME_RECORD_GAMEENABLE_H
#define GAME_RECORD_GAMEENABLE_H

// The player levels at which the line-up grows and the gated features open; fixed in the
// client.
class GameEnable
{
public:
    static GameEnable* Create();
    // Stops when called before Create.
    static GameEnable* Instance();
    static void Destory();

    GameEnable() = default;
    virtual ~GameEnable() = default;
    GameEnable(const GameEnable&) = delete;
    GameEnable& operator=(const GameEnable&) = delete;

    // How many heroes the line-up may hold at the player's current level.
    int GetHeroSlotNum() const;
    int JiTan_mingLv() const;
    int PaiMingLv() const;
    int JiTan_qiLv() const;
    int WeiJiao5Lv() const;
    int JiTan_fangLv() const;
    int JiTang_gong() const;
};

extern GameEnable* g_gameEnable;

#endif
