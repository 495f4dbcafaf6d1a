/*
 * Splits the player's spare skills over two panels by star and tracks which of them have been fed.
 * `load` builds a chip per candidate, and a touch handler passes the touched tag to `feed`, which
 * marks the chip and adds to the total. `consumeFed` later removes those skills from the record.
 * Skills are looked up again by unique id at each step, so no skill pointer is kept between calls.
 */
#include "Game/Scene/skills/SkillFeedBoard.h"

#include <cmath>

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Scene/skills/SkillPreview.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const ccColor3B kNameColour = {106, 0, 0};

} // namespace

SkillFeedBoard::SkillFeedBoard(const SkillChipStyle& style, CCObject* target, SEL_CallFuncO onLeft,
                               SEL_CallFuncO onRight)
    : m_style(style)
    , m_target(target)
    , m_onLeft(onLeft)
    , m_onRight(onRight)
{
}

// The address test catches the very same object, the id test a second object for the same skill.
// An empty id is refused because `heldSkill` could never find that skill again. With a null
// target, an unequipped skill with an id is enough.
bool SkillFeedBoard::isCandidate(const Skill& skill, const Skill* target)
{
    if (skill.getPosition() != 0 || &skill == target || skill.getUniqueId().empty())
    {
        return false;
    }
    return !target || skill.getUniqueId() != target->getUniqueId();
}

Skill* SkillFeedBoard::heldSkill(const std::string& uniqueId)
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    if (uniqueId.empty() || !record)
    {
        return nullptr;
    }
    for (int i = 0; i < record->GetSkillNum(); ++i)
    {
        Skill* skill = record->GetSkillByIndex(i);
        if (skill && skill->getUniqueId() == uniqueId)
        {
            return skill;
        }
    }
    return nullptr;
}

float SkillFeedBoard::chipX(int j, float secondColumnX)
{
    return j % 2 == 0 ? kFirstColumnX : secondColumnX;
}

// y grows upwards, so rows count down from the top of the container. In a container 260 high, chip
// 3 is in row 3 / 2 = 1 and sits at 260 - 50 - 130 = 80.
float SkillFeedBoard::chipY(int j, float innerHeight)
{
    return innerHeight - kTopMargin - static_cast<float>(kRowHeight * (j / 2));
}

// Rounds up to whole rows of two: 3 chips need 2 rows, 260 high, and 0 chips give 0.
float SkillFeedBoard::innerHeightFor(int chips)
{
    return static_cast<float>(kRowHeight * ((chips + 1) / 2));
}

// The running total is left as it was, so the caller sets its starting value with `setTotal`. Both
// panels must be non-null.
int SkillFeedBoard::load(UIDragPanel* left, UIDragPanel* right, const Skill* target)
{
    // The chips hold plain pointers to widgets in the panels, so they are dropped before the
    // panels are emptied.
    m_left.clear();
    m_right.clear();
    clearFed();
    for (UIDragPanel* panel : {left, right})
    {
        panel->removeAllChildren();
        panel->setDirection(DRAGPANEL_DIR_VERTICAL);
    }
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // `i` is the index in the whole skill list, skipped skills included, and becomes the chip's
    // tag. It is therefore not the chip's place in its panel.
    for (int i = 0; record && i < record->GetSkillNum(); ++i)
    {
        const Skill* skill = record->GetSkillByIndex(i);
        if (!skill || !isCandidate(*skill, target))
        {
            continue;
        }
        const bool high = skill->GetStar() >= kHighStar;
        (high ? m_left : m_right).push_back(makeChip(*skill, i, high ? left : right, high));
    }
    layOut(left, m_left);
    layOut(right, m_right);
    return static_cast<int>(m_left.size() + m_right.size());
}

UIImageView* SkillFeedBoard::picture(const char* file, float scale)
{
    UIImageView* image = UIImageView::create();
    if (file)
    {
        image->loadTexture(Helper::imagePath(file));
    }
    image->setScale(scale);
    return image;
}

