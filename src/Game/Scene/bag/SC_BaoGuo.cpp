/*
 * Shows the player's props as a scrolling list and runs each use of a prop from the tap to the
 * server's reply. InitItem turns the record into a list of prop types, and m_rows calls buildRow
 * for the rows it needs. A tap on a use button goes through OnTouchOpen to request_use_item, and
 * the replies come back to the onRecv methods, which change the record, rebuild the rows and close
 * the loading layer. m_pendingType links a consume reply to the prop it was asked for, and
 * m_shownRevision tells UpdateScene when the rows are out of date.
 */
#include "Game/Scene/bag/SC_BaoGuo.h"

#include <algorithm>
#include <climits>
#include <string>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/rows/cConsumablesItem.h"
#include "Game/SLayer/shared/CPlayerInfoLayer.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/bag/BGItemDetailLayer.h"
#include "Game/Scene/bag/BGItemListLayer.h"
#include "Game/Scene/bag/BagPropUse.h"
#include "Game/Scene/bag/IteamChangeNameLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "sprite_nodes/CCSprite.h"
#include "xml/XmlResource.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "XiaoXi.json";
const char kList[] = "XiaoXi_Drag";
const char kTitleTab[] = "btn_XiTong";
const char* const kHiddenTabs[] = {"btn_LingJiang", "btn_LiuYan"};
const char kBackground[] = "BG2.png";
const char kTitleBar[] = "Gy120.png";
const char kTitleKey[] = "A266";
const char kTabTitleKey[] = "A204";
const char kTabImage[] = "Gy125.png";
const CCSize kTabSize(142.0f, 55.0f);
const CCPoint kTabShift(-24.0f, 22.0f);
constexpr float kTabTitleSize = 30.0f;
constexpr float kTitleBarY = 776.0f;
constexpr float kTitleWidth = 400.0f;
constexpr float kTitleX = 400.0f;
constexpr float kTitleSize = 24.0f;
constexpr int kBoardZOrder = 0;
constexpr int kTabBarZOrder = 0;
// The background and the title bar lie below 0, the order at which the layout's layer is added, so
// the list is drawn over both.
constexpr int kBackgroundZOrder = -2;
constexpr int kTitleZOrder = -1;

// As tall as the equipment list's: the first row's use button lies where the guide points.
const CCSize kListSize(620.0f, 600.0f);
const char kRowImage[] = "Cg008.png";
// Names a test finds the rows and their buttons by.
const char kRowName[] = "list_row";
const char kUseName[] = "btn_use";
constexpr float kRowX = 310.0f;
// Distance from the container's top edge to the position of the first row; InitItem and addRow
// both use it and have to agree.
constexpr float kRowTopGap = 65.0f;
// The places of a row's parts are relative to the row itself, which is why some are negative.
const CCPoint kNameAt(-150.0f, 30.0f);
const CCPoint kFrameAt(-227.0f, 0.0f);
const CCPoint kCountAt(-150.0f, -55.0f);
const CCPoint kUseAt(220.0f, -30.0f);
const CCSize kDescriptionArea(240.0f, 80.0f);
const CCSize kUseSize(116.0f, 50.0f);
constexpr int kNameSize = 20;
constexpr int kDescriptionSize = 18;
constexpr int kCountSize = 16;
constexpr int kUseTitleSize = 20;
const char kCountKey[] = "A117";
const char kOpenKey[] = "A3";
const char kUseKey[] = "A268";
const char kUseNormal[] = "Gy124.png";
const char kUsePressed[] = "Gy125.png";
const ccColor3B kBlack = {0, 0, 0};
const ccColor3B kWhite = {255, 255, 255};
// The description column: right of the name and the count, below the name's line, clear of
// the use button, wrapped in its area.
const CCPoint kDescriptionAt(25.0f, -5.0f);

// Both ends belong to the range of types whose description text is a format with one number to
// fill in.
constexpr int kFirstFormattedDescription = 6092;
constexpr int kLastFormattedDescription = 6104;

constexpr int kLoadingType = 1;
constexpr int kLoadingSeconds = 5;

UILabel* makeLabel(const std::string& text, int size)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(size);
    label->setText(text.c_str());
    return label;
}

// The box and its alignment come before the text: each change of a texted label draws it anew.
UILabel* makeWrappedLabel(const std::string& text, int size, const CCSize& area)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(size);
    label->setTextAreaSize(area);
    label->setTextVerticalAlignment(kCCVerticalTextAlignmentCenter);
    label->setText(text.c_str());
    return label;
}

