#ifndef GAME_SCENE_SHIJINGDRAWS_H
#define GAME_SCENE_SHIJINGDRAWS_H

#include <string>

namespace game {
class m_explorations_index;
}

// The market's three recruit draws as the server last reported them: how many of the
// first draw's free draws are used and how long each draw waits before it is free again.
// Draws are numbered 1 to 3; any other number is no draw at all.
class ShiJingDraws
{
public:
    static constexpr int kDraws = 3;
    static constexpr int kFreeFirstDraws = 5;

    ShiJingDraws();

    static bool isDraw(int draw);
    // The gold a paid draw costs.
    static int priceOf(int draw);
    // A countdown as "h:mm:ss"; one below zero reads as none left.
    static std::string clockText(int seconds);

    // The server's countdowns get a few seconds' margin, so a draw never shows free early.
    void mirror(const game::m_explorations_index& state);
    bool isFree(int draw) const;
    // What the draw costs now: nothing while it is free, else its price.
    int costOf(int draw) const;
    // After a free draw: its countdown starts again at once, and the first draw counts
    // one more of its free draws.
    void countFreeDraw(int draw);

    int freeDrawsUsed() const { return m_freeUsed; }
    bool freeDrawsLeft() const { return m_freeUsed != kFreeFirstDraws; }
    int countdown(int draw) const;
    void countDown(int draw);

private:
    int m_freeUsed;
    int m_countdowns[kDraws];
};

#endif
