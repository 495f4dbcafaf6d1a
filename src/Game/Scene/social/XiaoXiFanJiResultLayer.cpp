/*
 * Shows how a counter-attack for a fragment ended, on one of two layouts. setResult has to run
 * first: it picks the layout from the reply and the outcome of the fight, loads it into m_layer
 * and wires its buttons. setData then fills in the texts and pictures, following m_showsFragment
 * so that it looks up only widgets the loaded layout has. The buttons lead to on_touch_close,
 * which takes the layer off its parent.
 */
#include "Game/Scene/social/XiaoXiFanJiResultLayer.h"

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/rows/cPartSkillItem.h"
#include "Game/Record/lists/pskill_data.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kWonLayout[] = "fight_pskill_result_get.json";
const char kFailedLayout[] = "fight_pskill_result_failed.json";
const char kCloseButton[] = "close_btn";
const char kShareButton[] = "share_btn";
const char kRefightButton[] = "re_fight_btn";
const char kInfo[] = "info";
const char kSkillName[] = "pskill_name";
const char kSkillDescription[] = "pskill_des";
const char kOwned[] = "pskill_own";
const char kFragmentImage[] = "pskill_img";
const char kTitle[] = "title";
const char kFailureText[] = "info_text_area";
const char kFailureTitleImage[] = "CZ23.png";
const char kShareKey[] = "A58";
const char kFragmentKey[] = "D117";
const char kOwnedKey[] = "D124";
const char kWonKey[] = "D115";
const char kLostKey[] = "D147";
const char kGoneKey[] = "D146";
constexpr int kShareTitleSize = 30;

// Returns an owned string, so a c_str() taken from it in a call's argument stays valid until that
// call ends.
std::string textOf(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

} // namespace

// Every widget the code looks up on the won layout stands here with the type it is fetched as; a
// new lookup needs its entry too.
LayoutDeclaration XiaoXiFanJiResultLayer::wonDeclaration()
{
    return LayoutDeclaration{"XiaoXiFanJiResultLayer",
                             kWonLayout,
                             {{kCloseButton, "UIButton"},
                              {kShareButton, "UIButton"},
                              {kInfo, "UILabel"},
                              {kSkillName, "UILabel"},
                              {kSkillDescription, "UILabel"},
                              {kOwned, "UILabel"},
                              {kFragmentImage, "UIImageView"}}};
}

LayoutDeclaration XiaoXiFanJiResultLayer::failedDeclaration()
{
    return LayoutDeclaration{"XiaoXiFanJiResultLayer",
                             kFailedLayout,
                             {{kCloseButton, "UIButton"},
                              {kRefightButton, "UIButton"},
                              {kTitle, "UIImageView"},
                              {kFailureText, "UILabel"}}};
}

XiaoXiFanJiResultLayer* XiaoXiFanJiResultLayer::create()
{
    return createNode<XiaoXiFanJiResultLayer>();
}

// m_layer stays null until setResult, and setData relies on that to tell whether a layout is
// loaded.
XiaoXiFanJiResultLayer::XiaoXiFanJiResultLayer() : m_layer(nullptr), m_showsFragment(false)
{
}

bool XiaoXiFanJiResultLayer::init()
{
    return UILayer::init();
}

void XiaoXiFanJiResultLayer::onEnter()
{
    UILayer::onEnter();
}

// The base still sees the touch, but its answer is dropped: the touch is claimed even where no
// widget lies under it, so that it does not go on to the page beneath.
bool XiaoXiFanJiResultLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

