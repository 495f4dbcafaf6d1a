/*
 * Turns each raw touch call into a RawTouchCall appended to the public list, so a test can check
 * order and contents afterwards. The four handlers differ only in the name they pass to record.
 */
#include "RecordingGLView.h"

namespace testkit {

void RecordingGLView::handleTouchesBegin(int num, int ids[], float xs[], float ys[])
{
    record("begin", num, ids, xs, ys);
}

void RecordingGLView::handleTouchesMove(int num, int ids[], float xs[], float ys[])
{
    record("move", num, ids, xs, ys);
}

void RecordingGLView::handleTouchesEnd(int num, int ids[], float xs[], float ys[])
{
    record("end", num, ids, xs, ys);
}

void RecordingGLView::handleTouchesCancel(int num, int ids[], float xs[], float ys[])
{
    record("cancel", num, ids, xs, ys);
}

void RecordingGLView::setViewPortAndScale(const engine2d::CCRect& viewPort, float scaleX, float scaleY)
{
    m_obViewPortRect = viewPort;
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
}

void RecordingGLView::record(const char* entryPoint, int num, int ids[], float xs[], float ys[])
{
    RawTouchCall call;
    call.entryPoint = entryPoint;
    call.count = num;
    // Copied because the arrays belong to the caller. Each must hold ten entries even when num is
    // smaller: num 2 still reads ten.
    call.ids.assign(ids, ids + kPlatformArrayLength);
    call.xs.assign(xs, xs + kPlatformArrayLength);
    call.ys.assign(ys, ys + kPlatformArrayLength);
    calls.push_back(call);
}

} // namespace testkit
