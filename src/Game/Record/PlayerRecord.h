#ifndef GAME_RECORD_PLAYERRECORD_H
#define GAME_RECORD_PLAYERRECORD_H

#include <string>
#include <vector>

#include "Game/Record/HeroLineup.h"
#include "Game/Record/RecordStream.h"

namespace game {
class Gift;
class Renown;
class m_renowns_index;
class m_sessions_create;
class m_trails_create;
class m_users_sync;
} // namespace game

class Consumable;
class Defence;
class Ghost;
class Hero;
class Horse;
class Ornament;
class Skill;
class Weapon;

// The logged-in player: the profile of the session snapshot, the heroes of the line-up and
// of the pack, the owned skills and equipment, souls, props and the last renown list. It is
// rebuilt from the server after every login and deleted at log-off; deleting it clears
// m_ptr, so the next access starts from an empty record.
//
// The record owns everything in its lists. A hero owns only its slot-0 skill; its other
// slots point at items of these lists. The line-up and the pack never share a hero.
//
// While it lives the record is what heroes read for their bonds and altar bonuses.
class PlayerRecord final : public RecordStream, public HeroLineup
{
public:
    // The line-up never holds more heroes than this.
    static const unsigned int kMaxLineup = 8;

    static PlayerRecord* m_ptr;
    // The record, made empty when there is none.
    static PlayerRecord* GetSingletonPtr();
    // Counts the records made in this run, so that work done once per player can tell a
    // new login (a new record) from a return to the same player.
    static unsigned int recordsMade();

    PlayerRecord();
    ~PlayerRecord();
    PlayerRecord(const PlayerRecord&) = delete;
    PlayerRecord& operator=(const PlayerRecord&) = delete;

    virtual int getVipLevel();
    virtual void setVipLevel(int value);
    virtual std::string getName();
    virtual void setName(std::string value);
    virtual std::string getID();
    virtual void setID(std::string value);
    virtual int getLevel();
    virtual void setLevel(int value);
    virtual int getGoldNum();
    virtual void setGoldNum(int value);
    virtual int getCoinNum();
    virtual void setCoinNum(int value);
    // Combat points.
    virtual int getPowerNUm();
    virtual void setPowerNUm(int value);
    // Stamina.
    virtual int getFightPowerNum();
    virtual void setFightPowerNum(int value);
    // The running total over all levels.
    virtual int getExperienceNum();
    virtual void setExperienceNum(int value);
    virtual int getRenown();
    virtual void setRenown(int value);
    virtual int getTaskType();
    virtual void setTaskType(int value);
    virtual int getAward();
    virtual void setAward(int value);
    virtual int getNewbie();
    virtual void setNewbie(int value);
    virtual int getStrength_seconds();
    virtual void setStrength_seconds(int value);
    virtual int getCombat_seconds();
    virtual void setCombat_seconds(int value);
    virtual int getAttackExp();
    virtual void setAttackExp(int value);
    virtual int getDefenseExp();
    virtual void setDefenseExp(int value);
    virtual int getForceExp();
    virtual void setForceExp(int value);
    virtual int getHpExp();
    virtual void setHpExp(int value);
    virtual std::string getToken();
    virtual void setToken(std::string value);
    // The next number of the request sequence: each call counts one up.
    virtual int getBeat();
    virtual void setBeat(int value);
    virtual std::string getWeibo();
    virtual void setWeibo(std::string value);
    virtual std::string getInvite_code();
    virtual void setInvite_code(std::string value);
    virtual std::string getBe_invited_code();
    virtual void setBe_invited_code(std::string value);

    // Line-up and pack. A full line-up refuses the hero with a log line (false): the
    // caller keeps it. The server's data can ask for a ninth hero.
    bool AddHero(Hero* hero);
    void AddPackHero(Hero* hero);
    unsigned int GetHeroNum() const;
    Hero* GetHero(unsigned int index) const;
    unsigned int GetPackHeroNum() const;
    Hero* GetPackHero(unsigned int index) const;
    void SortHeroByOrder();
    void SortPackHeroByStar();
    Hero* getHeroByPosition(int position) const;
    Hero* getHeroByOrder(int order) const;
    // The pack is searched before the line-up.
    Hero* getHeroByUniqueId(const std::string& uniqueId) const;
    Hero* getHeroByType(int heroId) const;
    // Deletes every hero of the line-up and of the pack.
    void RemoveAllHero();
    // Moves a pack hero into the line-up, in the old hero's place (skills and equipment
    // pass to it) or, without an old hero, at the end. 1 when done; 0 for a null new hero
    // and for a refusal (logged, nothing changed): a full line-up, a replacement without
    // its own skill, a new hero already in the line-up or an old one already in the pack.
    int ChangeHero(Hero* newHero, Hero* oldHero);
    // Deletes a pack hero, unlinking it from the line-up too when it holds a position.
    int RemoveHero(Hero* hero);

    // Skills and equipment: Add appends and keeps the list sorted by star, highest first,
    // equal stars in the order they came. ByIndex trusts the index (the skill form gives
    // null for an empty list). Remove deletes the item; hero slots holding it are emptied.
    int AddSkill(Skill* skill);
    void SortSkill();
    int RemoveSkill(Skill* skill);
    void RemoveAllSkill();
    Skill* GetSkillByIndex(int index) const;
    int GetSkillNum() const;

