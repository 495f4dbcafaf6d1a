#ifndef GAME_RECORD_CLEVELITEM_H
#define GAME_RECORD_CLEVELITEM_H

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Record/rows/cDataItem.h"
#include "Game/Record/rows/subLevel.h"

// A campaign chapter with its stages in file order. Chapter N has the id N x 100 + 1 and
// its k-th stage the id N x 100 + 1 + k. Texts come from the string table under keys
// "C" + n numbered by the records' running numbers.
class cLevelItem : public cDataItem
{
public:
    cLevelItem(int32_t id, int32_t runningNumber);
    virtual ~cLevelItem() = default;

    // The chapter's name.
    virtual std::string GetText() const;
    // The name of the k-th stage (k from 1). A k outside the chapter's stages logs and gives
    // an empty text, as do the two operations below.
    std::string GetText(int k) const;
    std::string GetTextDetail(int k) const;
    // The text before the stage's name: the chapter's description for the first stage.
    std::string GetTextMaxMess(int k) const;

    std::vector<subLevel> stages;
    int32_t runningNumber;

private:
    // The stage's running number, or false (logged) for a k outside the stages.
    bool StageNumberOf(int k, int32_t& running) const;
};

#endif
