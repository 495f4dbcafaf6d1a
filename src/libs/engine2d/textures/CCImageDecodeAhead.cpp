/*
 * Runs a small pool of threads that turn queued file paths into decoded images. A path moves from
 * m_queue to m_decoding and then to m_decoded, from which take() hands it out. These containers,
 * the drop counter and the stop flag are guarded by m_mutex, which is released while a picture is
 * being decoded. m_changed signals both new work to the threads and finished work to callers
 * waiting in take().
 */
#include "textures/CCImageDecodeAhead.h"

#include <algorithm>

NS_CC_BEGIN

namespace {

// A scene's pictures are decoded a few at a time; the main thread and the driver's own
// threads keep the other cores.
const unsigned int kMostDecodingThreads = 3;

unsigned int decodingThreads()
{
    const unsigned int cores = std::thread::hardware_concurrency();
    // One core is left free and at least one thread runs: 2 cores give 1 thread, 8 give 3, and an
    // unknown count, reported as 0, gives 1.
    return cores > 1 ? std::min(kMostDecodingThreads, cores - 1) : 1u;
}

} // namespace

CCImageDecodeAhead::~CCImageDecodeAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    // Threads finish the picture in hand before they exit, and must be joined before the members
    // they use are destroyed.
    for (std::thread& thread : m_threads)
    {
        thread.join();
    }
    releaseHeld();
}

std::deque<CCImageDecodeAhead::Request>::iterator CCImageDecodeAhead::queued(const std::string& fullPath)
{
    return std::find_if(m_queue.begin(), m_queue.end(),
                        [&](const Request& request) { return request.fullPath == fullPath; });
}

// The caller must hold m_mutex.
bool CCImageDecodeAhead::knows(const std::string& fullPath)
{
    return m_decoding.count(fullPath) != 0 || m_decoded.count(fullPath) != 0 || queued(fullPath) != m_queue.end();
}

void CCImageDecodeAhead::request(const std::string& fullPath, CCImage::EImageFormat format)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping || knows(fullPath))
        {
            return;
        }
        m_queue.push_back(Request{fullPath, format});
        // Started on the first request, under the lock; the new threads wait in run() until
        // request() releases it.
        startThreads();
    }
    m_changed.notify_all();
}

void CCImageDecodeAhead::startThreads()
{
    if (m_threads.empty())
    {
        const unsigned int count = decodingThreads();
        for (unsigned int i = 0; i < count; ++i)
        {
            m_threads.emplace_back(&CCImageDecodeAhead::run, this);
        }
    }
}

bool CCImageDecodeAhead::isRequested(const std::string& fullPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return knows(fullPath);
}

CCImage* CCImageDecodeAhead::take(const std::string& fullPath)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto waiting = queued(fullPath);
    if (waiting != m_queue.end())
    {
        m_queue.erase(waiting);
        return nullptr;
    }
    m_changed.wait(lock, [&] { return m_decoding.count(fullPath) == 0; });
    const auto decoded = m_decoded.find(fullPath);
    // A failed decoding is held as a null entry, so it passes this check, is erased below and also
    // returns null.
    if (decoded == m_decoded.end())
    {
        return nullptr;
    }
    CCImage* image = decoded->second;
    m_decoded.erase(decoded);
    return image;
}

void CCImageDecodeAhead::drop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.clear();
        ++m_drops;
    }
    releaseHeld();
}

void CCImageDecodeAhead::releaseHeld()
{
    std::map<std::string, CCImage*> held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapped out under the lock so that the images are released without holding it.
        held.swap(m_decoded);
    }
    for (const auto& entry : held)
    {
        CC_SAFE_RELEASE(entry.second);
    }
}

void CCImageDecodeAhead::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_changed.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
        {
            return;
        }
        const Request request = m_queue.front();
        m_queue.pop_front();
        // Entered under the same lock that took it off the queue, so knows() never misses the path
        // in between.
        m_decoding.insert(request.fullPath);
        const unsigned int drops = m_drops;
        lock.unlock();
        decode(request, drops);
        lock.lock();
    }
}

void CCImageDecodeAhead::decode(const Request& request, unsigned int dropsBefore)
{
    CCImage* image = new CCImage();
    if (!image->initWithImageFileThreadSafe(request.fullPath.c_str(), request.format))
    {
        image->release();
        image = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_decoding.erase(request.fullPath);
        // If drop() ran during decoding, say m_drops went from 0 to 1, the numbers differ and the
        // picture is released below instead of held.
        if (dropsBefore == m_drops && !m_stopping)
        {
            m_decoded[request.fullPath] = image;
            image = nullptr;
        }
    }
    CC_SAFE_RELEASE(image);
    m_changed.notify_all();
}

NS_CC_END
