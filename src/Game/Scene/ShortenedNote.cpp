#include "Game/Scene/ShortenedNote.h"

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UILabel.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Above the panel's bottom edge, so that the note reads over the list and not over the page.
constexpr float kRiseAboveFoot = 24.0f;
const ccColor3B kNoteColour = {255, 236, 139};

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
    }
}

void ShortenedNote::attach(UIWidget* panel)
{
    if (m_label)
    {
        m_label->release();
        m_label = nullptr;
    }
    m_panel = panel;
}

void ShortenedNote::say(size_t shown, size_t received)
{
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
        m_label->setPosition(CCPoint(foot.x + m_panel->getSize().width / 2.0f, foot.y + kRiseAboveFoot));
        m_label->setZOrder(m_panel->getZOrder() + 1);
        m_panel->getParent()->addChild(m_label);
    }
    m_label->setText(textOf(shown, received).c_str());
    // The border is drawn from the text, so it follows every change of it.
    ViewHelper::addTextBorder(m_label);
}

void ShortenedNote::remove()
{
    if (!m_label)
    {
        return;
    }
    if (UIWidget* parent = m_label->getParent())
    {
        parent->removeChild(m_label);
    }
    m_label->release();
    m_label = nullptr;
}
