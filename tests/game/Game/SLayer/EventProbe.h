/*
 * Registers itself with the message center on construction and leaves it on destruction, so a test
 * must create it before the pushes it wants counted.
 */
#ifndef TESTS_GAME_GAME_SLAYER_EVENTPROBE_H
#define TESTS_GAME_GAME_SLAYER_EVENTPROBE_H

#include "cocoa/CCObject.h"
#include "network/MessageCenter.h"

// Counts the pushes of one bus event while it lives.
class EventProbe : public engine2d::CCObject
{
public:
    explicit EventProbe(int id) : m_id(id)
    {
        MessageCenter::getInstance()->addObserver(this, id, message_selector(EventProbe::onEvent));
    }
    ~EventProbe() override { MessageCenter::getInstance()->removeObserver(this, m_id); }

    void onEvent(void*) { ++count; }

    int count = 0;

private:
    // Kept so that the destructor can leave the same event.
    int m_id;
};

#endif
