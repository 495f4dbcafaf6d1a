#ifndef TOOLS_SERVER_ITEMINDEX_H
#define TOOLS_SERVER_ITEMINDEX_H

#include <string>

namespace standin {

// Where an item with an id (a card, a soul, a friend) stands in a repeated field of the world.
class ItemIndex
{
public:
    static constexpr int kAbsent = -1;

    // The index of the first item with the id, or kAbsent.
    template <class Items>
    static int of(const Items& items, const std::string& id)
    {
        for (int i = 0; i < items.size(); ++i)
        {
            if (items.Get(i).id() == id)
            {
                return i;
            }
        }
        return kAbsent;
    }
};

} // namespace standin

#endif
