#ifndef GAME_SCENE_SC_BAOGUO_H
#define GAME_SCENE_SC_BAOGUO_H

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/LazyRows.h"
#include "cocoa/CCGeometry.h"

#include <google/protobuf/repeated_field.h>

#include <vector>

class Consumable;
class LayerBase;
namespace engine2d {
class CCObject;
namespace extension {
class UIDragPanel;
class UIWidget;
} // namespace extension
} // namespace engine2d
namespace game {
class Gift;
}

// Puts a prop of the type to use, as the prop's type decides: opens a box or a gift pack,
// consumes it, switches to the screen it serves or opens the rename dialog; every use ends
// with a request for the prop list. Returns 1.
int request_use_item(int propType);

// The bag: one row per held prop type with its picture, description and count, a tap on the
// picture for its details and a use button. Applies the local effect of a consumed prop and
// shows what a box or gift pack held.
//
// A row carries its prop's type as tag and the scene remembers the type of the prop whose
// use it asked for: the prop list reply rebuilds the player's props, so a prop is looked up
// by its type whenever it is needed. Rows are built while they are in view of the list and let
// go of when they leave it; a rebuild keeps each row's distance from the top of the list, so
// that after a use the rows stay where the player's finger left them. Props that reach the
// player's record while the bag is open (a recharge's gifts, a reward shown over it) rebuild the
// rows on the next frame, whoever added them.
class SC_BaoGuo : public SceneBase
{
public:
    static constexpr int kNoPendingType = -1;
    static constexpr float kRowPitch = 128.0f;
    static constexpr int kDialogZOrder = 10;
    static constexpr int kGuideStep = 21;
    static constexpr int kGiftGuideStep = 22;

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    SC_BaoGuo();

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;

    void InitFrame();
    void InitItem();

    void OnTouchView(engine2d::CCObject* sender);
    void OnTouchOpen(engine2d::CCObject* sender);
    void onRecvConsumableUse(void* reply);
    void onRecvBoxOpen(void* reply);
    void onRecvGiftOpen(void* reply);
    void onRecvProps(void* reply);
    void onRecvName(void* reply);

    int pendingType() const { return m_pendingType; }
    void setPendingType(int propType) { m_pendingType = propType; }
    engine2d::extension::UIDragPanel* list() const { return m_list; }
    const LazyRows& rows() const { return m_rows; }
    // The prop type of each row, top to bottom.
    const std::vector<int>& rowTypes() const { return m_rowTypes; }
    // The props that get a row: a count other than 0 and not silver or gold.
    static bool isShown(const Consumable& prop);
    // The player board and the player strip, where they are up, show the player's values again.
    static void refreshPlayerBoards();

private:
    void buildScreen();
    void addTitleBar();
    engine2d::extension::UIWidget* buildRow(size_t index);
    engine2d::extension::UIWidget* addRow(const Consumable& prop, size_t index, float height);
    // Keeps the inner container's distance from the list's top across a change of its height.
    void restoreScroll(float oldHeight);
    void showRewards(const google::protobuf::RepeatedPtrField<game::Gift>& gifts, int listType);
    static void applyLocalEffect(const Consumable& prop);

    LayerBase* m_layer;
    engine2d::extension::UIDragPanel* m_list;
    int m_pendingType;
    engine2d::CCPoint m_savedPosition;
    bool m_firstFill;
    // The record's props revision the rows were built from.
    unsigned int m_shownRevision;
    std::vector<int> m_rowTypes;
    LazyRows m_rows;
};

#endif
