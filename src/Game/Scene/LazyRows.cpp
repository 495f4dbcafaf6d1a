/*
 * Keeps widgets only for the rows near the visible part of a drag panel. The bands give each row's
 * slot; a refresh turns the scroll position into an index range, lets go of built rows outside it
 * and asks the builder for those lacking. Each built row is retained here, so its pointer stays
 * valid even if the panel drops it.
 */
#include "Game/Scene/LazyRows.h"

#include <algorithm>
#include <cmath>

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"

using namespace engine2d::extension;

namespace {

// Rows this far beyond the panel's edges, in panel heights, are built already, so that a
// glide of a frame never shows a gap before the next refresh.
constexpr float kReachBeyondView = 0.5f;

} // namespace

size_t LazyRows::mostRows(float step)
{
    // A step of 100 gives 20971 rows, the fraction cut off; a step of zero or less gives none.
    return step > 0.0f ? static_cast<size_t>(std::floor(kMostSpan / step)) : 0;
}

LazyRows::~LazyRows()
{
    forget();
}

void LazyRows::attach(UIDragPanel* panel, Builder builder)
{
    forget();
    m_bands.clear();
    m_panel = panel;
    m_builder = std::move(builder);
}

void LazyRows::setRows(std::vector<Band> bands)
{
    // Old rows go first: left in the map, they would pass for the new rows of the same index.
    clear();
    m_bands = std::move(bands);
    refresh();
}

void LazyRows::setEvenRows(size_t count, float firstCentre, float step)
{
    std::vector<Band> bands(count);
    for (size_t i = 0; i < count; ++i)
    {
        // With firstCentre 250 and step 100, rows 0, 1 and 2 cover 200 to 300, 100 to 200 and 0 to
        // 100.
        const float centre = firstCentre - step * static_cast<float>(i);
        bands[i] = Band{centre - step / 2.0f, centre + step / 2.0f};
    }
    setRows(std::move(bands));
}

void LazyRows::refresh()
{
    if (!m_panel || !m_builder)
    {
        return;
    }
    const Range range = rangeInView();
    letGoOutside(range);
    for (size_t i = range.first; i < range.end; ++i)
    {
        if (m_built.count(i) == 0)
        {
            build(i);
        }
    }
}

void LazyRows::refreshFromBottom(size_t most)
{
    if (!m_panel || !m_builder)
    {
        return;
    }
    const Range range = rangeInView();
    letGoOutside(range);
    // Counts one above the index because size_t cannot go below zero. For an unbuilt range of 3 to
    // 7 and most 2, it builds 6, then 5.
    for (size_t i = range.end; i > range.first && most > 0; --i)
    {
        if (m_built.count(i - 1) == 0)
        {
            build(i - 1);
            --most;
        }
    }
}

void LazyRows::build(size_t index)
{
    // A null row is not recorded, so the next refresh asks for it again if still in range.
    if (UIWidget* row = m_builder(index))
    {
        row->retain();
        m_built[index] = row;
    }
}

void LazyRows::clear()
{
    for (const auto& built : m_built)
    {
        letGo(built.second);
    }
    m_built.clear();
    m_bands.clear();
}

UIWidget* LazyRows::rowAt(size_t index) const
{
    const auto found = m_built.find(index);
    return found == m_built.end() ? nullptr : found->second;
}

bool LazyRows::viewBuilt() const
{
    if (!m_panel)
    {
        return false;
    }
    const Range range = rangeInView();
    for (size_t i = range.first; i < range.end; ++i)
    {
        if (m_built.count(i) == 0)
        {
            return false;
        }
    }
    return true;
}

void LazyRows::forEachBuilt(const std::function<void(size_t, UIWidget*)>& visit) const
{
    for (const auto& built : m_built)
    {
        visit(built.first, built.second);
    }
}

LazyRows::Range LazyRows::rangeInView() const
{
    const float height = m_panel->getSize().height;
    // The inner container is placed by its bottom-left corner.
    const float shown = -m_panel->getInnerContainer()->getPosition().y;
    // With height 400 and the container at y -600, the view is 600 to 1000 and the range reaches
    // from 400 to 1200.
    const float low = shown - height * kReachBeyondView;
    const float high = shown + height * (1.0f + kReachBeyondView);
    // Rows run top to bottom: those reaching down to the view come first, those starting
    // above it are skipped.
    const auto end = std::partition_point(m_bands.begin(), m_bands.end(), [low](const Band& b) { return b.top >= low; });
    // Searching only up to end keeps first from passing it. Both searches need the bands ordered
    // top to bottom.
    const auto first = std::partition_point(m_bands.begin(), end, [high](const Band& b) { return b.bottom > high; });
    return Range{static_cast<size_t>(first - m_bands.begin()), static_cast<size_t>(end - m_bands.begin())};
}

void LazyRows::letGo(UIWidget* row)
{
    // A row its panel has already dropped is only released.
    if (UIWidget* parent = row->getParent())
    {
        parent->removeChild(row);
    }
    row->release();
}

void LazyRows::letGoOutside(const Range& range)
{
    for (auto it = m_built.begin(); it != m_built.end();)
    {
        if (it->first >= range.first && it->first < range.end)
        {
            ++it;
            continue;
        }
        letGo(it->second);
        // Erasing invalidates the iterator, so the loop goes on from the one returned.
        it = m_built.erase(it);
    }
}

void LazyRows::forget()
{
    for (const auto& built : m_built)
    {
        built.second->release();
    }
    m_built.clear();
}
