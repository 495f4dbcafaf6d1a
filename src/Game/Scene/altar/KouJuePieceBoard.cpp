/*
 * Lays out the heroes and soul stacks that can be fed to the altar as two-column grids in two drag
 * panels, and keeps count of what has been fed. A call to reset builds the pieces from the player
 * record; a tap reaches the target's callback, and the piece's tag leads back to it through
 * heroPiece or soulPiece. Feeding through useHero and useSoul changes only the pieces and the fed
 * lists. The record loses the heroes and souls when consumeFed runs, which must happen before the
 * next reset, since that empties the lists.
 */
#include "Game/Scene/altar/KouJuePieceBoard.h"

#include <algorithm>

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "platform/CCCommon.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBackground[] = "sdimian.png";
const char kStar[] = "JT16.png";
const char kBadge[] = "CZ15.png";
const float kBackgroundScale = 0.75f;
const float kFrameScale = 1.1f;
const CCPoint kFirstStar(-40.0f, -45.0f);
const float kStarStep = 20.0f;
const CCPoint kNamePosition(0.0f, -78.0f);
const CCPoint kBadgePosition(41.0f, 41.0f);
const ccColor3B kNameColour = {107, 31, 25};
const ccColor3B kCountColour = {255, 255, 255};
const int kNameSize = 24;
const int kCountSize = 20;

UIImageView* picture(const char* file)
{
    UIImageView* image = UIImageView::create();
    // A null name leaves the image view without a texture instead of failing.
    if (file)
    {
        image->loadTexture(Helper::imagePath(file));
    }
    return image;
}

} // namespace

KouJuePieceBoard::KouJuePieceBoard(CCObject* target, SEL_CallFuncO onHero, SEL_CallFuncO onSoul)
    : m_target(target)
    , m_onHero(onHero)
    , m_onSoul(onSoul)
{
}

// False means the altar gives no experience for that star, and the piece is then left off the
// board; exp is of use only on true.
bool KouJuePieceBoard::heroGain(int star, int& exp)
{
    return GradePictures::altarHeroExp(star, exp);
}

bool KouJuePieceBoard::soulGain(int star, int& exp)
{
    return GradePictures::altarSoulExp(star, exp);
}

const char* KouJuePieceBoard::headFrame(int star)
{
    // Stars 3 to 6 have a frame of their own; every other value shares the first one.
    switch (star)
    {
    case 3: return "S_wk2.png";
    case 4: return "S_wk3.png";
    case 5: return "S_wk4.png";
    case 6: return "S_wk5.png";
    default: return "S_wk1.png";
    }
}

float KouJuePieceBoard::pieceX(int index)
{
    return index % 2 == 0 ? kFirstColumnX : kSecondColumnX;
}

float KouJuePieceBoard::pieceY(int index, float innerHeight)
{
    // Heights are counted down from the top of the inner container. Integer division puts two
    // pieces in a row: indexes 0 and 1 share row 0, and index 5 lands in row 2.
    return innerHeight - kTopMargin - static_cast<float>(kRowHeight * (index / 2));
}

float KouJuePieceBoard::innerHeightFor(int count)
{
    // Rounds up so that an odd last piece gets a full row: 5 pieces need 3 rows, 4 need 2 and none
    // need 0.
    return static_cast<float>(kRowHeight * ((count + 1) / 2));
}

void KouJuePieceBoard::reset(UIDragPanel* heroPanel, UIDragPanel* soulPanel)
{
    // The pieces hold pointers to widgets in the panels, so the lists are emptied together with
    // the panels. Without a player record the board simply stays empty.
    clearFed();
    m_heroes.clear();
    m_souls.clear();
    heroPanel->removeAllChildren();
    soulPanel->removeAllChildren();
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    if (!record)
    {
        return;
    }
    placeHeroes(*record, heroPanel);
    placeSouls(*record, soulPanel);
}

