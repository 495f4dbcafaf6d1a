/*
 * Runs the skill screen as two layers in one scene: a list of the held skills and an upgrade view
 * in which chips are fed to the chosen skill. LoadSkill collects the ids into m_source and
 * UpdateScene builds the rows from them; a tapped row gives the index that UpdateLayer turns into
 * m_targetId. Feeding goes through m_board, and updateUI then redraws the preview. OnTouchOk sends
 * the fed ids, after a question if a high-star chip was fed, and onRecvSkillUpdate stores the
 * server's level and experience. m_view tells the handlers which view is open.
 */
#include "Game/Scene/skills/SC_WuGong.h"

#include <string>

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
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/rows/cSkillItem.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/skills/S_Skill_Data.h"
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

const char kListLayout[] = "XiaoXi.json";
const char kUpgradeLayout[] = "KouJue.json";
const char kListPanel[] = "XiaoXi_Drag";
const char kBackground[] = "BG2.png";
const char kSuccessPicture[] = "Gy85.png";
const char kArrow[] = "JT1.png";
const char kTitle[] = "KouJue_Title";
const char kTitlePicture[] = "Gy125.png";
const char kSure[] = "btn_Sure";
const char kExit[] = "btn_Exit";
const char kMessageSure[] = "msg_sure";
const char kMessageExit[] = "msg_exit";
const char kMessage[] = "KouJue_Message";
const char kBar[] = "Update_Loading";
const char kLevelLabel[] = "txt_level";
const char kExpLabel[] = "txt_exp";
const char kLeftPanel[] = "Drag_Left";
const char kRightPanel[] = "Drag_Right";
const char* const kListButtons[] = {"btn_LingJiang", "btn_LiuYan", "btn_XiTong"};
// The first four are image views and the last four buttons; upgradeDeclaration depends on that
// split, so a new name has to go into the right half.
const char* const kBeastParts[] = {"Ming_Frame", "Fang_Frame", "Qi_Frame", "Gong_Frame",
                                   "btn_Fang",   "btn_Ming",   "btn_Gong", "btn_Qi"};
const char* const kBeastChoices[] = {"Btn_Sel_Ming", "Btn_Sel_Qi", "Btn_Sel_Gong", "Btn_Sel_Fang"};
const char* const kHiddenAtEntry[] = {"img_1", "Text_Name", "Text_Level"};
const char* const kOutlinedClones[] = {"skill_info_next_Clone", "skill_info_next_level_Clone",
                                       "skill_info_next_hurt_Clone", "skill_info_cur_hurt_Clone",
                                       "skill_info_cur_level_Clone"};
const char* const kValueClones[] = {"skill_info_cur_level_value_Clone", "skill_info_next_level_value_Clone",
                                    "skill_info_cur_hurt_value_Clone", "skill_info_next_hurt_value_Clone"};
const char* const kStars[] = {"ImgStar1", "ImgStar2", "ImgStar3", "ImgStar4", "ImgStar5", "ImgStar6"};
const char* const kUpgradeParts[] = {"KouJue_Update", kRightPanel, kLeftPanel};

const int kUpgradeTouchPriority = 10;
const CCSize kListSize(620.0f, 620.0f);
const CCSize kListInner(620.0f, 2000.0f);
const CCSize kBarSize(290.0f, 14.0f);
const float kBarDrop = 7.0f;
const CCPoint kArrowOffset(3.0f, 200.0f);
// Hidden panels are moved here as well as made invisible; SelectLayer and Hint put them back in
// place when they show them.
const CCPoint kParked(1000.0f, 1000.0f);
const CCPoint kMessagePosition(327.0f, 534.0f);
const CCPoint kSuccessPosition(310.0f, 750.0f);
const CCPoint kListTitlePosition(80.0f, 820.0f);
const CCSize kListTitleSize(128.0f, 55.0f);
const CCPoint kUpgradeTitlePosition(96.0f, 820.0f);
const CCSize kUpgradeTitleSize(166.0f, 64.0f);
const float kRowX = 310.0f;
const float kRowTop = 65.0f;
const float kScrollAnchor = 500.0f;
const float kTitleScale = 0.8f;
const float kFrameScale = 0.7f;
const float kSuccessFade = 2.0f;
const int kTitleSize = 30;
const int kButtonTitleSize = 25;
const int kEmptyFontSize = 28;
const int kDescriptionSize = 25;
const int kMessageFontSize = 30;
const int kInfoZOrder = 1;
const int kTabBarZOrder = 2;
// The guide through martial arts.
const int kGuideEnter = 43;
const int kGuideChosen = 44;
const int kGuideFed = 45;
const int kGuideUpgraded = 46;

