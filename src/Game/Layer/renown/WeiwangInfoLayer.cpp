/*
 * Shows one renown in a modal panel read from a layout. create() builds and binds the widgets,
 * setData() fills them, and show() puts the layer on the running scene; showMainType() runs that
 * whole sequence from an icon position. setData() picks pictures and texts by renown type through
 * RenownTypes, then branches on upgrade_need, where 0 means there is no next level. The record is
 * only borrowed while setData() runs, so a temporary one will do.
 */
#include "Game/Layer/renown/WeiwangInfoLayer.h"

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/renown/RenownTypes.h"
#include "Game/Layer/renown/ShengwangLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/rows/cLevelItem.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weiwang_info.json";
const char kNumberFont[] = "Microsoft YaHei";
const char kNotOwnedKey[] = "A198";
const char kTopLevelKey[] = "A180";
constexpr int kRoleFontSize = 20;
// The one type whose condition names a chapter instead of a count; showCondition() treats it
// apart.
constexpr int kCampaignRenown = 23001;
// Level ids run in hundreds, one hundred to a chapter, with the chapter's first level at 1.
constexpr int kChapterSpan = 100;

std::string textOf(const std::string& key)
{
    return StringManager::GetSingletonPtr()->GetString(key.c_str());
}

void write(UILabel* label, const std::string& text, const char* font)
{
    label->setText(text.c_str());
    label->setFontName(font);
    ViewHelper::addTextBorder(label);
}

bool within(int type, int first, int last)
{
    return type >= first && type <= last;
}

// The types whose condition counts something: it takes the number the next level needs.
bool countedCondition(int type)
{
    // 23001 is left out although it has a need too: its text takes a chapter name, not the number.
    return within(type, 23002, 23007) || within(type, 23016, 23018);
}

} // namespace

LayoutDeclaration WeiwangInfoLayer::layoutDeclaration()
{
    // The names and classes here must match the lookups in init() and bindWidgets(); a widget
    // renamed in one place has to be renamed in the other.
    return {"WeiwangInfoLayer",
            kLayout,
            {{"txt_name", "UILabel"},
             {"img_weiwang", "UIImageView"},
             {"txt_level", "UILabel"},
             {"txt_add", "UILabel"},
             {"txt_confition", "UILabel"},
             {"txt_level_up", "UILabel"},
             {"txt_4", "UILabel"},
             {"btn_close", "UIButton"},
             {"txt_1", "UILabel"},
             {"txt_2", "UILabel"},
             {"txt_3", "UILabel"},
             {"img_add_leveup", "UIImageView"},
             {"txt_time", "UILabel"},
             {"text_Role", "UILabel"}}};
}

WeiwangInfoLayer* WeiwangInfoLayer::create()
{
    return createNode<WeiwangInfoLayer>();
}

void WeiwangInfoLayer::showMainType(const game::m_renowns_index* renowns, int position, int touchPriority)
{
    const RenownTypes::Main* main = RenownTypes::mainAt(position);
    WeiwangInfoLayer* info = main ? create() : nullptr;
    // Covers both a position that mainAt() does not know and a layer that could not be created;
    // nothing is shown then.
    if (!info)
    {
        return;
    }
    // Replaces the default priority that init() has set, so it has to come after create().
    info->setTouchPriority(touchPriority);
    if (const game::Renown* renown = RenownTypes::find(renowns, main->type))
    {
        info->setData(*renown, true);
    }
    else
    {
        // This record dies at the end of the block, before show(). That works because setData()
        // copies what it needs into the widgets and drops its pointer.
        game::Renown record;
        RenownTypes::defaultRecord(*main, record);
        info->setData(record, false);
    }
    info->show();
}

WeiwangInfoLayer::WeiwangInfoLayer()
    : txt_name(nullptr)
    , img_weiwang(nullptr)
    , txt_level(nullptr)
    , txt_add(nullptr)
    , txt_confition(nullptr)
    , txt_level_up(nullptr)
    , btn_close(nullptr)
    , txt_4(nullptr)
    , txt_2(nullptr)
    , txt_3(nullptr)
    , img_add_leveup(nullptr)
    , txt_time(nullptr)
    , text_Role(nullptr)
    , m_renown(nullptr)
    , m_owned(false)
{
}

WeiwangInfoLayer::~WeiwangInfoLayer() = default;

bool WeiwangInfoLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    // The root joins the layer before bindWidgets(), whose lookups start from this layer.
    addWidget(root);
    bindWidgets();
    // Stays hidden until setData() meets a type whose bonus is a percentage.
    text_Role->setVisible(false);
    text_Role->setFontSize(kRoleFontSize);
    write(text_Role, text_Role->getStringValue(), GameFont::kBody);
    btn_close->setReleaseListener(this, callfuncO_selector(WeiwangInfoLayer::onBtnCloseClick));
    // These labels keep the wording of the layout: each is written back with its own text just to
    // get the body font and the border.
    for (const char* name : {"txt_1", "txt_2", "txt_3", "txt_4", "txt_time"})
    {
        UILabel* label = widgetOf<UILabel>(this, kLayout, name);
        write(label, label->getStringValue(), GameFont::kBody);
    }
    ViewHelper::attachTo(root, ViewHelper::kAttachCentre);
    setTouchPriority(kTouchPriority);
    return true;
}

