/*
 * Builds an autoreleased request from a sound id and a path; a null path makes init fail and
 * create return null.
 */
#include "CDBufferLoadRequest.h"

CDBufferLoadRequest* CDBufferLoadRequest::create(int soundId, const char* filePath)
{
    CDBufferLoadRequest* request = new CDBufferLoadRequest();
    if (request->init(soundId, filePath))
    {
        request->autorelease();
        return request;
    }
    delete request;
    return nullptr;
}

bool CDBufferLoadRequest::init(int soundId, const char* filePath)
{
    if (!filePath)
    {
        return false;
    }
    m_soundId = soundId;
    m_filePath = filePath;
    return true;
}
