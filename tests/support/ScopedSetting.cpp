/*
 * Sets an environment variable on construction and restores or unsets it on destruction.
 */
#include "ScopedSetting.h"

#include <cstdlib>

namespace testkit {

ScopedSetting::ScopedSetting(const char* name, const std::string& value)
    : m_name(name)
{
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    // Copied before setenv, which may invalidate the pointer getenv gave.
    m_old = old ? old : "";
    setenv(name, value.c_str(), 1);
}

ScopedSetting::~ScopedSetting()
{
    if (m_had)
    {
        setenv(m_name.c_str(), m_old.c_str(), 1);
    }
    else
    {
        unsetenv(m_name.c_str());
    }
}

} // namespace testkit
