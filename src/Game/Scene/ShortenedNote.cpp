/*
 * Keeps a label and a plate beside a list panel, as children of the panel's parent, so they do not
 * scroll with the rows. A panel is attached first; say then makes the pair on first need, rewrites
 * the text on later calls and removes both when nothing was left out. Label and plate are made and
 * dropped together, so a set label means a set plate, and the object holds its own reference on
 * each.
 */
#include "Game/Scene/ShortenedNote.h"

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UILabel.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Above the panel's bottom edge, so that the note reads over the list and not over the page.
constexpr float kRiseAboveFoot = 24.0f;
const ccColor3B kNoteColour = {255, 236, 139};
const ccColor3B kPlateColour = {32, 24, 16};
// Opaque, so that a row's text scrolling under the note is hidden, not shown dimmed through it.
constexpr int kPlateOpacity = 255;
// Room around the text on its plate.
constexpr float kPlateMargin = 6.0f;

} // namespace

std::string ShortenedNote::textOf(size_t shown, size_t received)
{
    return CheckedFormat::Text(Helper::textOf(kTextKey),
                               {static_cast<long long>(shown), static_cast<long long>(received)});
}

ShortenedNote::~ShortenedNote()
{
    if (m_label)
    {
        m_label->release();
        m_plate->release();
    }
}

void ShortenedNote::attach(UIWidget* panel)
{
    // The old pair is released but not taken off its parent, so it lives or goes with the old
    // panel's surroundings.
    if (m_label)
    {
        m_label->release();
        m_label = nullptr;
        m_plate->release();
        m_plate = nullptr;
    }
    m_panel = panel;
}

void ShortenedNote::say(size_t shown, size_t received)
{
    // A panel without a parent has nowhere to put the note, so that case ends like a list that
    // fits. Equal counts, such as 50 of 50, also remove it.
    if (shown >= received || !m_panel || !m_panel->getParent())
    {
        remove();
        return;
    }
    CCLog("list: %zu of %zu rows shown, the rest left out", shown, received);
    if (!m_label)
    {
        m_label = UILabel::create();
        m_label->retain();
        m_label->setFontName(GameFont::kBody);
        m_label->setFontSize(kFontSize);
        m_label->setColor(kNoteColour);
        const CCPoint foot = m_panel->getPosition();
        // Centred on the panel: one at x 20 with width 600 puts the label at x 320. The place is
        // taken only when the label is made, so a panel moved later does not carry it along.
        m_label->setPosition(CCPoint(foot.x + m_panel->getSize().width / 2.0f, foot.y + kRiseAboveFoot));
        m_label->setZOrder(m_panel->getZOrder() + 2);
        m_plate = Layout::create();
        m_plate->retain();
        m_plate->setBackGroundColorType(LAYOUT_COLOR_SOLID);
        m_plate->setBackGroundColor(kPlateColour);
        m_plate->setBackGroundColorOpacity(kPlateOpacity);
        // One above the panel and one below the label, which keeps the text in front of its plate.
        m_plate->setZOrder(m_panel->getZOrder() + 1);
        m_panel->getParent()->addChild(m_plate);
        m_panel->getParent()->addChild(m_label);
    }
    m_label->setText(textOf(shown, received).c_str());
    // The border is drawn from the text, so it follows every change of it.
    ViewHelper::addTextBorder(m_label);
    fitPlate();
}

void ShortenedNote::fitPlate()
{
    const CCSize text = m_label->getContentSize();
    // A text of 100 by 26 gets a plate of 112 by 38. With the label at (200, 50) the plate is
    // placed at (144, 31), half its size down and left, which centres it on the text.
    const CCSize plate(text.width + 2.0f * kPlateMargin, text.height + 2.0f * kPlateMargin);
    m_plate->setSize(plate);
    const CCPoint middle = m_label->getPosition();
    m_plate->setPosition(CCPoint(middle.x - plate.width / 2.0f, middle.y - plate.height / 2.0f));
}

void ShortenedNote::remove()
{
    if (!m_label)
    {
        return;
    }
    for (UIWidget* part : {static_cast<UIWidget*>(m_label), static_cast<UIWidget*>(m_plate)})
    {
        if (UIWidget* parent = part->getParent())
        {
            parent->removeChild(part);
        }
        // Gives up the reference taken in say; the parent's own went with removeChild.
        part->release();
    }
    m_label = nullptr;
    m_plate = nullptr;
}
