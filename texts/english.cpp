/*
 * Holds the English wording of the texts, which textsFor() returns for every language other than
 * Japanese. The fields are views of string literals, which live as long as the program, so nothing
 * here is owned or freed.
 */
#include "texts/english.h"

// Designated initializers must follow the order in which Texts declares its fields. A field left
// out still compiles and is simply an empty text, so a new field needs its line here as well as in
// the Japanese table. The "{}" are filled by position, so a translation must keep the order of the
// values: invadedAway takes the count first, then the loss. Spaces at the edges, as in " ukon" or
// "Cost: ", separate the text from its number.
const Texts kEnglish{
    .chinsukoUnit = " chinsuko",
    .perSecond = "/s",
    .timesUnit = " times",
    .ukonUnit = " ukon",

    .factoryNames = {"Artisan", "TNK48", "3D Printer", "Politician", "Secret Factory",
                     "Chinsu Mine", "Gene Tuning", "Chinsuko Club", "Nuclear Fusion", "Cosmology",
                     "Ukon Reverser"},

    .factoryOwned = "Owned: ",
    .factoryCost = "Cost: ",

    .shellCount = "Owned: {} (max {})",
    .shooterCount = "× {} (max {})",

    .newRoundAbout =
        "Starting the second round erases\nyour data and begins a new game.\n"
        "It moves faster than the first round,\nand a new story may unfold...?\n\n",
    .newRoundQuestion = "Take on the second round?",
    .newRoundLastWarning = "Your first round will be erased.\nReally start the second round?",

    .captainName = "Captain",
    .strangerName = "???",
    .talkCell = "Talk {}",
    .noteCell = "Note {}",
    .unreadablePage = "This page could not be read",
    .storyGoesOn = "The story goes on",

    .shareHeading = "\"Milfos\"\nChinsuko made so far: ",
    .shareUnitTwitter = " chinsuko",
    .shareUnitOther = " chinsuko",

    .welcomeBack = "Welcome back, Captain!",
    .timeAway = "Time away: {}",
    .daysHours = "{} d {} h",
    .hoursMinutes = "{} h {} min",
    .minutes = "{} min",
    .seconds = "{} s",
    .madeAway = "Chinsuko made: +{}",
    .repelledAway = "Ukon shot down by interceptor shells: {}",
    .invadedAway = "Ukon that got in: {}, chinsuko -{}",

    .noticeRepelled = "Interceptor shells drove off the ukon! Well done, Captain!",
    .noticeInvaded = "Ukon sighted! They're wrecking the chinsuko!",
    .noticeRecord = "Your chinsuko stock is about to set a new record! Spend it on more factories!",

    .appName = "Milfos",
    .windowTitle = "Milfos",
    .listBullet = "• ",
    .alertQuestion = "Are you enjoying Milfos?\nIf you are, please leave a review in the store!",
    .alertLater = "Later",
    .alertNever = "No, thanks",
    .alertReview = "Review",
    .pageReviewChoice = "OK: {}",
    .pageLaterChoice = "OK: {}\nCancel: {}",

    .adMark = "Ad",
    .adBanner = "A chinsuko works, open in space!",
    .adNativeAmoad = "Chinsuko, fresh out",
    .adNativeNend = "Ukon repelled",
    .adWelcome = "Welcome to Milfos",
    .adMoreFactories = "More factories, more baking",
    .adUkonSwarm = "Beware the ukon swarm",
    .adVoyage = "Milfos sails the stars",
    .adWorks = "Milfos: the Space Chinsuko Works",
    .adRecommended = "Recommended",
    .adFillTheBook = "Fill the ukon book",
    .adToTheEdge = "Bake to the edge of space",
    .adSkip = "Skip",
    .adCountdown = "{} s left",
    .adThanks = "Thanks for watching",
};
