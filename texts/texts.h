#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/language.h"

// Every text the game and its desktop host draw or send, one table per
// language. A pattern's "{}" are filled in order by fill().
struct Texts {
    // Counters: a number, then its unit.
    std::string_view chinsukoUnit;  // the stock, prices, the statistics
    std::string_view perSecond;     // a rate
    std::string_view timesUnit;     // taps and visits counted
    std::string_view ukonUnit;      // ukon beaten off

    // The factory kinds' names on their bands, by catalogue index.
    std::array<std::string_view, 11> factoryNames;

    // The factory popup.
    std::string_view factoryOwned;  // before the number owned
    std::string_view factoryCost;   // before the price

    // The shop.
    std::string_view shellCount;    // held, limit
    std::string_view shooterCount;  // held, limit

    // The title's new-round dialog.
    std::string_view newRoundAbout;
    std::string_view newRoundQuestion;
    std::string_view newRoundLastWarning;

    // The story.
    std::string_view captainName;   // the bubble's name for <K>
    std::string_view strangerName;  // the bubble's name for the King in disguise
    std::string_view talkCell;      // the history's cell of a talk: its number
    std::string_view noteCell;      // the history's cell of a note: its number
    std::string_view unreadablePage;
    std::string_view storyGoesOn;

    // Shares: the heading, then the gross made.
    std::string_view shareHeading;
    std::string_view shareUnitTwitter;  // after the grouped number
    std::string_view shareUnitOther;    // after the number as a stream writes it

    // The away card.
    std::string_view welcomeBack;
    std::string_view timeAway;  // the duration
    std::string_view daysHours;
    std::string_view hoursMinutes;
    std::string_view minutes;
    std::string_view seconds;
    std::string_view madeAway;      // the gain
    std::string_view repelledAway;  // the count
    std::string_view invadedAway;   // the count, the loss

    // Notices sent when the app leaves.
    std::string_view noticeRepelled;
    std::string_view noticeInvaded;
    std::string_view noticeRecord;

    // The desktop host: the window, notices and the store alert.
    std::string_view appName;
    std::string_view windowTitle;
    std::string_view listBullet;  // before each line of the engine demo's list
    std::string_view alertQuestion;
    std::string_view alertLater;
    std::string_view alertNever;
    std::string_view alertReview;
    // The store alert in a browser's confirm boxes: what their buttons do.
    std::string_view pageReviewChoice;  // review
    std::string_view pageLaterChoice;   // later, never

    // The house ads.
    std::string_view adMark;
    std::string_view adBanner;
    std::string_view adNativeAmoad;
    std::string_view adNativeNend;
    std::string_view adWelcome;        // AdMob's interstitial
    std::string_view adMoreFactories;  // i-mobile's
    std::string_view adUkonSwarm;      // nend's
    std::string_view adVoyage;         // Adcrops'
    std::string_view adWorks;          // Five's, the movie's and the offer wall's first row
    std::string_view adRecommended;
    std::string_view adFillTheBook;
    std::string_view adToTheEdge;
    std::string_view adSkip;
    std::string_view adCountdown;  // whole seconds left
    std::string_view adThanks;
};

const Texts& textsFor(kiln::Language language);
// The table of the running engine's language (Japanese when none runs).
const Texts& texts();

// The pattern with each "{}" replaced by the next value; a "{}" past the last
// value is left as it stands.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);