SkillFeedBoard::Chip SkillFeedBoard::makeChip(const Skill& skill, int index, UIDragPanel* panel, bool left)
{
    Chip chip;
    chip.star = skill.GetStar();
    chip.index = index;
    chip.uniqueId = skill.getUniqueId();
    chip.icon = picture(skill.GetSImageName(), m_style.iconScale);
    chip.frame = picture(GradePictures::talentFrame(chip.star), m_style.frameScale);
    // Only one picture takes the touch, and it must be the one with the tag, since `feed` finds
    // the chip by that number.
    UIImageView* touched = m_style.frameTakesTouch ? chip.frame : chip.icon;
    touched->setTag(index);
    touched->setTouchEnabled(true);
    touched->setReleaseListener(m_target, left ? m_onLeft : m_onRight);
    if (m_style.background)
    {
        // With a background the cell is itself a scaled picture, and that scale also applies to
        // the icon, frame and name inside it.
        chip.cell = picture(m_style.background, m_style.backgroundScale);
    }
    else
    {
        Layout* cell = Layout::create();
        // The bare cell is given no size, so clipping to its bounds could cut off the pictures.
        cell->setClippingEnabled(false);
        chip.cell = cell;
    }
    chip.cell->addChild(chip.icon);
    chip.cell->addChild(chip.frame);
    chip.name = UILabel::create();
    chip.name->setFontName(GameFont::kBody);
    chip.name->setFontSize(kNameFontSize);
    chip.name->setColor(kNameColour);
    chip.name->setText(skill.GetName().c_str());
    chip.name->setPosition(ccp(0.0f, m_style.labelY));
    chip.cell->addChild(chip.name);
    panel->addChild(chip.cell);
    return chip;
}

void SkillFeedBoard::layOut(UIDragPanel* panel, std::vector<Chip>& chips)
{
    const int count = static_cast<int>(chips.size());
    panel->setInnerContainerSize(CCSizeMake(panel->getSize().width, innerHeightFor(count)));
    // The height is read back from the panel, not reused from the request, so the chips hang from
    // the top of the container as it really is.
    const float height = panel->getInnerContainerSize().height;
    for (int j = 0; j < count; ++j)
    {
        chips[static_cast<size_t>(j)].cell->setPosition(ccp(chipX(j, m_style.secondColumnX), chipY(j, height)));
    }
}

// The returned pointer leads into the chip list and is valid only until the next `load`.
const SkillFeedBoard::Chip* SkillFeedBoard::feed(bool left, int tag)
{
    for (Chip& chip : left ? m_left : m_right)
    {
        // A chip already fed is passed over, so touching it again adds nothing and returns null.
        if (chip.selected || chip.index != tag)
        {
            continue;
        }
        const Skill* skill = heldSkill(chip.uniqueId);
        // The skill may have left the record since `load`. The chip then stays unfed and the total
        // unchanged.
        if (!skill)
        {
            return nullptr;
        }
        chip.selected = true;
        chip.icon->setOpacity(kFedOpacity);
        m_total += SkillPreview::gainOf(*skill);
        // Both lists grow together, so `hasFedHighStar` can answer from the stars without looking
        // up skills.
        m_fedIds.push_back(chip.uniqueId);
        m_fedStars.push_back(chip.star);
        return &chip;
    }
    return nullptr;
}

bool SkillFeedBoard::hasFedHighStar() const
{
    for (int star : m_fedStars)
    {
        if (star >= kHighStar)
        {
            return true;
        }
    }
    return false;
}

void SkillFeedBoard::consumeFed()
{
    // Each id is searched afresh because a removal can shift the indices of the skills behind it.
    // Ids no longer held are skipped.
    for (const std::string& uniqueId : m_fedIds)
    {
        if (Skill* skill = heldSkill(uniqueId))
        {
            PlayerRecord::GetSingletonPtr()->RemoveSkill(skill);
        }
    }
    clearFed();
}

// Chips already fed keep `selected` and their dimming, and the total stays, so they cannot be fed
// again until `load` rebuilds them.
void SkillFeedBoard::clearFed()
{
    m_fedIds.clear();
    m_fedStars.clear();
}