    int AddWeapon(Weapon* weapon);
    // At the end, out of order: for a whole list rebuilt at once and sorted once after.
    void AppendWeapon(Weapon* weapon);
    void SortWeapon();
    int RemoveWeapon(Weapon* weapon);
    void RemoveAllWeapon();
    Weapon* GetWeaponByIndex(int index) const;
    int GetWeaponNum() const;
    Weapon* GetWeaponByUniqueId(const std::string& uniqueId) const;

    int AddDefence(Defence* armour);
    void AppendDefence(Defence* armour);
    void SortDefence();
    int RemoveDefence(Defence* armour);
    void RemoveAllDefence();
    Defence* GetDefenceByIndex(int index) const;
    int GetDefenceNum() const;
    Defence* GetDefenceByUniqueId(const std::string& uniqueId) const;

    int AddHorse(Horse* horse);
    void AppendHorse(Horse* horse);
    void SortHorse();
    int RemoveHorse(Horse* horse);
    void RemoveAllHorse();
    Horse* GetHorseByIndex(int index) const;
    int GetHorseNum() const;
    Horse* GetHorseByUniqueId(const std::string& uniqueId) const;

    int AddOrnament(Ornament* ornament);
    void AppendOrnament(Ornament* ornament);
    void SortOrnament();
    int RemoveOrnament(Ornament* ornament);
    void RemoveAllOrnament();
    Ornament* GetOrnamentByIndex(int index) const;
    int GetOrnamentNum() const;
    Ornament* GetOrnamentByUniqueId(const std::string& uniqueId) const;

    // Souls: a soul below count 1 stays the caller's; one of a held type merges into it
    // (and is deleted).
    void addGhost(Ghost* ghost);
    std::vector<Ghost*>& getGhostList();
    Ghost* GetGhost(unsigned int index) const;
    Ghost* GetGhostByUniqueId(const std::string& uniqueId) const;
    Ghost* GetGhostByType(int heroId) const;
    int RemoveGhost(Ghost* ghost);
    void RemoveAllGhost();
    void SortGhost();

    // Props: one of a held type merges into it (and is deleted).
    void addConsumable(Consumable* prop);
    // Adds the count to the held prop of the type; false when none is held.
    bool addToHeldConsumable(int type, int count);
    // Adds the change to the first prop of the type; a count below 1 removes it.
    void setConsumableNum(int type, int change);
    std::vector<Consumable*>& getConsumableList();
    Consumable* getConsumableByType(int type) const;
    int removeConsumable(Consumable* prop);
    void RemoveAllConsumable();
    void SortConsumable();
    // Moves on with every change these calls make to the props, their counts or their order: a
    // screen that shows the props compares it with the one it was built from. A count set on a
    // held prop itself goes unseen.
    unsigned int propsRevision() const { return m_propsRevision; }

    // The profile of a session snapshot; the lists and the beat stay.
    void setSessionData(const game::m_sessions_create& snapshot);
    void setSessionData(const game::m_trails_create& snapshot);
    void setSessionData(const game::m_users_sync& snapshot);

    // Keeps a copy of the list, replacing the one kept before.
    void setRenowns(const game::m_renowns_index& renowns);
    const game::m_renowns_index* getRenowns() const;
    const game::Renown* getRenownByType(int renownType) const;
    // The kept list itself, for the pop-ups that add or raise a title; null when none is kept.
    game::m_renowns_index* getRenowns();
    game::Renown* getRenownByType(int renownType);

    // At most one level per call; a level-up queues its result events.
    void addPlayerExp(int amount);
    // Every line-up hero below 3 x the player level gains the experience.
    void addHeroExp(int amount);
    // The hero gains the experience (held within int32) and the levels it reaches,
    // with 15 potential each; returns the hero's level.
    static int gainHeroExp(Hero* hero, int amount);

    // Applies, takes back, checks and grades what a gift names by its gift type.
    void addToRecord(const game::Gift& gift);
    void removeFromRecord(const game::Gift& gift);
    bool hasItem(int type, int count, int level);
    int getStarByType(int type);

    bool IsInLineup(int heroId) const override;
    int GetAltarExp(Altar altar) const override;

private:
    template <class Snapshot>
    void copySnapshot(const Snapshot& snapshot);
    void addItemByGift(const game::Gift& gift);
    bool hasEquipment(int type, int count, int level) const;
    void takeSouls(int heroId, int num);

    int m_vipLevel;
    std::string m_name;
    std::string m_id;
    int m_level;
    int m_gold;
    int m_coin;
    int m_power;
    int m_fightPower;
    int m_experience;
    int m_renown;
    int m_taskType;
    int m_award;
    int m_newbie;
    int m_strengthSeconds;
    int m_combatSeconds;
    int m_attackExp;
    int m_defenseExp;
    int m_forceExp;
    int m_hpExp;
    std::string m_token;
    int m_beat;
    std::string m_weibo;
    std::string m_inviteCode;
    std::string m_beInvitedCode;
    std::vector<Hero*> m_herolist;
    std::vector<Skill*> m_skills;
    std::vector<Weapon*> m_weapons;
    std::vector<Defence*> m_armour;
    std::vector<Horse*> m_horses;
    std::vector<Ornament*> m_ornaments;
    game::m_renowns_index* m_renowns;
    std::vector<Hero*> m_packHeroes;
    std::vector<Ghost*> m_ghosts;
    std::vector<Consumable*> m_props;
    unsigned int m_propsRevision;
};

#endif
