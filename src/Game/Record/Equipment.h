#ifndef GAME_RECORD_EQUIPMENT_H
#define GAME_RECORD_EQUIPMENT_H

#include <string>
#include <vector>

class Hero;

// An item the player owns that can sit in a hero's slots: a skill or one of the four kinds
// of equipment, built from its design table id. It knows its images from res.xml, its name
// and description through the string table and its star and values from its design table.
//
// Items are deleted through their concrete kind: the destructor is protected and not
// virtual, so deleting through this base does not compile.
//
// The player record deletes its items while heroes may still hold them (a list reply
// empties a list before it links the new items to the heroes), so an item knows the heroes
// holding it and empties their slots when it goes; a hero's slot never points at a deleted
// item.
class Equipment
{
public:
    Equipment(const Equipment&) = delete;
    Equipment& operator=(const Equipment&) = delete;

    virtual const char* GetBImageName() const;
    virtual const char* GetSImageName() const;
    // 0 skill, 1 weapon, 2 armour, 3 horse, 4 ornament.
    virtual int GetType() const = 0;
    // Turns the item into the id and reloads its images; the values are not recomputed.
    virtual void SetID(int id) = 0;
    virtual std::string GetDes() const = 0;
    virtual std::string GetName() const = 0;
    // The star of the item's design row; 0 when the row is missing.
    virtual int GetStar() const = 0;
    virtual std::string getUniqueId() const;
    virtual void setUniqueId(const std::string& uniqueId);
    virtual int getId() const;
    virtual void setId(int id);
    virtual float getExp() const;
    virtual void setExp(float exp);
    virtual int getExtraValue() const;
    // Shows in the final value from the next setLevel on.
    virtual void setExtraValue(int value);

    int GetID() const;
    // Stores the level and recomputes the values; the new final value.
    int setLevel(int level);
    int getLevel() const;
    // The position code of the hero slot holding the item; 0 when unequipped.
    void setPosition(int position);
    int getPosition() const;

    // Base value = the row's base cut to an integer, plus growth x (level - 1), rounded half
    // up; final value = base value + extra value. Returns the final value.
    int CalcBaseValue();
    int GetDstValue() const;
    // What the final value would be at the level, cut instead of rounded, so a preview can
    // show one less than the stored value at the same level.
    int CalcBaseValueBylv(int level) const;
    // CalcBaseValueBylv for a level of 1 or more; 0 otherwise.
    int GetDstValueByLv(int level) const;

    // Highest star first.
    static bool SortByStar(const Equipment* first, const Equipment* second);
    // The small image of the id from res.xml into `name`: 1, or 0 with an empty name and a
    // log line when res.xml has no entry for the id.
    static int GetSName(int id, std::string& name);

protected:
    // Which text of an item's key family TextOfKind reads.
    static const int kNameText = 0;
    static const int kDescriptionText = 1;

    Equipment();
    ~Equipment() = default;

    // Empties the slots of the heroes holding the item. Each kind's destructor calls it
    // first, while the item is still whole.
    void LeaveHolders();

    // What every kind's SetID does; both images follow the id's res.xml entry (empty without
    // one).
    void AssignId(int id);
    // The string table text of `letter` followed by 2 x (id - firstId) + 1 + textIndex: the
    // name (textIndex 0) or the description (1) of an item whose kind starts at firstId.
    std::string TextOfKind(const char* letter, int firstId, int textIndex) const;

private:
    // Only a hero's slots add and remove themselves.
    friend class Hero;

    // The base and growth of the item's design row; false when the row is missing.
    bool ReadRow(float& base, float& growth) const;
    // The value at the level: the row's base cut, plus the growth, plus `half` (0.5 to
    // round, 0 to cut); negative results are logged and kept at 0.
    int ValueAtLevel(int level, float half, const char* what) const;

    std::string m_uniqueId;
    int m_id;
    int m_position;
    float m_exp;
    int m_extraValue;
    int m_level;
    int m_baseValue;
    int m_finalValue;
    // The heroes whose slots hold the item: one, or two while an item passes between heroes.
    std::vector<Hero*> m_holders;
};

#endif
