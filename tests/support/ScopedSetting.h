#ifndef TESTS_SUPPORT_SCOPEDSETTING_H
#define TESTS_SUPPORT_SCOPEDSETTING_H

#include <string>

namespace testkit {

// An environment setting for the life of the object; the old value (or its absence) comes back.
class ScopedSetting
{
public:
    ScopedSetting(const char* name, const std::string& value);
    ~ScopedSetting();
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string m_name;
    bool m_had;
    std::string m_old;
};

} // namespace testkit

#endif