// Types 6092 to 6104 have the row's reserved2 put into their text; for a type without a row the
// number is 0. Type 6091 or 6105 gets its text back unchanged, so a percent sign in it is not read
// as a format.
std::string descriptionOf(const Consumable& prop)
{
    const int type = prop.getType();
    const std::string text = Helper::textOf(BagPropUse::descriptionKey(type).c_str());
    if (type < kFirstFormattedDescription || type > kLastFormattedDescription)
    {
        return text;
    }
    const cConsumablesItem* row = CDataManager::Instance()->GetConsumables(type);
    return CheckedFormat::Text(text, {row ? static_cast<int>(row->reserved2) : 0});
}

const char* useTitleKey(int type)
{
    return BagPropUse::opensSomething(type) ? kOpenKey : kUseKey;
}

// The counts come from the server: a sum beyond the int range stops at its end.
int cappedSum(int value, int added)
{
    // Widened before adding, since the int sum itself could overflow: 2147483647 + 1 gives
    // 2147483648 here and comes back as 2147483647.
    const long long sum = static_cast<long long>(value) + added;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, sum)));
}

// The result can be null, because the record may have lost the prop since its row was built; the
// callers test for that.
Consumable* heldProp(int propType)
{
    return PlayerRecord::GetSingletonPtr()->getConsumableByType(propType);
}

void openRenameDialog()
{
    // OnTouchOpen raised the loading layer before asking for the use, and here the next step is
    // the player's typing and not a reply, so it is taken down first.
    LoadingLayer::close();
    MissingResource::require(CDataManager::Instance()->GetConsumables(BagPropUse::kRenameProp) != nullptr,
                             "consumables.bin", "the row of the rename prop");
    IteamChangeNameLayer* dialog = IteamChangeNameLayer::create();
    dialog->setPropType(BagPropUse::kRenameProp);
    // The dialog hangs on the running scene because this function is reached from
    // request_use_item, which has no scene at hand.
    CCDirector::sharedDirector()->getRunningScene()->addChild(dialog, IteamChangeNameLayer::kZOrder);
}

} // namespace

int request_use_item(int propType)
{
    GuideLayer::getInstance()->close(SC_BaoGuo::kGuideStep);
    const BagPropUse use = BagPropUse::of(propType);
    Client* client = Client::getInstance();
    switch (use.kind)
    {
    case BagPropUse::Kind::kNone: break;
    case BagPropUse::Kind::kTreasure: client->request_props_treasures(propType); break;
    case BagPropUse::Kind::kGift: client->request_props_gift(propType); break;
    case BagPropUse::Kind::kConsume: client->request_props_use(propType); break;
    case BagPropUse::Kind::kRename: openRenameDialog(); break;
    case BagPropUse::Kind::kScene:
        // The tab is stored before the scene change so that it is in place when the next scene
        // looks for it. Without a tab, the value stored earlier stays as it is.
        if (use.heroTab != BagPropUse::kNoHeroTab)
        {
            DataContainer::getInstance()->setWuJiangType(use.heroTab);
        }
        SceneMgr::getInstance()->changeSceneTo(use.state, false);
        break;
    }
    // Each case breaks to this line, so a rename asks for the list when its dialog opens and again
    // when a name is sent.
    client->request_props_list();
    return 1;
}

LayoutDeclaration SC_BaoGuo::layoutDeclaration()
{
    LayoutDeclaration declaration{"SC_BaoGuo", kLayout, {{kList, "UIDragPanel"}, {kTitleTab, "UIButton"}}};
    // The hidden tabs are declared too, since InitFrame fetches them by name and uses them without
    // a null test.
    for (const char* tab : kHiddenTabs)
    {
        declaration.widgets.push_back({tab, "UIButton"});
    }
    return declaration;
}

// The state given here has to be the one GetSceneState returns.
void SC_BaoGuo::Register()
{
    SceneMgr::setSceneMaker(SS_BaoGuo, &SceneMgr::newScene<SC_BaoGuo>);
}

SC_BaoGuo::SC_BaoGuo()
    : m_layer(nullptr), m_list(nullptr), m_pendingType(kNoPendingType), m_savedPosition(0.0f, 0.0f), m_firstFill(true),
      m_shownRevision(0)
{
}