// Meant to run once per layer: a second call would add another layout over the first and leave
// m_layer pointing at the newer one.
void XiaoXiFanJiResultLayer::setResult(const game::m_fragments_create* reply, bool won)
{
    // Both conditions are needed: a won fight whose reply holds no gift gets the failure layout,
    // and so does a lost fight with a gift.
    m_showsFragment = reply->has_gift() && won;
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(m_showsFragment ? kWonLayout : kFailedLayout));
    addChild(m_layer);
    UIButton* close = widgetOf<UIButton>(m_layer, kCloseButton);
    close->setTouchEnabled(true);
    close->setReleaseListener(this, callfuncO_selector(XiaoXiFanJiResultLayer::on_touch_close));
    if (m_showsFragment)
    {
        UIButton* share = widgetOf<UIButton>(m_layer, kShareButton);
        share->setTouchEnabled(true);
        share->setTitleFontName(GameFont::kHeading);
        share->setTitleText(textOf(kShareKey).c_str());
        share->setTitleFontSize(kShareTitleSize);
        ViewHelper::addTextBorder(share->getTitleRenderer());
        share->setReleaseListener(this, callfuncO_selector(XiaoXiFanJiResultLayer::on_touch_close));
    }
    else
    {
        // Only the failure layout declares this button, so it may be looked up in this branch
        // alone. Hidden, it leaves the close button as the way out.
        widgetOf<UIButton>(m_layer, kRefightButton)->setVisible(false);
    }
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    // Lower numbers are served first: at -131 the layout's buttons get a touch before this layer,
    // at -130, claims it.
    m_layer->setTouchPriority(kLayoutTouchPriority);
}

void XiaoXiFanJiResultLayer::setData(const game::m_fragments_create* reply, bool won)
{
    if (!m_layer)
    {
        return;
    }
    // A gift that came with a lost fight has no place on the failure layout: the loss shows.
    if (m_showsFragment)
    {
        // gift() is read only here, where setResult has already found that the reply carries one.
        showFragment(reply->gift().gift_type());
    }
    else
    {
        showFailure(reply, won);
    }
}

// Goes from the fragment to its skill through the part-skill row. Without a row the skill id and
// the needed count are both 0, and the texts are still filled from those.
void XiaoXiFanJiResultLayer::showFragment(int fragmentType)
{
    CDataManager* tables = CDataManager::Instance();
    const cPartSkillItem* row = tables->GetPartSkill(fragmentType);
    const int skillId = row ? row->skillId : 0;
    const int needed = row ? row->needed : 0;
    const std::string fragmentName = tables->GetNameByID(fragmentType);
    const std::string skillName = tables->GetNameByID(skillId);
    // The arguments fill the text in this order: the fragment twice, the skill, then the count
    // needed. The string under the key has to take them in the same order.
    setLabel(kInfo, CheckedFormat::Text(textOf(kFragmentKey), {fragmentName, fragmentName, skillName, needed}));
    setLabel(kSkillName, skillName);
    setLabel(kSkillDescription, tables->GetDesByID(skillId));
    // The fragment list exists once the player's fragments came; before, none is held.
    const pskill_data* held = pskill_data::instance();
    setLabel(kOwned, CheckedFormat::Text(textOf(kOwnedKey), {held ? held->getItemNumBySkillID(skillId) : 0}));
    const char* image = tables->GetImageSById(fragmentType);
    // Without an image name the picture from the layout file stays.
    if (image)
    {
        widgetOf<UIImageView>(m_layer, kFragmentImage)
            ->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(image));
    }
}

void XiaoXiFanJiResultLayer::showFailure(const game::m_fragments_create* reply, bool won)
{
    widgetOf<UIImageView>(m_layer, kTitle)
        ->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kFailureTitleImage));
    // Presence is tested first because an unset protobuf field reads as its default, which could
    // pass for a real false. A present, false value gives the text for a fragment that is gone,
    // whether the fight was won or lost; otherwise won chooses the text.
    const bool gone = reply->has_exist() && !reply->exist();
    setLabel(kFailureText, textOf(gone ? kGoneKey : (won ? kWonKey : kLostKey)));
}

// The name must belong to the layout that setResult loaded, as the label is looked up in m_layer.
void XiaoXiFanJiResultLayer::setLabel(const char* name, const std::string& text)
{
    UILabel* label = widgetOf<UILabel>(m_layer, name);
    label->setText(text.c_str());
    ViewHelper::addTextBorder(label);
}

void XiaoXiFanJiResultLayer::on_touch_close(CCObject*)
{
    PlayMusicMgr::playClick();
    // Kept as the last statement: the parent may hold the last reference, so no member may be
    // touched after it.
    removeFromParent();
}
