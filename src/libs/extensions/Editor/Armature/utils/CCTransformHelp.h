#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTRANSFORMHELP_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTRANSFORMHELP_H

#include "ExtensionMacros.h"
#include "cocoa/CCAffineTransform.h"

NS_CC_EXT_BEGIN

class CCBaseData;

// Converts between skeleton node values and affine matrices. Skew Y turns the node's
// x axis and skew X its y axis.
class CCTransformHelp
{
public:
    static void nodeToMatrix(CCBaseData& node, CCAffineTransform& matrix);
    static void matrixToNode(const CCAffineTransform& matrix, CCBaseData& node);
    // Leaves the node holding its values relative to the parent.
    static void transformFromParent(CCBaseData& node, const CCBaseData& parentNode);
    // Scales are added and subtracted like the other values; callers that treat them as
    // factors correct by 1 afterwards.
    static void nodeConcat(CCBaseData& target, CCBaseData& source);
    static void nodeSub(CCBaseData& target, CCBaseData& source);
};

NS_CC_EXT_END

#endif
