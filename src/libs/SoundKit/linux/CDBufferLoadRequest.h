/*
 * Carries a sound id and its file path as one object; the path is stored as a string of its own,
 * so the caller's may go away.
 */
#ifndef SOUNDKIT_CDBUFFERLOADREQUEST_H
#define SOUNDKIT_CDBUFFERLOADREQUEST_H

#include <string>

#include "cocoa/CCObject.h"

// One file to load into one buffer id.
class CDBufferLoadRequest : public engine2d::CCObject
{
public:
    static CDBufferLoadRequest* create(int soundId, const char* filePath);
    bool init(int soundId, const char* filePath);

    int soundId() const { return m_soundId; }
    const std::string& filePath() const { return m_filePath; }

private:
    int m_soundId = 0;
    std::string m_filePath;
};

#endif
