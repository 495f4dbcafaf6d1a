#ifndef GAME_GAME_SCENE_SC_UPDATEITEM_H
#define GAME_GAME_SCENE_SC_UPDATEITEM_H

#include <functional>
#include <initializer_list>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/team/UpdateItemCandidates.h"

class Equipment;
class Hero;
class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UIDragPanel;
class UIImageView;
} // namespace extension
} // namespace engine2d

// The team slot picker: a list from which the player picks what goes into one slot of one
// team hero (a skill, an item or the hero itself). The pick goes to the server, and its reply
// moves it into the slot and returns to the screen below. Opened by the experience transfer
// screen, it lists the heroes that can give up their experience and hands the pick back; built
// by state alone it shows every hero, the team first.
class SC_UpdateItem : public SceneBase
{
public:
    using Mode = UpdateItemCandidates::Mode;

    // Which reply the picker waits for; a reply of another kind is not its own.
    enum class Pending
    {
        None,
        Hero,
        Skill,
        Equip,
    };

    // Makes the experience transfer screen for the receiving hero and the hero chosen to give
    // its experience (null when none was chosen); null when it cannot be made.
    using TransferScreenMaker = std::function<SceneBase*(Hero* receiver, Hero* giver)>;

    // The browse mode's scene for its state, and the slot mode for the item detail panel's
    // launcher.
    static void Register();
    static void setTransferScreenMaker(TransferScreenMaker maker);
    static LayoutDeclaration layoutDeclaration();
    // A picker in slot mode, autoreleased, ready to push.
    static SceneBase* makeForSlot(int teamIndex, int slot);

    SC_UpdateItem();

    bool init() override;
    sceneState_t GetSceneState() override;
    void MapTouchKey() override;
    void UpdateScene(float dt) override;
    void onEnter() override;
    void onExit() override;

    void SetSlot(int teamIndex, int slot);
    void SetHero(Hero* receiver, int slot);
    void SetUpSlot(int callerSlot);
    void setSceneFrom(int state);

    void InitItem();
    void OnTouchSelect(engine2d::CCObject* sender);
    void OnTouchSpread(engine2d::CCObject* sender);
    void OnTouchConfirm(engine2d::CCObject* sender);
    void EatHero();
    void onRecvChangeHero(void* data);
    void onRecvChangeSkill(void* data);
    void onRecvChangeEquip(void* data);

    Mode mode() const;
    int selection() const { return m_selection; }
    Pending pending() const { return m_pending; }
    const std::vector<engine2d::extension::UIButton*>& buttons() const { return m_buttons; }
    const std::vector<Equipment*>& listedItems() const { return m_items; }
    const std::vector<Hero*>& listedHeroes() const { return m_heroes; }
    LayerBase* layout() const { return m_layout; }

private:
    void buildBackdrop();
    void buildLayout();
    void styleHeader();
    void sizeList(int rows);
    void listItems();
    void listHeroes();
    void showNothingToPick();
    void addRowButton(engine2d::extension::UIImageView* cell, int row, bool spread);
    void showBrowseFooter();
    void toastWearer(const Equipment& item);
    bool validSlot() const;
    Hero* slotHero() const;
    void confirmHero(Hero* slotHero);
    void confirmItem(Hero* slotHero);
    bool holdsSkillId(const Hero& hero, int skillId) const;
    // A local refusal: the loading cover closes at once, nothing is sent.
    void refuse(const char* text);
    void openTransferScreen(Hero* giver);
    void returnToCaller();
    // Done with a reply of the kind waited for: false (and nothing done) for another kind.
    bool takeReply(Pending kind);
    static void offerGuideSteps(std::initializer_list<int> steps);
    static void closeGuideSteps(std::initializer_list<int> steps);

    int m_teamIndex;
    int m_slot;
    int m_selection;
    bool m_browse;
    int m_callerSlot;
    Hero* m_receiver;
    int m_returnState;
    LayerBase* m_layout;
    engine2d::extension::UIDragPanel* m_list;
    std::vector<engine2d::extension::UIButton*> m_buttons;
    std::vector<Equipment*> m_items;
    std::vector<Hero*> m_heroes;
    Pending m_pending;
    Equipment* m_chosenItem;
    Equipment* m_replacedItem;
    Hero* m_chosenHero;
    Hero* m_replacedHero;
};

#endif