GuideLayer* guide()
{
    return GuideLayer::getInstance();
}

} // namespace

const SkillChipStyle SC_WuGong::kChipStyle = {kChipColumn, "sdimian.png", 0.8f, 0.9f, 1.0f, -75.0f, true};

LayoutDeclaration SC_WuGong::listDeclaration()
{
    LayoutDeclaration declaration{"SC_WuGong", kListLayout, {{kListPanel, "UIDragPanel"}}};
    for (const char* name : kListButtons)
    {
        declaration.widgets.push_back({name, "UIButton"});
    }
    return declaration;
}

LayoutDeclaration SC_WuGong::upgradeDeclaration()
{
    LayoutDeclaration declaration{"SC_WuGong",
                                  kUpgradeLayout,
                                  {{"SkillUpdataLayer", "Layout"},
                                   {"KouJue_Select", "Layout"},
                                   {"KouJue_Update", "Layout"},
                                   {kMessage, "Layout"},
                                   {kTitle, "UIButton"},
                                   {kSure, "UIButton"},
                                   {kExit, "UIButton"},
                                   {kMessageSure, "UIButton"},
                                   {kMessageExit, "UIButton"},
                                   {kBar, "UILoadingBar"},
                                   {kLevelLabel, "UILabel"},
                                   {kExpLabel, "UILabel"},
                                   {"text_Des", "UILabel"},
                                   {"text_msg_title", "UILabel"},
                                   {"text_msg", "UILabel"},
                                   {"skill_info_name_Clone", "UILabel"},
                                   {"Title_Image", "UIImageView"},
                                   {"Skill_Frame", "UIImageView"},
                                   {"img_1", "UIImageView"},
                                   {"Text_Name", "UILabel"},
                                   {"Text_Level", "UILabel"},
                                   {kLeftPanel, "UIDragPanel"},
                                   {kRightPanel, "UIDragPanel"}}};
    for (const char* name : kOutlinedClones)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    for (const char* name : kValueClones)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    for (const char* name : kStars)
    {
        declaration.widgets.push_back({name, "UIImageView"});
    }
    for (const char* name : kBeastChoices)
    {
        declaration.widgets.push_back({name, "UIButton"});
    }
    for (int i = 0; i < 4; ++i)
    {
        declaration.widgets.push_back({kBeastParts[i], "UIImageView"});
        declaration.widgets.push_back({kBeastParts[i + 4], "UIButton"});
    }
    return declaration;
}

void SC_WuGong::Register()
{
    SceneMgr::setSceneMaker(SS_WuGong, &SceneMgr::newScene<SC_WuGong>);
}

// Inner container offset that brings a row into sight. It depends on the distance from the end of
// the list: row 2 of 10 gives 500 - 8 * kRowHeight, and the last row 500 - kRowHeight.
float SC_WuGong::scrollFor(int row, int rows)
{
    return kScrollAnchor - static_cast<float>(kRowHeight * (rows - row));
}

