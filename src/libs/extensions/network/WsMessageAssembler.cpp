/*
 * Joins the pieces of a message in one buffer and drops a message that outgrows the limit.
 */
#include "network/WsMessageAssembler.h"

NS_CC_EXT_BEGIN

WsMessageAssembler::WsMessageAssembler(size_t maxMessageSize)
    : m_maxMessageSize(maxMessageSize)
    , m_isBinary(false)
    , m_discarding(false)
{
}

bool WsMessageAssembler::append(const char* bytes, size_t len, bool isFirst, bool isFinal, bool isBinary)
{
    if (isFirst)
    {
        m_buffer.clear();
        m_isBinary = isBinary;
        m_discarding = false;
    }
    // The buffer never exceeds the limit, so the subtraction cannot wrap, while adding the sizes
    // could. With a limit of 10 and 8 bytes held, a piece of 3 is too large.
    if (!m_discarding && len > m_maxMessageSize - m_buffer.size())
    {
        m_discarding = true;
        // Swapping gives the memory back; clear() would keep it.
        std::vector<char>().swap(m_buffer);
    }
    if (!m_discarding && len > 0)
    {
        m_buffer.insert(m_buffer.end(), bytes, bytes + len);
    }
    if (!isFinal)
    {
        return false;
    }
    const bool complete = !m_discarding;
    m_discarding = false;
    return complete;
}

NS_CC_EXT_END