bool SC_BaoGuo::init()
{
    return true;
}

sceneState_t SC_BaoGuo::GetSceneState()
{
    return SS_BaoGuo;
}

void SC_BaoGuo::UpdateScene(float)
{
    // m_list is null until the first onEnter has built the screen. InitItem stores the revision it
    // read, so one change of the record causes one rebuild and not one per frame. The refresh
    // follows, so that it works on the new rows.
    if (m_list && m_shownRevision != PlayerRecord::GetSingletonPtr()->propsRevision())
    {
        InitItem();
    }
    m_rows.refresh();
}

// Nothing to map: the rows' frames and buttons get their listeners in addRow, as each row is
// built.
void SC_BaoGuo::MapTouchKey()
{
}

bool SC_BaoGuo::isShown(const Consumable& prop)
{
    return prop.getCount() != 0 && prop.getType() != BagPropUse::kSilverProp && prop.getType() != BagPropUse::kGoldProp;
}

void SC_BaoGuo::onEnter()
{
    if (!m_layer)
    {
        buildScreen();
    }
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_SelfInfoBoard, CCPoint(0, 0), kBoardZOrder);
        ViewHelper::attachTo(ShareLayerManager::m_ptr->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    // Sorted before InitItem, which takes the order of the rows from the order of the record's
    // list.
    PlayerRecord::GetSingletonPtr()->SortConsumable();
    InitItem();
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_MainLabel, CCPoint(0, 0), kTabBarZOrder);
    }
    SceneBase::onEnter();
    MessageCenter* bus = MessageCenter::getInstance();
    // These replies drive the screen from here on: a consumed prop, an opened box, an opened gift
    // pack and the prop list each have their own handler.
    bus->addObserver(this, ReplyEvent::kPropsDestroy, message_selector(SC_BaoGuo::onRecvConsumableUse));
    bus->addObserver(this, ReplyEvent::kTreasuresCreate, message_selector(SC_BaoGuo::onRecvBoxOpen));
    bus->addObserver(this, ReplyEvent::kGiftsCreate, message_selector(SC_BaoGuo::onRecvGiftOpen));
    bus->addObserver(this, ReplyEvent::kPropsIndex, message_selector(SC_BaoGuo::onRecvProps));
    GuideLayer::getInstance()->startGuide(kGuideStep);
    bus->addObserver(this, ReplyEvent::kUsersSetName, message_selector(SC_BaoGuo::onRecvName));
}

// Once: entering again after a pushed scene keeps what the first entry built.
void SC_BaoGuo::buildScreen()
{
    // The background may be missing and is then left out, while the title bar is required, because
    // its height places the title.
    if (CCSprite* background = CCSprite::create(Helper::imagePath(kBackground)))
    {
        background->setAnchorPoint(CCPoint(0, 0));
        addChild(background, kBackgroundZOrder);
    }
    addTitleBar();
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_list = widgetOf<UIDragPanel>(m_layer, kList);
    m_list->setSize(kListSize);
    m_list->setDirection(DRAGPANEL_DIR_VERTICAL);
    ViewHelper::resetSize(m_list);
    // The builder holds this; m_rows is a member of the scene and calls it with a row's index,
    // which buildRow looks up in m_rowTypes.
    m_rows.attach(m_list, [this](size_t index) { return buildRow(index); });
    addChild(m_layer);
    // InitFrame works on m_layer, so the layer has to exist by now.
    InitFrame();
}

void SC_BaoGuo::addTitleBar()
{
    CCSprite* bar = CCSprite::create(Helper::imagePath(kTitleBar));
    MissingResource::require(bar != nullptr, kTitleBar, "the bag's title bar");
    bar->setAnchorPoint(CCPoint(0, 0.5f));
    bar->setPosition(CCPoint(0, kTitleBarY));
    ViewHelper::attachTo(bar, ViewHelper::kAttachTop);
    const float height = bar->getContentSize().height;
    CCLabelTTF* title = CCLabelTTF::create(Helper::textOf(kTitleKey), GameFont::kBody, kTitleSize,
                                           CCSize(kTitleWidth, height), kCCTextAlignmentCenter,
                                           kCCVerticalTextAlignmentCenter);
    title->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The coordinates are the bar's own, with x from its left edge. The text box is 400 wide and
    // centred on 400, so the title is centred between 200 and 600.
    title->setPosition(CCPoint(kTitleX, height / 2));
    ViewHelper::addTextBorder(title);
    bar->addChild(title);
    addChild(bar, kTitleZOrder);
}

