#ifndef GAME_SLAYER_MESSAGEBOXOBSERVER_H
#define GAME_SLAYER_MESSAGEBOXOBSERVER_H

// Told which button of the shared message box the player pressed. A class that shows the
// box derives from it as a further base.
class MessageBoxObserver
{
public:
    virtual void HandlerTouchYes() = 0;
    virtual void HandlerTouchNo() = 0;
    virtual void HandlerTouchConfirm() = 0;

protected:
    ~MessageBoxObserver() = default;
};

#endif