// The board gets this scene and one handler for each column, so touches on its chips come back to
// OnTouchDragLeft and OnTouchDragRight. A selection of -1 means that no row is chosen.
SC_WuGong::SC_WuGong()
    : m_selected(-1)
    , m_rows(0)
    , m_listLayer(nullptr)
    , m_upgradeLayer(nullptr)
    , m_listPanel(nullptr)
    , m_view(kListView)
    , m_board(kChipStyle, this, callfuncO_selector(SC_WuGong::OnTouchDragLeft),
              callfuncO_selector(SC_WuGong::OnTouchDragRight))
    , m_bar(nullptr)
    , m_levelLabel(nullptr)
    , m_expLabel(nullptr)
    , m_success(nullptr)
    , m_confirm(false)
    , m_asking(false)
    , m_cursor(0)
{
}

// Builds nothing, because the layers are made on the first onEnter.
bool SC_WuGong::init()
{
    return true;
}

sceneState_t SC_WuGong::GetSceneState()
{
    return SS_WuGong;
}

// m_upgradeLayer is null until buildLayers has run, so the buttons can be mapped only after that;
// onEnter builds the layers before it calls SceneBase::onEnter.
void SC_WuGong::MapTouchKey()
{
    m_upgradeLayer->MapRelease(kSure, callfuncO_selector(SC_WuGong::OnTouchOk), this);
    m_upgradeLayer->MapRelease(kExit, callfuncO_selector(SC_WuGong::OnTouchExit), this);
    m_upgradeLayer->MapRelease(kMessageSure, callfuncO_selector(SC_WuGong::HintSure), this);
    m_upgradeLayer->MapRelease(kMessageExit, callfuncO_selector(SC_WuGong::HintExit), this);
}

// Looks the skill up by its id on each call instead of keeping a pointer. The result can be null,
// and the callers test it before use.
Skill* SC_WuGong::target() const
{
    return SkillFeedBoard::heldSkill(m_targetId);
}

void SC_WuGong::onEnter()
{
    ShareLayerManager* shared = ShareLayerManager::m_ptr;
    // The scene can be entered more than once, for example when a scene pushed over it is popped;
    // the layers and their state are kept from the first time.
    const bool first = m_listLayer == nullptr;
    if (first)
    {
        buildLayers();
    }
    if (shared)
    {
        shared->AddLayer(this, SL_PlayerInfo, CCPointZero, kInfoZOrder);
        shared->AddLayer(this, SL_MainLabel, CCPointZero, kTabBarZOrder);
    }
    SceneBase::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kSkillsUpdate,
                                              message_selector(SC_WuGong::onRecvSkillUpdate));
    if (shared)
    {
        ViewHelper::attachTo(shared->GetLayer(SL_PlayerInfo), ViewHelper::kAttachTop);
    }
    // The home position is read only after attachTo has placed the list, and only on the first
    // entry: later the list may stand at kParked, and SelectLayer would then bring it back to that
    // spot.
    if (first)
    {
        ViewHelper::attachTo(m_listLayer, ViewHelper::kAttachTop);
        ViewHelper::attachTo(m_upgradeLayer, ViewHelper::kAttachCentre);
        m_home = m_listLayer->getPosition();
    }
    guide()->startGuide(kGuideEnter);
}

