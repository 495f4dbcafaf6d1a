/*
 * Lays out one announcement as a card and turns a press on its button into a change of scene. init
 * creates the background and the two labels, and setData must follow it, since it writes into
 * those labels. setData works out the height from the title, the text and the optional button,
 * then places the parts around the card's centre. The type it stores decides both whether there is
 * a button and where that button leads.
 */
#include "Game/SLayer/GongGaoItem.h"

#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBackground[] = "Gy62.png";
const CCSize kInitialSize(500, 100);
constexpr int kTitleFontSize = 28;
constexpr int kTextFontSize = 24;
const ccColor3B kTextColour = {255, 255, 0};

const char kGotoNormal[] = "Gy124.png";
const char kGotoPressed[] = "Gy128.png";
const char kGotoTitleKey[] = "A50";
const CCSize kGotoSize(166, 64);
constexpr float kGotoTitleFontSize = 28;

// Space above the title, between the parts, and below the last part.
constexpr float kGap = 5;
constexpr int kBottomSpace = 20;
constexpr int kButtonSpace = 10;

constexpr int kWelfareFirst = 100;
constexpr int kWelfareLast = 199;
constexpr int kFragmentHunt = 200;
constexpr int kMarket = 300;

} // namespace

GongGaoItem::GongGaoItem() : m_title(nullptr), m_text(nullptr), m_goto(nullptr), m_type(0)
{
}

bool GongGaoItem::init()
{
    if (!UIImageView::init())
    {
        return false;
    }
    loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kBackground), UI_TEX_TYPE_LOCAL);
    // Nine-part scaling lets the background stretch to the height of the text without distorting
    // its corners.
    setScale9Enabled(true);
    setSize(kInitialSize);
    m_title = UILabel::create();
    m_title->setFontSize(kTitleFontSize);
    m_title->setFontName(GameFont::kBody);
    m_text = UILabel::create();
    m_text->setFontSize(kTextFontSize);
    m_text->setFontName(GameFont::kBody);
    m_text->setTextHorizontalAlignment(kCCTextAlignmentLeft);
    m_text->setTextVerticalAlignment(kCCVerticalTextAlignmentTop);
    m_text->setColor(kTextColour);
    addChild(m_title);
    addChild(m_text);
    return true;
}

void GongGaoItem::setData(const game::Alert& alert)
{
    m_type = alert.type();
    m_title->setText(alert.title().c_str());
    const float titleHeight = m_title->getContentSize().height;

    m_text->setText(alert.content().c_str());
    // The height is estimated from the byte count, not measured. 100 bytes give 100 / 40 + 1 = 3
    // lines, or 78 units; an empty text still gets one line, and exactly 40 bytes get two.
    // Characters that take several bytes make the estimate larger.
    const int textHeight = kTextLineHeight * (static_cast<int>(alert.content().size() / kTextBytesPerLine) + 1);
    m_text->setTextAreaSize(CCSize(kTextWidth, static_cast<float>(textHeight)));

    int height = static_cast<int>(titleHeight + kGap) + textHeight + kBottomSpace;
    // Each call with a nonzero type creates and adds a button, so a card is meant to be given its
    // data once.
    if (m_type != 0)
    {
        ResManager* paths = ResManager::GetSingletonPtr();
        const std::string normal = paths->GetImagePath(kGotoNormal);
        const std::string pressed = paths->GetImagePath(kGotoPressed);
        m_goto = UIButton::create();
        m_goto->loadTextures(normal.c_str(), pressed.c_str(), "");
        m_goto->setTitleText(StringManager::GetSingletonPtr()->GetString(kGotoTitleKey));
        m_goto->setScale9Enabled(true);
        m_goto->setSize(kGotoSize);
        m_goto->setTitleFontSize(kGotoTitleFontSize);
        addChild(m_goto);
        m_goto->setTouchEnabled(true);
        m_goto->setReleaseListener(this, callfuncO_selector(GongGaoItem::onBtnGotoClick));
        // With a title 30 high and a text of 78 the card is 35 + 78 + 20 = 133 high, and the
        // button raises that to 133 + 64 + 10 = 207.
        height = static_cast<int>(height + m_goto->getSize().height) + kButtonSpace;
    }
    setScale9Enabled(true);
    setSize(CCSize(kWidth, static_cast<float>(height)));

    // Top down from the card's top edge, every part centred on the card.
    const float titleY = height / 2.0f - kGap - titleHeight / 2;
    m_title->setPosition(CCPoint(0, titleY));
    const float textY = titleY - titleHeight / 2 - kGap - textHeight / 2.0f;
    m_text->setPosition(CCPoint(0, textY));
    if (m_goto)
    {
        m_goto->setPosition(CCPoint(0, textY - textHeight / 2.0f - kGap - m_goto->getSize().height / 2));
    }
}

void GongGaoItem::onBtnGotoClick(CCObject*)
{
    PlayMusicMgr::playClick();
    sceneState_t target;
    if (m_type >= kWelfareFirst && m_type <= kWelfareLast)
    {
        target = SS_FuLi;
    }
    else if (m_type == kMarket)
    {
        target = SS_ShiJing;
    }
    else if (m_type == kFragmentHunt)
    {
        target = SS_Experience;
    }
    else
    {
        // No scene is chosen for other types, so leave before target is read; the press then has
        // no effect beyond the click sound.
        return;
    }
    SceneMgr::getInstance()->PopToRoot();
    SceneMgr::getInstance()->changeSceneTo(target, false);
}
