/*
 * Declares the static entry points through which screens reach the back end, one per operation,
 * grouped by topic. Every operation takes its values as text and ends with the same three
 * parameters: a success callback, a failure callback and the showHUD flag. The callback types are
 * BVNetworkItem's own, and the private post() takes a path and a Form. Nothing is returned, so a
 * caller cannot cancel or track a single request from here. The keepAlive() capture is what keeps
 * the screen alive until its callbacks have run.
 */
#pragma once

#include "BVNetworkItem.h"

#include <QString>
#include <QStringList>

// The back-end operations: each fills its form in a fixed order and posts it
// to the base address (setting "baseUrl") followed by its path. An absent
// argument (a null QString) sends no field; an empty text ("") sends an empty
// field. The callbacks run on the main thread: success with the decoded answer
// (a map, a list, or an invalid QVariant when the body held no JSON object or
// list, e.g. an HTML error page), failure with the connection error, time-out,
// missing upload file or oversized answer. showHUD shows the global
// "loading..." indicator for the request; every request hides it at its end.
//
// Lifetime: the callbacks run even when the screen that asked has been popped
// meanwhile. A screen's callbacks therefore capture the screen's keepAlive()
// token next to `this`:
//
//     BVNetwokAPI::personalCenterWithMemberID(
//         id, [this, hold = keepAlive()](const QVariant &answer) { personalCenterDone(answer); },
//         [this, hold = keepAlive()](const NetworkError &) { personalCenterFailed(); }, true);
//
// A popped screen is then deleted only after its last pending request ended,
// so no callback reaches a destroyed screen.
class BVNetwokAPI
{
public:
    using Success = BVNetworkItem::SuccessBlock;
    using Failure = BVNetworkItem::FailureBlock;