void KouJuePieceBoard::placeHeroes(PlayerRecord& record, UIDragPanel* panel)
{
    const int count = static_cast<int>(record.GetPackHeroNum());
    panel->setInnerContainerSize(CCSizeMake(panel->getSize().width, innerHeightFor(count)));
    // Read back from the panel, so that the pieces are placed by the height it really took.
    const float height = panel->getInnerContainerSize().height;
    record.SortPackHeroByStar();
    int exp = 0;
    // Walks the sorted pack from its last entry to its first, so the board shows the reverse of
    // the record's order.
    for (int i = count - 1; i >= 0; --i)
    {
        Hero* hero = record.GetPackHero(static_cast<unsigned int>(i));
        // A hero of the team is never given away; nor one the altar has no experience for.
        if (!hero || hero->GetPosition() > 0 || !heroGain(hero->GetStar(), exp))
        {
            continue;
        }
        // The index counts the pieces kept, not the pack's entries, so a skipped hero leaves no
        // gap. If entry 3 of 4 is skipped, entry 2 becomes piece 0, and its tag matches its place
        // in m_heroes.
        const int index = static_cast<int>(m_heroes.size());
        m_heroes.push_back(makePiece(index, hero->GetStar(), hero->GetUniqueId(), hero->GetHeadImageName(),
                                     hero->GetHeroName(), height, false));
        panel->addChild(m_heroes.back().background);
    }
}

void KouJuePieceBoard::placeSouls(PlayerRecord& record, UIDragPanel* panel)
{
    const std::vector<Ghost*>& stacks = record.getGhostList();
    const int count = static_cast<int>(stacks.size());
    panel->setInnerContainerSize(CCSizeMake(panel->getSize().width, innerHeightFor(count)));
    const float height = panel->getInnerContainerSize().height;
    record.SortGhost();
    int exp = 0;
    for (int i = count - 1; i >= 0; --i)
    {
        Ghost* stack = stacks[static_cast<size_t>(i)];
        if (!stack || stack->getCount() < 1)
        {
            CCLog("KouJue: soul stack %s left out: it holds no soul", stack ? stack->getUniqueId().c_str() : "");
            continue;
        }
        // A temporary hero of the stack's type supplies the star, head picture and name, which the
        // piece takes over before it goes out of scope.
        Hero kind;
        kind.SetID(stack->getType());
        if (!soulGain(kind.GetStar(), exp))
        {
            continue;
        }
        const int index = static_cast<int>(m_souls.size());
        S_Piece_Info piece = makePiece(index, kind.GetStar(), stack->getUniqueId(), kind.GetHeadImageName(),
                                       kind.GetHeroName(), height, true);
        // The count must be set before addBadge, which picks the badge's form from it. The piece
        // is stored only afterwards, so that the stored copy has the badge and label pointers too.
        piece.count = stack->getCount();
        addBadge(piece);
        m_souls.push_back(piece);
        panel->addChild(piece.background);
    }
}

// Builds the widgets under one background, which the caller adds to its panel. Badge and count
// label are left for addBadge, as only souls have them.
S_Piece_Info KouJuePieceBoard::makePiece(int index, int star, const std::string& uniqueId, const char* headImage,
                                         const std::string& name, float innerHeight, bool soul)
{
    S_Piece_Info piece;
    piece.star = star;
    piece.uniqueId = uniqueId;
    piece.background = picture(kBackground);
    piece.background->setScale(kBackgroundScale);
    piece.background->setPosition(ccp(pieceX(index), pieceY(index, innerHeight)));
    piece.head = picture(headImage);
    piece.background->addChild(piece.head);
    piece.frame = picture(headFrame(star));
    piece.frame->setScale(kFrameScale);
    // The frame is what takes the tap, so it carries the piece's index for heroPiece or soulPiece
    // to look up.
    piece.frame->setTag(index);
    piece.frame->setTouchEnabled(true);
    piece.frame->setReleaseListener(m_target, soul ? m_onSoul : m_onHero);
    piece.background->addChild(piece.frame);
    for (int k = 0; k < GradePictures::starCount(star); ++k)
    {
        UIImageView* mark = picture(kStar);
        // Stars run to the right from the first: the third, with k at 2, sits at x -40 + 2 * 20 =
        // 0.
        mark->setPosition(ccpAdd(kFirstStar, ccp(kStarStep * static_cast<float>(k), 0.0f)));
        piece.background->addChild(mark);
        piece.stars.push_back(mark);
    }
    piece.name = UILabel::create();
    piece.name->setFontName(GameFont::kBody);
    piece.name->setFontSize(kNameSize);
    piece.name->setColor(kNameColour);
    piece.name->setText(name.c_str());
    piece.name->setPosition(kNamePosition);
    piece.background->addChild(piece.name);
    return piece;
}

