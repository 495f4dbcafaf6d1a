/*
 * Builds a tree of UI widgets from a JSON layout file. widgetFromJsonFile reads the version,
 * registers the sprite sheets, sets the design size, starts decoding pictures ahead for newer
 * files, builds the tree and hands the animation section to the ActionManager.
 * widgetFromJsonDictionary finds each node's class in a table, creates the widget, runs the
 * matching property setter and then descends into the children. The setters share m_bOlderVersion
 * and m_strFilePath, which widgetFromJsonFile sets for the current file, so both must be right
 * before a setter runs.
 */
#include "Editor/Reader/CCSGUIReader.h"

#include <climits>
#include <cstring>
#include <memory>

#include "CCDirector.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UICheckBox.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Editor/GUI/UILabelBMFont.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Editor/GUI/UIPageView.h"
#include "Editor/GUI/UIScrollView.h"
#include "Editor/GUI/UISlider.h"
#include "Editor/GUI/UITextField.h"
#include "Editor/Json/CSJsonDictionary.h"
#include "Editor/Json/DictionaryHelper.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "textures/CCTextureCache.h"

NS_CC_EXT_BEGIN

namespace {

CCSGUIReader* sharedReader = nullptr;

// Files from this editor version on reference textures through "...Data" objects.
const int kFirstDataReferenceVersion = 250;
const int kShortestVersionText = 7;
const int kVersionParts = 4;
// Even four parts at this limit add up to 1000000 * 1111 = 1111000000, which still fits an int.
const int kVersionWeights[kVersionParts] = {1000, 100, 10, 1};
// Any version part beyond this is as far in the future as it matters.
const long long kLargestVersionPart = 1000000;
const float kDefaultAnchor = 0.5f;
const int kFullChannel = 255;

// Sub-dictionaries are allocated for the caller, so each one taken here is put in this pointer,
// which deletes it at the end of its scope. The strings read from it belong to the shared document
// and must not be used once nothing holds that document.
typedef std::unique_ptr<cs::CSJsonDictionary> Dictionary;

// Every key of a widget's options that references a texture file.
const char* const kTextureReferenceKeys[] = {
    "backGroundBoxData", "backGroundBoxDisabledData", "backGroundBoxSelectedData", "backGroundImageData",
    "ballDisabledData",  "ballNormalData",            "ballPressedData",           "barFileNameData",
    "charMapFileData",   "disabledData",              "fileNameData",              "frontCrossData",
    "frontCrossDisabledData", "normalData",           "pressedData",               "progressBarData",
    "textureData",
};

// A null name gives an empty path, which the callers treat as a file that cannot be read.
std::string fullPathOf(const char* fileName)
{
    return fileName ? CCFileUtils::sharedFileUtils()->fullPathForFilename(fileName) : std::string();
}

// The slash is kept so that a relative name can be appended directly: "ui/main.json" gives "ui/",
// and a path without a slash gives an empty prefix.
std::string directoryOf(const std::string& path)
{
    const size_t lastSlash = path.find_last_of('/');
    return lastSlash == std::string::npos ? "" : path.substr(0, lastSlash + 1);
}

DictionaryHelper* helper()
{
    return DictionaryHelper::shareHelper();
}

// Tells a missing key from one holding 0 or false, which the typed reads below cannot do. A key
// holding null counts as present.
bool has(cs::CSJsonDictionary* options, const char* key)
{
    return helper()->checkObjectExist_json(options, key);
}

int intOf(cs::CSJsonDictionary* options, const char* key)
{
    return helper()->getIntValue_json(options, key);
}

// The fallback stands in for a missing key only. A key that is present but holds text reads as 0
// through intOf.
int intOr(cs::CSJsonDictionary* options, const char* key, int fallback)
{
    return has(options, key) ? intOf(options, key) : fallback;
}

float floatOf(cs::CSJsonDictionary* options, const char* key)
{
    return helper()->getFloatValue_json(options, key);
}

bool flagOf(cs::CSJsonDictionary* options, const char* key)
{
    return helper()->getBooleanValue_json(options, key);
}

const char* textOf(cs::CSJsonDictionary* options, const char* key)
{
    return helper()->getStringValue_json(options, key);
}

// Colour channels keep their low eight bits.
ccColor3B colourOf(cs::CSJsonDictionary* options, const char* red, const char* green, const char* blue, int fallback)
{
    // The cast wraps instead of clamping: 300 becomes 300 - 256 = 44, and -1 becomes 255.
    return ccc3(static_cast<GLubyte>(intOr(options, red, fallback)), static_cast<GLubyte>(intOr(options, green, fallback)),
                static_cast<GLubyte>(intOr(options, blue, fallback)));
}

CCRect capInsetsOf(cs::CSJsonDictionary* options)
{
    // Each missing inset reads as 0.
    return CCRect(floatOf(options, "capInsetsX"), floatOf(options, "capInsetsY"), floatOf(options, "capInsetsWidth"),
                  floatOf(options, "capInsetsHeight"));
}

// Enumerations take only the values they name; a layout file may hold anything.
bool isKnownValue(const char* key, int value, int last)
{
    // The last value is included. For hAlignment the last is kCCTextAlignmentRight, which is 2, so
    // 0 to 2 pass and 3 is logged and refused; the caller then leaves the widget's setting as it
    // was.
    if (value >= 0 && value <= last)
    {
        return true;
    }
    CCLog("UI layout: %s %d is not a known value; the key is left out", key, value);
    return false;
}

// Stops at the first character that is not a digit, so "4beta" gives 4, while "beta" and an empty
// part give 0.
long long leadingNumber(const char* text, const char* end)
{
    long long value = 0;
    for (const char* c = text; c < end && *c >= '0' && *c <= '9'; ++c)
    {
        // Capping at each digit keeps value at 1000000 or less, so the next multiplication cannot
        // overflow however many digits follow.
        value = std::min(kLargestVersionPart, value * 10 + (*c - '0'));
    }
    return value;
}

// The table below needs functions of one type, returning UIWidget*. A class's own create function
// may return its own type and would then not fit, hence one small wrapper for each class.
UIWidget* createButton()
{
    return UIButton::create();
}

UIWidget* createCheckBox()
{
    return UICheckBox::create();
}

// Serves both "Label" and "TextArea", which differ only in the setter the table gives them;
// createButton does the same for "Button" and "TextButton".
UIWidget* createLabel()
{
    return UILabel::create();
}

UIWidget* createLabelAtlas()
{
    return UILabelAtlas::create();
}

UIWidget* createLoadingBar()
{
    return UILoadingBar::create();
}

UIWidget* createScrollView()
{
    return UIScrollView::create();
}

UIWidget* createTextField()
{
    return UITextField::create();
}

UIWidget* createImageView()
{
    return UIImageView::create();
}

UIWidget* createPanel()
{
    return Layout::create();
}

UIWidget* createSlider()
{
    return UISlider::create();
}

UIWidget* createPageView()
{
    return UIPageView::create();
}

UIWidget* createLabelBMFont()
{
    return UILabelBMFont::create();
}

UIWidget* createDragPanel()
{
    return UIDragPanel::create();
}

// The setters are members because they read the version flag and the directory of the file being
// loaded, so a call needs a reader object as well as the pointer.
typedef void (CCSGUIReader::*PropertySetter)(UIWidget*, cs::CSJsonDictionary*);

// One row ties a class name in the file to its widget and its setter. The two functions must agree
// on the type: a setter casts the widget first and returns without setting anything when the cast
// fails. A new widget class needs a row here and, if it has new texture keys, entries in
// kTextureReferenceKeys.
struct WidgetClass
{
    const char* classname;
    UIWidget* (*create)();
    PropertySetter setProperties;
};

// "ListView" is not among them: such a node, like one of an unknown name, makes no widget
// and its children are left out with it.
const WidgetClass kWidgetClasses[] = {
    {"Button", createButton, &CCSGUIReader::setPropsForButtonFromJsonDictionary},
    {"CheckBox", createCheckBox, &CCSGUIReader::setPropsForCheckBoxFromJsonDictionary},
    {"Label", createLabel, &CCSGUIReader::setPropsForLabelFromJsonDictionary},
    {"LabelAtlas", createLabelAtlas, &CCSGUIReader::setPropsForLabelAtlasFromJsonDictionary},
    {"LoadingBar", createLoadingBar, &CCSGUIReader::setPropsForLoadingBarFromJsonDictionary},
    {"ScrollView", createScrollView, &CCSGUIReader::setPropsForScrollViewFromJsonDictionary},
    {"TextArea", createLabel, &CCSGUIReader::setPropsForTextAreaFromJsonDictionary},
    {"TextButton", createButton, &CCSGUIReader::setPropsForTextButtonFromJsonDictionary},
    {"TextField", createTextField, &CCSGUIReader::setPropsForTextFieldFromJsonDictionary},
    {"ImageView", createImageView, &CCSGUIReader::setPropsForImageViewFromJsonDictionary},
    {"Panel", createPanel, &CCSGUIReader::setPropsForPanelFromJsonDictionary},
    {"Slider", createSlider, &CCSGUIReader::setPropsForSliderFromJsonDictionary},
    {"PageView", createPageView, &CCSGUIReader::setPropsForPageViewFromJsonDictionary},
    {"LabelBMFont", createLabelBMFont, &CCSGUIReader::setPropsForLabelBMFontFromJsonDictionary},
    {"DragPanel", createDragPanel, &CCSGUIReader::setPropsForDragPanelFromJsonDictionary},
};

// The comparison is exact, including case, so "button" finds nothing. The result points into the
// constant table and stays valid for the whole run.
const WidgetClass* widgetClassNamed(const char* classname)
{
    if (classname == nullptr)
    {
        return nullptr;
    }
    for (const WidgetClass& widgetClass : kWidgetClasses)
    {
        if (std::strcmp(widgetClass.classname, classname) == 0)
        {
            return &widgetClass;
        }
    }
    return nullptr;
}

} // namespace