    // Accounts and members
    static void loginByUserName(const QString &phone, const QString &password, const QString &lat,
                                const QString &lng, Success success, Failure failure, bool showHUD);
    // Phone, code, password, recommending user, token and install type are all text. An unused
    // optional value should be passed as a null QString rather than "" when the field must be left
    // out of the form.
    static void registRequestNumber(const QString &phone, const QString &code, const QString &passWord,
                                    const QString &recommendUser, const QString &token,
                                    const QString &installType, Success success, Failure failure,
                                    bool showHUD);
    // Takes the same token and installType pair as registRequestNumber and saveTokenWithtoken. A
    // caller that has both values can therefore hand the same two strings to each of these calls.
    static void sendRegistMessageWithPhone(const QString &phone, const QString &token,
                                           const QString &installType, Success success, Failure failure,
                                           bool showHUD);
    // The lightest account call: only the phone number plus the common callback tail.
    static void sendMessage(const QString &phone, Success success, Failure failure, bool showHUD);
    // Takes the phone, the code and the new password, but no member id. Compare
    // indefyPassWordWithmemberID, which needs the member id and the old password instead.
    static void changePassWord(const QString &phone, const QString &code, const QString &newPassWord,
                               Success success, Failure failure, bool showHUD);
    // Takes the member id with both the old and the new password, unlike changePassWord, which
    // takes a phone and a code.
    static void indefyPassWordWithmemberID(const QString &memberId, const QString &oldPass,
                                           const QString &newPass, Success success, Failure failure,
                                           bool showHUD);
    // The parameter names keep their spelling (brithday, insture) and should be used as they
    // stand. imageUrl is a text address, so any upload that produces it has to finish before this
    // call.
    static void completeFileWithUSerid(const QString &userId, const QString &name, const QString &brithday,
                                       const QString &insture, const QString &imageUrl, const QString &gender,
                                       Success success, Failure failure, bool showHUD);
    // Sixteen text values come before the callbacks, and their order must match the declaration
    // exactly. All are QString, so the compiler will not catch two swapped arguments.
    static void indefyFileWithUser(const QString &userId, const QString &name, const QString &birdthday,
                                   const QString &insterest, const QString &image1, const QString &image2,
                                   const QString &image3, const QString &image4, const QString &imageSum,
                                   const QString &emotaional, const QString &jod, const QString &consteoll,
                                   const QString &oersonalExpla, const QString &vists,
                                   const QString &signature, const QString &home, Success success,
                                   Failure failure, bool showHUD);
    // The one call here whose only value is a local file path. The failure callback's
    // missing-upload-file case is reported, queued, before anything is sent.
    static void uploadImageWith(const QString &filePath, Success success, Failure failure, bool showHUD);
    // Takes two ids: the member to show and thisId. Both are plain text, so the caller must keep
    // them in this order.
    static void memberDetailWithMember(const QString &memberId, const QString &thisId, Success success,
                                       Failure failure, bool showHUD);
    // Takes a single member id. This is the call used in the keepAlive() example above.
    static void personalCenterWithMemberID(const QString &memberId, Success success, Failure failure,
                                           bool showHUD);
    // invisible is sent as text, so the caller chooses its textual form (for example "0" or "1").
    // The declaration does not fix that form.
    static void changeInvisibleWithMemberId(const QString &memberId, const QString &invisible,
                                            Success success, Failure failure, bool showHUD);
    // imageUrl is text, like the other image parameters, not a file path.
    static void feedCommentWith(const QString &memberId, const QString &content, const QString &imageUrl,
                                Success success, Failure failure, bool showHUD);
    // The caller's own id comes first and the target member's id second. deleteAttendWithmMyId
    // uses the same order.
    static void attentionMemberWithmMyId(const QString &myId, const QString &memberId, Success success,
                                         Failure failure, bool showHUD);
    // Same argument order as attentionMemberWithmMyId, so a caller can toggle between the two with
    // identical values.
    static void deleteAttendWithmMyId(const QString &myId, const QString &memberId, Success success,
                                      Failure failure, bool showHUD);
    // Unlike the two calls above, the other member comes first and myId second.
    // addBackListWithBacklistMember uses this order too.
    static void addFrendWithFrendMember(const QString &frendMember, const QString &myId, Success success,
                                        Failure failure, bool showHUD);
    // Same order as addFrendWithFrendMember: the other member first, then myId.
    static void addBackListWithBacklistMember(const QString &backlistMember, const QString &myId,
                                              Success success, Failure failure, bool showHUD);
    // Takes one member id and returns, through success, whatever the back end decoded.
    static void blackListWithMember(const QString &memberId, Success success, Failure failure, bool showHUD);
    // Takes one member id. No paging values are passed.
    static void allMemberListWithMemberId(const QString &memberId, Success success, Failure failure,
                                          bool showHUD);

