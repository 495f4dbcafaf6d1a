/*
 * Runs the skill upgrade page from first entry to exit. Touches on the two chip panels feed
 * m_board, whose running total SkillPreview turns into the levels and the bar on display; the
 * skill itself changes only when a reply comes. OK sends the fed ids, directly or by way of the
 * warning panel, and OnRecvSkillUpdate writes the returned level and experience into the skill
 * that target() finds. setSkill, and setHero for a hero's skill, belong before the first entry,
 * since onEnter builds the widgets and fills them from target().
 */
#include "Game/Scene/skills/Skill_updata_Layer.h"

#include <string>
#include <vector>

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/rows/cSkillItem.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/skills/SkillPreview.h"
#include "Game/Scene/skills/SkillValueText.h"
#include "actions/CCFadeOut.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "skill_update.json";
const char kSuccessPicture[] = "Gy85.png";
const char kWarning[] = "skill_update_warning";
const char kWarningTitle[] = "warning_msg_title";
const char kWarningText[] = "warning_msg_content";
const char kSure[] = "warning_msg_sure";
// Spelt so in the layout.
const char kCancel[] = "wanning_msg_exit";
const char kOk[] = "btn_ok";
const char kExit[] = "btn_exit";
const char kBar[] = "skill_update_progress_bar";
const char kLeftPanel[] = "Drag_Left";
const char kRightPanel[] = "Drag_Right";
const char* const kOutlinedHeadings[] = {"skill_info_next", "skill_info_next_level", "skill_info_next_hurt",
                                         "skill_info_cur_hurt", "skill_info_cur_level"};
const char* const kButtonLabels[] = {"btn_ok_label", "btn_exit_label"};
const char* const kValueLabels[] = {"skill_info_cur_level_value", "skill_info_next_level_value",
                                    "skill_info_cur_hurt_value", "skill_info_next_hurt_value"};
const char* const kBarLabels[] = {"skill_process_cur_level", "skill_process_cur_exp", "skill_process_next_exp"};

const CCSize kBarSize(290.0f, 14.0f);
const CCPoint kBarShift(1.0f, -8.0f);
const CCPoint kSuccessPosition(310.0f, 750.0f);
// Hint moves the warning panel here whenever it is closed, besides hiding it.
const CCPoint kParked(1000.0f, 1000.0f);
const float kSuccessFade = 2.0f;
const int kWarningFontSize = 30;
const int kWarningTitleSize = 25;

} // namespace

const SkillChipStyle Skill_updata_Layer::kChipStyle = {kUpgradeChipColumn, nullptr, 1.0f, 0.8f, 0.9f, -65.0f, false};

// The four name tables are also what the styling loops run over, so a label added to one of them
// is declared here without a further edit. Each must be a UILabel, because label() looks it up as
// one.
LayoutDeclaration Skill_updata_Layer::layoutDeclaration()
{
    LayoutDeclaration declaration{"Skill_updata_Layer",
                                  kLayout,
                                  {{"skill_info_name", "UILabel"},
                                   {"skill_img", "UIImageView"},
                                   {"Skill_Frame", "UIImageView"},
                                   {kOk, "UIButton"},
                                   {kExit, "UIButton"},
                                   {kBar, "UILoadingBar"},
                                   {kWarning, "Layout"},
                                   {kWarningTitle, "UILabel"},
                                   {kWarningText, "UILabel"},
                                   {kSure, "UIButton"},
                                   {kCancel, "UIButton"},
                                   {kLeftPanel, "UIDragPanel"},
                                   {kRightPanel, "UIDragPanel"}}};
    for (const char* name : kOutlinedHeadings)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    for (const char* name : kValueLabels)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    for (const char* name : kButtonLabels)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    for (const char* name : kBarLabels)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    return declaration;
}

Skill_updata_Layer* Skill_updata_Layer::create()
{
    return createNode<Skill_updata_Layer>();
}

