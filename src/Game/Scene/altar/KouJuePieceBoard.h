#ifndef GAME_GAME_SCENE_KOUJUEPIECEBOARD_H
#define GAME_GAME_SCENE_KOUJUEPIECEBOARD_H

#include <string>
#include <utility>
#include <vector>

#include "Game/Scene/altar/S_Piece_Info.h"
#include "actions/CCCallFunc.h"

class PlayerRecord;

namespace engine2d {
namespace extension {
class UIDragPanel;
} // namespace extension
} // namespace engine2d

// The altar's two panels of sacrifices and what has been given so far: "Drag_Left" holds the
// heroes outside the hero team, "Drag_Right" the soul stacks, lowest star first. A hero is
// given once; a stack one soul at a time until it is empty. What was given is remembered by
// unique id, so a record changed meanwhile leaves nothing dangling, and in the order chosen:
// a stack chosen again keeps the place of its first soul.
class KouJuePieceBoard
{
public:
    static constexpr int kRowHeight = 130;
    static constexpr float kFirstColumnX = 65.0f;
    static constexpr float kSecondColumnX = 170.0f;
    static constexpr float kTopMargin = 50.0f;
    static constexpr int kUsedOpacity = 70;
    // A stack of this many souls or more gets a badge stretched to its count.
    static constexpr int kWideCount = 10;
    static constexpr float kBadgePadding = 6.0f;
    static constexpr float kBadgeHeight = 27.0f;

    KouJuePieceBoard(engine2d::CCObject* target, engine2d::SEL_CallFuncO onHero, engine2d::SEL_CallFuncO onSoul);

    // The altar experience of one hero or one soul of a star; false (and a log line) for a
    // star the altar has no row for.
    static bool heroGain(int star, int& exp);
    static bool soulGain(int star, int& exp);
    // The head frame of a star.
    static const char* headFrame(int star);
    static float pieceX(int index);
    static float pieceY(int index, float innerHeight);

    // Empties both panels and the given sacrifices and lays the player's pieces out again.
    void reset(engine2d::extension::UIDragPanel* heroPanel, engine2d::extension::UIDragPanel* soulPanel);
    // The piece of a touched frame's tag; null for a tag of no piece.
    S_Piece_Info* heroPiece(int tag);
    S_Piece_Info* soulPiece(int tag);
    // Gives the hero of the piece; it is used up.
    void useHero(S_Piece_Info& piece);
    // Gives one soul of the piece's stack; the piece is used up with its last soul.
    void useSoul(S_Piece_Info& piece);

    const std::vector<S_Piece_Info>& heroes() const { return m_heroes; }
    const std::vector<S_Piece_Info>& souls() const { return m_souls; }
    const std::vector<std::string>& fedHeroes() const { return m_fedHeroes; }
    // Each stack given from, with the number of its souls given.
    const std::vector<std::pair<std::string, int>>& fedSouls() const { return m_fedSouls; }
    bool hasFed() const { return !m_fedHeroes.empty() || !m_fedSouls.empty(); }
    void clearFed();
    // The sacrifice was accepted: the given heroes leave the record and the given souls
    // leave their stacks, a stack given whole (or more than it holds now) going with them.
    void consumeFed(PlayerRecord& record);

private:
    void placeHeroes(PlayerRecord& record, engine2d::extension::UIDragPanel* panel);
    void placeSouls(PlayerRecord& record, engine2d::extension::UIDragPanel* panel);
    S_Piece_Info makePiece(int index, int star, const std::string& uniqueId, const char* headImage,
                           const std::string& name, float innerHeight, bool soul);
    void addBadge(S_Piece_Info& piece);
    void showCount(S_Piece_Info& piece);
    void countFedSoul(const std::string& uniqueId);
    static void useUp(S_Piece_Info& piece);
    static float innerHeightFor(int count);

    engine2d::CCObject* m_target;
    engine2d::SEL_CallFuncO m_onHero;
    engine2d::SEL_CallFuncO m_onSoul;
    std::vector<S_Piece_Info> m_heroes;
    std::vector<S_Piece_Info> m_souls;
    std::vector<std::string> m_fedHeroes;
    std::vector<std::pair<std::string, int>> m_fedSouls;
};

#endif
