#ifndef GAME_GAME_SCENE_S_EQU_DATA_H
#define GAME_GAME_SCENE_S_EQU_DATA_H

#include <string>

class Equipment;
struct cEquipItem;

namespace engine2d {
class CCObject;
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One row of the equipment list: the held item and the widgets that show it. The row's root
// picture holds the widgets and is owned by the list once added there.
class S_Equ_Data
{
public:
    // The design row of an equipment item by its id's thousands (2 weapon to 5 ornament);
    // null for any other id or one the tables lack.
    static const cEquipItem* designRow(int id);
    // Whether the list can show the item: a known kind with a design row of a grade 2 to 6.
    static bool listable(const Equipment& item);
    // The silver a sale brings, and so the price its row shows: the sale price and the
    // upgrade cost one level below.
    static int saleCredit(const Equipment& item);

    // The action button starts in the list's mode.
    S_Equ_Data(Equipment* item, bool sellMode);

    // Fills every widget from the item; the wearer's name comes from the team.
    void fill();
    void setLevel(int level);
    // The action button's look: a tick box in sell mode, the enhance button otherwise. Each
    // list rebuild asks every row again; a row already showing the mode is left as it is.
    void SellMode(bool on);
    void setTicked(bool ticked);

    Equipment* item() const { return m_item; }
    engine2d::extension::UIImageView* root() const { return m_root; }
    engine2d::extension::UIButton* action() const { return m_action; }
    engine2d::extension::UILabel* name() const { return m_name; }
    engine2d::extension::UILabel* level() const { return m_level; }
    engine2d::extension::UILabel* price() const { return m_price; }
    engine2d::extension::UILabel* value() const { return m_value; }
    engine2d::extension::UILabel* wornMarker() const { return m_worn; }
    engine2d::extension::UILabel* wearer() const { return m_wearer; }

private:
    enum ShownMode
    {
        kModeUnknown,
        kEnhanceShown,
        kSellShown
    };

    void addStars(int grade);

    Equipment* m_item;
    engine2d::extension::UIImageView* m_root;
    engine2d::extension::UIImageView* m_kind;
    engine2d::extension::UILabel* m_name;
    engine2d::extension::UILabel* m_value;
    engine2d::extension::UILabel* m_worn;
    engine2d::extension::UILabel* m_wearer;
    engine2d::extension::UILabel* m_level;
    engine2d::extension::UILabel* m_price;
    engine2d::extension::UIButton* m_action;
    ShownMode m_shownMode;
};

#endif
