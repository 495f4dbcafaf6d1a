// Rows of a long list built while they are in view of a drag panel, and the note that says a
// reply was shortened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Scene/LazyRows.h"
#include "Game/Scene/ShortenedNote.h"
#include "SceneShellFixture.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr float kPanelHeight = 600.0f;
constexpr float kRowX = 310.0f;
constexpr float kStep = 172.0f;
constexpr float kFirstBelowTop = 90.0f;

class LazyRowsTest : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        if (!view)
        {
            return;
        }
        layer = UILayer::create();
        scene->addChild(layer);
        panel = UIDragPanel::create();
        panel->setSize(CCSize(620.0f, kPanelHeight));
        panel->setPosition(CCPoint(10.0f, 100.0f));
        panel->setDirection(DRAGPANEL_DIR_VERTICAL);
        layer->addWidget(panel);
        rows.attach(panel, [this](size_t index) { return build(index); });
    }

    // A row as a screen would build it: placed at its centre, built from the record.
    UIWidget* build(size_t index)
    {
        ++builds;
        Layout* row = Layout::create();
        row->setPosition(CCPoint(kRowX, centres[index]));
        row->setTag(static_cast<int>(index));
        panel->addChild(row);
        return row;
    }

    // An even list laid out as the mail screen lays out its rows.
    void evenList(size_t count)
    {
        panel->setInnerContainerSize(CCSize(620.0f, count * kStep));
        const float inner = panel->getInnerContainerSize().height;
        centres.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            centres[i] = inner - kFirstBelowTop - kStep * i;
        }
        rows.setEvenRows(count, inner - kFirstBelowTop, kStep);
    }

    // Moves the content so that the inner container's bottom sits at y in the panel.
    void scrollTo(float y)
    {
        panel->getInnerContainer()->setPosition(CCPoint(0.0f, y));
        rows.refresh();
    }

    // Every row within the view is built and where the list puts it; none is built far away.
    void expectViewBuilt(size_t count)
    {
        const float shown = -panel->getInnerContainer()->getPosition().y;
        for (size_t i = 0; i < count; ++i)
        {
            const float top = centres[i] + kStep / 2.0f;
            const float bottom = centres[i] - kStep / 2.0f;
            const bool inView = top >= shown && bottom <= shown + kPanelHeight;
            const bool farAway = top < shown - kPanelHeight || bottom > shown + 2.0f * kPanelHeight;
            UIWidget* row = rows.rowAt(i);
            if (inView)
            {
                ASSERT_NE(nullptr, row) << "row " << i << " at view " << shown;
                ASSERT_FLOAT_EQ(centres[i], row->getPosition().y) << "row " << i;
                ASSERT_EQ(panel->getInnerContainer(), row->getParent()) << "row " << i;
            }
            if (farAway)
            {
                ASSERT_EQ(nullptr, row) << "row " << i << " at view " << shown;
            }
        }
    }

    size_t innerChildren() { return panel->getInnerContainer()->getChildren()->count(); }

    UILayer* layer = nullptr;
    UIDragPanel* panel = nullptr;
    LazyRows rows;
    std::vector<float> centres;
    int builds = 0;
};

TEST_F(LazyRowsTest, AWalkFromTopToBottomAndBackBuildsEveryRowWhereTheListPutsIt)
{
    if (!view)
    {
        GTEST_SKIP() << "no GL surface";
    }
    const size_t count = 1000;
    evenList(count);
    const float top = kPanelHeight - count * kStep;
    ASSERT_FLOAT_EQ(top, panel->getInnerContainer()->getPosition().y);
    // Rows of the view and half a view beyond it: a handful, not the list.
    const size_t most = static_cast<size_t>(2.0f * kPanelHeight / kStep) + 2;
    std::vector<bool> seen(count, false);
    auto walkStep = [&](float y) {
        scrollTo(y);
        expectViewBuilt(count);
        EXPECT_LE(rows.builtCount(), most);
        EXPECT_EQ(rows.builtCount(), innerChildren());
        for (size_t i = 0; i < count; ++i)
        {
            seen[i] = seen[i] || rows.rowAt(i) != nullptr;
        }
    };
    for (float y = top; y <= 0.0f; y += kStep / 3.0f)
    {
        walkStep(y);
    }
    walkStep(0.0f);
    for (float y = 0.0f; y >= top; y -= kStep / 3.0f)
    {
        walkStep(y);
    }
    EXPECT_EQ(count, static_cast<size_t>(std::count(seen.begin(), seen.end(), true)));
}

TEST_F(LazyRowsTest, AHundredThousandRowsCostTheView)
{
    if (!view)
    {
        GTEST_SKIP() << "no GL surface";
    }
    const size_t count = 100000;
    evenList(count);
    EXPECT_EQ(count, rows.rowCount());
    EXPECT_LT(builds, 10);
    expectViewBuilt(count);
    // A jump to the far end lets go of every row of the top.
    scrollTo(0.0f);
    expectViewBuilt(count);
    EXPECT_EQ(nullptr, rows.rowAt(0));
    EXPECT_NE(nullptr, rows.rowAt(count - 1));
    EXPECT_EQ(rows.builtCount(), innerChildren());
    EXPECT_LT(builds, 20);
}

