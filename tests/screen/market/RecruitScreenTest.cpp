// The hero card and the recruit result on the whole program: the card's clipped portrait
// on screen, a draw answered by the local stand-in over the hub, a draw paid out as souls, and
// the draw animation's frame times.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/ResManager.h"
#include "DirectorFrame.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Layer/recruit/ZhaomuResultLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/SceneMgr.h"
#include "NodeScreenRect.h"
#include "ScreenHarness.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// Past the guide, without the announcements that would cover the hub.
const int kNoAnnouncements = 14;
// The stand-in's first draw: a new hero of star 5.
const int kFirstDrawnHero = 151;
// Hero 32's 560 x 640 portrait is centred on the card, 40 points wider on each side than
// the card's 400 x 540 clip.
const int kCardHero = 32;
const CCPoint kCardCentre(320, 400);
const testkit::RGBA kBlack = {0, 0, 0, 255};
// The portrait's light figure at its centre, over the hero's own colour.
const testkit::RGBA kFigure = {245, 237, 216, 255};

// What the market does with a draw result: the result layer over the running scene.
class DrawShower : public CCObject
{
public:
    DrawShower() { MessageCenter::getInstance()->addObserver(this, ReplyEvent::kExplorationsCreate, message_selector(DrawShower::onDraw)); }
    ~DrawShower() override { MessageCenter::getInstance()->removeAllObservers(this); }

    void onDraw(void* data)
    {
        const game::m_explorations_create* drawn = replyOf<game::m_explorations_create>(data);
        if (!drawn)
        {
            return;
        }
        reply.CopyFrom(*drawn);
        layer = createNode<ZhaomuResultLayer>();
        layer->setData(&reply);
        layer->show();
    }

    game::m_explorations_create reply;
    ZhaomuResultLayer* layer = nullptr;
};

class RecruitScreenTest : public screentest::ScreenTest
{
protected:
    void TearDown() override
    {
        m_shower.reset();
        screentest::ScreenTest::TearDown();
    }

    void enterHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(2);
        m_shower = std::make_unique<DrawShower>();
    }

    ::testing::AssertionResult awaitWheelStop()
    {
        screentest::Limits limits;
        limits.frames = 3000;
        limits.seconds = 120;
        return waitUntil([&] { return layer() && layer()->getCloseButton() && !layer()->isWheelTurning(); },
                         "the wheel's stop", limits);
    }

    ZhaomuResultLayer* layer() { return m_shower ? m_shower->layer : nullptr; }
    const game::m_explorations_create& reply() { return m_shower->reply; }

private:
    std::unique_ptr<DrawShower> m_shower;
};