// The board gets this layer and its two handlers, so a touched chip comes back through
// OnTouchDragLeft or OnTouchDragRight depending on its panel.
Skill_updata_Layer::Skill_updata_Layer()
    : m_board(kChipStyle, this, callfuncO_selector(Skill_updata_Layer::OnTouchDragLeft),
              callfuncO_selector(Skill_updata_Layer::OnTouchDragRight))
    , m_layout(nullptr)
    , m_ownCopy(nullptr)
    , m_success(nullptr)
    , m_bar(nullptr)
    , m_asking(false)
{
}

// The copy is the one skill this layer owns. What target() returns may belong to the player record
// instead and must not be deleted by a caller.
Skill_updata_Layer::~Skill_updata_Layer()
{
    delete m_ownCopy;
}

bool Skill_updata_Layer::init()
{
    return UILayer::init();
}

// Nothing changes by the frame: the page is redrawn after a feed and after a reply.
void Skill_updata_Layer::UpdateScene(float)
{
}

void Skill_updata_Layer::MapTouchKey()
{
}

// Remembers how to find the skill, not the pointer given. A held skill is kept by its unique id;
// another is copied with id, level and experience. After a null skill target() finds nothing, and
// the board's total stays as it was.
void Skill_updata_Layer::setSkill(const Skill* skill)
{
    // Both traces of the previous skill go first, so that at most one of m_targetId and m_ownCopy
    // is set afterwards; target() chooses its path by that.
    delete m_ownCopy;
    m_ownCopy = nullptr;
    m_targetId.clear();
    if (!skill)
    {
        return;
    }
    if (SkillFeedBoard::heldSkill(skill->getUniqueId()))
    {
        m_targetId = skill->getUniqueId();
    }
    else
    {
        // A hero's innate skill, or one the panel made for the view alone.
        m_ownCopy = new Skill(skill->GetID());
        m_ownCopy->setUniqueId(skill->getUniqueId());
        m_ownCopy->setLevel(skill->getLevel());
        m_ownCopy->setExp(skill->getExp());
    }
    m_board.setTotal(skill->getExp());
}

// Only the id is kept, so the hero may be replaced in the record later. Null leaves it empty, and
// upgradesInnate then answers false.
void Skill_updata_Layer::setHero(const Hero* hero)
{
    m_heroId = hero ? hero->GetUniqueId() : std::string();
}

// Looks the skill up anew on each call, so callers should not keep the pointer across a change of
// the record. A stored unique id decides alone, with no fallback to the copy. Without one, the
// hero's skill 0 is taken if its design id equals the copy's; otherwise the copy itself is the
// target.
Skill* Skill_updata_Layer::target()
{
    if (!m_targetId.empty())
    {
        return SkillFeedBoard::heldSkill(m_targetId);
    }
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    Hero* hero = record && !m_heroId.empty() ? record->getHeroByUniqueId(m_heroId) : nullptr;
    Skill* innate = hero ? hero->GetSkill(0) : nullptr;
    if (innate && m_ownCopy && innate->GetID() == m_ownCopy->GetID())
    {
        return innate;
    }
    return m_ownCopy;
}