CCSGUIReader::CCSGUIReader() : m_bOlderVersion(false)
{
}

// Created on first use and shared from then on. The version flag and the directory live in this
// one object, so each load replaces those of the load before.
CCSGUIReader* CCSGUIReader::shareReader()
{
    if (sharedReader == nullptr)
    {
        sharedReader = new CCSGUIReader();
    }
    return sharedReader;
}

void CCSGUIReader::purgeCCSGUIReader()
{
    // The macro tests for null and gives up one reference, so a reader that was retained elsewhere
    // lives on. Clearing the pointer makes the next shareReader create a new one.
    CC_SAFE_RELEASE(sharedReader);
    sharedReader = nullptr;
}

int CCSGUIReader::getVersionInteger(const char* str)
{
    if (str == nullptr || std::strlen(str) < static_cast<size_t>(kShortestVersionText))
    {
        return 0;
    }
    // Cut at the first three dots; fewer dots make no version.
    const char* parts[kVersionParts + 1] = {str};
    const char* end = str + std::strlen(str);
    // Each search starts after the previous dot. The fourth part is not searched, so "1.2.3.4.5"
    // passes and its last part is read as 4, where leadingNumber meets the next dot.
    for (int i = 1; i < kVersionParts; ++i)
    {
        const char* dot = std::strchr(parts[i - 1], '.');
        if (dot == nullptr)
        {
            return 0;
        }
        parts[i] = dot + 1;
    }
    parts[kVersionParts] = end;
    long long version = 0;
    for (int i = 0; i < kVersionParts; ++i)
    {
        // A part ends at the dot just before the next one starts, hence the minus one; the last
        // part ends with the text.
        const char* partEnd = i + 1 < kVersionParts ? parts[i + 1] - 1 : end;
        version += leadingNumber(parts[i], partEnd) * kVersionWeights[i];
    }
    const int result = static_cast<int>(std::min(version, static_cast<long long>(INT_MAX)));
    CCLog("iversion %d", result);
    return result;
}