void SC_BaoGuo::InitFrame()
{
    for (const char* name : kHiddenTabs)
    {
        UIWidget* tab = m_layer->GetUIWidget(name);
        tab->setVisible(false);
        tab->setTouchEnabled(false);
    }
    UIButton* title = widgetOf<UIButton>(m_layer, kTitleTab);
    title->loadTextureNormal(Helper::imagePath(kTabImage));
    title->setScale9Enabled(true);
    title->setSize(kTabSize);
    title->setVisible(true);
    title->setTouchEnabled(false);
    // The shift is added to the position the tab has now, so a second call of InitFrame would move
    // the tab by another (-24, 22). buildScreen calls it once.
    title->setPosition(title->getPosition() + kTabShift);
    title->setTitleFontName(GameFont::kHeading);
    title->setTitleText(Helper::textOf(kTabTitleKey));
    title->setTitleFontSize(kTabTitleSize);
    title->setTitleColor(kWhite);
    ViewHelper::addTextBorder(title->getTitleRenderer());
    ViewHelper::attachTo(title, ViewHelper::kAttachTop);
}

// Rebuilds the list from the record: remembers the scroll, drops the rows, collects the types to
// show, sizes the container, puts the scroll back and hands the row places to m_rows. Called on
// entry, after replies and from UpdateScene.
void SC_BaoGuo::InitItem()
{
    // Height and position are read before anything below changes them; restoreScroll needs the
    // pair as it was.
    const float oldHeight = m_list->getInnerContainerSize().height;
    m_savedPosition = m_list->getInnerContainerPosition();
    // The rows go before the types, since buildRow reads m_rowTypes by row index.
    m_rows.clear();
    m_rowTypes.clear();
    m_shownRevision = PlayerRecord::GetSingletonPtr()->propsRevision();
    for (const Consumable* prop : PlayerRecord::GetSingletonPtr()->getConsumableList())
    {
        if (isShown(*prop))
        {
            m_rowTypes.push_back(prop->getType());
        }
    }
    const float rows = kRowPitch * static_cast<float>(m_rowTypes.size());
    // The container is at least as tall as the list. With a list height of 600, 3 rows need 384
    // and get 600, while 6 rows need 768 and get 768. The cast to int drops any fraction.
    const float height = static_cast<float>(static_cast<int>(std::max(m_list->getSize().height, rows)));
    m_list->setInnerContainerSize(CCSize(m_list->getSize().width, height));
    // On the first fill there is no earlier scroll position worth keeping, so the container stays
    // where the resize put it.
    if (m_firstFill)
    {
        m_firstFill = false;
    }
    else
    {
        restoreScroll(oldHeight);
    }
    // Comes after the resize because buildRow reads the container's height. For 6 rows the first
    // is placed at 768 - 65 = 703 and the next at 575.
    m_rows.setEvenRows(m_rowTypes.size(), height - kRowTopGap, kRowPitch);
}

void SC_BaoGuo::restoreScroll(float oldHeight)
{
    const float height = m_list->getInnerContainerSize().height;
    const float lowest = m_list->getSize().height - height;
    // The container's y is measured from the bottom, so y + height must stay the same for the rows
    // to stay put. With a list of 600, going from 10 rows (1280) to 9 (1152) at y = -400 gives
    // -400 + 1280 - 1152 = -272, and the top stays at 880. The clamp keeps y between lowest, here
    // -552, and 0: an old y of -100 would give 28 and becomes 0.
    const float y = std::max(lowest, std::min(0.0f, m_savedPosition.y + oldHeight - height));
    m_list->setInnerContainerPosition(CCPoint(m_savedPosition.x, y), false);
}

// Turns a row's index into a type and that into the prop as the record has it now. If the prop is
// gone, null is returned and no row is made.
UIWidget* SC_BaoGuo::buildRow(size_t index)
{
    const Consumable* prop = heldProp(m_rowTypes[index]);
    return prop ? addRow(*prop, index, m_list->getInnerContainerSize().height) : nullptr;
}

