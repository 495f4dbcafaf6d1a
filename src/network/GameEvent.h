#ifndef GAME_NETWORK_GAMEEVENT_H
#define GAME_NETWORK_GAMEEVENT_H

// Event ids of the message bus raised outside the reply dispatch, or by it and elsewhere.
// Reply events proper come with the reply dispatch.
namespace GameEvent {

// Pushed by a result panel when the deferred queue is empty; nobody observes it.
constexpr int kDeferredQueueEnd = 0;
// A hero of the line-up changed; also the reply event of the invitation code.
constexpr int kLineUpChanged = 118;
constexpr int kStoreProductsLoaded = 170;
constexpr int kPurchaseFailed = 171;
// Carries the receipt (base64 C string) from the in-app purchase; null from the store platform.
constexpr int kPurchaseSucceeded = 172;
// Currencies, stamina, combat points or level changed.
constexpr int kPlayerNumbersChanged = 173;
// Deferred results, queued in the client state container and shown one after another.
constexpr int kShowFightRewards = 175;
constexpr int kShowStageStory = 176;
constexpr int kShowPresents = 179;
constexpr int kPlayerLevelUp = 180;
constexpr int kGuideAtLevelFive = 184;
// After a sync reply or a recharge; no screen listens.
constexpr int kSyncedOrRecharged = 183;
// Badges.
constexpr int kBadgeWelfareDrink = 190;
constexpr int kBadgeWelfare5 = 191;
constexpr int kBadgeWelfare6 = 192;
constexpr int kBadgeWelfare7 = 193;
constexpr int kBadgeMarket = 194;
constexpr int kBadgeTraining = 195;
constexpr int kBadgeCampaign = 196;
constexpr int kBadgeMessages = 197;
constexpr int kBadgeLineUp = 198;
constexpr int kIntroMovieFinished = 199;
// Store platform: the session token is stored before the login event.
constexpr int kStorePlatformLogin = 200;
constexpr int kStorePlatformPageClosed = 201;
constexpr int kStorePlatformLogOff = 202;
constexpr int kStorePlatformWebPageClosed = 203;
// Carries the server's m_error.
constexpr int kServerError = 9999;
constexpr int kTransportFailure = 10000;
// A request to the account host failed or its reply could not be read; only the login,
// which cannot go on without the server list, answers it.
constexpr int kAccountHostFailure = 10001;

} // namespace GameEvent

#endif
