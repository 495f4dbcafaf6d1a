#ifndef TOOLS_SERVER_FORMFIELDS_H
#define TOOLS_SERVER_FORMFIELDS_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace standin {

// The fields of one form-encoded query or body: plain "name=value", array
// "name[]=value" and map "name[][id]=key" / "name[][num]=value" pairs.
// Percent escapes are decoded; "+" stays a plus sign, since the game sends its
// values unescaped and a receipt in base64 carries real plus signs.
class FormFields
{
public:
    // Beyond these a request is refused rather than decoded.
    static constexpr size_t kMaxPairs = 512;
    static constexpr size_t kMaxNameLength = 128;

    // False when the text breaks a limit; the fields are then empty.
    bool decode(const std::string& text);

    // The value of a plain field, or the fallback when it is absent.
    std::string value(const std::string& name, const std::string& fallback = std::string()) const;
    // The value of a plain field as a number; false when absent or not a decimal integer.
    bool number(const std::string& name, int& out) const;

    const std::map<std::string, std::string>& plain() const { return m_plain; }
    const std::map<std::string, std::vector<std::string>>& arrays() const { return m_arrays; }
    const std::map<std::string, std::map<std::string, std::string>>& maps() const { return m_maps; }

private:
    bool addPair(const std::string& rawName, const std::string& rawValue);
    void clear();

    std::map<std::string, std::string> m_plain;
    std::map<std::string, std::vector<std::string>> m_arrays;
    std::map<std::string, std::map<std::string, std::string>> m_maps;
    // Map keys waiting for their "[num]" partner, by map name.
    std::map<std::string, std::string> m_pendingKeys;
};

} // namespace standin

#endif
