#ifndef TESTS_SUPPORT_ENGINERESET_H
#define TESTS_SUPPORT_ENGINERESET_H

namespace testkit {

// Ends the director the way the engine does (its purge runs in the next main loop), which
// drains the autorelease pool and purges the notification centre; then removes the script
// engine and frees the matrix stacks. For TearDown of tests that touch the scene graph.
void purgeEngine();

} // namespace testkit

#endif