void SC_WuGong::buildLayers()
{
    CCSprite* background = CCSprite::create(Helper::imagePath(kBackground));
    if (background)
    {
        background->setAnchorPoint(CCPointZero);
        addChild(background);
    }
    m_listLayer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kListLayout));
    addChild(m_listLayer);
    m_listPanel = widgetOf<UIDragPanel>(m_listLayer, kListPanel);
    m_listPanel->setDirection(DRAGPANEL_DIR_VERTICAL);
    m_listPanel->setSize(kListSize);
    m_listPanel->setInnerContainerSize(kListInner);
    ViewHelper::resetSize(m_listPanel);
    m_upgradeLayer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kUpgradeLayout));
    m_upgradeLayer->setTouchPriority(kUpgradeTouchPriority);
    setUpUpgradeLayer();
    InitFrame();
    addChild(m_upgradeLayer);
    // Both views start from a known state: the list loaded and shown, the upgrade parts and the
    // question hidden. The list panel and the upgrade layer must exist by now, since these calls
    // reach into them.
    SelectLayer(true);
    UpdateLayer(false);
    Hint(false);
    m_bar = widgetOf<UILoadingBar>(m_upgradeLayer, kBar);
    m_bar->setSize(kBarSize);
    m_bar->setPosition(ccpAdd(m_bar->getPosition(), ccp(0.0f, -kBarDrop)));
    for (const std::pair<const char*, const char*>& button : {std::make_pair(kSure, "A174"), std::make_pair(kExit, "A292")})
    {
        UIButton* widget = widgetOf<UIButton>(m_upgradeLayer, button.first);
        widget->setTitleFontName(GameFont::kHeading);
        widget->setTitleText(Helper::textOf(button.second));
        widget->setTitleFontSize(kButtonTitleSize);
    }
    ChangeFont();
    // Added after the two layers at the same z-order, the picture is drawn over them. It stays
    // hidden until an upgrade succeeds, and m_success stays null if the sprite cannot be made.
    m_success = CCSprite::create(Helper::imagePath(kSuccessPicture));
    if (m_success)
    {
        m_success->setPosition(kSuccessPosition);
        m_success->setVisible(false);
        addChild(m_success);
    }
}

UILabel* SC_WuGong::upgradeLabel(const char* name)
{
    return widgetOf<UILabel>(m_upgradeLayer, name);
}

void SC_WuGong::setUpUpgradeLayer()
{
    for (const char* name : kHiddenAtEntry)
    {
        m_upgradeLayer->GetUIWidget(name)->setVisible(false);
    }
    for (const char* name : kBeastChoices)
    {
        m_upgradeLayer->GetUIWidget(name)->setTouchEnabled(false);
    }
    m_upgradeLayer->GetUIWidget("SkillUpdataLayer")->setVisible(true);
    m_levelLabel = upgradeLabel(kLevelLabel);
    m_levelLabel->setFontName(GameFont::kBody);
    for (const char* name : kOutlinedClones)
    {
        upgradeLabel(name)->setFontName(GameFont::kBody);
        ViewHelper::addTextBorder(upgradeLabel(name));
    }
    UIImageView* arrow = UIImageView::create();
    arrow->loadTexture(Helper::imagePath(kArrow));
    // The arrow joins the label's own parent, so the label's position plus the offset can be used
    // without converting coordinates.
    arrow->setPosition(ccpAdd(m_levelLabel->getPosition(), kArrowOffset));
    m_levelLabel->getParent()->addChild(arrow);
    m_expLabel = upgradeLabel(kExpLabel);
    m_expLabel->setFontName(GameFont::kBody);
    UIWidget* select = m_upgradeLayer->GetUIWidget("KouJue_Select");
    select->setVisible(false);
    select->setTouchEnabled(false);
}

void SC_WuGong::InitFrame()
{
    for (const char* name : kListButtons)
    {
        m_listLayer->GetUIWidget(name)->setVisible(false);
        m_listLayer->GetUIWidget(name)->setTouchEnabled(false);
    }
    for (const char* name : kBeastParts)
    {
        m_upgradeLayer->GetUIWidget(name)->setVisible(false);
        m_upgradeLayer->GetUIWidget(name)->setTouchEnabled(false);
    }
}

void SC_WuGong::ChangeFont()
{
    UILabel* description = upgradeLabel("text_Des");
    description->setFontName(GameFont::kBody);
    description->setText(Helper::textOf("A129"));
    description->setFontSize(kDescriptionSize);
    ViewHelper::addTextBorder(description);
    description->setVisible(true);
}

