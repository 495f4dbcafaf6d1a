#ifndef TESTS_SUPPORT_ASSERTCATCHER_H
#define TESTS_SUPPORT_ASSERTCATCHER_H

#include <stdexcept>
#include <string>

namespace testkit {

// Thrown in place of stopping the process when an engine assertion fails.
class EngineAssertion : public std::runtime_error
{
public:
    EngineAssertion(const std::string& message, const std::string& condition)
        : std::runtime_error(message), m_condition(condition) {}
    const std::string& condition() const { return m_condition; }

private:
    std::string m_condition;
};

// While it lives, a failed engine assertion throws EngineAssertion carrying its message.
class AssertCatcher
{
public:
    AssertCatcher();
    ~AssertCatcher();
    AssertCatcher(const AssertCatcher&) = delete;
    AssertCatcher& operator=(const AssertCatcher&) = delete;
};

} // namespace testkit

// Runs the statement and expects an engine assertion with exactly this message.
#define EXPECT_ENGINE_ASSERT(statement, expectedMessage)                        \
    do {                                                                        \
        ::testkit::AssertCatcher engineAssertCatcher_;                          \
        bool engineAssertRaised_ = false;                                       \
        try { statement; }                                                      \
        catch (const ::testkit::EngineAssertion& e) {                           \
            engineAssertRaised_ = true;                                         \
            EXPECT_EQ(std::string(expectedMessage), std::string(e.what()));     \
        }                                                                       \
        EXPECT_TRUE(engineAssertRaised_) << "no engine assertion was raised";   \
    } while (0)

#endif