UIWidget* SC_BaoGuo::addRow(const Consumable& prop, size_t index, float height)
{
    const int type = prop.getType();
    UIImageView* row = UIImageView::create();
    row->loadTexture(Helper::imagePath(kRowImage));
    row->setName(kRowName);
    // The same formula as the places given to setEvenRows: in a container of 768, index 2 lies at
    // 768 - 65 - 256 = 447.
    row->setPosition(CCPoint(kRowX, height - kRowTopGap - kRowPitch * static_cast<float>(index)));

    UILabel* name = makeLabel(prop.getName(), kNameSize);
    name->setAnchorPoint(CCPoint(0, 0));
    name->setPosition(kNameAt);
    ViewHelper::addTextBorder(name);
    row->addChild(name);

    UIImageView* frame = UIImageView::create();
    frame->loadTexture(Helper::getItemBgByStar(prop.getStar()));
    frame->setPosition(kFrameAt);
    frame->setTouchEnabled(true);
    // The tag carries the prop's type to OnTouchView, which has only the touched widget to go by.
    frame->setTag(type);
    frame->setReleaseListener(this, callfuncO_selector(SC_BaoGuo::OnTouchView));
    row->addChild(frame);

    UIImageView* icon = UIImageView::create();
    // A type without a picture entry keeps an empty icon, and the rest of the row is built as
    // usual.
    if (const st_resource* pictures = XmlResource::getInstance()->getResByType(type))
    {
        icon->loadTexture(Helper::imagePath(pictures->img_s.c_str()));
    }
    // The icon lies at the same place as the frame and is added after it; the listener is on the
    // frame.
    icon->setPosition(kFrameAt);
    row->addChild(icon);

    UILabel* description = makeWrappedLabel(descriptionOf(prop), kDescriptionSize, kDescriptionArea);
    description->setColor(kBlack);
    description->setPosition(kDescriptionAt);
    row->addChild(description);

    UILabel* count = makeLabel(CheckedFormat::Text("%s:%d", {Helper::textOf(kCountKey), prop.getCount()}), kCountSize);
    count->setAnchorPoint(CCPoint(0, 0));
    count->setPosition(kCountAt);
    count->setColor(kBlack);
    row->addChild(count);

    UIButton* use = UIButton::create();
    use->loadTextures(Helper::imagePath(kUseNormal), Helper::imagePath(kUsePressed), "");
    use->setScale9Enabled(true);
    use->setSize(kUseSize);
    // OnTouchOpen reads the type back from this tag.
    use->setTag(type);
    use->setName(kUseName);
    use->setPosition(kUseAt);
    use->setTitleText(Helper::textOf(useTitleKey(type)));
    use->setTitleFontName(GameFont::kHeading);
    use->setTitleFontSize(kUseTitleSize);
    ViewHelper::addTextBorder(use->getTitleRenderer());
    use->setTouchEnabled(true);
    use->setReleaseListener(this, callfuncO_selector(SC_BaoGuo::OnTouchOpen));
    row->addChild(use);

    // The row becomes a child of the list here, and its pointer goes back through buildRow to
    // m_rows.
    m_list->addChild(row);
    return row;
}

void SC_BaoGuo::OnTouchView(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* frame = dynamic_cast<UIWidget*>(sender);
    // A sender that is no widget, or a type no longer held, ends the tap without a dialog.
    const Consumable* prop = frame ? heldProp(frame->getTag()) : nullptr;
    if (!prop)
    {
        return;
    }
    CCNode* dialog = nullptr;
    // Gift packs get the list of their contents, other props the detail dialog. The detail dialog
    // is also given this scene.
    if (BagPropUse::isGiftPack(prop->getType()))
    {
        BGItemListLayer* preview = BGItemListLayer::create();
        preview->setItem(prop);
        dialog = preview;
    }
    else
    {
        BGItemDetailLayer* detail = BGItemDetailLayer::create();
        detail->setBagScene(this);
        detail->setItem(prop);
        dialog = detail;
    }
    CCDirector::sharedDirector()->getRunningScene()->addChild(dialog, kDialogZOrder);
}

void SC_BaoGuo::OnTouchOpen(CCObject* sender)
{
    UIWidget* button = dynamic_cast<UIWidget*>(sender);
    const Consumable* prop = button ? heldProp(button->getTag()) : nullptr;
    if (!prop)
    {
        return;
    }
    // Shown before the request, so the rename case, which runs inside request_use_item, can close
    // it again.
    LoadingLayer::show(kLoadingType, kLoadingSeconds);
    PlayMusicMgr::playClick();
    // Copied out first, so nothing has to read prop once the request has been made.
    const int type = prop->getType();
    request_use_item(type);
    // The consume reply is not read for a type, so this is what tells onRecvConsumableUse which
    // prop was used.
    m_pendingType = type;
}

