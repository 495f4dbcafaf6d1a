/*
 * Builds the equipment list's buttons from one table and switches them between the normal and the
 * sell layout. The constructor takes a reference on each button, which lasts until release is
 * called or the object is destroyed. After release the pointers are good only while a parent holds
 * the buttons, and SellMode still uses them, so they must be added to a parent first.
 */
#include "Game/Scene/equipment/S_Item_Button.h"

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Editor/GUI/UIButton.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

struct ButtonSpec
{
    const char* name;
    const char* titleKey;
    int tag;
    const char* normal;
    const char* pressed;
    float width;
    float height;
    float x;
    float y;
};

constexpr int kNoTag = -1;
constexpr float kTitleSize = 25.0f;
constexpr float kUnsized = 0.0f;
// Nearly the place of the ornament tab at x 233, which is free because the tabs are hidden in sell
// mode.
const CCPoint kSellAtInSellMode(250.0f, 370.0f);
// Low enough under the kind tabs, the chosen one drawn larger included, that their borders
// keep apart.
const CCPoint kSellAtNormally(233.0f, 311.0f);

// Rows must follow the order of Index, since row i becomes buttons[i]. The tab tags 1000 to 1004
// equal the kind constants of SC_Zhuangbei and have to change together with them.
const ButtonSpec kSpecs[S_Item_Button::kCount] = {
    {"zb_back_title", "A712", kNoTag, "Gy125.png", "Gy125.png", 240.0f, 64.0f, -188.0f, 368.0f},
    {"zb_all", "A111", 1000, "Gy124.png", "Gy124.png", 240.0f, 64.0f, -250.0f, 370.0f},
    {"zb_weapon", "A485", 1001, "Gy124.png", "Gy124.png", kUnsized, kUnsized, -133.0f, 370.0f},
    {"zb_armour", "A707", 1002, "Gy124.png", "Gy124.png", kUnsized, kUnsized, -11.0f, 370.0f},
    {"zb_mount", "A488", 1003, "Gy124.png", "Gy124.png", kUnsized, kUnsized, 111.0f, 370.0f},
    {"zb_ornament", "A487", 1004, "Gy124.png", "Gy124.png", kUnsized, kUnsized, 233.0f, 370.0f},
    {"zb_sell", "A116", kNoTag, "Gy124.png", "Gy125.png", 116.0f, 50.0f, kSellAtNormally.x, kSellAtNormally.y},
    {"zb_back", "A250", kNoTag, "Gy124.png", "Gy125.png", 116.0f, 50.0f, 125.0f, 370.0f},
};

UIButton* makeButton(const ButtonSpec& spec)
{
    UIButton* button = UIButton::create();
    button->setName(spec.name);
    button->loadTextures(Helper::imagePath(spec.normal), Helper::imagePath(spec.pressed), "");
    // A width of 0 leaves the button at its picture's own size, without scale-9 stretching.
    if (spec.width > kUnsized)
    {
        button->setScale9Enabled(true);
        button->setSize(CCSize(spec.width, spec.height));
    }
    button->setPosition(CCPoint(spec.x, spec.y));
    button->setTouchEnabled(true);
    if (spec.tag != kNoTag)
    {
        button->setTag(spec.tag);
    }
    button->setTitleFontName(GameFont::kHeading);
    button->setTitleFontSize(kTitleSize);
    button->setTitleText(Helper::textOf(spec.titleKey));
    return button;
}

// Touch follows visibility, so a hidden button cannot answer in place of one shown at nearly the
// same spot.
void showButton(UIButton* button, bool shown)
{
    button->setVisible(shown);
    button->setTouchEnabled(shown);
}

} // namespace

S_Item_Button::S_Item_Button()
    : m_kept(true)
{
    for (int i = 0; i < kCount; ++i)
    {
        buttons[i] = makeButton(kSpecs[i]);
        buttons[i]->retain();
    }
    SellMode(false);
}

S_Item_Button::~S_Item_Button()
{
    release();
}

void S_Item_Button::release()
{
    if (!m_kept)
    {
        return;
    }
    // Cleared so that the destructor does not give up the same references again after an earlier
    // call.
    m_kept = false;
    for (UIButton* button : buttons)
    {
        button->release();
    }
}

void S_Item_Button::SellMode(bool on)
{
    buttons[kSell]->setPosition(on ? kSellAtInSellMode : kSellAtNormally);
    showButton(buttons[kBackTitle], on);
    showButton(buttons[kBack], on);
    // Relies on the tabs having consecutive indexes, 1 to 5. The sell button is in neither group
    // and stays shown in both modes.
    for (int i = kAll; i <= kOrnament; ++i)
    {
        showButton(buttons[i], !on);
    }
}