// A single plate in the upgrade layer serves as the title of both views, so SelectLayer and
// UpdateLayer each set its text, place and size again when they show their view.
void SC_WuGong::styleTitle(const char* title, const CCPoint& position, const CCSize& size)
{
    UIButton* plate = widgetOf<UIButton>(m_upgradeLayer, kTitle);
    plate->loadTextures(Helper::imagePath(kTitlePicture), Helper::imagePath(kTitlePicture), "");
    plate->setPosition(position);
    plate->setScale9Enabled(true);
    plate->setSize(size);
    plate->setTitleFontName(GameFont::kBody);
    plate->setTitleText(Helper::textOf(title));
    plate->setTitleFontSize(kTitleSize);
}

// Hiding leaves m_selected alone, because UpdateLayer reads it right after; showing clears the
// selection and reloads the list from the record.
void SC_WuGong::SelectLayer(bool show)
{
    if (!show)
    {
        m_listLayer->setPosition(kParked);
        m_listLayer->SetVisible(false);
        return;
    }
    styleTitle("A264", kListTitlePosition, kListTitleSize);
    m_selected = -1;
    LoadSkill();
    m_listLayer->setPosition(m_home);
    m_listLayer->SetVisible(true);
}

// The inner height follows the row count: 10 rows need 10 * kRowHeight + kListMargin. buildRow
// measures from the top of this height, so it must be set before rows are placed.
void SC_WuGong::sizeList()
{
    m_listPanel->setInnerContainerSize(
        CCSizeMake(m_listPanel->getSize().width, static_cast<float>(m_rows * kRowHeight + kListMargin)));
}

// Only ids are collected here; the panel is emptied, and its rows are built later by UpdateScene
// as m_cursor advances. The position of an id in m_source is also its row number, and
// OnTouchSelect uses the button's tag as that same index.
void SC_WuGong::LoadSkill()
{
    m_board.clearFed();
    m_source.clear();
    m_listPanel->removeAllChildren();
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    for (int i = 0; record && i < record->GetSkillNum(); ++i)
    {
        m_source.push_back(record->GetSkillByIndex(i)->getUniqueId());
    }
    m_rows = static_cast<int>(m_source.size());
    sizeList();
    if (m_rows == 0)
    {
        UILabel* none = UILabel::create();
        none->setFontName(GameFont::kBody);
        none->setFontSize(kEmptyFontSize);
        none->setText(Helper::textOf("A396"));
        ViewHelper::addTextBorder(none);
        const CCSize& size = m_listPanel->getSize();
        none->setPosition(ccp(size.width / 2.0f, size.height / 2.0f));
        m_listPanel->addChild(none);
    }
}

void SC_WuGong::UpdateScene(float)
{
    // True once after each reset of the cursor, as the cursor leaves 0 in the same call;
    // afterwards the player can scroll without being pulled back.
    if (m_cursor == 0 && !m_remembered.empty())
    {
        scrollToRemembered();
    }
    // At most one row is built in a call, which spreads the cost of a long list. With 3 rows, rows
    // 0, 1 and 2 come in three successive calls while the list is open.
    if (m_cursor < m_rows && m_view == kListView)
    {
        buildRow(m_cursor);
    }
    // Past the last row the cursor has nothing more to count.
    if (m_cursor <= m_rows)
    {
        ++m_cursor;
    }
}

// If the remembered skill is no longer in the list, the scroll position stays as it is.
void SC_WuGong::scrollToRemembered()
{
    for (int i = 0; i < m_rows; ++i)
    {
        if (m_source[static_cast<size_t>(i)] == m_remembered)
        {
            m_listPanel->setInnerContainerPosition(ccp(0.0f, scrollFor(i, m_rows)), false);
            return;
        }
    }
}

void SC_WuGong::buildRow(int index)
{
    // The row count follows the record while the upgrade view is open; the list, what it held.
    if (index >= static_cast<int>(m_source.size()))
    {
        return;
    }
    // A skill that can no longer be found by its id leaves its place in the list empty.
    Skill* skill = SkillFeedBoard::heldSkill(m_source[static_cast<size_t>(index)]);
    if (!skill)
    {
        return;
    }
    S_Skill_Data row;
    row.fill(skill, index, this, callfuncO_selector(SC_WuGong::OnTouchSelect));
    const float height = m_listPanel->getInnerContainerSize().height;
    // The vertical axis points up, so rows are counted down from the top: row 0 lies 65 below the
    // inner height, row 2 lies 65 + 2 * kRowHeight below it.
    row.background->setPosition(ccp(kRowX, height - kRowTop - static_cast<float>(kRowHeight * index)));
    m_listPanel->addChild(row.background);
}