    // Feed, posts and gifts
    static void addFormuMagessWithheadimage(const QString &headimage, const QString &member,
                                            const QString &nickName, const QString &sex,
                                            const QStringList &images, const QStringList &simgs,
                                            const QString &content, const QString &anonymous,
                                            const QString &appointments, Success success, Failure failure,
                                            bool showHUD);
    // Its parameter list is identical to addFormuMagessWithheadimage's, including the anonymous
    // text. Switching a caller between the two needs no change to its values. images and simgs are
    // lists, unlike every other value in this class.
    static void addAnonymityFormuMagessWithheadimage(const QString &headimage, const QString &member,
                                                     const QString &nickName, const QString &sex,
                                                     const QStringList &images, const QStringList &simgs,
                                                     const QString &content, const QString &anonymous,
                                                     const QString &appointments, Success success,
                                                     Failure failure, bool showHUD);
    // Paged calls take pageNo and pageSize as text, so the caller formats the numbers itself.
    static void achieveMessageWithPageNo(const QString &pageNo, const QString &pageSize, Success success,
                                         Failure failure, bool showHUD);
    // Same paging pair as achieveMessageWithPageNo.
    static void getFristMessagewithpageNo(const QString &pageNo, const QString &pageSize, Success success,
                                          Failure failure, bool showHUD);
    // Same paging pair, with no member id.
    static void achieveAnonymousWithpage(const QString &pageNo, const QString &pageSize, Success success,
                                         Failure failure, bool showHUD);
    // Same paging pair, with no member id.
    static void achieveappointmentsWithpage(const QString &pageNo, const QString &pageSize, Success success,
                                            Failure failure, bool showHUD);
    // The only feed page call of this group that also takes a member id, after the paging pair.
    static void achieveFriendsWithpage(const QString &pageNo, const QString &pageSize,
                                       const QString &memberId, Success success, Failure failure,
                                       bool showHUD);
    // Takes a single fromuId, as do the next two calls.
    static void fromuContentWithFomouID(const QString &fromuId, Success success, Failure failure,
                                        bool showHUD);
    // Same single fromuId as fromuContentWithFomouID.
    static void fromuGiftListWithFomouID(const QString &fromuId, Success success, Failure failure,
                                         bool showHUD);
    // Same single fromuId as fromuContentWithFomouID.
    static void fromuLoveListWithFomouID(const QString &fromuId, Success success, Failure failure,
                                         bool showHUD);
    // Adds a page number but no page size, unlike the other paged feed calls.
    static void fromureplyPageWithFomouID(const QString &fromuId, const QString &pageNo, Success success,
                                          Failure failure, bool showHUD);
    // The user id comes first, then the shown item's id, then the comment text.
    static void showCommentListWith(const QString &userId, const QString &showId, const QString &content,
                                    Success success, Failure failure, bool showHUD);
    // The member id comes first, then fromuId. sendLoveWithMember and the two appointment calls
    // below use the same order.
    static void giveThredWithUserID(const QString &memberId, const QString &fromuId, Success success,
                                    Failure failure, bool showHUD);
    // Same member-then-fromuId order as giveThredWithUserID.
    static void sendLoveWithMember(const QString &memberId, const QString &fromuId, Success success,
                                   Failure failure, bool showHUD);
    // money and type are text, so the amount's format is the caller's. getMemberId is a second
    // member id, passed after fromuId.
    static void addGiftWith(const QString &memberId, const QString &money, const QString &type,
                            const QString &fromuId, const QString &getMemberId, Success success,
                            Failure failure, bool showHUD);
    // Same arguments as deleteAppintinmentsWith, so one pair of values serves both.
    static void addAppintinmentsWith(const QString &memberId, const QString &fromuId, Success success,
                                     Failure failure, bool showHUD);
    // Same arguments as addAppintinmentsWith.
    static void deleteAppintinmentsWith(const QString &memberId, const QString &fromuId, Success success,
                                        Failure failure, bool showHUD);
    // Member id first, then the paging pair.
    static void achieveMyPelmo(const QString &memberId, const QString &pageNo, const QString &pageSize,
                               Success success, Failure failure, bool showHUD);
    // Takes only the post's fromuId, with no member id.
    static void deleteMyPelmoWithFromuId(const QString &fromuId, Success success, Failure failure,
                                         bool showHUD);
    // type is text and comes after the member and post ids.
    static void addFromuOperateWithMemberId(const QString &memberId, const QString &fromuId,
                                            const QString &type, Success success, Failure failure,
                                            bool showHUD);
    // lat and lng are text, so the caller decides their precision. sex comes last before the
    // callbacks.
    static void nearMemberPersonalWith(const QString &pageNo, const QString &pageSize, const QString &lat,
                                       const QString &lng, const QString &sex, Success success,
                                       Failure failure, bool showHUD);
    // Paging pair only.
    static void systemMessageWith(const QString &pageNo, const QString &pageSize, Success success,
                                  Failure failure, bool showHUD);

