// The stored battles of the opening story under any file content: the reader must accept or
// refuse the bytes, never read past them, and an accepted battle must hold every field the
// fight reads.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Scene/role/StoredBattle.h"
#include "game.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    game::Battle battle;
    if (StoredBattle::parse(bytes, battle))
    {
        if (!battle.IsInitialized())
        {
            __builtin_trap();
        }
        std::string again;
        battle.SerializeToString(&again);
    }
    return 0;
}