// Builds the page on the first entry, with m_layout as the sign that it is done. The order
// matters: label() needs m_layout, and showBar needs m_bar, so the bar is looked up before
// UpdateSkillUI runs.
void Skill_updata_Layer::onEnter()
{
    if (m_layout)
    {
        // Shown again after a screen over it closed: everything is in place.
        UILayer::onEnter();
        observeUpgrades();
        return;
    }
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layout);
    ViewHelper::attachTo(m_layout, ViewHelper::kAttachCentre);
    if (Skill* skill = target())
    {
        showHeader(*skill);
    }
    m_layout->MapRelease(kOk, callfuncO_selector(Skill_updata_Layer::OnTouchOk), this);
    m_layout->MapRelease(kExit, callfuncO_selector(Skill_updata_Layer::OnTouchExit), this);
    LoadSkill();
    UILayer::onEnter();
    observeUpgrades();
    for (const char* name : kButtonLabels)
    {
        label(name)->setFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(label(name));
    }
    m_bar = widgetOf<UILoadingBar>(m_layout, kBar);
    m_bar->setSize(kBarSize);
    // The shift is relative to the position from the layout, so running this a second time would
    // move the bar again; the early return above prevents that.
    m_bar->setPosition(ccpAdd(m_bar->getPosition(), kBarShift));
    // setSkill has set a total already, but with a hero known target() may now return the innate
    // skill from the record, whose experience can differ from the copy's.
    if (Skill* skill = target())
    {
        m_board.setTotal(skill->getExp());
    }
    UpdateSkillUI();
    // Puts the page in the state of a dismissed warning: panel hidden and parked, OK and exit
    // touchable, m_asking false.
    Hint(false);
    m_layout->MapRelease(kSure, callfuncO_selector(Skill_updata_Layer::HintSure), this);
    m_layout->MapRelease(kCancel, callfuncO_selector(Skill_updata_Layer::HintExit), this);
    for (const char* name : kOutlinedHeadings)
    {
        styleLabel(name);
    }
    // Without the picture m_success stays null and an upgrade simply shows no fading sign;
    // OnRecvSkillUpdate checks for that.
    m_success = CCSprite::create(Helper::imagePath(kSuccessPicture));
    if (m_success)
    {
        m_success->setPosition(kSuccessPosition);
        m_success->setVisible(false);
        addChild(m_success);
    }
}

// A plain UI layer, not a game layer: it adds its observer on every entry and takes it
// off itself on exit.
void Skill_updata_Layer::observeUpgrades()
{
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kSkillsUpdate,
                                              message_selector(Skill_updata_Layer::OnRecvSkillUpdate));
}