void SC_BaoGuo::onRecvConsumableUse(void*)
{
    Consumable* prop = heldProp(m_pendingType);
    // Cleared as soon as it is read, so that a second reply does not take another piece of the
    // same prop.
    m_pendingType = kNoPendingType;
    if (!prop)
    {
        LoadingLayer::close();
        return;
    }
    // The effect reads the prop's value or count, so it comes before the count is lowered or the
    // prop is removed.
    applyLocalEffect(*prop);
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // A prop with count 1 leaves the record altogether; one with count 3 stays with 2.
    if (prop->getCount() < 2)
    {
        player->removeConsumable(prop);
    }
    else
    {
        prop->setCount(prop->getCount() - 1);
    }
    InitItem();
    refreshPlayerBoards();
    LoadingLayer::close();
}

// Stamina and combat props add their value, silver and gold props add their count. A combat prop
// with value 5 and count 3 adds 5, a silver prop with count 3 adds 3. The sums go through
// cappedSum.
void SC_BaoGuo::applyLocalEffect(const Consumable& prop)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    switch (BagPropUse::of(prop.getType()).effect)
    {
    case BagPropUse::Effect::kStamina:
        player->setFightPowerNum(cappedSum(player->getFightPowerNum(), prop.getValue()));
        break;
    case BagPropUse::Effect::kCombat: player->setPowerNUm(cappedSum(player->getPowerNUm(), prop.getValue())); break;
    case BagPropUse::Effect::kSilver: player->setCoinNum(cappedSum(player->getCoinNum(), prop.getCount())); break;
    case BagPropUse::Effect::kGold: player->setGoldNum(cappedSum(player->getGoldNum(), prop.getCount())); break;
    case BagPropUse::Effect::kNone: break;
    }
}

void SC_BaoGuo::refreshPlayerBoards()
{
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    if (!manager)
    {
        return;
    }
    manager->setSelfInfo();
    // The cast gives null when the strip is not up or is another kind of layer, and the refresh is
    // skipped.
    if (CPlayerInfoLayer* strip = dynamic_cast<CPlayerInfoLayer*>(manager->GetLayer(SL_PlayerInfo)))
    {
        strip->refresh();
    }
}

void SC_BaoGuo::onRecvBoxOpen(void* reply)
{
    const game::m_treasures_create* box = replyOf<game::m_treasures_create>(reply);
    if (!box)
    {
        // showRewards closes the loading layer when it is done; on this early way out it has to be
        // closed here.
        LoadingLayer::close();
        return;
    }
    showRewards(box->gifts(), BGItemListLayer::kBoxRewards);
}

void SC_BaoGuo::onRecvGiftOpen(void* reply)
{
    const game::m_gifts_create* pack = replyOf<game::m_gifts_create>(reply);
    if (!pack)
    {
        LoadingLayer::close();
        return;
    }
    showRewards(pack->gifts(), BGItemListLayer::kGiftPack);
    // The next guide step starts once the rewards dialog has been added to the running scene.
    GuideLayer::getInstance()->startGuide(kGiftGuideStep);
}

void SC_BaoGuo::showRewards(const google::protobuf::RepeatedPtrField<game::Gift>& gifts, int listType)
{
    BGItemListLayer* rewards = BGItemListLayer::create();
    rewards->setType(listType);
    rewards->showRewards(gifts);
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (const game::Gift& gift : gifts)
    {
        // Each gift enters the record before the message below goes out, so whoever reads the
        // numbers on that message finds the gifts included.
        player->addToRecord(gift);
    }
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
    CCDirector::sharedDirector()->getRunningScene()->addChild(rewards, kDialogZOrder);
    LoadingLayer::close();
}

// The reply is not read here; the rows are rebuilt from what the record holds when it arrives.
void SC_BaoGuo::onRecvProps(void*)
{
    InitItem();
}

void SC_BaoGuo::onRecvName(void*)
{
    // The rename dialog set the held props' counts to 0 when it sent the name, so a rebuild before
    // the new prop list has arrived leaves out their rows.
    InitItem();
}