void SC_WuGong::OnTouchSelect(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* button = dynamic_cast<UIWidget*>(sender);
    // The tag is checked against m_source, because UpdateLayer uses it as an index without another
    // check.
    if (m_view != kListView || !button || button->getTag() < 0 ||
        button->getTag() >= static_cast<int>(m_source.size()))
    {
        return;
    }
    m_selected = button->getTag();
    // Set before UpdateLayer(true), which fills in the skill only when the view is already
    // kUpgradeView.
    m_view = kUpgradeView;
    SelectLayer(false);
    UpdateLayer(true);
    guide()->close(kGuideEnter);
    guide()->startGuide(kGuideChosen);
}

void SC_WuGong::UpdateLayer(bool show)
{
    for (const char* name : kUpgradeParts)
    {
        m_upgradeLayer->GetUIWidget(name)->setVisible(show);
        m_upgradeLayer->GetUIWidget(name)->setTouchEnabled(show);
    }
    for (const char* name : {kLeftPanel, kRightPanel})
    {
        widgetOf<UIDragPanel>(m_upgradeLayer, name)->setDirection(DRAGPANEL_DIR_VERTICAL);
    }
    if (!show || m_view != kUpgradeView)
    {
        return;
    }
    styleTitle("A53", kUpgradeTitlePosition, kUpgradeTitleSize);
    m_targetId = m_source[static_cast<size_t>(m_selected)];
    // Kept after the return to the list, so that scrollToRemembered can find the row the player
    // came from.
    m_remembered = m_targetId;
    Skill* skill = target();
    if (!skill)
    {
        return;
    }
    SkillClassify(skill);
    // Starting the total at the skill's own experience makes the first preview show the state
    // before any feeding; updateUI reads it, so it is set first.
    m_board.setTotal(skill->getExp());
    updateUI();
}

// Fills the parts that depend on the skill but not on the amount fed, and reloads both chip
// columns. UpdateLayer calls it for a new choice, onRecvSkillUpdate after an upgrade.
void SC_WuGong::SkillClassify(Skill* skill)
{
    UIImageView* picture = widgetOf<UIImageView>(m_upgradeLayer, "Title_Image");
    picture->loadTexture(Helper::imagePath(skill->GetSImageName()));
    picture->setScale(kTitleScale);
    UIImageView* frame = widgetOf<UIImageView>(m_upgradeLayer, "Skill_Frame");
    // A null picture hides the frame; it is shown again as soon as a skill with a frame picture is
    // opened.
    const char* framePicture = GradePictures::skillFrame(skill->GetStar());
    frame->setVisible(framePicture != nullptr);
    if (framePicture)
    {
        frame->loadTexture(Helper::imagePath(framePicture));
    }
    frame->setScale(kFrameScale);
    UILabel* name = upgradeLabel("skill_info_name_Clone");
    name->setText(skill->GetName().c_str());
    name->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(name);
    for (const char* star : kStars)
    {
        m_upgradeLayer->GetUIWidget(star)->setVisible(false);
    }
    UIDragPanel* left = widgetOf<UIDragPanel>(m_upgradeLayer, kLeftPanel);
    UIDragPanel* right = widgetOf<UIDragPanel>(m_upgradeLayer, kRightPanel);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    m_rows = record ? record->GetSkillNum() : 0;
    if (m_board.load(left, right, skill) == 0)
    {
        ToastLayer::show(Helper::textOf("A588"), true);
    }
}

