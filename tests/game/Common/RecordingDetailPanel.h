/*
 * Stands in for the item detail panel and its factory. The code under test asks the factory for
 * panels, and the test reads from them which hero, equipment, team and slot they were given.
 */
#ifndef TESTS_GAME_COMMON_RECORDINGDETAILPANEL_H
#define TESTS_GAME_COMMON_RECORDINGDETAILPANEL_H

#include <vector>

#include "Common/ItemDetailPanel.h"
#include "Common/ItemDetailPanelFactory.h"
#include "base_nodes/CCNode.h"

// A detail panel that only remembers what it was told.
class RecordingDetailPanel : public engine2d::CCNode, public ItemDetailPanel
{
public:
    // The panel is itself the node, so a caller can place this very object in a scene.
    engine2d::CCNode* panelNode() override { return this; }
    void SetHero(Hero* value, int team) override
    {
        hero = value;
        teamIndex = team;
    }
    void SetCurrentEquipment(Equipment* value, int team, int slotIndex) override
    {
        item = value;
        teamIndex = team;
        slot = slotIndex;
    }
    void setRemoveOnClose(bool remove) override { removeOnClose = remove; }
    void UseBtnEvent() override { buttonsBound = true; }

    Hero* hero = nullptr;
    Equipment* item = nullptr;
    int teamIndex = 0;
    int slot = 0;
    bool removeOnClose = false;
    bool buttonsBound = false;
};

// Hands out recording panels and keeps the last one.
class RecordingPanelFactory : public ItemDetailPanelFactory
{
public:
    ItemDetailPanel* createItemDetailPanel() override
    {
        RecordingDetailPanel* panel = new RecordingDetailPanel();
        panel->init();
        // Gives the creating reference to the pool, so the panel outlives it only if something,
        // such as a parent node, retains it.
        panel->autorelease();
        panels.push_back(panel);
        return panel;
    }

    // Oldest first and not retained: an entry is valid only while something else holds that panel.
    std::vector<RecordingDetailPanel*> panels;
};

#endif
