#ifndef GAME_SCENE_SC_XIAOXI_H
#define GAME_SCENE_SC_XIAOXI_H

#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "actions/CCCallFunc.h"
#include "Game/Scene/LazyRows.h"
#include "Game/Scene/ShortenedNote.h"
#include "Game/Scene/social/XiaoXiMessageRule.h"
#include "network/MessagesData.h"

class LayerBase;
namespace engine2d {
class CCObject;
class CCSprite;
namespace extension {
class UIButton;
class UIDragPanel;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The mail screen: the player's mail in three tabs (system, reward, guestbook), from whose
// rows rewards are taken, friend requests accepted or refused, guestbook messages answered,
// the arena opened and the sender of a fragment mail counter-attacked. A counter-attack's
// fight is pushed over the screen, with its result panel left on the page beneath.
class SC_XiaoXi : public SceneBase
{
public:
    static constexpr int kCounterResultZOrder = 5;
    static constexpr int kRewardZOrder = 10;
    static constexpr float kRowStep = 172.0f;
    static constexpr float kFirstRowBelowTop = 90.0f;

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    SC_XiaoXi();
    ~SC_XiaoXi() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;
    // The page without the list request that entering sends first; entering again replaces it.
    void buildPage();

    void onRecvMessages(void* msg);
    void onRecvAccept(void* msg);
    void onRecvGetGift(void* msg);
    void onRecvFanJiGift(void* msg);
    void on_recv_to_fight(void* msg);

    void OnTouchXiTong(engine2d::CCObject* sender);
    void OnTouchLingJiang(engine2d::CCObject* sender);
    void OnTouchLiuYan(engine2d::CCObject* sender);
    void onTouchLunJian(engine2d::CCObject* sender);
    void onTouchFanJi(engine2d::CCObject* sender);
    void onTouchGetGift(engine2d::CCObject* sender);
    void onAddFrieadOK(engine2d::CCObject* sender);
    void onAddFrieadNO(engine2d::CCObject* sender);
    void onLiuYuan(engine2d::CCObject* sender);

    LayerBase* getLayer() const { return m_layer; }
    engine2d::extension::UIDragPanel* getListPanel() const { return m_listPanel; }
    // The mail the screen lists: empty until the screen's own request is answered.
    const std::vector<MessagesData>& getMessages() const;
    const LazyRows& getRows() const { return m_rows; }
    const ShortenedNote& getNote() const { return m_note; }

private:
    using Tab = XiaoXiMessageRule::Tab;

    void removePage();
    void addNoMailNote();
    void styleTab(int index, const char* name, const char* titleKey);
    void chooseTab(int index);
    // Lists the tab's messages, the last first, sizes the panel for them and builds the rows
    // in view.
    void showTab(int index, Tab tab);
    engine2d::extension::UIWidget* buildRow(size_t row);
    engine2d::extension::UIImageView* addRow(const MessagesData& message, size_t row);
    engine2d::extension::UIButton* addRowButton(engine2d::extension::UIImageView* row, const char* titleKey,
                                                int index, engine2d::SEL_CallFuncO handler);
    void addButtonsOf(engine2d::extension::UIImageView* row, const MessagesData& message, int index);
    void addAnswerButtonsOf(engine2d::extension::UIImageView* row, const MessagesData& message, int index);
    // The message a row button's tag names, or null for a tag outside the list.
    const MessagesData* taggedMessage(engine2d::CCObject* sender, int& index) const;
    static const std::vector<MessagesData>& sharedMessages();
    // Marks the listed message and its shared record taken.
    static void markTaken(const MessagesData& message, int index);
    void answerRequest(engine2d::CCObject* sender, int answer);

    LayerBase* m_layer;
    engine2d::CCSprite* m_background;
    engine2d::CCSprite* m_header;
    engine2d::extension::UIDragPanel* m_listPanel;
    // Shown while the open tab holds no mail.
    engine2d::extension::UILabel* m_noMailNote;
    // Whether the answer to the screen's list request has come: the rows read the shared list,
    // which is not copied, as it holds every mail however long it is.
    bool m_listed;
    engine2d::extension::UIButton* m_tabs[3];
    int m_tab;
    // The message index of every row of the open tab, top to bottom.
    std::vector<int> m_rowMessages;
    LazyRows m_rows;
    ShortenedNote m_note;
};

#endif