// Recomputes the whole preview from the skill's stored level and the board's total, so it can be
// called after any feed without tracking what changed. A grade without a table leaves the labels
// as they were.
void SC_WuGong::updateUI()
{
    Skill* skill = target();
    if (!skill || !SkillPreview::hasTable(skill->GetStar()))
    {
        return;
    }
    const SkillPreview preview = SkillPreview::of(skill->getLevel(), m_board.total(), skill->GetStar());
    const cSkillItem* row = CDataManager::Instance()->GetSkill(skill->GetID());
    const int kind = row ? row->type : 0;
    showHeadings(kind);
    showLevels(*skill, preview.nextLevel, kind);
    m_levelLabel->setText(std::to_string(preview.reachedLevel).c_str());
    ViewHelper::addTextBorder(m_levelLabel);
    // A progress of 30 in a span of 100 reads "30 /100".
    const std::string exp = std::to_string(preview.progress) + " /" + std::to_string(preview.span);
    m_expLabel->setText(exp.c_str());
    ViewHelper::addTextBorder(m_expLabel);
    m_bar->setPercent(preview.percent);
}

void SC_WuGong::showHeadings(int kind)
{
    const std::string heading = std::string(Helper::textOf(SkillValueText::headingKey(kind).c_str())) + ":";
    for (const char* name : {"skill_info_next_hurt_Clone", "skill_info_cur_hurt_Clone"})
    {
        upgradeLabel(name)->setText(heading.c_str());
        upgradeLabel(name)->setFontName(GameFont::kBody);
        ViewHelper::addTextBorder(upgradeLabel(name));
    }
}

// The current value comes from the skill itself, the other from GetDstValueByLv with the previewed
// next level, so only the second can move while chips are fed.
void SC_WuGong::showLevels(const Skill& skill, int nextLevel, int kind)
{
    upgradeLabel("skill_info_cur_level_value_Clone")->setText(std::to_string(skill.getLevel()).c_str());
    upgradeLabel("skill_info_next_level_value_Clone")->setText(std::to_string(nextLevel).c_str());
    upgradeLabel("skill_info_cur_hurt_value_Clone")->setText(SkillValueText::value(kind, skill.GetDstValue()).c_str());
    upgradeLabel("skill_info_next_hurt_value_Clone")
        ->setText(SkillValueText::value(kind, skill.GetDstValueByLv(nextLevel)).c_str());
    for (const char* name : kValueClones)
    {
        upgradeLabel(name)->setFontName(GameFont::kBody);
        ViewHelper::addTextBorder(upgradeLabel(name));
    }
}

void SC_WuGong::OnTouchDragLeft(CCObject* sender)
{
    feed(sender, true);
}

// Only the right column drives the guide: a touch there closes the step begun on choosing a skill
// and starts the next.
void SC_WuGong::OnTouchDragRight(CCObject* sender)
{
    feed(sender, false);
    guide()->close(kGuideChosen);
    guide()->startGuide(kGuideFed);
}

// Both columns end here, told apart by the flag. The grade is tested as in updateUI, so no chip is
// taken when no preview could be shown. When the board returns null, the numbers are not redrawn.
void SC_WuGong::feed(CCObject* sender, bool left)
{
    PlayMusicMgr::playClick();
    UIWidget* touched = dynamic_cast<UIWidget*>(sender);
    Skill* skill = target();
    if (!touched || !skill || !SkillPreview::hasTable(skill->GetStar()))
    {
        return;
    }
    if (const SkillFeedBoard::Chip* chip = m_board.feed(left, touched->getTag()))
    {
        // A chip of exactly kHighStar counts too; the flag makes OnTouchOk ask before the upgrade
        // is sent.
        if (chip->star >= SkillFeedBoard::kHighStar)
        {
            m_confirm = true;
        }
        updateUI();
    }
}

void SC_WuGong::OnTouchOk(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_view == kUpgradeView)
    {
        if (m_confirm)
        {
            Hint(true);
        }
        else
        {
            _upgradeWugong();
        }
    }
    guide()->close(kGuideFed);
}

