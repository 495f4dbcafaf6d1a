#ifndef TOOLS_RESOURCES_GENERATOR_OUTPUTTREE_H
#define TOOLS_RESOURCES_GENERATOR_OUTPUTTREE_H

#include <string>

namespace resgen {

// The folder a resource set is written into. Paths given to it are relative and may not
// climb out of it; parents are created as needed.
class OutputTree
{
public:
    explicit OutputTree(const std::string& directory);

    // Throws std::runtime_error when the file cannot be written or the path leaves the tree.
    void write(const std::string& relative, const std::string& bytes) const;
    // The absolute path of an entry, with its parent folders made; for writers that open
    // the file themselves.
    std::string prepare(const std::string& relative) const;
    const std::string& directory() const { return m_directory; }

private:
    std::string m_directory;
};

} // namespace resgen

#endif
