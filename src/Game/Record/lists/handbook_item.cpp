/*
 * Holds one handbook entry and builds its tile. The type is fixed from the id on construction,
 * while the state is read when prepare fills the widgets, so a state set afterwards does not
 * redraw them. prepare creates the layout that attach and set_postion work on and must come first.
 * Known entries take their picture, name and star from the data manager; unknown ones show
 * placeholders and stay untouchable.
 */
#include "Game/Record/lists/handbook_item.h"

#include <string>

#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "ccMacros.h"

using engine2d::extension::Layout;
using engine2d::extension::UIImageView;
using engine2d::extension::UILabel;

namespace {

const int kKindSpan = 1000;
const int kMinId = 1;
const int kMaxId = 5999;

const int kNameFontSize = 24;
const float kNameX = 0.0f;
const float kNameY = -75.0f;
const float kIconScale = 0.83f;
const char* const kUnknownIcon = "S_wk17.png";
const char* const kUnknownName = "???";
const engine2d::ccColor3B kSeenTint = {128, 138, 135};

// Frames of stars 2 to 6; a star outside takes the nearest end.
const int kLowestFramedStar = 2;
const int kHighestFramedStar = 6;
const char* const kSkillFrames[] = {"S_wk1.png", "S_wk2.png", "S_wk3.png", "S_wk4.png", "S_wk5.png"};
const char* const kOtherFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};

void checkId(int id)
{
    CCAssert(id >= kMinId && id <= kMaxId, "false");
}

} // namespace

handbook_item::handbook_item(int id)
    : m_layout(nullptr), m_icon(nullptr), m_frame(nullptr), m_name(nullptr), m_id(id), m_type(get_hb_type_by_id(id)),
      m_state(hb_state_unknown), m_scene(nullptr)
{
}

handbook_item::~handbook_item()
{
    // The layout exists only after prepare; the release pairs with the retain made there.
    if (m_layout)
    {
        m_layout->removeAllChildren();
        m_layout->release();
    }
}

int handbook_item::get_hb_type_by_id(int id)
{
    // The constructor gets its type through this method, so the range check guards new items too.
    checkId(id);
    // Heroes 0, skills 1, then weapons, armour, horses and ornaments by thousands.
    const int kind = id / kKindSpan;
    // From 2 up the thousands digit is the type itself: 4005 / 1000 = 4, a horse.
    return kind == 0 ? hb_type_hero : kind == 1 ? hb_type_skill : kind;
}

void handbook_item::prepare(int tag)
{
    m_icon = UIImageView::create();
    m_frame = UIImageView::create();
    m_name = UILabel::create();
    if (!m_layout)
    {
        m_layout = Layout::create();
        // The tile keeps its own reference, so the layout outlives a panel that removes its
        // children, as happens when the scene switches groups.
        m_layout->retain();
    }
    m_layout->addChild(m_frame);
    m_layout->addChild(m_icon);
    m_layout->addChild(m_name);
    m_name->setPosition(engine2d::CCPoint(kNameX, kNameY));
    m_name->setFontSize(kNameFontSize);
    m_icon->setScale(kIconScale);
    m_icon->setTag(tag);
    switch (m_state)
    {
    // The frame gets no texture here, so the entry's star is not given away.
    case hb_state_unknown:
        m_icon->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kUnknownIcon));
        m_name->setText(kUnknownName);
        break;
    case hb_state_seen:
        show_owned();
        // A seen entry is drawn like an owned one; only the icon is tinted.
        m_icon->setColor(kSeenTint);
        break;
    case hb_state_owned: show_owned(); break;
    default: CCAssert(false, "false"); break;
    }
}

void handbook_item::show_owned()
{
    ResManager* paths = ResManager::GetSingletonPtr();
    CDataManager* data = CDataManager::Instance();
    m_icon->loadTexture(paths->GetImagePath(data->GetImageSById(m_id)));
    m_frame->loadTexture(paths->GetImagePath(frame_of_star()));
    m_name->setText(data->GetNameByID(m_id).c_str());
    m_name->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(m_name);
}

const char* handbook_item::frame_of_star() const
{
    int star = CDataManager::Instance()->GetStartById(m_id);
    // Star 1 is raised to 2 and takes frame 0, star 7 is lowered to 6 and takes frame 4. Without
    // the clamp the index below would leave the five-entry arrays.
    star = star < kLowestFramedStar ? kLowestFramedStar : star > kHighestFramedStar ? kHighestFramedStar : star;
    const char* const* frames = m_type == hb_type_skill ? kSkillFrames : kOtherFrames;
    return frames[star - kLowestFramedStar];
}

void handbook_item::attach(engine2d::CCObject* scene, engine2d::extension::UIDragPanel* panel,
                           engine2d::SEL_CallFuncO handler)
{
    m_scene = scene;
    panel->addChild(m_layout);
    // An unknown entry gets no listener, so releasing its icon does not call the scene's handler.
    if (m_state != hb_state_unknown)
    {
        m_icon->setTouchEnabled(true);
        m_icon->setReleaseListener(scene, handler);
    }
}

void handbook_item::set_postion(float x, float y)
{
    m_layout->setPosition(engine2d::CCPoint(x, y));
}
