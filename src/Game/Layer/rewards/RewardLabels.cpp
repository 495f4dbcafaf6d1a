/*
 * Sets up the labels, buttons and images of the reward panels in one common style. Wording comes
 * from the string table by key, and show and title put on font, text and size before the outline.
 */
#include "Game/Layer/rewards/RewardLabels.h"

#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "label_nodes/CCLabelTTF.h"

using engine2d::extension::UIButton;
using engine2d::extension::UIImageView;
using engine2d::extension::UILabel;

const engine2d::ccColor3B RewardLabels::kOrange = {255, 162, 0};

std::string RewardLabels::text(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

std::string RewardLabels::format(const char* key, const std::vector<FormatArgument>& values)
{
    return CheckedFormat::Text(text(key), values);
}

void RewardLabels::show(UILabel* label, const char* font, const std::string& value, int size)
{
    label->setFontName(font);
    // kKeepSize is 0, so a size of 0 means the layout's size and is never set.
    if (size != kKeepSize)
    {
        label->setFontSize(size);
    }
    label->setText(value.c_str());
    outline(label);
}

void RewardLabels::outline(UILabel* label)
{
    ViewHelper::addTextBorder(label);
}

UILabel* RewardLabels::make(const std::string& value, int size)
{
    UILabel* label = UILabel::create();
    show(label, GameFont::kBody, value, size);
    return label;
}

void RewardLabels::title(UIButton* button, const char* key, int size)
{
    // Replaces the layout's title, unlike outlineTitle, which keeps the wording. The border goes
    // on the button's title renderer, not on the button.
    button->setTitleFontName(GameFont::kHeading);
    button->setTitleText(text(key).c_str());
    if (size != kKeepSize)
    {
        button->setTitleFontSize(static_cast<float>(size));
    }
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

void RewardLabels::outlineTitle(UIButton* button)
{
    button->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

void RewardLabels::picture(UIImageView* image, const char* name)
{
    // A null name, such as RewardImages gives for a star out of range, leaves the image as it was.
    if (name)
    {
        image->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(name));
    }
}

UIImageView* RewardLabels::makePicture(const char* name)
{
    // A null name still yields an image, only one without a texture, so the caller need not test
    // the result.
    UIImageView* image = UIImageView::create();
    picture(image, name);
    return image;
}
