#ifndef GAME_GAME_SCENE_S_ITEM_BUTTON_H
#define GAME_GAME_SCENE_S_ITEM_BUTTON_H

namespace engine2d {
namespace extension {
class UIButton;
} // namespace extension
} // namespace engine2d

// The equipment list's own buttons: two back buttons, the five kind tabs and the sell
// button. Made with their pictures, places, tags and titles; the list scene binds and adds
// them to its frame, then drops the references kept here.
struct S_Item_Button
{
    enum Index
    {
        kBackTitle = 0,
        kAll = 1,
        kWeapon = 2,
        kArmour = 3,
        kMount = 4,
        kOrnament = 5,
        kSell = 6,
        kBack = 7,
        kCount = 8,
    };

    S_Item_Button();
    ~S_Item_Button();
    S_Item_Button(const S_Item_Button&) = delete;
    S_Item_Button& operator=(const S_Item_Button&) = delete;

    // In sell mode the back buttons show and the tabs hide, and the sell button moves up.
    void SellMode(bool on);
    // Lets go of the references the constructor kept; the pointers stay for lookups.
    void release();

    engine2d::extension::UIButton* buttons[kCount];

private:
    bool m_kept;
};

#endif
