/*
 * Shows one skill's fragments as a row: icon, star frame, name, two counts and an action button.
 * The constructor finds the widgets, places the panel and routes the button to the owner;
 * update_with_item then fills the row and may be called again for another group. The row owns the
 * Skill that its icon points to, so the two are replaced together and in a fixed order.
 */
#include "Game/Layer/fragments/part_skill_item_layer.h"

#include <string>

#include "Common/CTouchSkill.h"
#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Skill.h"
#include "Game/Record/lists/pskill_vitem.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "part_skill_item.json";
const char kPanel[] = "Panel";
const char kAction[] = "action_img";
const char kFrame[] = "skill_frame";
const char kName[] = "name_label";
const char kNeed[] = "need_ps_num";
const char kOwn[] = "own_ps_num";

const char kCompleteImage[] = "CZ10.png";
// Frames start at star 2: star 2 gives index 0 and S_wk1.png, star 6 gives index 4 and S_wk5.png.
constexpr int kFirstFrameStar = 2;
const char* const kFrames[] = {"S_wk1.png", "S_wk2.png", "S_wk3.png", "S_wk4.png", "S_wk5.png"};
constexpr int kFrameCount = sizeof(kFrames) / sizeof(kFrames[0]);
const CCPoint kIconPosition(-60.0f, -60.0f);
constexpr float kIconScale = 1.0f;

const char* image(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

void showNumber(UILabel* label, int value)
{
    label->setFontName(GameFont::kBody);
    label->setText(std::to_string(value).c_str());
}

} // namespace

// The names and types have to match the widgetOf calls in the constructor; a widget added there
// needs its entry here too.
LayoutDeclaration part_skill_item_layer::layoutDeclaration()
{
    return {"part_skill_item_layer",
            kLayout,
            {{kPanel, "Layout"},
             {kAction, "UIButton"},
             {kFrame, "UIImageView"},
             {kName, "UILabel"},
             {kNeed, "UILabel"},
             {kOwn, "UILabel"}}};
}

part_skill_item_layer::part_skill_item_layer(Layout* page, CCObject* owner, SEL_CallFuncO onAction, float x, float y,
                                             int tag)
    : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout), true)
    , m_panel(widgetOf<Layout>(this, kPanel))
    , m_action(widgetOf<UIButton>(this, kAction))
    , m_frame(widgetOf<UIImageView>(this, kFrame))
    , m_name(widgetOf<UILabel>(this, kName))
    , m_need(widgetOf<UILabel>(this, kNeed))
    , m_own(widgetOf<UILabel>(this, kOwn))
    , m_icon(nullptr)
{
    m_panel->setPosition(CCPoint(x, y));
    // With a null page the row is still built and its button still works on the owner's callback,
    // but nothing here puts it into a layout.
    if (page)
    {
        page->addRenderer(this, 0);
    }
    m_action->setReleaseListener(owner, onAction);
    m_action->setPressedActionEnabled(true);
    // The callback receives the button as sender, so the tag is how the owner can tell which row
    // was released.
    m_action->setTag(tag);
    setTouchPriority(kTouchPriority);
}

// Defined here because the header only declares Skill, and unique_ptr needs the complete type to
// delete it.
part_skill_item_layer::~part_skill_item_layer() = default;

void part_skill_item_layer::update_with_item(const pskill_vitem& group)
{
    const int skillId = group.get_skill_id();
    showIcon(skillId);
    // The assemble picture needs both counts equal, for example 5 held of 5 needed; with 4 held
    // the button's picture is not touched.
    if (group.get_total() == group.get_num() && m_action->getVirtualRenderer())
    {
        m_action->loadTextures(image(kCompleteImage), image(kCompleteImage), "");
    }
    showFrame(skillId);
    m_name->setFontName(GameFont::kBody);
    m_name->setText(CDataManager::Instance()->GetNameByID(skillId).c_str());
    ViewHelper::addTextBorder(m_name);
    showTexts(group);
}

// The old icon is removed before m_skill is reset, since it was given the bare pointer to that
// Skill. For an unknown id the row is left with neither, so skillIcon() returns null.
void part_skill_item_layer::showIcon(int skillId)
{
    if (m_icon)
    {
        m_icon->removeFromParent();
        m_icon = nullptr;
    }
    m_skill.reset();
    if (!CDataManager::Instance()->GetSkill(skillId))
    {
        CCLog("part_skill_item_layer: no skill %d; its fragments show no icon", skillId);
        return;
    }
    m_skill.reset(new Skill(skillId));
    m_icon = CTouchSkill::create();
    m_icon->setSkill(m_skill.get());
    m_icon->setPosition(kIconPosition);
    m_icon->setScale(kIconScale);
    m_frame->addChild(m_icon);
}

void part_skill_item_layer::showFrame(int skillId)
{
    const cSkillItem* row = CDataManager::Instance()->GetSkill(skillId);
    // A skill without a table row gives -1, which the range check rejects just as it does stars
    // below 2 or above 6; the frame then keeps its present picture.
    const int index = row ? cSkillItem::StarOf(*row) - kFirstFrameStar : -1;
    if (index >= 0 && index < kFrameCount)
    {
        m_frame->loadTexture(image(kFrames[index]));
    }
}

void part_skill_item_layer::showTexts(const pskill_vitem& group)
{
    showNumber(m_need, group.get_total());
    showNumber(m_own, group.get_num());
}
