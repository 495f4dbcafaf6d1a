#ifndef GAME_RECORD_HERO_H
#define GAME_RECORD_HERO_H

#include <string>
#include <vector>

#include "Game/Record/rows/cFateItem.h"

class Defence;
class Equipment;
class Horse;
class Ornament;
class Skill;
class Weapon;

// One owned hero card: its identity, level, experience, line-up place, four skill slots,
// four equipment slots, bonds, and its values (base, at its level, and final with items,
// skills and bonds), with the display texts the hero screens show.
//
// A hero owns only the skill in its slot 0, its own skill; slots 1-3 and the equipment
// slots point at items of the player record's lists. Items carry the position code of the
// slot they sit in: for a hero at line-up position P, 4 x (P - 1) + 1 weapon, + 2 armour,
// + 3 horse, + 4 ornament, and 4 x (P - 1) + k + 1 for skill slot k; 0 is unequipped.
class Hero
{
public:
    static const int kSkillSlots = 4;
    // A hero has at most this many bonds, one flag each.
    static const int kMaxFates = 6;

    Hero();
    virtual ~Hero();
    Hero(const Hero&) = delete;
    Hero& operator=(const Hero&) = delete;

    // The potential points spent on attack, defence, life and power.
    virtual int getAttAdd() const;
    virtual void setAttAdd(int points);
    virtual int getDefAdd() const;
    virtual void setDefAdd(int points);
    virtual int getHpAdd() const;
    virtual void setHpAdd(int points);
    virtual int getQiAdd() const;
    virtual void setQiAdd(int points);

    // Takes the id and its design data: images, star, country, base and final values, name
    // and bonds (flags cleared).
    void SetID(int id);
    int GetID() const;
    int GetStar() const;
    int GetCountry() const;
    void SetCountry(int country);
    int GetLevel() const;
    void SetLevel(int level);
    int GetExp() const;
    void SetExp(int exp);
    int GetPosition() const;
    void SetPosition(int position);
    int GetOrderable() const;
    void SetOrderable(int order);
    int GetStage() const;
    void SetStage(int stage);
    int GetPotential() const;
    void SetPotential(int potential);

    int GetBaseLife() const;
    void SetBaseLife(int value);
    int GetBaseDefence() const;
    void SetBaseDefence(int value);
    int GetBaseAttack() const;
    void SetBaseAttack(int value);
    int GetBasePower() const;
    void SetBasePower(int value);
    int GetDestLife() const;
    void SetDestLife(int value);
    int GetDestDefence() const;
    void SetDestDefence(int value);
    int GetDestAttack() const;
    void SetDestAttack(int value);
    int GetDestPower() const;
    void SetDestPower(int value);

    const std::string& GetHeroName() const;
    const char* GetHeadImageName() const;
    const char* GetImageName() const;
    void setUniqueId(const std::string& uniqueId);
    std::string GetUniqueId() const;

    // The skill in slot 0-3, or null.
    Skill* GetSkill(int index) const;
    // Gives the hero its own skill: a new skill of the id in slot 0, the previous one
    // deleted; 1. 0 when the hero already holds a skill of the id, and for any other slot
    // (a skill made there would belong to nobody).
    int SetSkill(int index, int skillId);
    // Puts a skill of the player's list (or none) into slot 1-3 with the slot's code; the
    // skill it replaces gets position 0. 0 for slot 0 or a skill whose id the hero holds.
    int SetSkill(Skill* skill, int index, bool unused);
    // Empties slot 1-3, leaving the removed skill's position as it is; 1, or 0 for another
    // slot.
    int SetOneSkillNULL(int index);
    // The level and experience of the own skill, passed on to it.
    void SetSkillLevel(int level);
    void SetSkillExp(int exp);

