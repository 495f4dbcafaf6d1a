#ifndef GAME_GAME_SLAYER_MESSAGELAYER_H
#define GAME_GAME_SLAYER_MESSAGELAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"
#include "actions/CCCallFunc.h"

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
    // Shows the pop-up with a retry button, which closes it and calls the target's
    // selector, beside a cancel button that only closes it. The target is kept alive
    // while the pop-up is up.
    static void showRetry(const char* text, engine2d::CCObject* target, engine2d::SEL_CallFunc retry);
    static MessageLayer* create();
    // The widgets the pop-up finds in its layout.
    static LayoutDeclaration layoutDeclaration();

    MessageLayer();
    ~MessageLayer() override;

    bool init() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* pTouch, engine2d::CCEvent* pEvent) override;

    void onBtnConfirmClick(engine2d::CCObject* sender);
    void onBtnRetryClick(engine2d::CCObject* sender);

    int getMessageType() const { return m_type; }
    engine2d::extension::UILabel* getLabel() const { return m_label; }
    engine2d::extension::UIButton* getConfirmButton() const { return m_confirm; }
    engine2d::extension::UIButton* getRetryButton() const { return m_yes; }
    engine2d::extension::UIButton* getCancelButton() const { return m_no; }

private:
    void buildFromLayout();
    static void actOn(int type);
    // Either the one confirm button, or retry and cancel.
    void offerRetry(bool retry);
    void setRetry(engine2d::CCObject* target, engine2d::SEL_CallFunc retry);

    engine2d::extension::UILabel* m_label;
    engine2d::extension::UIButton* m_yes;
    engine2d::extension::UIButton* m_no;
    engine2d::extension::UIButton* m_confirm;
    engine2d::extension::UIImageView* m_background;
    int m_type;
    engine2d::CCObject* m_retryTarget;
    engine2d::SEL_CallFunc m_retry;
};

#endif