    // Merchants, coins and payment
    static void buinessListWithType(const QString &type, const QString &lat, const QString &lng,
                                    const QString &city, Success success, Failure failure, bool showHUD);
    // Nine text values in a fixed order, city before page. Swapping any two still compiles.
    static void buinessListMessagewithlat(const QString &lat, const QString &lng, const QString &city,
                                          const QString &page, const QString &values, const QString &type,
                                          const QString &area, const QString &activity,
                                          const QString &distance, Success success, Failure failure,
                                          bool showHUD);
    // The member id sits between the coordinates and the paging pair, and the name comes last.
    static void attentionBuinessListWith(const QString &lat, const QString &lng, const QString &member,
                                         const QString &page, const QString &pageSize, const QString &name,
                                         Success success, Failure failure, bool showHUD);
    // Coordinates and city, like buinessListWithType minus its type.
    static void nearbyBuinesswithlat(const QString &lat, const QString &lng, const QString &city,
                                     Success success, Failure failure, bool showHUD);
    // The business id comes before the member id.
    static void buinessXiangQingwithID(const QString &businessId, const QString &memberId, Success success,
                                       Failure failure, bool showHUD);
    // The meal id comes before the business id.
    static void mealDetailwithmealID(const QString &mealId, const QString &buinessId, Success success,
                                     Failure failure, bool showHUD);
    // Takes the city name as text.
    static void cityWithCityNumber(const QString &cityName, Success success, Failure failure, bool showHUD);
    // Same arguments as unAttentionBuinessNumber, member first.
    static void attentionBuinessNumber(const QString &member, const QString &buinessId, Success success,
                                       Failure failure, bool showHUD);
    // Same arguments as attentionBuinessNumber.
    static void unAttentionBuinessNumber(const QString &member, const QString &buinessId, Success success,
                                         Failure failure, bool showHUD);
    // Four free-text values with no member id.
    static void buinessJoinWith(const QString &name, const QString &content, const QString &phone,
                                const QString &deseprition, Success success, Failure failure, bool showHUD);
    // Member id, paging pair, coordinates, then value.
    static void buinessMessagerWithMemberId(const QString &memberId, const QString &pageNo,
                                            const QString &pageSize, const QString &lat, const QString &lng,
                                            const QString &value, Success success, Failure failure,
                                            bool showHUD);
    // Business id, then the paging pair.
    static void getBusinessMessagerListWithBusinessId(const QString &businessId, const QString &pageNo,
                                                      const QString &pageSize, Success success,
                                                      Failure failure, bool showHUD);
    // Member id, paging pair, then type.
    static void ConsumptionlistWithmemberID(const QString &memberId, const QString &pageNo,
                                            const QString &pageSize, const QString &type, Success success,
                                            Failure failure, bool showHUD);
    // Member id before business id, then vekNumber and money as text.
    static void directPayWithUserID(const QString &memberId, const QString &buinessId,
                                    const QString &vekNumber, const QString &money, Success success,
                                    Failure failure, bool showHUD);
    // Business id before member id, the reverse of directPayWithUserID. Mixing up the two orders
    // still compiles.
    static void scanCodePayWithBusinessId(const QString &businessId, const QString &memberId,
                                          const QString &vekMoney, const QString &orderId, Success success,
                                          Failure failure, bool showHUD);
    // Takes one member id.
    static void getUserPayOrderWithMemberId(const QString &memberId, Success success, Failure failure,
                                            bool showHUD);
    // Same parameters as myOrderWithMemberId.
    static void achieveMyOrderWith(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                   const QString &type, Success success, Failure failure, bool showHUD);
    // Same parameters as achieveMyOrderWith.
    static void myOrderWithMemberId(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                    const QString &type, Success success, Failure failure, bool showHUD);
    // Same parameters as myEntityWithMemberId.
    static void achieveMyentityWith(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                    const QString &type, Success success, Failure failure, bool showHUD);
    // Same parameters as achieveMyentityWith.
    static void myEntityWithMemberId(const QString &memberId, const QString &pageNo, const QString &pageSize,
                                     const QString &type, Success success, Failure failure, bool showHUD);

