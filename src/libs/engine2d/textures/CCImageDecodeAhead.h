#ifndef ENGINE2D_TEXTURES_CCIMAGEDECODEAHEAD_H
#define ENGINE2D_TEXTURES_CCIMAGEDECODEAHEAD_H

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/CCImage.h"

NS_CC_BEGIN

// Decodes pictures on threads of its own before they are first asked for, so that the
// frame that builds a scene only uploads them, or waits for the one it needs while the
// others are decoded beside it. A decoded picture is held until it is taken or dropped.
class CCImageDecodeAhead
{
public:
    CCImageDecodeAhead() = default;
    ~CCImageDecodeAhead();
    CCImageDecodeAhead(const CCImageDecodeAhead&) = delete;
    CCImageDecodeAhead& operator=(const CCImageDecodeAhead&) = delete;

    // Queues a file by its full path; a path already queued, being decoded or held is not
    // queued again.
    void request(const std::string& fullPath, CCImage::EImageFormat format);
    // The picture decoded from the path, which the caller then owns, after waiting for a
    // decoding under way. Null when the path was not requested, failed to decode, or had
    // not started yet: the caller decodes it itself then, as quickly as waiting would.
    CCImage* take(const std::string& fullPath);
    // Whether the path is queued, being decoded or held.
    bool isRequested(const std::string& fullPath);
    // Forgets the requests not started and releases the pictures not taken.
    void drop();

private:
    struct Request
    {
        std::string fullPath;
        CCImage::EImageFormat format;
    };

    std::deque<Request>::iterator queued(const std::string& fullPath);
    bool knows(const std::string& fullPath);
    void startThreads();
    void run();
    void decode(const Request& request, unsigned int dropsBefore);
    void releaseHeld();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Request> m_queue;
    std::set<std::string> m_decoding;
    // Pictures decoded and not taken; null for one that failed.
    std::map<std::string, CCImage*> m_decoded;
    // Counts drops, so that a picture finished after a drop is released, not held.
    unsigned int m_drops = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

NS_CC_END

#endif
