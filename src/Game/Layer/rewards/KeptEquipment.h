#ifndef GAME_GAME_LAYER_KEPTEQUIPMENT_H
#define GAME_GAME_LAYER_KEPTEQUIPMENT_H

class Equipment;

// The skill or equipment record a reward sheet shows, owned by its panel and replaced by
// each sheet. Items are deleted through their own kind, so the holder keeps the kind's
// deleter beside the record.
class KeptEquipment
{
public:
    KeptEquipment() = default;
    ~KeptEquipment();
    KeptEquipment(const KeptEquipment&) = delete;
    KeptEquipment& operator=(const KeptEquipment&) = delete;

    // Deletes the record kept so far and keeps a new one of the id: a skill, weapon, armour,
    // mount or ornament by its thousands. Null, keeping nothing, for any other id.
    Equipment* replace(int id);
    Equipment* get() const { return m_item; }

private:
    void clear();

    Equipment* m_item = nullptr;
    void (*m_delete)(Equipment*) = nullptr;
};

#endif
