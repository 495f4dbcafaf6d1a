// Bond rows and grades as a design table update may bring them: whatever the bytes decode to,
// the item panel's bond text skips the rows it cannot read and the grade tables give a
// picture or none, without reading outside a table.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzRecordTables.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/rows/cFateItem.h"

namespace {

int32_t takeInt(const uint8_t*& data, size_t& size)
{
    int32_t value = 0;
    const size_t taken = size < sizeof(value) ? size : sizeof(value);
    std::memcpy(&value, data, taken);
    data += taken;
    size -= taken;
    return value;
}

cFateItem takeFate(const uint8_t*& data, size_t& size)
{
    cFateItem fate = {};
    fate.id = takeInt(data, size);
    fate.reserved = takeInt(data, size);
    fate.conditionKind = static_cast<int8_t>(takeInt(data, size));
    fate.bonusStat = static_cast<int8_t>(takeInt(data, size));
    fate.bonus = takeInt(data, size);
    for (int i = 0; i < cFateItem::kMaxConditions; ++i)
    {
        fate.conditionIds[i] = takeInt(data, size);
    }
    fate.conditionCount = takeInt(data, size);
    return fate;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_item_fates");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int grade = takeInt(data, size);
    int sheets = 0;
    int cost = 0;
    GradePictures::cardFrame(grade);
    GradePictures::enhanceResult(grade);
    GradePictures::starAnimation(grade, sheets);
    GradePictures::enhanceCost(2001, takeInt(data, size), grade, cost);
    std::vector<cFateItem> fates;
    while (size > 0 && fates.size() < 8)
    {
        fates.push_back(takeFate(data, size));
    }
    ItemDetailLayer::fateText(fates);
    return 0;
}
