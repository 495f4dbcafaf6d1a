/*
 * Builds the result panel of a crusade attack from a layout and fills it from the server's reply.
 * init() must run first, because it looks up the label, list and mark that setData() writes to.
 * setData() then sizes the scroll area and stacks one row per reward from the top down. Both the
 * close and OK buttons remove the layer, while replay hands the page's last round back to
 * ZhengTaoLayer.
 */
#include "Game/Layer/crusade/FinalFightLayer.h"

#include <algorithm>
#include <string>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/crusade/ZhengTaoLayer.h"
#include "Game/Layer/crusade/ZhengTaoLayouts.h"
#include "Game/Layer/crusade/ZhengTaoRewardItem.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kDamageKey[] = "A275";
// Up to five rewards share one page of the list.
constexpr int kFewRows = 6;
constexpr int kFewRowsHeight = 610;

UIButton* button(UIWidget* root, const char* name)
{
    return ZhengTaoLayouts::find<UIButton>(root, ZhengTaoLayouts::kFinal, name);
}

void dressTitle(UIButton* button)
{
    button->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

} // namespace

FinalFightLayer* FinalFightLayer::create()
{
    return createNode<FinalFightLayer>();
}

bool FinalFightLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    const char* layout = ZhengTaoLayouts::kFinal;
    UIWidget* root = ZhengTaoLayouts::read(layout);
    addWidget(root);
    m_damage = ZhengTaoLayouts::find<UILabel>(root, layout, "txt_damage");
    m_list = ZhengTaoLayouts::find<UIScrollView>(root, layout, "lst_reward");
    m_lastHit = ZhengTaoLayouts::find<UIImageView>(root, layout, "img_1");
    m_lastHit->setVisible(false);
    button(root, "btn_close")->setReleaseListener(this, callfuncO_selector(FinalFightLayer::onBtnCloseClick));
    UIButton* ok = button(root, "btn_ok");
    ok->setReleaseListener(this, callfuncO_selector(FinalFightLayer::onBtnCloseClick));
    UIButton* replay = button(root, "btn_replay");
    replay->setReleaseListener(this, callfuncO_selector(FinalFightLayer::onBtnReplayClick));
    dressTitle(ok);
    dressTitle(replay);
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    return true;
}

// Claims the touch whatever the base class answers; the base call still runs so that the widgets
// get their chance at it.
bool FinalFightLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

// Meant for one call per layer: rows are appended to those already in the list, and the mark is
// only ever switched on here, relying on init() to have hidden it.
void FinalFightLayer::setData(const game::m_crusades_create& reply, bool last)
{
    if (last)
    {
        m_lastHit->setVisible(true);
    }
    m_damage->setText(
        CheckedFormat::Text(StringManager::GetSingletonPtr()->GetString(kDamageKey), {reply.damage()}).c_str());
    const int gifts = std::min(reply.gifts_size(), kMostRows);
    if (gifts < reply.gifts_size())
    {
        CCLog("crusade attack with %d gifts: the first %d shown", reply.gifts_size(), kMostRows);
    }
    // Five rows of 122 fill exactly 610, so shorter lists keep that height and six rewards give
    // 732.
    const int height = gifts < kFewRows ? kFewRowsHeight : kRowHeight * gifts;
    m_list->setInnerContainerSize(CCSize(kListWidth, static_cast<float>(height)));
    for (int i = 0; i < gifts; ++i)
    {
        ZhengTaoRewardItem* row = ZhengTaoRewardItem::create();
        if (!row)
        {
            // A failed row ends the filling; the rows added before it stay in the list.
            return;
        }
        row->setData(reply.gifts(i));
        // Positions count up from the bottom, so the first reward gets the highest one: with two
        // rewards the rows sit at 488 and 366, with six they run from 610 down to 0.
        row->setPosition(CCPoint(kRowX, static_cast<float>(height - kRowHeight * (i + 1))));
        m_list->addChild(row);
    }
}

void FinalFightLayer::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // Kept as the last step, since leaving the parent can drop the final reference to this layer.
    removeFromParent();
}

void FinalFightLayer::onBtnReplayClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // The round lives with the page; without a page there is nothing to play again.
    if (ZhengTaoLayer* page = ZhengTaoLayer::m_instance)
    {
        ZhengTaoLayer::initFightData(page->lastRound());
    }
}
