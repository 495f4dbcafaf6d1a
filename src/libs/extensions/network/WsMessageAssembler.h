#ifndef EXTENSIONS_NETWORK_WSMESSAGEASSEMBLER_H
#define EXTENSIONS_NETWORK_WSMESSAGEASSEMBLER_H

#include <climits>
#include <cstddef>
#include <vector>

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

// Gathers the pieces of one incoming message (the fragments a server split it into and the
// chunks the transport reads them in) until the last one, so the receiver sees it whole.
class WsMessageAssembler
{
public:
    // A message growing past the limit is dropped: its length could not be reported.
    explicit WsMessageAssembler(size_t maxMessageSize = INT_MAX - 1);

    // Adds one piece. True when it completed a message, which is then in message().
    bool append(const char* bytes, size_t len, bool isFirst, bool isFinal, bool isBinary);

    const std::vector<char>& message() const { return m_buffer; }
    bool isBinary() const { return m_isBinary; }
    // True while the current message has been dropped for its size.
    bool isDiscarding() const { return m_discarding; }
    size_t maxMessageSize() const { return m_maxMessageSize; }

private:
    const size_t m_maxMessageSize;
    std::vector<char> m_buffer;
    bool m_isBinary;
    bool m_discarding;
};

NS_CC_EXT_END

#endif
