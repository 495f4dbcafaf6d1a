/*
 * Searches a node tree depth first, testing the node before its children and stopping at the first
 * match. The label's whole string must equal the text; a node without a child array ends its
 * branch.
 */
#include "LabelSearch.h"

#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

namespace testkit {

bool showsText(engine2d::CCNode* node, const std::string& text)
{
    auto* label = dynamic_cast<engine2d::CCLabelTTF*>(node);
    if (label && text == label->getString())
    {
        return true;
    }
    engine2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (showsText(static_cast<engine2d::CCNode*>(children->objectAtIndex(i)), text))
        {
            return true;
        }
    }
    return false;
}

} // namespace testkit
