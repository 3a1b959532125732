/*
 * Feeds argument lists to the command-line parser and checks the action, the options or the error
 * text that comes back. Accepted lines are read back field by field, help and version are checked
 * against other arguments on the same line, and a table of rejected lines pins down the wording of
 * the errors. The parser calls share no state, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using milfos::app::CommandLine;
using milfos::app::parseCommandLine;

TEST(Options, EveryOptionInBothSpellings) {
    // One call mixes both spellings, a value as the next argument and a value after an equals
    // sign. An option that took one argument too many or too few would upset the one after it, and
    // the assert below would print the resulting error.
    auto line =
        parseCommandLine({"--headless", "--demo", "--save-dir", "/tmp/s", "--assets=/a", "--seed",
                          "42", "--now=1800000000.5", "--seconds", "2.5", "--script", "run.txt",
                          "--screenshot=out.png", "--scale", "0.5", "--host-log", "calls.jsonl"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    const auto& o = line.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.saveDir, std::filesystem::path("/tmp/s"));
    EXPECT_EQ(o.assetDir, std::filesystem::path("/a"));
    EXPECT_EQ(o.seed, 42U);
    // Exact comparison works because 1800000000.5 has a short binary fraction that a double holds
    // without rounding.
    EXPECT_EQ(o.now, 1800000000.5);
    // No --frames was given: the count comes from --seconds at 60 frames a second, 2.5 * 60 = 150.
    EXPECT_EQ(o.frames, 150U);
    EXPECT_EQ(o.script, std::filesystem::path("run.txt"));
    EXPECT_EQ(o.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(o.scale, 0.5f);
    EXPECT_EQ(o.hostLog, std::filesystem::path("calls.jsonl"));
    EXPECT_EQ(parseCommandLine({"--frames", "7"}).options.frames, 7U);
    EXPECT_EQ(parseCommandLine({"--export-save", "a.json"}).options.exportSave, "a.json");
    EXPECT_EQ(parseCommandLine({"--import-save=b.json"}).options.importSave, "b.json");
    EXPECT_TRUE(parseCommandLine({"--list-backups"}).options.listBackups);
    EXPECT_EQ(parseCommandLine({"--restore-backup", "3"}).options.restoreBackup, 3);
    EXPECT_FALSE(parseCommandLine({}).options.headless);
    auto autoplay = parseCommandLine({"--autoplay", "idle", "--report=r", "--autoplay-days", "3"});
    ASSERT_EQ(autoplay.action, CommandLine::Action::Run) << autoplay.error;
    EXPECT_EQ(autoplay.options.autoplay, "idle");
    EXPECT_EQ(autoplay.options.report, std::filesystem::path("r"));
    EXPECT_EQ(autoplay.options.autoplayDays, 3.0);
    EXPECT_TRUE(autoplay.options.headless) << "the automatic player never opens a window";
    EXPECT_EQ(parseCommandLine({"--lang", "en"}).options.language, kiln::Language::English);
    EXPECT_EQ(parseCommandLine({"--lang=ja"}).options.language, kiln::Language::Japanese);
    EXPECT_EQ(parseCommandLine({}).options.language, std::nullopt) << "the locale's, at start";
}

TEST(Options, HelpAndVersionWinOverTheRest) {
    EXPECT_EQ(parseCommandLine({"--seed", "1", "--help"}).action, CommandLine::Action::Help);
    // On its own --bogus is an error, as the table in the next test shows, but here --version
    // decides the action.
    EXPECT_EQ(parseCommandLine({"--version", "--bogus"}).action, CommandLine::Action::Version);
    EXPECT_NE(milfos::app::usageText().find("--script FILE"), std::string::npos);
}

TEST(Options, BadArgumentsSayWhatWasWrong) {
    // The error field holds the start of the expected message, so a row may stop before the part
    // that quotes the value or lists the range.
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // Several rows sit just outside a range: 253402300800 is one above the largest --now, and 0 is
    // below the 0.1 that --scale starts at. Others break a rule between options, such as
    // --autoplay without --report, where each option is well formed by itself.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--lang", "EN"}, "--lang wants ja or en, not \"EN\""},
        {{"--lang", "ja_JP"}, "--lang wants ja or en, not \"ja_JP\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not \"-1\""},
        {{"--seed", "99999999999"}, "--seed wants a whole number"},
        {{"--frames", "1.5"}, "--frames wants a whole number of frames, not \"1.5\""},
        {{"--seconds", "-2"},
         "--seconds wants a number of seconds from 0 to 1000000000, not \"-2\""},
        {{"--seconds=inf"}, "--seconds wants a number of seconds"},
        {{"--seconds=1e30"}, "--seconds wants a number of seconds"},
        {{"--now", "yesterday"}, "--now wants seconds since 1970 from 0 to 253402300799"},
        {{"--now", "1e300"}, "--now wants seconds since 1970"},
        {{"--now", "253402300800"}, "--now wants seconds since 1970"},
        {{"--scale", "0"}, "--scale wants a number from 0.1 to 8, not \"0\""},
        {{"--save-dir="}, "--save-dir wants a directory"},
        {{"--host-log="}, "--host-log wants a file"},
        {{"--restore-backup", "0"}, "--restore-backup wants a backup number"},
        {{"--restore-backup", "latest"}, "--restore-backup wants a backup number"},
        {{"--export-save", "a.json", "--list-backups"}, "--export-save, --import-save"},
        {{"--import-save=a.json", "--restore-backup", "1"}, "--export-save, --import-save"},
        {{"--autoplay", "lazy", "--report", "r"},
         "--autoplay wants a profile: active, casual, idle, fast, not \"lazy\""},
        {{"--autoplay", "idle"}, "--autoplay and --report go together"},
        {{"--report", "r"}, "--autoplay and --report go together"},
        {{"--autoplay-days", "2"}, "--autoplay-days needs --autoplay"},
        {{"--autoplay=idle", "--report=r", "--autoplay-days", "0"}, "--autoplay-days wants"},
        {{"--autoplay=idle", "--report=r", "--script", "s.txt"}, "--autoplay plays by itself"},
    };
    for (const Case& c : cases) {
        auto line = parseCommandLine(c.args);
        EXPECT_EQ(line.action, CommandLine::Action::Error) << c.error;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the expected text.
        EXPECT_EQ(line.error.rfind(c.error, 0), 0U) << line.error;
    }
}

}  // namespace
