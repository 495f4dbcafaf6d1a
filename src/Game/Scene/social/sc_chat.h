#ifndef GAME_SCENE_SC_CHAT_H
#define GAME_SCENE_SC_CHAT_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/LazyRows.h"
#include "Game/Scene/social/ChatLines.h"

class LayerBase;
namespace engine2d {
class CCObject;
namespace extension {
class CCEditBox;
class UIDragPanel;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The server-wide chat: the latest lines of the account host, polled every three seconds
// for newer ones once a line with an id has come, the player's own lines in yellow. A line
// costs one chat item; without one the screen offers to buy chat items.
class sc_chat : public SceneBase
{
public:
    static constexpr int kChatItem = 6074;
    static constexpr int kChatItemPrice = 10;
    static constexpr float kPollSeconds = 3.0f;
    static constexpr int kMostCharacters = 20;
    static constexpr int kBuyPanelZOrder = 10;

    static LayoutDeclaration chatDeclaration();
    static LayoutDeclaration inputDeclaration();
    static void Register();

    sc_chat();

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;
    void onRecvErrorMsg(void* msg) override;
    void onRecvNetError(void* msg) override;

    void on_recv_get_list(void* msg);
    void on_recv_chat(void* msg);
    void on_recv_buy_item(void* msg);
    void on_poll_failed(void* msg);

    void on_touch_chat(engine2d::CCObject* sender);
    void on_touch_cancle(engine2d::CCObject* sender);
    void on_touch_send(engine2d::CCObject* sender);
    void on_touch_buy(engine2d::CCObject* sender);

    void push_chat(const char* name, const char* text);
    void ShowChatList();
    void UpDateChatNumber();

    const ChatLines& getLines() const { return m_lines; }
    LayerBase* getChatLayer() const { return m_chatLayer; }
    LayerBase* getInputLayer() const { return m_inputLayer; }
    engine2d::extension::UIDragPanel* getDragPanel() const { return m_dragPanel; }
    engine2d::extension::UILabel* getCountLabel() const { return m_countLabel; }
    engine2d::extension::CCEditBox* getEditBox() const { return m_editBox; }
    bool isPollInFlight() const { return m_pollInFlight; }
    const LazyRows& getRows() const { return m_rows; }

private:
    static std::string ownName();
    static int chatItems();
    void buildChatLayer();
    void buildInputLayer();
    void makeEditBox();
    void showInput(bool shown);
    void requestNewerLines();
    static engine2d::extension::UILabel* lineLabel(const char* text, float width);
    static std::string speakerText(const std::string& name);
    // The width a line gives its speaker's name: the name's own, within bounds.
    static float nameColumn(const std::string& speaker);
    static void measure(ChatLines::Line& line);
    engine2d::extension::UIWidget* buildLine(size_t index);

    LayerBase* m_chatLayer;
    LayerBase* m_inputLayer;
    engine2d::extension::UIDragPanel* m_dragPanel;
    engine2d::extension::UILabel* m_countLabel;
    engine2d::extension::CCEditBox* m_editBox;
    ChatLines m_lines;
    // Where each line's labels stand in the panel, top to bottom.
    std::vector<float> m_lineTops;
    LazyRows m_rows;
    float m_elapsed;
    // One list request at a time: a slow reply must not let a second one ask for the same lines.
    bool m_pollInFlight;
};

#endif