// Returns null when the file cannot be read or its root node makes no widget. Damaged JSON is not
// a reason to stop: the missing parts read as defaults. The order matters, because the version,
// the directory, the sprite sheets and the design size must be in place before the tree is built.
UIWidget* CCSGUIReader::widgetFromJsonFile(const char* fileName)
{
    // The reader is shared, so the flag may still be set from an older file loaded before.
    m_bOlderVersion = false;
    const std::string fullPath = fullPathOf(fileName);
    // This dictionary comes from m_documents and is not deleted here, unlike the sub-dictionaries
    // taken from it below.
    cs::CSJsonDictionary* json = fullPath.empty() ? nullptr : m_documents.document(fullPath);
    if (json == nullptr)
    {
        CCLog("read json file[%s] error!\n", fileName ? fileName : "");
        return nullptr;
    }
    if (json->hasParseError())
    {
        CCLog("UI layout file %s is not valid JSON; only what comes before the error is read", fileName);
    }
    else if (!json->isObject())
    {
        CCLog("UI layout file %s is not a JSON object", fileName);
    }

    const char* version = textOf(json, "version");
    // A file without a version, or with one that cannot be read, is treated as old, so its
    // textures are looked up under the plain string keys.
    if (version == nullptr || getVersionInteger(version) < kFirstDataReferenceVersion)
    {
        m_bOlderVersion = true;
    }
    // Texture names in the file are relative to the layout file. filePathOf puts this prefix
    // before them, so it is set before sheets or widgets load.
    m_strFilePath = directoryOf(fullPath);

    // Sheets go first because widgets of the tree may name their frames through references of type
    // UI_TEX_TYPE_PLIST.
    const int textureCount = helper()->getArrayCount_json(json, "textures");
    for (int i = 0; i < textureCount; ++i)
    {
        const char* sheet = helper()->getStringValueFromArray_json(json, "textures", i);
        if (sheet != nullptr && sheet[0] != '\0')
        {
            UIHelper::instance()->addSpriteFrame((m_strFilePath + sheet).c_str());
        }
    }

    const float designWidth = floatOf(json, "designWidth");
    const float designHeight = floatOf(json, "designHeight");
    // Both sides must be positive. If one is missing or 0, both are taken from the window, so a
    // width from the file is never paired with a height from the window.
    if (designWidth > 0.0f && designHeight > 0.0f)
    {
        UIHelper::instance()->setFileDesignWidth(designWidth);
        UIHelper::instance()->setFileDesignHeight(designHeight);
    }
    else
    {
        CCLog("Read design size error!");
        const CCSize window = CCDirector::sharedDirector()->getWinSize();
        UIHelper::instance()->setFileDesignWidth(window.width);
        UIHelper::instance()->setFileDesignHeight(window.height);
    }

    // A missing widgetTree gives null here. The calls below accept that: no pictures are found,
    // and widgetFromJsonDictionary logs the node and returns null.
    Dictionary tree(helper()->getSubDictionary_json(json, "widgetTree"));
    // The pictures the tree is about to load are decoded beside the building, on the texture
    // cache's threads, as far as they are not ready yet.
    if (!m_bOlderVersion)
    {
        decodeWidgetPicturesAhead(tree.get(), m_strFilePath);
    }
    UIWidget* root = widgetFromJsonDictionary(tree.get());
    // Only a root with neither width nor height is given the design size, and only if it is a
    // Layout. A root of 0 by 100 keeps its size.
    if (root != nullptr && root->getContentSize().width == 0.0f && root->getContentSize().height == 0.0f)
    {
        if (Layout* layout = dynamic_cast<Layout*>(root))
        {
            layout->setSize(CCSize(designWidth, designHeight));
        }
    }

    CCLog("file name == [%s]", fileName);
    Dictionary animation(helper()->getSubDictionary_json(json, "animation"));
    // Runs after the tree is built because it is handed the root widget. The file is named as the
    // caller gave it, not by its full path. The animation dictionary is null when the file has no
    // such section and is deleted when this method returns.
    ActionManager::shareManager()->initWithDictionary(fileName, animation.get(), root);
    return root;
}

// Starts decoding a layout's pictures before the layout itself is asked for. The version and the
// directory stay in local variables, so the state widgetFromJsonFile keeps in the shared reader is
// not disturbed.
void CCSGUIReader::decodePicturesAhead(const char* fileName)
{
    const std::string fullPath = fullPathOf(fileName);
    cs::CSJsonDictionary* json = fullPath.empty() ? nullptr : m_documents.document(fullPath);
    const char* version = json ? textOf(json, "version") : nullptr;
    // Older files name their textures by plain strings, which the walk over kTextureReferenceKeys
    // would not find, so there is nothing to do for them.
    if (version == nullptr || getVersionInteger(version) < kFirstDataReferenceVersion)
    {
        return;
    }
    Dictionary tree(helper()->getSubDictionary_json(json, "widgetTree"));
    decodeWidgetPicturesAhead(tree.get(), directoryOf(fullPath));
}

