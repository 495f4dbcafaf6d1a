#ifndef GAME_SLAYER_ALERTTRUEORCANCEL_H
#define GAME_SLAYER_ALERTTRUEORCANCEL_H

#include "Game/SLayer/Alert.h"

namespace xe {

// An alert with an OK and a cancel button; a touch outside the panel counts as cancel.
class AlertTrueOrCancel : public Alert
{
public:
    // Either selector may be null. Null when the layer cannot initialise.
    static AlertTrueOrCancel* create(engine2d::CCObject* target, engine2d::SEL_CallFunc okSelector,
                                     engine2d::SEL_CallFunc cancelSelector);

    AlertTrueOrCancel();

    void _initButton() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void _clickCancelCallback(engine2d::CCObject* sender);

private:
    engine2d::SEL_CallFunc m_cancelSelector;
};

} // namespace xe

#endif
