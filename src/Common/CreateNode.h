#ifndef GAME_COMMON_CREATENODE_H
#define GAME_COMMON_CREATENODE_H

#include <utility>

#include "base_nodes/CCNode.h"

// A node the scheduler may hold is cleaned up before it goes; a widget is no node and has
// nothing to clean up.
inline void cleanUpUnmade(engine2d::CCNode* node)
{
    node->cleanup();
}

inline void cleanUpUnmade(engine2d::CCObject*)
{
}

// Makes a game node the engine's way: constructed, initialised, then handed to the
// autorelease pool. Null when initialisation fails; the node is then cleaned up first, as
// a scene schedules itself while it is built and the scheduler must not keep it.
// Every game class's create() is this, so that none skips init() or ignores its answer.
template <class Node, class... Arguments>
Node* createNode(Arguments&&... arguments)
{
    Node* node = new Node(std::forward<Arguments>(arguments)...);
    if (!node->init())
    {
        cleanUpUnmade(node);
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

#endif
