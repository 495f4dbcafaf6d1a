#ifndef ENGINE2D_DRAW_NODES_CCDRAWINGPRIMITIVES_H
#define ENGINE2D_DRAW_NODES_CCDRAWINGPRIMITIVES_H

#include "ccTypes.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

class CCPointArray;

// Immediate drawing in one flat colour with the current model-view and projection
// matrices, meant for a node's draw step. Each call is one GL draw (a rectangle outline is
// four) from vertices in client memory; the program is fetched on the first call.

// Lets go of the program; the next primitive fetches it again. Colour and point size stay.
void ccDrawFree();

void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
// The size is in points; the primitives keep it in pixels.
void ccPointSize(GLfloat pointSize);

void ccDrawPoint(const CCPoint& point);
void ccDrawPoints(const CCPoint* points, unsigned int numberOfPoints);
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);
void ccDrawRect(CCPoint origin, CCPoint destination);
// The solid shapes draw in their own colour and leave the current one as it is.
void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color);
void ccDrawPoly(const CCPoint* vertices, unsigned int numberOfPoints, bool closePolygon);
void ccDrawSolidPoly(const CCPoint* vertices, unsigned int numberOfPoints, ccColor4F color);

// Curves with zero segments, and splines over no control points, draw nothing.
void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  float scaleX, float scaleY);
void ccDrawQuadBezier(const CCPoint& origin, const CCPoint& control, const CCPoint& destination,
                      unsigned int segments);
void ccDrawCubicBezier(const CCPoint& origin, const CCPoint& control1, const CCPoint& control2,
                       const CCPoint& destination, unsigned int segments);
void ccDrawCardinalSpline(CCPointArray* config, float tension, unsigned int segments);
void ccDrawCatmullRom(CCPointArray* points, unsigned int segments);

NS_CC_END

#endif
