#ifndef GAME_GAME_LAYER_REWARDLABELS_H
#define GAME_GAME_LAYER_REWARDLABELS_H

#include <string>
#include <vector>

#include "Common/CheckedFormat.h"
#include "ccTypes.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The text and picture set-up the reward panels share: fonts, sizes and outlines, texts
// from the string table (formats filled through the checked formatter) and pictures by
// name, where a missing name leaves the layout's picture.
class RewardLabels
{
public:
    static constexpr int kKeepSize = 0;
    static const engine2d::ccColor3B kOrange;

    // The text of the key.
    static std::string text(const char* key);
    // The key's text as a format filled with the values; the raw text on a mismatch.
    static std::string format(const char* key, const std::vector<FormatArgument>& values);
    // Font, text and (unless kKeepSize) size, outlined.
    static void show(engine2d::extension::UILabel* label, const char* font, const std::string& value, int size);
    static void outline(engine2d::extension::UILabel* label);
    // A new label of the body font, outlined.
    static engine2d::extension::UILabel* make(const std::string& value, int size);
    // The heading font, the key's title at the size (kKeepSize: the layout's), outlined.
    static void title(engine2d::extension::UIButton* button, const char* key, int size);
    // The heading font and an outline on the layout's title.
    static void outlineTitle(engine2d::extension::UIButton* button);
    static void picture(engine2d::extension::UIImageView* image, const char* name);
    static engine2d::extension::UIImageView* makePicture(const char* name);
};

#endif
