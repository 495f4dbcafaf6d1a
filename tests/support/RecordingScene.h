#ifndef TESTS_SUPPORT_RECORDINGSCENE_H
#define TESTS_SUPPORT_RECORDINGSCENE_H

#include <string>
#include <vector>

#include "layers_scenes_transitions_nodes/CCScene.h"

// A scene that logs every life-cycle call it receives as "<name>.<call>", and each of its
// draws as "<name>.draw" when made to.
class RecordingScene : public engine2d::CCScene
{
public:
    using Log = std::vector<std::string>;

    static RecordingScene* create(const std::string& name, Log* log, bool logsDraws = false);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void draw() override;

private:
    void record(const char* what);

    std::string m_name;
    Log* m_log = nullptr;
    bool m_logsDraws = false;
};

#endif