TEST_F(LazyRowsTest, ARowBuiltAgainComesFromTheBuilderAndARowDroppedByThePanelIsOnlyReleased)
{
    if (!view)
    {
        GTEST_SKIP() << "no GL surface";
    }
    evenList(100);
    const int top = builds;
    scrollTo(0.0f);
    const int bottom = builds - top;
    scrollTo(kPanelHeight - 100 * kStep);
    EXPECT_EQ(top + bottom + top, builds) << "the top rows were let go and built again";
    // A screen that empties the panel itself leaves the rows to be released, not removed twice.
    panel->removeAllChildren();
    rows.clear();
    EXPECT_EQ(0u, rows.builtCount());
    EXPECT_EQ(0u, rows.rowCount());
    rows.refresh();
    EXPECT_EQ(0u, innerChildren());
}

TEST_F(LazyRowsTest, RowsComeInOneACallFromTheBottomUpUntilTheViewIsBuilt)
{
    if (!view)
    {
        GTEST_SKIP() << "no GL surface";
    }
    evenList(100);
    // Far down the list: the rows built at the top are let go of, the new ones come one a call.
    panel->getInnerContainer()->setPosition(CCPoint(0.0f, -40.0f * kStep));
    rows.refreshFromBottom(0);
    EXPECT_EQ(0u, rows.builtCount());
    EXPECT_FALSE(rows.viewBuilt());
    std::vector<size_t> order;
    for (int call = 0; call < 20 && !rows.viewBuilt(); ++call)
    {
        const int before = builds;
        rows.refreshFromBottom(1);
        ASSERT_EQ(before + 1, builds) << "call " << call;
        order.push_back(0);
        rows.forEachBuilt([&](size_t index, UIWidget* row) {
            EXPECT_EQ(static_cast<int>(index), row->getTag());
            order.back() = std::max(order.back(), index);
        });
    }
    ASSERT_TRUE(rows.viewBuilt());
    expectViewBuilt(100);
    ASSERT_LT(1u, order.size());
    // The lowest row came first; every later call added one above those built.
    size_t lowest = 0;
    rows.forEachBuilt([&](size_t index, UIWidget*) { lowest = std::max(lowest, index); });
    EXPECT_EQ(std::vector<size_t>(order.size(), lowest), order);
    std::vector<size_t> visited;
    rows.forEachBuilt([&](size_t index, UIWidget*) { visited.push_back(index); });
    EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end())) << "top to bottom";
    EXPECT_EQ(rows.builtCount(), visited.size());
    const int done = builds;
    rows.refreshFromBottom(1);
    EXPECT_EQ(done, builds) << "a built view builds nothing more";
}

TEST_F(LazyRowsTest, UnevenRowsAreFoundByTheirBands)
{
    if (!view)
    {
        GTEST_SKIP() << "no GL surface";
    }
    // Two short rows, a tall one, then short ones again, top to bottom from y = 2000 to 100.
    const std::vector<float> heights = {100, 100, 800, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    std::vector<LazyRows::Band> bands;
    float cursor = 2000.0f;
    for (float height : heights)
    {
        bands.push_back(LazyRows::Band{cursor - height, cursor});
        centres.push_back(cursor - height / 2.0f);
        cursor -= height;
    }
    panel->setInnerContainerSize(CCSize(620.0f, 2000.0f));
    rows.setRows(bands);
    // The view shows y 1400 to 2000 and reaches down to 1100: the tall row (1000 to 1800),
    // not the ones below.
    EXPECT_NE(nullptr, rows.rowAt(0));
    EXPECT_NE(nullptr, rows.rowAt(2));
    EXPECT_EQ(nullptr, rows.rowAt(3));
    // Shown from 0 to 600, reaching up to 900: the tall row is let go, the row below it built.
    scrollTo(0.0f);
    EXPECT_EQ(nullptr, rows.rowAt(2));
    EXPECT_NE(nullptr, rows.rowAt(3));
    EXPECT_NE(nullptr, rows.rowAt(heights.size() - 1));
}

TEST(LazyRowsSpanTest, MostRowsKeepTheInnerHeightWithinTheExactSpan)
{
    const struct
    {
        float step;
        size_t rows;
    } cases[] = {{172.0f, 12192}, {130.0f, 16131}, {1.0f, 2097152}, {0.0f, 0}};
    for (const auto& each : cases)
    {
        EXPECT_EQ(each.rows, LazyRows::mostRows(each.step)) << each.step;
        EXPECT_LE(each.rows * each.step, LazyRows::kMostSpan);
    }
}

TEST_F(LazyRowsTest, TheShortenedNoteIsOneLabelSaidInTheStringTablesWords)
{
    if (!view)
    {
        GTEST_SKIP() << "no GL surface";
    }
    ShortenedNote note;
    note.attach(panel);
    note.say(12192, 100000);
    ASSERT_NE(nullptr, note.getLabel());
    const std::string said = note.getLabel()->getStringValue();
    EXPECT_EQ(ShortenedNote::textOf(12192, 100000), said);
    EXPECT_NE(std::string::npos, said.find("12192"));
    EXPECT_NE(std::string::npos, said.find("100000"));
    EXPECT_EQ(std::string::npos, said.find(ShortenedNote::kTextKey)) << "the key has a text in the table";
    EXPECT_EQ(panel->getParent(), note.getLabel()->getParent());
    const size_t siblings = panel->getParent()->getChildren()->count();
    note.say(500, 1000);
    EXPECT_EQ(siblings, panel->getParent()->getChildren()->count()) << "said once, in the same label";
    EXPECT_EQ(ShortenedNote::textOf(500, 1000), note.getLabel()->getStringValue());
    note.say(1000, 1000);
    EXPECT_EQ(nullptr, note.getLabel());
    EXPECT_EQ(siblings - 1, panel->getParent()->getChildren()->count());
}

} // namespace
