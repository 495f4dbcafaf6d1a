#ifndef BENCH_BENCHPOINT_H
#define BENCH_BENCHPOINT_H

// A plain class with no engine base, bound by the stock script binding generator: the floor
// a bound engine call is measured against.
class BenchPoint
{
public:
    void setPosition(float x, float y);
    float getX() const { return m_x; }
    float getY() const { return m_y; }

private:
    float m_x = 0;
    float m_y = 0;
};

#endif
