/*
 * Turns a mail's type number into its tab, its buttons and the text of its row. The methods are
 * static and keep no state, so a result depends on the message and on the string and data tables.
 * rowText joins the steps: keyOf picks the text, headText puts the content in, the item or package
 * names follow, and cutToBytes bounds the whole.
 */
#include "Game/Scene/social/XiaoXiMessageRule.h"

#include "Common/CheckedFormat.h"
#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "xml/XmlLibao.h"

namespace {

// The numbers also form the string keys in keyOf, so changing one changes the text that is looked
// up.
enum MessageType
{
    kPlain = 0,
    kGuestbook = 1,
    kPackage = 2,
    kArenaNews = 3,
    kFragmentTaken = 4,
    kRewardPackage = 5,
    kRewardText = 6,
    kRewardAppended = 7,
    kFriendRequest = 10,
    kArenaRank = 11,
};

// Type 6 whose content is exactly this reads as the text of key number 8.
const char kPlainRewardContent[] = "0";
constexpr int kPlainRewardKey = 8;

bool isUnread(const MessagesData& message)
{
    return message.open == 0;
}

std::string keyText(const std::string& key)
{
    return StringManager::GetSingletonPtr()->GetString(key.c_str());
}

// UTF-8 continuation bytes have 10 as their top bits: 0xBD & 0xC0 is 0x80, while a lead byte such
// as 0xE4 gives 0xC0.
bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

XiaoXiMessageRule::Tab XiaoXiMessageRule::tabOf(const MessagesData& message)
{
    switch (message.messageType)
    {
    case kPlain:
    case kArenaNews:
    case kFragmentTaken:
    case kArenaRank:
        return Tab::kSystem;
    case kPackage:
    case kRewardPackage:
    case kRewardText:
    case kRewardAppended:
        return Tab::kReward;
    case kGuestbook:
    case kFriendRequest:
        return Tab::kGuestbook;
    default:
        return Tab::kNone;
    }
}

std::string XiaoXiMessageRule::keyOf(const MessagesData& message)
{
    int number = message.messageType;
    // Only the key changes: the mail keeps type 6 for its tab and buttons.
    if (number == kRewardText && message.content == kPlainRewardContent)
    {
        number = kPlainRewardKey;
    }
    return "AC_" + std::to_string(number);
}

XiaoXiMessageRule::Buttons XiaoXiMessageRule::buttonsOf(const MessagesData& message)
{
    switch (message.messageType)
    {
    case kGuestbook:
        return isUnread(message) ? Buttons::kAnswer : Buttons::kNone;
    case kPackage:
    case kRewardPackage:
    case kRewardText:
    case kRewardAppended:
        return isUnread(message) ? Buttons::kTake : Buttons::kNone;
    case kArenaNews:
    case kArenaRank:
        return Buttons::kArena;
    case kFragmentTaken:
        return Buttons::kCounterAttack;
    case kFriendRequest:
        return isUnread(message) ? Buttons::kAcceptRefuse : Buttons::kNone;
    default:
        return Buttons::kNone;
    }
}

// For these types giftType names a package; for a taken fragment it names a single item.
bool XiaoXiMessageRule::listsPackage(int type)
{
    return type == kPackage || type == kRewardPackage || type == kRewardAppended;
}

std::string XiaoXiMessageRule::headText(const MessagesData& message)
{
    const std::string format = keyText(keyOf(message));
    // Here the content follows the text as it is, instead of filling a place in it.
    if (message.messageType == kRewardAppended)
    {
        return format + message.content;
    }
    return CheckedFormat::Text(format, {message.content});
}

std::string XiaoXiMessageRule::rowText(const MessagesData& message)
{
    std::string text = headText(message);
    if (message.messageType == kFragmentTaken)
    {
        text += CDataManager::Instance()->GetNameByID(message.giftType);
    }
    else if (listsPackage(message.messageType))
    {
        text += packageText(message.giftType);
    }
    // Cutting comes after joining, so a long package list loses its tail and not the head text.
    return cutToBytes(text, kRowTextBytes);
}

std::string XiaoXiMessageRule::packageText(int packageType)
{
    std::string text;
    const st_libao* package = XmlLibao::getInstance()->getLibaoByType(packageType);
    if (!package)
    {
        return text;
    }
    for (const st_libao_item& item : package->items)
    {
        if (!text.empty())
        {
            text += ",";
        }
        text += CDataManager::Instance()->GetNameByID(item.type) + std::to_string(item.num);
    }
    return text;
}

std::string XiaoXiMessageRule::cutToBytes(const std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
    {
        return text;
    }
    size_t end = bytes;
    // text[end] is the first byte dropped. With a limit of 4 and two three-byte characters, end
    // goes from 4 to 3 and one whole character stays.
    while (end > 0 && isContinuationByte(text[end]))
    {
        --end;
    }
    return text.substr(0, end);
}
