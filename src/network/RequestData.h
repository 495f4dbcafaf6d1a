#ifndef GAME_NETWORK_REQUESTDATA_H
#define GAME_NETWORK_REQUESTDATA_H

#include <map>
#include <string>
#include <utility>
#include <vector>

// The form fields of one request; the first value given for a name is kept.
class RequestData
{
public:
    void addField(const char* name, const char* value);
    void addFields(const char* name, const std::vector<std::string>& values);
    void addMapFields(const char* name, const std::map<std::string, std::string>& entries);
    // A map field whose entries go out in the order given rather than by key.
    void addPairFields(const char* name, const std::vector<std::pair<std::string, std::string>>& entries);

    // Form text of the fields, each pair followed by "&"; map fields only when asked for.
    std::string encode(bool withMapFields) const;
    // The same text with the values of secret fields replaced by their length, for the log.
    std::string describe() const;

    // Every byte but the unreserved ones as %XX, so that outside text cannot add fields or
    // path segments and the peer's form decoder reads it back exactly.
    static std::string percentEncode(const std::string& text);

    std::map<std::string, std::string> m_fields;
    std::map<std::string, std::vector<std::string>> m_arrayFields;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_mapFields;

private:
    std::string build(bool withMapFields, bool maskSecrets) const;
};

#endif