void WeiwangInfoLayer::bindWidgets()
{
    txt_name = widgetOf<UILabel>(this, kLayout, "txt_name");
    img_weiwang = widgetOf<UIImageView>(this, kLayout, "img_weiwang");
    txt_level = widgetOf<UILabel>(this, kLayout, "txt_level");
    txt_add = widgetOf<UILabel>(this, kLayout, "txt_add");
    txt_confition = widgetOf<UILabel>(this, kLayout, "txt_confition");
    txt_level_up = widgetOf<UILabel>(this, kLayout, "txt_level_up");
    txt_4 = widgetOf<UILabel>(this, kLayout, "txt_4");
    btn_close = widgetOf<UIButton>(this, kLayout, "btn_close");
    txt_2 = widgetOf<UILabel>(this, kLayout, "txt_2");
    txt_3 = widgetOf<UILabel>(this, kLayout, "txt_3");
    img_add_leveup = widgetOf<UIImageView>(this, kLayout, "img_add_leveup");
    txt_time = widgetOf<UILabel>(this, kLayout, "txt_time");
    text_Role = widgetOf<UILabel>(this, kLayout, "text_Role");
}

bool WeiwangInfoLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base class still gets the touch for the widgets, but its answer is ignored: claiming
    // every touch is what makes the panel modal.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void WeiwangInfoLayer::setData(const game::Renown& renown, bool owned)
{
    // Valid during this call only; it is cleared at the end because the caller's record may not
    // outlive the call.
    m_renown = &renown;
    m_owned = owned;
    const int type = renown.renown_type();
    // A type no table knows keeps the layout's icon: there is no picture of its own.
    if (RenownTypes::inTables(type))
    {
        img_weiwang->loadTexture(Helper::imagePath(RenownTypes::bigIcon(type).c_str()));
    }
    else
    {
        CCLog("WeiwangInfoLayer: renown type %d is outside the tables", type);
    }
    // Decides two things together: whether text_Role shows and whether the bonuses carry a percent
    // sign. A num of 5 reads "+5%" for a percentage type and "+5" otherwise.
    const bool percentage = ShengwangLayer::isPercentage(type);
    write(txt_level, std::to_string(renown.level()), kNumberFont);
    write(txt_name, textOf(RenownTypes::nameKey(type)), GameFont::kHeading);
    text_Role->setVisible(percentage);
    showValues(renown, percentage ? "%" : "");
    // For an owned renown txt_4 keeps the text from the layout.
    if (!owned)
    {
        write(txt_4, textOf(kNotOwnedKey), GameFont::kBody);
    }
    // No need means no next level, so the widgets about the next level are cleared or hidden
    // instead of filled.
    if (renown.upgrade_need() == 0)
    {
        showLastLevel(type);
    }
    else
    {
        showCondition(renown);
    }
    txt_time->setText(textOf(RenownTypes::categoryKey(type)).c_str());
    ViewHelper::addTextBorder(txt_time);
    m_renown = nullptr;
}

void WeiwangInfoLayer::showValues(const game::Renown& renown, const char* suffix)
{
    write(txt_add, CheckedFormat::Text("+%d%s", {renown.num(), suffix}), kNumberFont);
    write(txt_level_up, CheckedFormat::Text("+%d%s", {renown.upgrade_num(), suffix}), kNumberFont);
}

void WeiwangInfoLayer::showLastLevel(int type)
{
    // These are the types whose condition text has a place for a value, 23001 and the counted
    // ones. With no next level there is no value to put in, so both labels are emptied. The other
    // conditions read complete as they stand and are shown with the top level note.
    if (within(type, 23001, 23007) || within(type, 23016, 23018))
    {
        txt_confition->setText("");
        txt_2->setText("");
    }
    else
    {
        txt_confition->setText(textOf(RenownTypes::conditionKey(type)).c_str());
        txt_2->setText(textOf(kTopLevelKey).c_str());
    }
    // Nothing in this class shows these widgets again, so use a new layer for each renown rather
    // than calling setData() twice.
    txt_3->setVisible(false);
    img_add_leveup->setVisible(false);
    ViewHelper::addTextBorder(txt_2);
    txt_level_up->setVisible(false);
}

void WeiwangInfoLayer::showCondition(const game::Renown& renown)
{
    const int type = renown.renown_type();
    const std::string condition = textOf(RenownTypes::conditionKey(type));
    if (type == kCampaignRenown)
    {
        const int need = renown.upgrade_need();
        // Rounds the needed level down to its hundred and adds one to reach the chapter's first
        // level: 305 - 5 + 1 gives 301, and 300 - 0 + 1 gives 301 as well.
        const cLevelItem* chapter = CDataManager::Instance()->GetLevel(need - need % kChapterSpan + 1);
        // A chapter missing from the table leaves the name empty, and the condition is still
        // written.
        const std::string chapterName = chapter ? chapter->GetText() : std::string();
        write(txt_confition, CheckedFormat::Text(condition, {chapterName}), GameFont::kBody);
    }
    else if (countedCondition(type))
    {
        write(txt_confition, CheckedFormat::Text(condition, {renown.upgrade_need()}), GameFont::kBody);
    }
}

void WeiwangInfoLayer::show()
{
    // A scene must be running by now. It holds the layer until onBtnCloseClick() removes it.
    CCDirector::sharedDirector()->getRunningScene()->addChild(this, kZOrder);
}

void WeiwangInfoLayer::onBtnCloseClick(CCObject*)
{
    // The close button's touch is still being handled: the layer lives to the frame's end.
    retain();
    // Removal drops the parent's hold, so the retain before it keeps the layer alive, and the
    // autorelease after it gives that extra reference back later.
    removeFromParent();
    autorelease();
}
