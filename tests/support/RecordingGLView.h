#ifndef TESTS_SUPPORT_RECORDINGGLVIEW_H
#define TESTS_SUPPORT_RECORDINGGLVIEW_H

#include <string>
#include <vector>

#include "platform/CCEGLViewProtocol.h"

namespace testkit {

// One call of a GL view's raw touch entry points: all ten array entries the platform
// handed over, not only the first count.
struct RawTouchCall
{
    std::string entryPoint;  // "begin", "move", "end" or "cancel"
    int count = 0;
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;
};

// A GL view object that records the raw touches a surface hands it; its viewport and
// scales can be set to shape keyboard rectangles.
class RecordingGLView : public engine2d::CCEGLViewProtocol
{
public:
    static constexpr int kPlatformArrayLength = 10;

    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}

    void handleTouchesBegin(int num, int ids[], float xs[], float ys[]) override;
    void handleTouchesMove(int num, int ids[], float xs[], float ys[]) override;
    void handleTouchesEnd(int num, int ids[], float xs[], float ys[]) override;
    void handleTouchesCancel(int num, int ids[], float xs[], float ys[]) override;

    void setViewPortAndScale(const engine2d::CCRect& viewPort, float scaleX, float scaleY);

    std::vector<RawTouchCall> calls;

private:
    void record(const char* entryPoint, int num, int ids[], float xs[], float ys[]);
};

} // namespace testkit

#endif
