/*
 * Builds the crusade ranking in a scrolling list and writes the tip that goes with it. Both
 * setData overloads lead to fill, which chooses the title, clears the list and has addRow create
 * the rows from the top down. fill reads m_showTitleText, so setTitleText has to be called before
 * setData. With the title picture fill leaves the tip alone, and setTipMsg supplies it from the
 * player's own crusade reply.
 */
#include "Game/Layer/crusade/ZhengTaoRankLayer.h"

#include <algorithm>
#include <string>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/crusade/ZhengTaoLayouts.h"
#include "Game/Layer/crusade/ZhengTaoRankItem.h"
#include "game.pb.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kTipKey[] = "D34";
const char kThanksKey[] = "D35";
const char kLastHitKey[] = "D36";
const char kSummaryKey[] = "D148";
constexpr int kSecondsPerMinute = 60;

std::string textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

// y is measured up from the bottom of the list's inner container, so a higher place needs a larger
// y. A row that cannot be created leaves its slot blank and the others where they are.
void addRow(UIDragPanel* list, const game::CrusadeUser& user, int rank, bool lastHit, int y)
{
    ZhengTaoRankItem* row = ZhengTaoRankItem::create();
    if (!row)
    {
        return;
    }
    row->setData(user, rank, lastHit);
    row->setPosition(CCPoint(0.0f, static_cast<float>(y)));
    list->addChild(row);
}

} // namespace

ZhengTaoRankLayer* ZhengTaoRankLayer::create()
{
    return createNode<ZhengTaoRankLayer>();
}

bool ZhengTaoRankLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    const char* layout = ZhengTaoLayouts::kRank;
    UIWidget* root = ZhengTaoLayouts::read(layout);
    addWidget(root);
    m_title = ZhengTaoLayouts::find<UILabel>(root, layout, "txt_title");
    m_titleImage = ZhengTaoLayouts::find<UIImageView>(root, layout, "img_title");
    m_tip = ZhengTaoLayouts::find<UILabel>(root, layout, "txt_tip");
    m_list = ZhengTaoLayouts::find<UIDragPanel>(root, layout, "lst_rank");
    m_title->setFontName(GameFont::kBody);
    ZhengTaoLayouts::find<UIButton>(root, layout, "btn_close")
        ->setReleaseListener(this, callfuncO_selector(ZhengTaoRankLayer::onBtnCloseClick));
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    return true;
}

// The base result is dropped and the touch is claimed, so a touch that hits no widget still
// belongs to this layer.
bool ZhengTaoRankLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void ZhengTaoRankLayer::setData(const game::CrusadeTop& top)
{
    fill(top);
}

void ZhengTaoRankLayer::setData(const game::m_crusades_top& top)
{
    fill(top);
}

// The two messages are separate types with the same accessors, so one template serves both. Its
// body can stay in this file because the setData overloads above are what instantiate it.
template <class Top>
void ZhengTaoRankLayer::fill(const Top& top)
{
    m_title->setVisible(m_showTitleText);
    m_titleImage->setVisible(!m_showTitleText);
    // While the boss lives nobody has struck last: a blank place and a sentence thanking
    // nobody would only puzzle the player, so both are left out.
    const bool struckLast = top.has_last_user() && !top.last_user().name().empty();
    if (m_showTitleText)
    {
        // The division drops the rest of a minute: 150 seconds are shown as 2.
        std::string tip = CheckedFormat::Text(textOf(kTipKey), {top.level(), top.seconds() / kSecondsPerMinute});
        if (struckLast)
        {
            tip += top.last_user().name() + textOf(kLastHitKey) + "。";
        }
        m_tip->setText((tip + textOf(kThanksKey)).c_str());
    }
    m_list->removeAllChildren();
    const int rows = std::min(top.users_size(), kMostRows);
    if (rows < top.users_size())
    {
        CCLog("crusade ranking of %d users: the first %d shown", top.users_size(), kMostRows);
    }
    // The height never falls below four rows, so a short ranking starts at the top. With 2 users v
    // is 4 * 169 = 676 and the rows lie at 507 and 338; with 10 users v is 1690 and the last row
    // lies at 0. The last-hit row sits at v, above them all, which is why the container grows by
    // one more row for it.
    const int v = rows < kRowsShown ? kRowsShown * kRowHeight : kRowHeight * rows;
    m_list->setInnerContainerSize(CCSize(kListWidth, static_cast<float>(struckLast ? v + kRowHeight : v)));
    if (struckLast)
    {
        addRow(m_list, top.last_user(), 0, true, v);
    }
    m_list->setDirection(DRAGPANEL_DIR_VERTICAL);
    for (int i = 0; i < rows; ++i)
    {
        addRow(m_list, top.users(i), i + 1, false, v - kRowHeight * (i + 1));
    }
}

// A kind of gift the reply does not list is shown as 0, and if a kind is listed twice the later
// number is the one shown.
void ZhengTaoRankLayer::setTipMsg(const game::m_crusades_create& reply)
{
    int silver = 0;
    int tokens = 0;
    for (const game::Gift& gift : reply.total_gifts())
    {
        if (gift.gift_type() == kSilver)
        {
            silver = gift.num();
        }
        else if (gift.gift_type() == kCrusadeToken)
        {
            tokens = gift.num();
        }
    }
    m_tip->setText(CheckedFormat::Text(textOf(kSummaryKey), {reply.total_seconds() / kSecondsPerMinute,
                                                              reply.total_count(), reply.total_damage(), silver,
                                                              tokens, reply.rank()})
                       .c_str());
}

void ZhengTaoRankLayer::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    removeFromParent();
}
