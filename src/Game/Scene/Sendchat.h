#ifndef GAME_SCENE_SENDCHAT_H
#define GAME_SCENE_SENDCHAT_H

#include <string>

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

namespace engine2d {
class CCObject;
namespace extension {
class UILabel;
class UITextField;
} // namespace extension
} // namespace engine2d

// The dialog in which the player writes a short guestbook message to one other player.
// While it is up no touch reaches what lies below it; it closes on cancel or once a text
// of an allowed length is sent.
class Sendchat : public engine2d::extension::UILayer
{
public:
    static constexpr int kMaxCharacters = 20;
    static constexpr int kTouchPriority = -180;

    static LayoutDeclaration layoutDeclaration();
    // Null when the layout cannot be read.
    static Sendchat* create();

    Sendchat();

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void SetPlayerID(const char* playerId, const char* name);
    void onBtnCancelMessageClick(engine2d::CCObject* sender);
    void onBtnSendMessageClick(engine2d::CCObject* sender);

    const std::string& getPlayerId() const { return m_playerId; }
    engine2d::extension::UITextField* getTextField() const { return m_textField; }
    engine2d::extension::UILabel* getNameLabel() const { return m_nameLabel; }

private:
    engine2d::extension::UITextField* m_textField;
    engine2d::extension::UILabel* m_nameLabel;
    std::string m_playerId;
};

#endif
