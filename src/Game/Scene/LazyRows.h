#ifndef GAME_SCENE_LAZYROWS_H
#define GAME_SCENE_LAZYROWS_H

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace engine2d {
namespace extension {
class UIDragPanel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The rows of a list in a drag panel, built only while they are in view (or near it) and let
// go of once they leave it, so that a list costs what is on screen, not what it holds. The
// panel's inner container keeps the whole list's size and every row is placed where the list
// would have placed it: only when a row is built changes. Whatever must outlive a row's view
// (a taken reward, a selection) belongs in the record the row is built from, never in the row.
class LazyRows
{
public:
    // The inner container's height up to which a quarter point is still exact in a float: a
    // list longer than that could no longer place its rows where they belong.
    static constexpr float kMostSpan = 2097152.0f;

    // The slot of one row in the inner container: the lowest and the highest y it covers.
    struct Band
    {
        float bottom;
        float top;
    };

    // Builds the row of an index, adds it to the panel and returns it.
    using Builder = std::function<engine2d::extension::UIWidget*(size_t index)>;

    // How many rows of this step fit the span above.
    static size_t mostRows(float step);

    LazyRows() = default;
    ~LazyRows();
    LazyRows(const LazyRows&) = delete;
    LazyRows& operator=(const LazyRows&) = delete;

    // The panel the rows go into. Rows built into an earlier panel are forgotten without
    // touching it, since that panel may be gone already.
    void attach(engine2d::extension::UIDragPanel* panel, Builder builder);
    // The rows, top to bottom, in the inner container's space; lets go of every built row and
    // builds those in view.
    void setRows(std::vector<Band> bands);
    // Rows of one height: row i centred at firstCentre - step * i, a step high.
    void setEvenRows(size_t count, float firstCentre, float step);
    // Builds the rows that came into view and lets go of those that left it.
    void refresh();
    // Lets go of the rows that left the view and builds at most `most` of those that came into
    // it, the lowest first: a list whose rows come in a few a frame from the bottom up.
    void refreshFromBottom(size_t most);
    // Lets go of every row and forgets the list.
    void clear();

    size_t rowCount() const { return m_bands.size(); }
    size_t builtCount() const { return m_built.size(); }
    // The built row of an index, or null while it is out of view.
    engine2d::extension::UIWidget* rowAt(size_t index) const;
    // Whether every row in view (or near it) is built.
    bool viewBuilt() const;
    // Each built row with its index, top to bottom.
    void forEachBuilt(const std::function<void(size_t index, engine2d::extension::UIWidget* row)>& visit) const;

private:
    struct Range
    {
        size_t first;
        size_t end;
    };

    Range rangeInView() const;
    void build(size_t index);
    void letGo(engine2d::extension::UIWidget* row);
    void letGoOutside(const Range& range);
    void forget();

    engine2d::extension::UIDragPanel* m_panel = nullptr;
    Builder m_builder;
    std::vector<Band> m_bands;
    std::map<size_t, engine2d::extension::UIWidget*> m_built;
};

#endif