    // Home, rankings, tasks, games and version
    static void lovehoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                  Failure failure, bool showHUD);
    // The ranking calls take only the paging pair.
    static void newsPeopleHoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                        Failure failure, bool showHUD);
    // Paging pair only, like the other ranking calls.
    static void giftMonthHoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                       Failure failure, bool showHUD);
    // Paging pair only, like the other ranking calls.
    static void richManHoresWithPage(const QString &pageNo, const QString &pageSize, Success success,
                                     Failure failure, bool showHUD);
    // Takes the activity id, then the member id. The prefix is part of the name only; the
    // parameter tail is the same as for every other call.
    static void GET_findActivityDetailWithActivityId(const QString &activityId, const QString &memberId,
                                                     Success success, Failure failure, bool showHUD);
    // Activity id, then the paging pair.
    static void GET_getActivityBonusListWithActivityId(const QString &activityId, const QString &pageNo,
                                                       const QString &pageSize, Success success,
                                                       Failure failure, bool showHUD);
    // Member id, then activity id: the reverse of GET_findActivityDetailWithActivityId.
    static void gameWithMember(const QString &memberId, const QString &activityId, Success success,
                               Failure failure, bool showHUD);
    // Takes a page number without a page size.
    static void ruleListWithPage(const QString &pageNo, Success success, Failure failure, bool showHUD);
    // Takes one activity id.
    static void ruleWithActivityID(const QString &activityId, Success success, Failure failure, bool showHUD);
    // Takes one member id.
    static void taskListWithUserID(const QString &memberId, Success success, Failure failure, bool showHUD);
    // Takes one task id.
    static void taskDetailWithTaskID(const QString &taskId, Success success, Failure failure, bool showHUD);
    // Takes one member id, like taskListWithUserID.
    static void taskAskListwithUserID(const QString &memberId, Success success, Failure failure,
                                      bool showHUD);
    // correct is text, passed after the task and member ids.
    static void taskSubmitAnswerWithTaskId(const QString &taskId, const QString &memberId,
                                           const QString &correct, Success success, Failure failure,
                                           bool showHUD);
    // Task id, then member id, as in taskSubmitAnswerWithTaskId.
    static void taskCompleteWithTaskID(const QString &taskId, const QString &memberId, Success success,
                                       Failure failure, bool showHUD);
    // Takes no values at all, only the callback tail.
    static void findOfficialGameDetialWithSuccessBlock(Success success, Failure failure, bool showHUD);
    // Takes no values, like findOfficialGameDetialWithSuccessBlock.
    static void findOfficialGameTitleWithSuccessBlock(Success success, Failure failure, bool showHUD);
    // The rank is text, passed after the member and game ids.
    static void officialRankSubmitWithMemberId(const QString &memberId, const QString &gameId,
                                               const QString &rank, Success success, Failure failure,
                                               bool showHUD);
    // Page number, then game id, then member id: a different order from
    // officialRankSubmitWithMemberId.
    static void officialRankListWithPageNO(const QString &pageNo, const QString &gameId,
                                           const QString &memberId, Success success, Failure failure,
                                           bool showHUD);
    // Both the version code and the version type are text.
    static void getNewVersionWithVersionCode(const QString &versionCode, const QString &versionType,
                                             Success success, Failure failure, bool showHUD);
    // Same token and installType pair as the registration calls.
    static void saveTokenWithtoken(const QString &token, const QString &installType, Success success,
                                   Failure failure, bool showHUD);

    // The full address of an operation's path.
    static QString urlFor(const QString &path);

private:
    // The one private step the operations share. It takes the operation's path and its Form. When
    // the form holds a file, BVNetworkItem sends it as multipart, with each "file" field read from
    // the path it carries; otherwise the fields go URL-encoded.
    static void post(const QString &path, const Form &form, Success success, Failure failure, bool showHUD);
};