// Only files the loaders would read themselves: a sprite sheet's frames are not files.
void CCSGUIReader::decodeWidgetPicturesAhead(cs::CSJsonDictionary* data, const std::string& directory)
{
    // The data may be null, for a missing tree or a child that is no container. The options are
    // then null and the child count is 0, which ends the recursion.
    Dictionary options(helper()->getSubDictionary_json(data, "options"));
    for (const char* key : kTextureReferenceKeys)
    {
        Dictionary reference(helper()->getSubDictionary_json(options.get(), key));
        const char* path = textOf(reference.get(), "path");
        // A missing resourceType reads as 0, so this test alone does not show that the reference
        // exists. The path test below drops an absent one, whose path is null.
        const bool isFile = intOf(reference.get(), "resourceType") == UI_TEX_TYPE_LOCAL;
        if (isFile && path != nullptr && path[0] != '\0')
        {
            // The path is joined in the same way as in filePathOf, so that the name matches the
            // one a widget later loads. With the directory "ui/" and the path "a.png" both give
            // "ui/a.png".
            CCTextureCache::sharedTextureCache()->decodeAhead((directory + path).c_str());
        }
    }
    const int childCount = helper()->getArrayCount_json(data, "children");
    for (int i = 0; i < childCount; ++i)
    {
        Dictionary child(helper()->getDictionaryFromArray_json(data, "children", i));
        decodeWidgetPicturesAhead(child.get(), directory);
    }
}

// Builds one node and, by calling itself, everything below it. Null data has no class name and
// takes the same way out as an unknown class. Null is returned without an effect on the siblings,
// since the caller just adds no child.
UIWidget* CCSGUIReader::widgetFromJsonDictionary(cs::CSJsonDictionary* data)
{
    const char* classname = textOf(data, "classname");
    const WidgetClass* widgetClass = widgetClassNamed(classname);
    if (widgetClass == nullptr)
    {
        CCLog("UI layout: no widget class \"%s\"; the node and its children are left out", classname ? classname : "");
        return nullptr;
    }
    UIWidget* widget = widgetClass->create();
    if (widget == nullptr)
    {
        return nullptr;
    }
    {
        // The inner scope deletes the options before the children are built, so a deep tree does
        // not keep the options of each level in memory.
        Dictionary options(helper()->getSubDictionary_json(data, "options"));
        (this->*widgetClass->setProperties)(widget, options.get());
    }
    // Children come after their parent's properties, so percent positions resolve against
    // the parent's final size.
    const int childCount = helper()->getArrayCount_json(data, "children");
    for (int i = 0; i < childCount; ++i)
    {
        Dictionary childData(helper()->getDictionaryFromArray_json(data, "children", i));
        // A child that makes no widget is passed over and the loop goes on with the next one; the
        // others are added in file order.
        if (UIWidget* child = widgetFromJsonDictionary(childData.get()))
        {
            widget->addChild(child);
        }
    }
    return widget;
}

// --- texture references ------------------------------------------------------------------

std::string CCSGUIReader::filePathOf(const char* name) const
{
    // An empty name must stay empty. With the prefix it would become the bare directory, such as
    // "ui/", and no longer look like a missing texture.
    return name == nullptr || name[0] == '\0' ? std::string() : m_strFilePath + name;
}

// In older files useMergedTexture belongs to the whole widget, so all textures of one widget have
// the same type. A merged name is a frame in a sheet and gets no directory; any other name is a
// file beside the layout.
CCSGUIReader::TextureReference CCSGUIReader::oldTextureReference(cs::CSJsonDictionary* options, const char* key)
{
    TextureReference reference;
    const char* name = textOf(options, key);
    if (flagOf(options, "useMergedTexture"))
    {
        reference.name = name ? name : "";
        reference.type = UI_TEX_TYPE_PLIST;
    }
    else
    {
        reference.name = filePathOf(name);
    }
    return reference;
}

// In newer files each reference is an object with its own path and resourceType, so textures of
// one widget may mix files and sheet frames. Setters therefore load them one at a time, each with
// its own type.
CCSGUIReader::TextureReference CCSGUIReader::newTextureReference(cs::CSJsonDictionary* options, const char* key)
{
    TextureReference reference;
    Dictionary data(helper()->getSubDictionary_json(options, key));
    const char* path = textOf(data.get(), "path");
    switch (intOf(data.get(), "resourceType"))
    {
    case UI_TEX_TYPE_LOCAL:
        reference.name = filePathOf(path);
        break;
    case UI_TEX_TYPE_PLIST:
        reference.name = path ? path : "";
        reference.type = UI_TEX_TYPE_PLIST;
        break;
    default:
        // Any other resourceType leaves the name as it was created, whatever the path says.
        break;
    }
    return reference;
}

// For setters whose code is the same in both formats but for the key. The key of the other format
// is not tried when the chosen one is missing.
CCSGUIReader::TextureReference CCSGUIReader::textureReference(cs::CSJsonDictionary* options, const char* oldKey,
                                                              const char* newKey)
{
    return m_bOlderVersion ? oldTextureReference(options, oldKey) : newTextureReference(options, newKey);
}

// --- keys every widget has ----------------------------------------------------------------

void CCSGUIReader::setPropsForWidgetFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    // Without the key the widget keeps the mode it was created with. The mode is set first so that
    // setSize already runs under it.
    if (has(options, "ignoreSize"))
    {
        widget->ignoreContentAdaptWithSize(flagOf(options, "ignoreSize"));
    }
    // Not guarded by a key test: a missing width or height is set as 0. Several setters replace
    // this size later, once a texture or a scale9 size is known.
    widget->setSize(CCSize(floatOf(options, "width"), floatOf(options, "height")));
    widget->setTag(intOf(options, "tag"));
    widget->setActionTag(intOf(options, "actiontag"));
    widget->setTouchEnabled(flagOf(options, "touchAble"));
    const char* name = textOf(options, "name");
    widget->setName(name ? name : "default");
    widget->setPosition(CCPoint(floatOf(options, "x"), floatOf(options, "y")));
    // The scales are guarded because a missing key reads as 0, which would shrink the widget to
    // nothing.
    if (has(options, "scaleX"))
    {
        widget->setScaleX(floatOf(options, "scaleX"));
    }
    if (has(options, "scaleY"))
    {
        widget->setScaleY(floatOf(options, "scaleY"));
    }
    if (has(options, "rotation"))
    {
        widget->setRotation(floatOf(options, "rotation"));
    }
    // Guarded for the same reason: a missing key reads as false and would hide the widget.
    if (has(options, "visible"))
    {
        widget->setVisible(flagOf(options, "visible"));
    }
    widget->setZOrder(intOf(options, "ZOrder"));
}

