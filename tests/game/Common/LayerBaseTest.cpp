// The base of the game's dialogs: a layout file, widget lookup and button binding by name,
// the visibility switch and the keep flag.

#include <gtest/gtest.h>

#include <vector>

#include "Common/LayerBase.h"
#include "Common/ResManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIWidget.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Counts what SetVisible passes on, who its buttons call, and when it goes.
class CountingLayer : public LayerBase
{
public:
    // The pointer to the count is optional. When one is passed, the int must outlive the layer,
    // because the destructor writes through it.
    CountingLayer(const char* file, bool keep, int* destroyed = nullptr) : LayerBase(file, keep), m_destroyed(destroyed)
    {
    }
    ~CountingLayer() override
    {
        // Null means the test does not follow the layer's end, so nothing is counted.
        if (m_destroyed)
        {
            ++*m_destroyed;
        }
    }

    // Records the call and then passes it to the base, so the layer really changes while the list
    // keeps the order of the calls. The touch override shares the same list, which lets a test
    // check how the two interleave.
    void setVisible(bool visible) override
    {
        calls.push_back(visible ? "show" : "hide");
        LayerBase::setVisible(visible);
    }
    void setTouchEnabled(bool enabled) override
    {
        calls.push_back(enabled ? "touch on" : "touch off");
        LayerBase::setTouchEnabled(enabled);
    }

    // The text joins the handler's name with the sender's, so one entry shows both which binding
    // ran and which widget it was given. The cast requires the sender to be a UIWidget.
    void onFirst(CCObject* sender) { released.push_back(std::string("first ") + static_cast<UIWidget*>(sender)->getName()); }
    void onSecond(CCObject* sender) { released.push_back(std::string("second ") + static_cast<UIWidget*>(sender)->getName()); }

    std::vector<std::string> calls;
    std::vector<std::string> released;

private:
    int* m_destroyed;
};

class BaseLayer : public SceneShellFixture
{
protected:
    static const char* messageBox() { return ResManager::GetSingletonPtr()->GetJsonPath("MessageBox.json"); }
};

TEST_F(BaseLayer, FileConstructorLoadsTheLayoutAndTakesItsSize)
{
    LayerBase* layer = new LayerBase(messageBox(), false);
    ASSERT_NE(nullptr, layer->getRootLayout());
    EXPECT_FLOAT_EQ(640.0f, layer->getContentSize().width);
    EXPECT_FLOAT_EQ(960.0f, layer->getContentSize().height);
    EXPECT_STREQ("btn_confirm", layer->GetUIWidget("btn_confirm")->getName());
    EXPECT_TRUE(layer->init());
    // Autoreleased once: the pool takes it.
    EXPECT_EQ(1u, layer->retainCount());
}

// A lookup the layout cannot answer ends the program with status 1 and names the file.
TEST_F(BaseLayer, MissingWidgetStopsNamingTheLayout)
{
    LayerBase* layer = new LayerBase(messageBox(), false);
    const std::string noWidget = std::string(messageBox()) + ": no widget named btn_nowhere";
    // EXPECT_EXIT runs its statement in a child process, so the exit does not end the test and the
    // same layer serves the next check. The expected text is a regular expression matched against
    // what the child writes to stderr.
    EXPECT_EXIT(layer->GetUIWidget("btn_nowhere"), ::testing::ExitedWithCode(1), noWidget);
    EXPECT_EXIT(layer->MapRelease("btn_nowhere", callfuncO_selector(CountingLayer::onFirst)),
                ::testing::ExitedWithCode(1), noWidget);
    // Construction with an unreadable file returns normally; the program ends only at the lookup,
    // with a message different from that for a missing widget.
    LayerBase* unread = new LayerBase("res/none.json", false);
    EXPECT_EXIT(unread->GetUIWidget("btn_confirm"), ::testing::ExitedWithCode(1),
                "res/none.json: the layout could not be read");
}

TEST_F(BaseLayer, LayoutThatDoesNotLoadLeavesNoRoot)
{
    // The capture must start before the layer is made, since the message is logged during
    // construction.
    testkit::LogCapture log;
    LayerBase* layer = new LayerBase("res/none.json", false);
    EXPECT_EQ(nullptr, layer->getRootLayout());
    EXPECT_TRUE(log.contains("Engine2d: LayerBase: layout res/none.json could not be loaded"));
}

TEST_F(BaseLayer, LaterBindingReplacesTheEarlierAndGetsTheWidget)
{
    CountingLayer* layer = new CountingLayer(messageBox(), false);
    scene->addChild(layer);
    layer->MapRelease("btn_confirm", callfuncO_selector(CountingLayer::onFirst));
    // Binds the same widget name again, now with the target given explicitly. One tap must leave
    // exactly one entry, so the second binding replaces the first instead of joining it.
    layer->MapRelease("btn_confirm", callfuncO_selector(CountingLayer::onSecond), layer);
    tapWidget(layer->GetUIWidget("btn_confirm"));
    EXPECT_EQ(std::vector<std::string>{"second btn_confirm"}, layer->released);
}

TEST_F(BaseLayer, SetVisibleActsOnlyOnAChange)
{
    // No layout is needed for the visibility switch. A new layer counts as visible, so the first
    // false is a change, the second is not, and the true is one again: three calls give two pairs
    // of entries.
    CountingLayer* layer = new CountingLayer(nullptr, false);
    layer->SetVisible(false);
    layer->SetVisible(false);
    layer->SetVisible(true);
    EXPECT_EQ((std::vector<std::string>{"hide", "touch off", "show", "touch on"}), layer->calls);
}

// A screen builds its layers hidden and adds them all at once: one hidden before it enters
// must not take the touches meant for the one shown.
TEST_F(BaseLayer, LayerHiddenBeforeItEntersTakesNoTouches)
{
    CountingLayer* hidden = new CountingLayer(messageBox(), false);
    hidden->MapRelease("btn_confirm", callfuncO_selector(CountingLayer::onFirst));
    hidden->SetVisible(false);
    scene->addChild(hidden);
    // Entering the scene must not switch touch back on for a layer hidden earlier.
    EXPECT_FALSE(hidden->isTouchEnabled());
    tapWidget(hidden->GetUIWidget("btn_confirm"));
    EXPECT_TRUE(hidden->released.empty());
}

TEST_F(BaseLayer, KeptLayerSurvivesRemovalUntilItsOwnerLetsGo)
{
    int destroyed = 0;
    // Both layers add to the same count, so its value tells how many are gone: one after the
    // removal, two after the release.
    CountingLayer* kept = new CountingLayer(nullptr, true, &destroyed);
    CountingLayer* owned = new CountingLayer(nullptr, false, &destroyed);
    scene->addChild(kept);
    scene->addChild(owned);
    frame();
    kept->removeFromParent();
    owned->removeFromParent();
    frame();
    EXPECT_EQ(1, destroyed);
    EXPECT_TRUE(kept->isKept());
    // Gives up the reference the keep flag held. The destructor runs inside this call, with no
    // further frame, so the layer must not be used afterwards.
    kept->release();
    EXPECT_EQ(2, destroyed);
}

} // namespace
