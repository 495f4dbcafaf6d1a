/*
 * Holds the values of one mail; since it derives from RecordObject, a copy carries the same fields
 * but is a new engine object.
 */
#ifndef GAME_NETWORK_MESSAGESDATA_H
#define GAME_NETWORK_MESSAGESDATA_H

#include <string>

#include "network/RecordObject.h"

// One mail.
class MessagesData : public RecordObject
{
public:
    MessagesData() = default;
    // In each initialiser the outer name is the member and the inner one the parameter.
    MessagesData(int id, const std::string& senderId, const std::string& content, int messageType, int giftType,
                 int open, int timestamp)
        : id(id), senderId(senderId), content(content), messageType(messageType), giftType(giftType), open(open),
          timestamp(timestamp)
    {
    }

    int id = 0;
    std::string senderId;
    std::string content;
    int messageType = 0;
    int giftType = 0;
    int open = 0;
    int timestamp = 0;
};

#endif