// Opacity, colour, anchor and flips, kept apart from the common keys so that setters can apply
// them after their textures and texts are in place.
void CCSGUIReader::setColorPropsForWidgetFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    // A missing opacity would read as 0 and make the widget fully transparent.
    if (has(options, "opacity"))
    {
        widget->setOpacity(intOf(options, "opacity"));
    }
    // A missing channel counts as 255, so a widget without colour keys is white, which leaves a
    // texture's own colours unchanged.
    widget->setColor(colourOf(options, "colorR", "colorG", "colorB", kFullChannel));
    // The axes fall back separately: a file with only anchorPointX set to 0 gives the anchor (0,
    // 0.5).
    const float anchorX = has(options, "anchorPointX") ? floatOf(options, "anchorPointX") : kDefaultAnchor;
    const float anchorY = has(options, "anchorPointY") ? floatOf(options, "anchorPointY") : kDefaultAnchor;
    widget->setAnchorPoint(CCPoint(anchorX, anchorY));
    widget->setFlipX(flagOf(options, "flipX"));
    widget->setFlipY(flagOf(options, "flipY"));
}

// Scroll views and drag panels clip whatever the file says.
void CCSGUIReader::setPropsForContainerWidgetFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    setPropsForWidgetFromJsonDictionary(widget, options);
    // The cast also succeeds for classes derived from Layout, so the two exceptions have to be
    // tested by name.
    Layout* layout = dynamic_cast<Layout*>(widget);
    if (layout != nullptr && dynamic_cast<UIScrollView*>(widget) == nullptr
        && dynamic_cast<UIDragPanel*>(widget) == nullptr)
    {
        layout->setClippingEnabled(flagOf(options, "clipAble"));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// --- buttons, check boxes, images ---------------------------------------------------------

void CCSGUIReader::setPropsForButtonFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    // This setter also runs for text buttons, called from setPropsForTextButtonFromJsonDictionary.
    // A widget of another class is left untouched, without even the common keys.
    UIButton* button = dynamic_cast<UIButton*>(widget);
    if (button == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const bool scale9 = flagOf(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    if (m_bOlderVersion)
    {
        const TextureReference normal = oldTextureReference(options, "normal");
        const TextureReference pressed = oldTextureReference(options, "pressed");
        const TextureReference disabled = oldTextureReference(options, "disabled");
        // One type is enough for the three textures, since useMergedTexture gave them all the same
        // one.
        button->loadTextures(normal.loaderName(), pressed.loaderName(), disabled.loaderName(), normal.type);
    }
    else
    {
        // Here the three types may differ, so each texture is loaded by its own call.
        const TextureReference normal = newTextureReference(options, "normalData");
        button->loadTextureNormal(normal.loaderName(), normal.type);
        const TextureReference pressed = newTextureReference(options, "pressedData");
        button->loadTexturePressed(pressed.loaderName(), pressed.type);
        const TextureReference disabled = newTextureReference(options, "disabledData");
        button->loadTextureDisabled(disabled.loaderName(), disabled.type);
    }
    if (scale9)
    {
        button->setCapInsets(capInsetsOf(options));
        // Both keys are needed; with only one of them the width and height from the common keys
        // stay. Given both, this size replaces the earlier one.
        if (has(options, "scale9Width") && has(options, "scale9Height"))
        {
            button->setSize(CCSize(floatOf(options, "scale9Width"), floatOf(options, "scale9Height")));
        }
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// Does all that a plain button does, then adds the title. The title keys are separate from the
// button's: textColorR colours the title, while colorR tints the widget.
void CCSGUIReader::setPropsForTextButtonFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UIButton* button = dynamic_cast<UIButton*>(widget);
    if (button == nullptr)
    {
        return;
    }
    setPropsForButtonFromJsonDictionary(widget, options);
    button->setTitleText(textOf(options, "text"));
    button->setTitleColor(colourOf(options, "textColorR", "textColorG", "textColorB", kFullChannel));
    // Font size and name are set only if given; a missing size would otherwise be applied as 0.
    if (has(options, "fontSize"))
    {
        button->setTitleFontSize(static_cast<float>(intOf(options, "fontSize")));
    }
    if (has(options, "fontName"))
    {
        button->setTitleFontName(textOf(options, "fontName"));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// Loads five pictures: the box, the selected box, the cross, and the disabled forms of box and
// cross. They are loaded after the common keys and before the colours.
void CCSGUIReader::setPropsForCheckBoxFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UICheckBox* checkBox = dynamic_cast<UICheckBox*>(widget);
    if (checkBox == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    if (m_bOlderVersion)
    {
        const TextureReference backGround = oldTextureReference(options, "backGroundBox");
        const TextureReference selected = oldTextureReference(options, "backGroundBoxSelected");
        const TextureReference cross = oldTextureReference(options, "frontCross");
        const TextureReference backGroundDisabled = oldTextureReference(options, "backGroundBoxDisabled");
        const TextureReference crossDisabled = oldTextureReference(options, "frontCrossDisabled");
        // The box's type stands for all five, which holds because they share the widget's
        // useMergedTexture flag.
        checkBox->loadTextures(backGround.loaderName(), selected.loaderName(), cross.loaderName(),
                               backGroundDisabled.loaderName(), crossDisabled.loaderName(), backGround.type);
    }
    else
    {
        // Each of the five carries its own type, so a box from a sheet can go with a cross from a
        // file.
        const TextureReference backGround = newTextureReference(options, "backGroundBoxData");
        checkBox->loadTextureBackGround(backGround.loaderName(), backGround.type);
        const TextureReference selected = newTextureReference(options, "backGroundBoxSelectedData");
        checkBox->loadTextureBackGroundSelected(selected.loaderName(), selected.type);
        const TextureReference cross = newTextureReference(options, "frontCrossData");
        checkBox->loadTextureFrontCross(cross.loaderName(), cross.type);
        const TextureReference backGroundDisabled = newTextureReference(options, "backGroundBoxDisabledData");
        checkBox->loadTextureBackGroundDisabled(backGroundDisabled.loaderName(), backGroundDisabled.type);
        const TextureReference crossDisabled = newTextureReference(options, "frontCrossDisabledData");
        checkBox->loadTextureFrontCrossDisabled(crossDisabled.loaderName(), crossDisabled.type);
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// The two formats switch scale9 at different moments: older files before the texture is loaded,
// newer ones after it. Size and cap insets follow in both cases, when the texture and the mode are
// already set.
void CCSGUIReader::setPropsForImageViewFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UIImageView* imageView = dynamic_cast<UIImageView*>(widget);
    if (imageView == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    bool scale9 = false;
    if (m_bOlderVersion)
    {
        scale9 = flagOf(options, "scale9Enable");
        imageView->setScale9Enabled(scale9);
        const TextureReference image = oldTextureReference(options, "fileName");
        imageView->loadTexture(image.loaderName(), image.type);
    }
    else
    {
        const TextureReference image = newTextureReference(options, "fileNameData");
        imageView->loadTexture(image.loaderName(), image.type);
        scale9 = flagOf(options, "scale9Enable");
        imageView->setScale9Enabled(scale9);
    }
    if (scale9)
    {
        // The scale9 size needs both keys, as for buttons. Without them the width and height from
        // the common keys stay.
        if (has(options, "scale9Width") && has(options, "scale9Height"))
        {
            imageView->setSize(CCSize(floatOf(options, "scale9Width"), floatOf(options, "scale9Height")));
        }
        imageView->setCapInsets(capInsetsOf(options));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// --- texts ---------------------------------------------------------------------------------

void CCSGUIReader::setPropsForLabelFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    // Used for single "Label" nodes; "TextArea" nodes create the same class but have their own
    // setter, which adds the area and the alignments.
    UILabel* label = dynamic_cast<UILabel*>(widget);
    if (label == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    label->setTouchScaleChangeEnabled(flagOf(options, "touchScaleEnable"));
    label->setText(textOf(options, "text"));
    // A missing key would read as 0, so the label's own font size stays unless the file gives one.
    if (has(options, "fontSize"))
    {
        label->setFontSize(intOf(options, "fontSize"));
    }
    if (has(options, "fontName"))
    {
        label->setFontName(textOf(options, "fontName"));
    }
    label->setColor(colourOf(options, "colorR", "colorG", "colorB", kFullChannel));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// Sets up a UILabel as a block of text with an area and alignments. It shares no code with the
// plain label's setter beyond the common and colour keys, so a change to text or font handling has
// to be made in both.
void CCSGUIReader::setPropsForTextAreaFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UILabel* label = dynamic_cast<UILabel*>(widget);
    if (label == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    label->setText(textOf(options, "text"));
    if (has(options, "fontSize"))
    {
        label->setFontSize(intOf(options, "fontSize"));
    }
    label->setFontName(textOf(options, "fontName"));
    // The area is set only from a full pair; one side alone would give an area with a 0 in it.
    if (has(options, "areaWidth") && has(options, "areaHeight"))
    {
        label->setTextAreaSize(CCSize(floatOf(options, "areaWidth"), floatOf(options, "areaHeight")));
    }
    if (has(options, "hAlignment"))
    {
        const int alignment = intOf(options, "hAlignment");
        // The check comes before the cast because the number is from the file: 2 aligns to the
        // right, while 3 or -1 is logged and the label keeps its alignment.
        if (isKnownValue("hAlignment", alignment, kCCTextAlignmentRight))
        {
            label->setTextHorizontalAlignment(static_cast<CCTextAlignment>(alignment));
        }
    }
    if (has(options, "vAlignment"))
    {
        const int alignment = intOf(options, "vAlignment");
        // The same rule for the vertical alignment, which is checked on its own: a bad value in
        // one does not stop the other.
        if (isKnownValue("vAlignment", alignment, kCCVerticalTextAlignmentBottom))
        {
            label->setTextVerticalAlignment(static_cast<CCVerticalTextAlignment>(alignment));
        }
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// An atlas is set up by a single setProperty call that takes the text, the character map, the cell
// size and the first character together, so either all of them are applied or none.
void CCSGUIReader::setPropsForLabelAtlasFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UILabelAtlas* labelAtlas = dynamic_cast<UILabelAtlas*>(widget);
    if (labelAtlas == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    // If one of the five keys is missing the setup is skipped. The common keys and the colours are
    // still applied.
    const bool complete = has(options, "stringValue") && has(options, "charMapFile") && has(options, "itemWidth")
                          && has(options, "itemHeight") && has(options, "startCharMap");
    if (complete)
    {
        std::string charMap;
        if (m_bOlderVersion)
        {
            charMap = filePathOf(textOf(options, "charMapFile"));
        }
        else
        {
            const TextureReference reference = newTextureReference(options, "charMapFileData");
            // The character map has to be a file of its own; a frame of a sheet is logged and
            // refused, and charMap stays empty.
            if (reference.type == UI_TEX_TYPE_PLIST)
            {
                CCLog("Wrong res type of LabelAtlas!");
            }
            else
            {
                charMap = reference.name;
            }
        }
        // Empty after a refused type and also when the path is missing or empty, so setProperty is
        // not called without a map.
        if (!charMap.empty())
        {
            labelAtlas->setProperty(textOf(options, "stringValue"), charMap.c_str(), intOf(options, "itemWidth"),
                                    intOf(options, "itemHeight"), textOf(options, "startCharMap"));
        }
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// Sets the font file first and the text after it. As with the atlas, the font must be a file.
void CCSGUIReader::setPropsForLabelBMFontFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UILabelBMFont* label = dynamic_cast<UILabelBMFont*>(widget);
    if (label == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    if (m_bOlderVersion)
    {
        label->setFntFile(filePathOf(textOf(options, "fileName")).c_str());
    }
    else
    {
        const TextureReference reference = newTextureReference(options, "fileNameData");
        // A frame of a sheet is refused, so no font file is set from this layout; text and colours
        // are still applied below.
        if (reference.type == UI_TEX_TYPE_PLIST)
        {
            CCLog("Wrong res type of LabelBMFont!");
        }
        else
        {
            label->setFntFile(reference.loaderName());
        }
    }
    label->setText(textOf(options, "text"));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// Applies texts and font first, then the touch area, the length limit and the password mode. Each
// of the last two is a switch with a value that is read only while the switch is on.
void CCSGUIReader::setPropsForTextFieldFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UITextField* textField = dynamic_cast<UITextField*>(widget);
    if (textField == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    if (has(options, "placeHolder"))
    {
        textField->setPlaceHolder(textOf(options, "placeHolder"));
    }
    textField->setText(textOf(options, "text"));
    if (has(options, "fontSize"))
    {
        textField->setFontSize(intOf(options, "fontSize"));
    }
    if (has(options, "fontName"))
    {
        textField->setFontName(textOf(options, "fontName"));
    }
    // The touch size needs both keys; otherwise the field keeps the one it has.
    if (has(options, "touchSizeWidth") && has(options, "touchSizeHeight"))
    {
        textField->setTouchSize(CCSize(floatOf(options, "touchSizeWidth"), floatOf(options, "touchSizeHeight")));
    }
    const bool maxLengthEnabled = flagOf(options, "maxLengthEnable");
    textField->setMaxLengthEnabled(maxLengthEnabled);
    // With the limit off, a maxLength in the file is ignored. With it on, a missing maxLength is
    // set as 0.
    if (maxLengthEnabled)
    {
        textField->setMaxLength(intOf(options, "maxLength"));
    }
    const bool passwordEnabled = flagOf(options, "passwordEnable");
    textField->setPasswordEnabled(passwordEnabled);
    // The replacement text matters only in password mode, so it is left alone otherwise.
    if (passwordEnabled)
    {
        textField->setPasswordStyleText(textOf(options, "passwordStyleText"));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// --- bars ----------------------------------------------------------------------------------

void CCSGUIReader::setPropsForLoadingBarFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    // Loads the bar first, then sets its direction and last its percentage, so the percentage is
    // given to a bar whose texture and direction are known.
    UILoadingBar* loadingBar = dynamic_cast<UILoadingBar*>(widget);
    if (loadingBar == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    // Scale9 is read for newer files only; in an older file the key has no effect on a loading
    // bar.
    if (m_bOlderVersion)
    {
        const TextureReference bar = oldTextureReference(options, "texture");
        loadingBar->loadTexture(bar.loaderName(), bar.type);
    }
    else
    {
        const TextureReference bar = newTextureReference(options, "textureData");
        loadingBar->loadTexture(bar.loaderName(), bar.type);
        const bool scale9 = flagOf(options, "scale9Enable");
        loadingBar->setScale9Enabled(scale9);
        if (scale9)
        {
            loadingBar->setCapInsets(capInsetsOf(options));
            // The same width and height that the common keys set, given once more now that the
            // texture is loaded and scale9 is on.
            loadingBar->setSize(CCSize(floatOf(options, "width"), floatOf(options, "height")));
        }
    }
    // A missing direction reads as 0, which passes the check, so the first direction is then set.
    // Only values outside the range leave the bar's direction alone.
    const int direction = intOf(options, "direction");
    if (isKnownValue("direction", direction, LoadingBarTypeRight))
    {
        loadingBar->setDirection(static_cast<LoadingBarType>(direction));
    }
    loadingBar->setPercent(intOf(options, "percent"));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// Assembles a slider from its bar, three ball pictures and the progress bar. Bar and progress bar
// go through textureReference; the balls need separate branches because the formats load them by
// different calls.
void CCSGUIReader::setPropsForSliderFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UISlider* slider = dynamic_cast<UISlider*>(widget);
    if (slider == nullptr)
    {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const bool scale9 = flagOf(options, "barTextureScale9Enable");
    slider->setScale9Enabled(scale9);
    if (has(options, "barFileName"))
    {
        const TextureReference bar = textureReference(options, "barFileName", "barFileNameData");
        slider->loadBarTexture(bar.loaderName(), bar.type);
        if (scale9)
        {
            // The length comes from the file and the height from the bar just loaded, so the order
            // of these two calls matters: a length of 200 with a bar 12 high gives 200 by 12.
            slider->setSize(CCSize(floatOf(options, "length"), slider->getContentSize().height));
        }
    }
    if (m_bOlderVersion)
    {
        const TextureReference normal = oldTextureReference(options, "ballNormal");
        const TextureReference pressed = oldTextureReference(options, "ballPressed");
        const TextureReference disabled = oldTextureReference(options, "ballDisabled");
        // As for older buttons, the normal ball's type holds for the other two.
        slider->loadSlidBallTextures(normal.loaderName(), pressed.loaderName(), disabled.loaderName(), normal.type);
    }
    else
    {
        // Newer files type each ball separately, hence three calls.
        const TextureReference normal = newTextureReference(options, "ballNormalData");
        slider->loadSlidBallTextureNormal(normal.loaderName(), normal.type);
        const TextureReference pressed = newTextureReference(options, "ballPressedData");
        slider->loadSlidBallTexturePressed(pressed.loaderName(), pressed.type);
        const TextureReference disabled = newTextureReference(options, "ballDisabledData");
        slider->loadSlidBallTextureDisabled(disabled.loaderName(), disabled.type);
    }
    slider->setPercent(intOf(options, "percent"));
    const TextureReference progressBar = textureReference(options, "progressBarFileName", "progressBarData");
    slider->loadProgressBarTexture(progressBar.loaderName(), progressBar.type);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// --- containers ----------------------------------------------------------------------------

void CCSGUIReader::setPropsForPanelFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    // Also runs as the first part of the scroll view, drag panel and page view setters. It needs
    // the widget to be a Layout; if it is not, nothing is set here and those setters go on with
    // their own keys.
    Layout* panel = dynamic_cast<Layout*>(widget);
    if (panel == nullptr)
    {
        return;
    }
    setPropsForContainerWidgetFromJsonDictionary(widget, options);
    const bool scale9 = flagOf(options, "backGroundScale9Enable");
    panel->setBackGroundImageScale9Enabled(scale9);
    // Background channels fall back to 0, so missing ones give black, unlike the widget's own
    // colour, which falls back to white.
    const ccColor3B solid = colourOf(options, "bgColorR", "bgColorG", "bgColorB", 0);
    const ccColor3B start = colourOf(options, "bgStartColorR", "bgStartColorG", "bgStartColorB", 0);
    const ccColor3B end = colourOf(options, "bgEndColorR", "bgEndColorG", "bgEndColorB", 0);
    panel->setBackGroundColorVector(CCPoint(floatOf(options, "vectorX"), floatOf(options, "vectorY")));
    const int colourType = intOf(options, "colorType");
    // An unknown type is left out and the panel keeps the one it has; the colours are set in any
    // case.
    if (isKnownValue("colorType", colourType, LAYOUT_COLOR_GRADIENT))
    {
        panel->setBackGroundColorType(static_cast<LayoutBackGroundColorType>(colourType));
    }
    // Two overloads: the pair is the start and end of a gradient, the single colour below is the
    // solid one. Both are set whatever colorType says, so the type alone decides which is used.
    panel->setBackGroundColor(start, end);
    panel->setBackGroundColor(solid);
    // A missing bgColorOpacity reads as 0, which makes the background colour fully transparent.
    panel->setBackGroundColorOpacity(intOf(options, "bgColorOpacity"));
    const TextureReference image = textureReference(options, "backGroundImage", "backGroundImageData");
    panel->setBackGroundImage(image.loaderName(), image.type);
    // The insets are applied after the image is loaded and only in scale9 mode, which was switched
    // on or off above.
    if (scale9)
    {
        panel->setBackGroundImageCapInsets(capInsetsOf(options));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

// The panel's setter gives the outer size, background and colours; the inner container's size is
// set after it, when the outer size is known.
void CCSGUIReader::setPropsForScrollViewFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UIScrollView* scrollView = dynamic_cast<UIScrollView*>(widget);
    if (scrollView == nullptr)
    {
        return;
    }
    setPropsForPanelFromJsonDictionary(widget, options);
    scrollView->setInnerContainerSize(CCSize(floatOf(options, "innerWidth"), floatOf(options, "innerHeight")));
    const int direction = intOf(options, "direction");
    // A direction outside the range is logged and left out, while a missing one reads as 0 and is
    // set.
    if (isKnownValue("direction", direction, SCROLLVIEW_DIR_HORIZONTAL))
    {
        scrollView->setDirection(static_cast<SCROLLVIEW_DIR>(direction));
    }
}

// Panel keys first, then the inner container, then the timing of automatic moves and bounces.
void CCSGUIReader::setPropsForDragPanelFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    UIDragPanel* dragPanel = dynamic_cast<UIDragPanel*>(widget);
    if (dragPanel == nullptr)
    {
        return;
    }
    setPropsForPanelFromJsonDictionary(widget, options);
    // None of the drag panel's own keys is tested for presence: a missing one is set as false or 0
    // and replaces whatever the panel was created with.
    dragPanel->setBounceEnabled(flagOf(options, "bounceEnable"));
    dragPanel->setInnerContainerSize(CCSize(floatOf(options, "innerWidth"), floatOf(options, "innerHeight")));
    dragPanel->setAutoMoveDuration(floatOf(options, "autoMoveDuration"));
    dragPanel->setAutoMoveEaseRate(floatOf(options, "autoMoveEaseRate"));
    dragPanel->setBounceDuration(floatOf(options, "bounceDuration"));
    dragPanel->setBounceEaseRate(floatOf(options, "bounceEaseRate"));
}

// A page view has no keys of its own here. The cast only makes sure of the class, the panel's
// setter does the work, and children are added later by widgetFromJsonDictionary as for other
// widgets.
void CCSGUIReader::setPropsForPageViewFromJsonDictionary(UIWidget* widget, cs::CSJsonDictionary* options)
{
    if (dynamic_cast<UIPageView*>(widget) == nullptr)
    {
        return;
    }
    setPropsForPanelFromJsonDictionary(widget, options);
}

NS_CC_EXT_END