int distance(const testkit::RGBA& a, const testkit::RGBA& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A draw of a hero already held, paid out as souls, with the wheel's six heads.
game::m_explorations_create soulDraw(int heroType, int souls)
{
    game::m_explorations_create draw;
    game::CardGift* card = draw.add_cards();
    card->set_id("c-soul");
    card->set_card_type(heroType);
    card->set_ghost(true);
    card->set_num(souls);
    draw.add_gifts()->set_gift_type(21001);
    for (int type : {1, 2, 3, 4, 5, 6})
    {
        draw.add_items()->set_gift_type(type);
    }
    draw.set_index(1);
    return draw;
}

// The label of that text among the card's widgets, or null.
UILabel* cardLabel(HeroCard_layer* card, const std::string& text)
{
    CCArray* widgets = card->getRootWidget()->getChildren();
    for (unsigned int i = 0; i < widgets->count(); ++i)
    {
        UILabel* label = dynamic_cast<UILabel*>(widgets->objectAtIndex(i));
        if (label && text == label->getStringValue())
        {
            return label;
        }
    }
    return nullptr;
}

// The lowest and highest rows within the rectangle, outside those left aside, whose pixels
// the texts change: where the letters of a label lying there are drawn.
std::pair<int, int> inkRows(const screentest::ScreenFrame& shown, const screentest::ScreenFrame& underLabels,
                            const CCRect& rect, const std::vector<CCRect>& aside)
{
    const int kInk = 48;
    std::pair<int, int> rows(shown.height(), -1);
    const int left = std::max(0, static_cast<int>(rect.getMinX()));
    const int right = std::min(shown.width(), static_cast<int>(rect.getMaxX()));
    const int bottom = std::max(0, static_cast<int>(rect.getMinY()));
    const int top = std::min(shown.height(), static_cast<int>(rect.getMaxY()));
    for (int y = bottom; y < top; ++y)
    {
        for (int x = left; x < right; ++x)
        {
            const CCPoint middle(x + 0.5f, y + 0.5f);
            const bool asideHere = std::any_of(aside.begin(), aside.end(),
                                               [&middle](const CCRect& other) { return other.containsPoint(middle); });
            if (!asideHere && distance(shown.pixel(x, y), underLabels.pixel(x, y)) > kInk)
            {
                rows.first = std::min(rows.first, y);
                rows.second = std::max(rows.second, y);
            }
        }
    }
    return rows;
}

TEST_F(RecruitScreenTest, TheCardShowsItsPortraitOnlyInsideTheClip)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    CCScene* scene = CCScene::create();
    CCDirector::sharedDirector()->replaceScene(scene);
    step();
    scene->addChild(CCLayerColor::create(ccColor4B{kBlack.r, kBlack.g, kBlack.b, 255}));
    HeroCard_layer* card = createNode<HeroCard_layer>();
    ASSERT_NE(nullptr, card);
    Hero hero;
    hero.SetID(kCardHero);
    card->setHero(&hero);
    scene->addChild(card);
    step(2);
    ASSERT_TRUE(card->getPortrait()->isVisible());

    const screentest::ScreenFrame frame = readableScreenshot("hero_card.png");
    EXPECT_TRUE(frame.isNotUniform());
    // Inside the clip: the portrait's figure, not the flat card back.
    EXPECT_TRUE(frame.rectHasColour(static_cast<int>(kCardCentre.x) - 4, static_cast<int>(kCardCentre.y) - 4, 9, 9,
                                    kFigure, 16));
    // Just inside the clip's right edge the portrait's body shows; 30 points further, where
    // the portrait reaches but the clip does not, the black below shows.
    ASSERT_GT(distance(kBlack, frame.pixel(static_cast<int>(kCardCentre.x) + 190, static_cast<int>(kCardCentre.y))), 24)
        << "the portrait would not tell itself from the black";
    EXPECT_TRUE(frame.rectHasColour(static_cast<int>(kCardCentre.x) + 226, static_cast<int>(kCardCentre.y) - 5, 10, 11,
                                    kBlack));
}

TEST_F(RecruitScreenTest, AStandInDrawShowsItsResultOverTheHubAndTheHubTakesTapsAfterwards)
{
    enterHub();
    Client::getInstance()->request_explorations(1, false);
    ASSERT_TRUE(waitUntil([&] { return layer() != nullptr; }, "the draw's result layer"));
    step(10);
    EXPECT_FALSE(tap("bt_wujiang")) << "the result layer takes every touch";

    ASSERT_TRUE(awaitWheelStop());
    ASSERT_EQ(kFirstDrawnHero, reply().cards(0).card_type());
    EXPECT_NE(nullptr, PlayerRecord::GetSingletonPtr()->getHeroByType(kFirstDrawnHero)) << "the drawn hero is kept";
    ASSERT_NE(nullptr, layer()->getCard());
    ASSERT_EQ(ZhaomuResultLayer::kPlaces, reply().items_size());
    for (int place = 0; place < ZhaomuResultLayer::kPlaces; ++place)
    {
        const int type = reply().items(place).gift_type();
        const std::string icon = ResManager::GetSingletonPtr()->GetImagePath(CDataManager::Instance()->GetImageSById(type));
        ASSERT_NE(nullptr, layer()->getPlaceIcon(place)) << place;
        EXPECT_EQ(icon, layer()->getPlaceIcon(place)->getTextureName()) << place;
    }
    EXPECT_EQ(reply().index(), layer()->getHighlightPlace());
    const std::string drawnIcon =
        ResManager::GetSingletonPtr()->GetImagePath(CDataManager::Instance()->GetImageSById(kFirstDrawnHero));
    EXPECT_EQ(drawnIcon, layer()->getPlaceIcon(layer()->getHighlightPlace())->getTextureName())
        << "the wheel stops on the hero the card shows";
    EXPECT_TRUE(readableScreenshot("recruit_wheel_stop.png").isNotUniform());

    ASSERT_TRUE(tap("btn_close"));
    step(2);
    ASSERT_TRUE(tap("bt_wujiang"));
    step(3);
    EXPECT_TRUE(log().contains("Engine2d: no scene for state 22") || runningState() == 22);
}

