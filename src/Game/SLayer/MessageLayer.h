#ifndef GAME_GAME_SLAYER_MESSAGELAYER_H
#define GAME_GAME_SLAYER_MESSAGELAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The modal message pop-up: a text with one confirm button whose effect depends on the
// message type, from closing the pop-up to quitting the game. At most one is shown, on the
// scene that was running when it was shown; it swallows every touch while it is up.
class MessageLayer : public engine2d::extension::UILayer
{
public:
    // What the confirm button does after the pop-up closes.
    enum MessageType
    {
        kTypeClose = 0,
        kTypeRelogin = 1,
        kTypeMarket = 2,
        kTypeQuit = 3,
        kTypeInstall = 4,
    };

    static constexpr int kZOrder = 999;
    static constexpr int kTouchPriority = -230;

    // The shown pop-up, or null; not retained (the scene holds it).
    static MessageLayer* m_instance;

    // Shows the pop-up; one already shown takes the new text and type.
    static void show(const char* text, int type);
    static MessageLayer* create();
    // The widgets the pop-up finds in its layout.
    static LayoutDeclaration layoutDeclaration();

    MessageLayer();

    bool init() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* pTouch, engine2d::CCEvent* pEvent) override;

    void onBtnConfirmClick(engine2d::CCObject* sender);

    int getMessageType() const { return m_type; }
    engine2d::extension::UILabel* getLabel() const { return m_label; }
    engine2d::extension::UIButton* getConfirmButton() const { return m_confirm; }

private:
    void buildFromLayout();
    static void actOn(int type);

    engine2d::extension::UILabel* m_label;
    engine2d::extension::UIButton* m_yes;
    engine2d::extension::UIButton* m_no;
    engine2d::extension::UIButton* m_confirm;
    engine2d::extension::UIImageView* m_background;
    int m_type;
};

#endif