    // With an item: the replaced item gets position 0 and the new one the slot's code. With
    // null: the slot is emptied and no position changes. Always 1.
    int SetWeapon(Weapon* weapon);
    int SetDefence(Defence* armour);
    int SetHorse(Horse* horse);
    int SetOrnament(Ornament* ornament);
    Weapon* GetWeapon() const;
    Defence* GetArmor() const;
    Horse* GetHorse() const;
    Ornament* GetOrnament() const;
    // Slots 0-3 the skills, 4 weapon, 5 armour, 6 horse, 7 ornament.
    Equipment* GetEquipment(int index) const;
    // The position code slot 0-7 of this hero has; 0 while the hero is not in the line-up.
    int GetEquPostion(unsigned int index) const;

    int GetsurplusPotential() const;
    // Whether bond 0-5 is active; false for any other index.
    bool GetFateEnabled(int index) const;
    // Marks every bond of the fate id active.
    void SetFateEnabled(int fateId);

    // Recomputes the four final values: the values at the level, the equipment, the passive
    // skills and the active bonds, in single precision, rounded half up at the end.
    void CalcDestValue();
    // CalcDestValue, then the display texts and the experience percent.
    void ConvertToString();
    int GetHeroExpPercent() const;
    const std::string& GetLevelText() const;
    // Experience into the level over the experience the level needs.
    const std::string& GetExpText() const;
    // Final values plus the altar bonuses.
    const std::string& GetLifeText() const;
    const std::string& GetPowerText() const;
    const std::string& GetAttackText() const;
    const std::string& GetDefenceText() const;

    // The value at the hero's level without items, skills and bonds, cut toward zero.
    int GetBaseAndlevelLife() const;
    int GetBaseAndlevelDefence() const;
    int GetBaseAndlevelAttack() const;
    int GetBaseAndlevelPower() const;

    // Lower order number first.
    static bool SortByOrder(const Hero* first, const Hero* second);
    // Higher star first.
    static bool SortByStar(const Hero* first, const Hero* second);

private:
    // A deleted item empties the slots holding it.
    friend class Equipment;

    // The four values of one computation, in the order life, power, attack, defence.
    struct Values
    {
        float life;
        float power;
        float attack;
        float defence;
    };

    // Every slot assignment: the slot leaves the old item's holders and joins the new one's.
    template <class Item>
    void Occupy(Item*& slot, Item* item);
    // Empties every slot holding the item, which is being deleted.
    void ForgetItem(Equipment* item);
    bool HoldsSkillId(int skillId) const;
    void CheckSkillIndex(int index) const;
    // 4 x (position - 1) + slotNumber, the code of a slot of this hero.
    int SlotCode(int slotNumber) const;
    // Puts the item into the slot: the replaced item gets position 0, the new one the code.
    template <class Item>
    void Equip(Item*& slot, Item* item, int slotNumber);
    // The values at the level; false (all 0) when the hero's design row is missing.
    bool ValuesAtLevel(Values& values) const;
    void AddEquipment(Values& totals) const;
    void AddSkills(const Values& atLevel, Values& totals) const;
    bool FateActive(const cFateItem& fate) const;
    void AddFates(const Values& atLevel, Values& totals);
    void WriteValueTexts();
    void WriteExpText();

    std::string m_levelText;
    std::string m_expText;
    std::string m_lifeText;
    std::string m_powerText;
    std::string m_attackText;
    std::string m_defenceText;
    std::string m_name;
    std::string m_headImage;
    std::string m_bigImage;
    Skill* m_skills[kSkillSlots];
    std::string m_uniqueId;
    int m_id;
    int m_level;
    int m_star;
    int m_baseLife;
    int m_baseDefence;
    int m_baseAttack;
    int m_basePower;
    int m_destLife;
    int m_destDefence;
    int m_destAttack;
    int m_destPower;
    int m_exp;
    int m_position;
    int m_order;
    int m_skillLevel;
    int m_skillExp;
    int m_stage;
    int m_potential;
    int m_country;
    int m_attackAdd;
    int m_defenceAdd;
    int m_lifeAdd;
    int m_powerAdd;
    Weapon* m_weapon;
    Defence* m_armour;
    Ornament* m_ornament;
    Horse* m_horse;
    // The hero's bonds in table order; only the first kMaxFates have a flag and count.
    std::vector<cFateItem> m_fates;
    bool m_fateEnabled[kMaxFates];
    int m_expPercent;
};

#endif