void Skill_updata_Layer::onExit()
{
    // While the layer is off screen it hears no replies; observeUpgrades registers it again on the
    // next entry.
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

void Skill_updata_Layer::showHeader(const Skill& skill)
{
    label("skill_info_name")->setText(skill.GetName().c_str());
    styleLabel("skill_info_name");
    widgetOf<UIImageView>(m_layout, "skill_img")->loadTexture(Helper::imagePath(skill.GetSImageName()));
    UIImageView* frame = widgetOf<UIImageView>(m_layout, "Skill_Frame");
    // A star without a frame picture gives null. The frame is then hidden, as the layout's own
    // image would otherwise show.
    const char* picture = GradePictures::talentFrame(skill.GetStar());
    frame->setVisible(picture != nullptr);
    if (picture)
    {
        frame->loadTexture(Helper::imagePath(picture));
    }
}

UILabel* Skill_updata_Layer::label(const char* name)
{
    return widgetOf<UILabel>(m_layout, name);
}

void Skill_updata_Layer::styleLabel(const char* name)
{
    label(name)->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(label(name));
}

// Fills both panels from the board, at the first entry and again after each upgrade. A result of 0
// brings up the toast.
void Skill_updata_Layer::LoadSkill()
{
    UIDragPanel* left = widgetOf<UIDragPanel>(m_layout, kLeftPanel);
    UIDragPanel* right = widgetOf<UIDragPanel>(m_layout, kRightPanel);
    if (m_board.load(left, right, target()) == 0)
    {
        ToastLayer::show(Helper::textOf("A588"), true);
    }
}

// True for a target that exists and has 2 to 6 stars. UpdateSkillUI relies on this for its null
// check as well, so the test must stay ahead of any use of the skill there.
bool Skill_updata_Layer::feedable()
{
    Skill* skill = target();
    return skill && SkillPreview::hasTable(skill->GetStar());
}

void Skill_updata_Layer::UpdateSkillUI()
{
    Skill* skill = target();
    if (!feedable())
    {
        // A skill the level table does not know has nothing to preview.
        return;
    }
    // The total comes from the board, not from the skill, so fed skills count before anything is
    // sent. A level 3 skill whose total reaches level 5 shows 5 as its next level; one whose total
    // still reaches 3 shows 4.
    const SkillPreview preview = SkillPreview::of(skill->getLevel(), m_board.total(), skill->GetStar());
    showLevels(*skill, preview.nextLevel);
    showBar(preview.reachedLevel, preview.progress, preview.span, preview.percent);
}

void Skill_updata_Layer::showLevels(const Skill& skill, int nextLevel)
{
    const cSkillItem* row = CDataManager::Instance()->GetSkill(skill.GetID());
    // A skill without a design row counts as kind 0, which is outside the passive range: its value
    // has no percent sign and the headings keep the layout's text.
    const int kind = row ? row->type : 0;
    if (SkillValueText::isPassive(kind))
    {
        const std::string name = Helper::textOf(SkillValueText::headingKey(kind).c_str());
        for (const char* heading : {"skill_info_next_hurt", "skill_info_cur_hurt"})
        {
            label(heading)->setText((name + ":").c_str());
            styleLabel(heading);
        }
    }
    label("skill_info_cur_level_value")->setText(std::to_string(skill.getLevel()).c_str());
    label("skill_info_next_level_value")->setText(std::to_string(nextLevel).c_str());
    label("skill_info_cur_hurt_value")->setText(SkillValueText::value(kind, skill.GetDstValue()).c_str());
    // Unlike the current value, this one is worked out for the previewed level, so it grows as
    // skills are fed.
    label("skill_info_next_hurt_value")->setText(SkillValueText::value(kind, skill.GetDstValueByLv(nextLevel)).c_str());
    for (const char* name : kValueLabels)
    {
        styleLabel(name);
    }
}

// Shows the level the total reaches, which can differ from the "next" level of showLevels. The
// slash belongs to the first number's label: 120 of 300 is written as "120/" and "300", with the
// bar at 40. At the top level the span is 0 and the bar is full.
void Skill_updata_Layer::showBar(int reachedLevel, int progress, int span, int percent)
{
    label("skill_process_cur_level")->setText(std::to_string(reachedLevel).c_str());
    label("skill_process_cur_exp")->setText((std::to_string(progress) + "/").c_str());
    label("skill_process_next_exp")->setText(std::to_string(span).c_str());
    for (const char* name : kBarLabels)
    {
        styleLabel(name);
    }
    m_bar->setPercent(percent);
}

void Skill_updata_Layer::OnTouchDragLeft(CCObject* sender)
{
    feed(sender, true);
}

void Skill_updata_Layer::OnTouchDragRight(CCObject* sender)
{
    feed(sender, false);
}

// The touched chip's tag tells the board which skill is meant. A sender that is no widget, or a
// target without a preview, is ignored after the click sound, and the page is redrawn only when
// the board reports true.
void Skill_updata_Layer::feed(CCObject* sender, bool left)
{
    PlayMusicMgr::playClick();
    UIWidget* touched = dynamic_cast<UIWidget*>(sender);
    if (!touched || !feedable())
    {
        return;
    }
    if (m_board.feed(left, touched->getTag()))
    {
        UpdateSkillUI();
    }
}

// Ends in one of three ways: a message when nothing is fed, the warning when a high-star skill is
// among the fed ones, or the request at once. In the warning case HintSure does the sending.
void Skill_updata_Layer::OnTouchOk(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_board.fedIds().empty())
    {
        MessageLayer::show(Helper::textOf("A453"), kMessageType);
        return;
    }
    if (m_board.hasFedHighStar())
    {
        Hint(true);
        return;
    }
    send();
}

// Leaves the fed list as it is; OnRecvSkillUpdate consumes it once the reply has been applied.
void Skill_updata_Layer::send()
{
    Skill* skill = target();
    const std::vector<std::string>& ids = m_board.fedIds();
    if (!skill || ids.empty())
    {
        return;
    }
    // An innate skill has no unique id to send, so its request names the hero instead.
    if (upgradesInnate(*skill))
    {
        Client::getInstance()->request_skill_talent_update(m_heroId.c_str(), ids);
    }
    else
    {
        Client::getInstance()->request_skill_update(skill->getUniqueId().c_str(), ids);
    }
}