// Only sends the request. The skill's level and experience stay unchanged until onRecvSkillUpdate
// gets the answer, and with nothing fed a message appears instead of a request.
void SC_WuGong::_upgradeWugong()
{
    if (m_board.fedIds().empty())
    {
        MessageLayer::show(Helper::textOf("A453"), 0);
        return;
    }
    Client::getInstance()->request_skill_update(m_targetId.c_str(), m_board.fedIds());
}

// While the question is open the sure and exit buttons underneath take no touches, so the player
// can neither leave the view nor send the upgrade past the question. Closing it gives them back.
void SC_WuGong::Hint(bool show)
{
    UIWidget* panel = m_upgradeLayer->GetUIWidget(kMessage);
    panel->setVisible(show);
    panel->setTouchEnabled(show);
    panel->setPosition(kParked);
    if (show)
    {
        for (const std::pair<const char*, const char*>& text :
             {std::make_pair("text_msg_title", "A256"), std::make_pair("text_msg", "A257")})
        {
            upgradeLabel(text.first)->setText(Helper::textOf(text.second));
            upgradeLabel(text.first)->setFontName(GameFont::kBody);
            upgradeLabel(text.first)->setFontSize(kMessageFontSize);
        }
        for (const std::pair<const char*, const char*>& title :
             {std::make_pair(kMessageSure, "A174"), std::make_pair(kMessageExit, "A360")})
        {
            UIButton* button = widgetOf<UIButton>(m_upgradeLayer, title.first);
            button->setTitleFontName(GameFont::kHeading);
            button->setTitleText(Helper::textOf(title.second));
            button->setTitleFontSize(kButtonTitleSize);
        }
        panel->setPosition(kMessagePosition);
    }
    m_upgradeLayer->GetUIWidget(kSure)->setTouchEnabled(!show);
    m_upgradeLayer->GetUIWidget(kExit)->setTouchEnabled(!show);
    m_asking = show;
}

void SC_WuGong::HintSure(CCObject*)
{
    PlayMusicMgr::playClick();
    // Called directly, because OnTouchOk would find m_confirm still set and open the question
    // again.
    _upgradeWugong();
    Hint(false);
}

void SC_WuGong::HintExit(CCObject*)
{
    PlayMusicMgr::playClick();
    Hint(false);
}

void SC_WuGong::onRecvSkillUpdate(void* msg)
{
    // The guide moves on with any answer; only an upgrade's reply raises the skill.
    const game::m_skills_update* update = replyOf<game::m_skills_update>(msg);
    Skill* skill = target();
    if (update && skill)
    {
        skill->setLevel(update->level());
        skill->setExp(update->exp());
        // The fed chips are consumed before LoadSkill, which clears the fed list.
        m_board.consumeFed();
        LoadSkill();
        // The player may have gone back to the list before the answer came; the upgrade widgets
        // are then left alone.
        if (m_view == kUpgradeView)
        {
            SkillClassify(skill);
            updateUI();
        }
        if (m_success)
        {
            m_success->setVisible(true);
            // The previous fade ends at opacity 0, so the picture has to be made opaque before it
            // can fade again.
            m_success->setOpacity(255);
            m_success->runAction(CCFadeOut::create(kSuccessFade));
        }
    }
    guide()->startGuide(kGuideUpgraded);
}

void SC_WuGong::OnTouchExit(CCObject*)
{
    PlayMusicMgr::playClick();
    m_confirm = false;
    if (m_view != kUpgradeView)
    {
        return;
    }
    m_view = kListView;
    SelectLayer(true);
    UpdateLayer(false);
    // SelectLayer has emptied the panel, so the rows are built again from the first; a cursor of 0
    // also triggers the scroll to the skill just left.
    m_cursor = 0;
    sizeList();
}

void SC_WuGong::onExit()
{
    m_confirm = false;
    SceneBase::onExit();
}
