#ifndef EXTENSIONS_EDITOR_READER_LAYOUTDOCUMENTCACHE_H
#define EXTENSIONS_EDITOR_READER_LAYOUTDOCUMENTCACHE_H

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "ExtensionMacros.h"

namespace cs {
class CSJsonDictionary;
}

NS_CC_EXT_BEGIN

// The parsed documents of the layout files read so far, one per full path. List rows build
// the same small layout once a frame; parsing its text each time cost more than building
// the widgets. A document is parsed again when its file changed on disk since (size or
// modification time), as after a resource update rewrote it. Documents are only read.
class LayoutDocumentCache
{
public:
    // The document of the file, parsed on first use; null when the file cannot be read or
    // is empty. It stays owned by the cache until `clear` or until the file is read again
    // after it changed.
    cs::CSJsonDictionary* document(const std::string& fullPath);
    void clear();
    size_t size() const { return m_documents.size(); }

private:
    struct Entry
    {
        long long bytes = 0;
        time_t modified = 0;
        long modifiedNanos = 0;
        std::unique_ptr<cs::CSJsonDictionary> document;
    };

    // False when the file cannot be looked at.
    static bool stamp(const std::string& fullPath, Entry& entry);

    std::map<std::string, Entry> m_documents;
    // The last document of a file that could not be stamped, kept until the next read.
    std::unique_ptr<cs::CSJsonDictionary> m_uncached;
};

NS_CC_EXT_END

#endif
