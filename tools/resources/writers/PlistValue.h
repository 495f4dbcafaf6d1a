#ifndef TOOLS_RESOURCES_WRITERS_PLISTVALUE_H
#define TOOLS_RESOURCES_WRITERS_PLISTVALUE_H

#include <string>
#include <utility>
#include <vector>

namespace resgen {

// A property-list value: text, integer, real, boolean, array or dictionary. Dictionaries
// keep their keys in the order set, so a written file follows the order it was built in.
class PlistValue
{
public:
    enum Kind { String, Integer, Real, Boolean, Array, Dictionary };

    static PlistValue string(const std::string& text);
    static PlistValue integer(long long value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue array();
    static PlistValue dictionary();

    // Replaces the value of a key already set.
    PlistValue& set(const std::string& key, const PlistValue& value);
    PlistValue& push(const PlistValue& value);

    Kind kind() const { return m_kind; }
    const std::string& scalar() const { return m_scalar; }
    const std::vector<PlistValue>& items() const { return m_items; }
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return m_entries; }

private:
    PlistValue(Kind kind, const std::string& scalar);

    Kind m_kind;
    std::string m_scalar;
    std::vector<PlistValue> m_items;
    std::vector<std::pair<std::string, PlistValue>> m_entries;
};

} // namespace resgen

#endif
