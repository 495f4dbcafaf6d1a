/*
 * Each call becomes one line of text in a list that grows in call order until it is cleared. Only
 * the marquee's scene is really kept, and setting or reading it leaves no line.
 */
#include "Game/SLayer/shared/ShareLayerPlaceholder.h"

#include "base_nodes/CCNode.h"

namespace {

// Nodes are written by tag. The manager tags the board before giving it to the strip, so that line
// reads "SetData 105".
std::string tagOf(const engine2d::CCNode* node)
{
    return node ? std::to_string(node->getTag()) : std::string("null");
}

} // namespace

ShareLayerPlaceholder::ShareLayerPlaceholder()
    : ShareLayer(nullptr)
    , m_currentScene(nullptr)
{
}

void ShareLayerPlaceholder::Reset()
{
    record("Reset");
}

void ShareLayerPlaceholder::DOAddLayer(const engine2d::CCNode* host)
{
    record("DOAddLayer " + tagOf(host));
}

void ShareLayerPlaceholder::DORemoveLayer(const engine2d::CCNode* host)
{
    record("DORemoveLayer " + tagOf(host));
}

void ShareLayerPlaceholder::UpdateHeroClick(unsigned int slot)
{
    record("UpdateHeroClick " + std::to_string(slot));
}

void ShareLayerPlaceholder::SetHeroInfoLayer(ShareLayer* heroInfo)
{
    record("SetHeroInfoLayer " + tagOf(heroInfo));
}

SceneBase* ShareLayerPlaceholder::GetCurrentSceneBase()
{
    return m_currentScene;
}

// The manager compares this scene with the wanted one; without a true answer it would attach the
// marquee again on every notice.
void ShareLayerPlaceholder::SetCurrentSceneBase(SceneBase* scene)
{
    m_currentScene = scene;
}

void ShareLayerPlaceholder::PushContent(const char* text)
{
    // A `std::string` cannot be built from null, so null text is written as empty.
    record(std::string("PushContent ") + (text ? text : ""));
}

void ShareLayerPlaceholder::update()
{
    record("update");
}

void ShareLayerPlaceholder::SetPlayerData()
{
    record("SetPlayerData");
}

void ShareLayerPlaceholder::SetData(ShareLayer* playerBoard)
{
    record("SetData " + tagOf(playerBoard));
}

void ShareLayerPlaceholder::ReVisiable(bool show)
{
    record(show ? "ReVisiable true" : "ReVisiable false");
}

void ShareLayerPlaceholder::record(const std::string& call)
{
    m_calls.push_back(call);
}
