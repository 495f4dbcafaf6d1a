/*
 * Serves parsed layout documents by full path. Each request stamps the file with its size and
 * modification time; a match with the stored stamp returns the kept document, and anything else
 * reads and parses the text again.
 */
#include "Editor/Reader/LayoutDocumentCache.h"

#include <sys/stat.h>

#include "Editor/EditorFileText.h"
#include "Editor/Json/CSJsonDictionary.h"

NS_CC_EXT_BEGIN

bool LayoutDocumentCache::stamp(const std::string& fullPath, Entry& entry)
{
    struct stat info;
    if (stat(fullPath.c_str(), &info) != 0)
    {
        return false;
    }
    entry.bytes = static_cast<long long>(info.st_size);
    entry.modified = info.st_mtim.tv_sec;
    entry.modifiedNanos = info.st_mtim.tv_nsec;
    return true;
}

cs::CSJsonDictionary* LayoutDocumentCache::document(const std::string& fullPath)
{
    Entry now;
    // The stamp comes before the read: if the file changes in between, the older stamp is stored
    // with the newer text and the next call merely parses again.
    const bool stamped = stamp(fullPath, now);
    auto found = m_documents.find(fullPath);
    if (found != m_documents.end() && stamped && found->second.bytes == now.bytes &&
        found->second.modified == now.modified && found->second.modifiedNanos == now.modifiedNanos)
    {
        return found->second.document.get();
    }
    if (found != m_documents.end())
    {
        m_documents.erase(found);
    }
    const std::string text = readEditorFileText(fullPath);
    if (text.empty())
    {
        return nullptr;
    }
    now.document.reset(new cs::CSJsonDictionary());
    now.document->initWithDescription(text.data(), text.size());
    // Taken before the moves below, which leave the document itself at the same address.
    cs::CSJsonDictionary* parsed = now.document.get();
    // A file read without a stamp is parsed every time: there is no telling when it changes.
    if (stamped)
    {
        m_documents[fullPath] = std::move(now);
        return parsed;
    }
    m_uncached = std::move(now.document);
    return parsed;
}

void LayoutDocumentCache::clear()
{
    m_documents.clear();
    m_uncached.reset();
}

NS_CC_EXT_END