// Opens or closes the warning and keeps the rest of the page in step: while it is open, OK and
// exit take no touches, so sure and cancel are the way on.
void Skill_updata_Layer::Hint(bool show)
{
    LayerBase* layout = m_layout;
    UIWidget* panel = layout->GetUIWidget(kWarning);
    panel->setVisible(show);
    panel->setTouchEnabled(show);
    // Parked on every call; only the opening branch below brings the panel back to the origin.
    panel->setPosition(kParked);
    if (show)
    {
        for (const std::pair<const char*, const char*>& text : {std::make_pair(kWarningTitle, "A256"),
                                                                std::make_pair(kWarningText, "A257")})
        {
            label(text.first)->setText(Helper::textOf(text.second));
            label(text.first)->setFontName(GameFont::kBody);
            label(text.first)->setFontSize(kWarningFontSize);
        }
        for (const std::pair<const char*, const char*>& title : {std::make_pair(kSure, "A174"),
                                                                 std::make_pair(kCancel, "A360")})
        {
            UIButton* button = widgetOf<UIButton>(layout, title.first);
            button->setTitleFontName(GameFont::kHeading);
            button->setTitleText(Helper::textOf(title.second));
            button->setTitleFontSize(kWarningTitleSize);
        }
        panel->setPosition(CCPointZero);
    }
    layout->GetUIWidget(kOk)->setTouchEnabled(!show);
    layout->GetUIWidget(kExit)->setTouchEnabled(!show);
    m_asking = show;
}

void Skill_updata_Layer::HintSure(CCObject*)
{
    PlayMusicMgr::playClick();
    // This leaves the warning open, to be closed by cancel.
    if (m_board.fedIds().empty())
    {
        MessageLayer::show(Helper::textOf("A453"), kMessageType);
        return;
    }
    send();
    Hint(false);
}

void Skill_updata_Layer::HintExit(CCObject*)
{
    PlayMusicMgr::playClick();
    Hint(false);
}

// Asked by send and again by raise, so that the reply is read as the message type belonging to the
// request. A change to this condition affects both.
bool Skill_updata_Layer::upgradesInnate(const Skill& skill) const
{
    return skill.getUniqueId().empty() && !m_heroId.empty();
}

// The reply is the one of the request the layer sent: the innate skill's or a held skill's.
bool Skill_updata_Layer::raise(Skill& skill, void* msg)
{
    if (upgradesInnate(skill))
    {
        // A reply of another type yields null, and the skill is then left untouched.
        const game::m_skills_talent* talent = replyOf<game::m_skills_talent>(msg);
        if (talent)
        {
            skill.setLevel(talent->level());
            skill.setExp(talent->exp());
        }
        return talent != nullptr;
    }
    const game::m_skills_update* update = replyOf<game::m_skills_update>(msg);
    if (update)
    {
        skill.setLevel(update->level());
        skill.setExp(update->exp());
    }
    return update != nullptr;
}

// Applies the reply first and stops there if it does not fit, so the fed skills are consumed only
// for an accepted upgrade. They are consumed before LoadSkill, which fills the panels anew.
void Skill_updata_Layer::OnRecvSkillUpdate(void* msg)
{
    Skill* skill = target();
    if (!skill || !raise(*skill, msg))
    {
        return;
    }
    m_board.consumeFed();
    if (m_success)
    {
        m_success->setVisible(true);
        // The fade of an earlier upgrade ended at opacity 0; without this reset the picture would
        // stay invisible the next time.
        m_success->setOpacity(255);
        m_success->runAction(CCFadeOut::create(kSuccessFade));
    }
    UpdateSkillUI();
    LoadSkill();
}

void Skill_updata_Layer::OnTouchExit(CCObject*)
{
    PlayMusicMgr::playClick();
    // This may release the last reference to the layer, so no member is used after it.
    removeFromParent();
    SceneMgr::getInstance()->PopState(true);
}
