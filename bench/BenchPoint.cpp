/*
 * Stores the two coordinates in the point and nothing more.
 */
#include "BenchPoint.h"

void BenchPoint::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}