void KouJuePieceBoard::addBadge(S_Piece_Info& piece)
{
    piece.badge = picture(kBadge);
    piece.badge->setPosition(kBadgePosition);
    piece.background->addChild(piece.badge);
    // Switching to nine-slice puts a new picture in the badge after its children, over them:
    // a wide badge is made wide before its count goes on it.
    piece.badge->setScale9Enabled(piece.count >= kWideCount);
    piece.countLabel = UILabel::create();
    piece.countLabel->setFontSize(kCountSize);
    piece.countLabel->setColor(kCountColour);
    piece.badge->addChild(piece.countLabel);
    showCount(piece);
}

void KouJuePieceBoard::showCount(S_Piece_Info& piece)
{
    // The text is set before the badge is sized, because the badge's width is measured from the
    // label.
    piece.countLabel->setText(std::to_string(piece.count).c_str());
    if (piece.count >= kWideCount)
    {
        piece.badge->setScale9Enabled(true);
        piece.badge->setSize(CCSizeMake(piece.countLabel->getContentSize().width + kBadgePadding, kBadgeHeight));
    }
}

// Gives null for a tag outside the list. The pointer goes into the vector, so it must not be kept
// across a reset.
S_Piece_Info* KouJuePieceBoard::heroPiece(int tag)
{
    return tag >= 0 && tag < static_cast<int>(m_heroes.size()) ? &m_heroes[static_cast<size_t>(tag)] : nullptr;
}

S_Piece_Info* KouJuePieceBoard::soulPiece(int tag)
{
    return tag >= 0 && tag < static_cast<int>(m_souls.size()) ? &m_souls[static_cast<size_t>(tag)] : nullptr;
}

// Marks the piece as spent and dims its head, but leaves its touch on; a tap still reaches the
// target.
void KouJuePieceBoard::useUp(S_Piece_Info& piece)
{
    piece.selectable = false;
    piece.head->setOpacity(kUsedOpacity);
}

// Does not look at selectable itself. The caller has to, or the same hero would be listed twice.
void KouJuePieceBoard::useHero(S_Piece_Info& piece)
{
    m_fedHeroes.push_back(piece.uniqueId);
    useUp(piece);
}

// Feeds one soul a call. A stack of 3 shows 2, then 1, and on the third call is dimmed and loses
// its badge.
void KouJuePieceBoard::useSoul(S_Piece_Info& piece)
{
    --piece.count;
    countFedSoul(piece.uniqueId);
    showCount(piece);
    if (piece.count <= 0)
    {
        useUp(piece);
        piece.badge->setVisible(false);
    }
}

// Keeps one entry a stack, so three souls fed from the same stack become a single entry with 3 and
// consumeFed can take them off in one step.
void KouJuePieceBoard::countFedSoul(const std::string& uniqueId)
{
    const auto fed = std::find_if(m_fedSouls.begin(), m_fedSouls.end(), [&uniqueId](const auto& entry) {
        return entry.first == uniqueId;
    });
    if (fed == m_fedSouls.end())
    {
        m_fedSouls.emplace_back(uniqueId, 1);
        return;
    }
    ++fed->second;
}

// Forgets the lists only; counts already lowered and heads already dimmed stay as they are.
void KouJuePieceBoard::clearFed()
{
    m_fedHeroes.clear();
    m_fedSouls.clear();
}

void KouJuePieceBoard::consumeFed(PlayerRecord& record)
{
    for (const std::string& uniqueId : m_fedHeroes)
    {
        // Looked up again by id, so a hero that has left the record in the meantime is passed
        // over.
        if (Hero* hero = record.getHeroByUniqueId(uniqueId))
        {
            record.RemoveHero(hero);
        }
    }
    for (const auto& fed : m_fedSouls)
    {
        Ghost* stack = record.GetGhostByUniqueId(fed.first);
        if (!stack)
        {
            continue;
        }
        // A stack of 5 with 2 fed keeps 3. With 2 of 2 fed nothing would remain, so the stack
        // itself is removed rather than left at 0.
        if (stack->getCount() > fed.second)
        {
            stack->setCount(stack->getCount() - fed.second);
        }
        else
        {
            record.RemoveGhost(stack);
        }
    }
    // Emptied so that a second call takes nothing more from the record.
    clearFed();
}