// A hero already held comes as souls: the note says so and the count of souls follows it on
// the same line, "已拥有，转化为将魂 30", so the player reads the number as what the note gave.
TEST_F(RecruitScreenTest, ASoulDrawShowsItsNoteAndCountOnOneLine)
{
    enterHub();
    game::m_explorations_create draw = soulDraw(45, 30);
    inject(ReplyEvent::kExplorationsCreate, &draw);
    ASSERT_TRUE(awaitWheelStop());
    ASSERT_NE(nullptr, layer()->getCard());
    UILabel* note = cardLabel(layer()->getCard(), text("A274"));
    UILabel* count = cardLabel(layer()->getCard(), "30");
    ASSERT_NE(nullptr, note);
    ASSERT_NE(nullptr, count);

    const screentest::ScreenFrame shown = readableScreenshot("recruit_soul_note.png");
    const screentest::ScreenFrame underLabels = frameUnderLabels();
    // The close button's title and the count itself lie inside the note's area.
    const CCRect close = screenRect(layer()->getCloseButton());
    const CCRect countRect = testkit::nodeScreenRect(count->getLabelRenderer());
    const std::pair<int, int> noteRows =
        inkRows(shown, underLabels, testkit::nodeScreenRect(note->getLabelRenderer()), {close, countRect});
    const std::pair<int, int> countRows = inkRows(shown, underLabels, countRect, {close});
    ASSERT_LE(noteRows.first, noteRows.second) << "the note shows no letters";
    ASSERT_LE(countRows.first, countRows.second) << "the count shows no digits";
    const int countMiddle = (countRows.first + countRows.second) / 2;
    EXPECT_GE(countMiddle, noteRows.first) << "the count lies below the note's line";
    EXPECT_LE(countMiddle, noteRows.second) << "the count lies above the note's line";
    // The close button's frame stays below the line, so no letter runs into it.
    EXPECT_GT(noteRows.first, static_cast<int>(close.getMaxY()) + 1) << "the note's line runs into 关闭";
}

// Every frame drawn whole from the draw to the wheel's stop, with the star-5 armature behind
// the card. Reported, never asserted: the machine is shared.
TEST_F(RecruitScreenTest, DrawAnimationFrameTimes)
{
    enterHub();
    Client::getInstance()->request_explorations(1, false);
    ASSERT_TRUE(waitUntil([&] { return layer() != nullptr; }, "the draw's result layer"));
    std::vector<double> frameMs;
    const int kFrameLimit = 60 * 60;
    while ((!layer()->getCloseButton() || layer()->isWheelTurning()) && static_cast<int>(frameMs.size()) < kFrameLimit)
    {
        const auto before = std::chrono::steady_clock::now();
        clock().step();
        testkit::runDirectorFrame(true);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    ASSERT_FALSE(layer()->isWheelTurning());
    ASSERT_NE(nullptr, layer()->getStarArmature());
    std::sort(frameMs.begin(), frameMs.end());
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::ostringstream line;
    line << "recruit draw animation: " << frameMs.size() << " frames of 640 x 960, median " << frameMs[frameMs.size() / 2]
         << " ms, worst " << frameMs.back() << " ms, load average " << load[0];
    RecordProperty("draw_median_frame_ms", std::to_string(frameMs[frameMs.size() / 2]));
    RecordProperty("draw_worst_frame_ms", std::to_string(frameMs.back()));
    std::cout << line.str() << std::endl;
}

} // namespace
