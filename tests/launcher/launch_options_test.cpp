/*
 * Drives parse_launch_options with word lists and checks which alternative of the result variant
 * comes back: options, a usage error or a help request. The launcher keeps game options for
 * itself. Platform options are passed on in platform_args with their values, in the order given.
 * Other tests check that a headless run must have an end, that the help text uses the name it is
 * given, and that every rejected input gives a single-line message.
 */
#include "launcher/launch_options.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace launcher {
namespace {

TEST(LaunchOptions, DefaultsAreOnePlayerThreeBallsSlopeOneSoundOn) {
    // An empty word list must still give a full set of options, with the table "haunt".
    const ParseResult result = parse_launch_options({});
    const auto* options = std::get_if<LaunchOptions>(&result);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->table, "haunt");
    EXPECT_EQ(options->players, 1);
    EXPECT_FALSE(options->demo);
    EXPECT_EQ(options->balls, 3);
    EXPECT_EQ(options->slope, 1);
    EXPECT_TRUE(options->sound_effects);
    EXPECT_FALSE(options->music);
    EXPECT_TRUE(options->driver);
}

TEST(LaunchOptions, ReadsGameOptionsAndPassesPlatformOptionsOnInOrder) {
    // Game and platform words are mixed on purpose, to show that splitting them keeps the platform
    // words' relative order.
    const ParseResult result = parse_launch_options(
        {"--headless",  "myth",     "--players",  "3",       "--balls",    "5",
         "--slope",     "2",        "--no-sound", "--music", "--no-timer", "--palette-flippers",
         "--no-driver", "--frames", "600",        "--trace", "out.txt",    "--capture",
         "1,20,300",    "--scale",  "64"});
    const auto* options = std::get_if<LaunchOptions>(&result);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->table, "myth");
    EXPECT_EQ(options->players, 3);
    EXPECT_EQ(options->balls, 5);
    EXPECT_EQ(options->slope, 2);
    EXPECT_FALSE(options->sound_effects);
    EXPECT_TRUE(options->music);
    EXPECT_TRUE(options->no_timer);
    EXPECT_TRUE(options->palette_flippers);
    EXPECT_FALSE(options->driver);
    // Each platform option stays next to its value: "--frames" then "600", and so on.
    EXPECT_EQ(options->platform_args,
              (std::vector<std::string>{"--headless", "--frames", "600", "--trace", "out.txt",
                                        "--capture", "1,20,300", "--scale", "64"}));
}

// A headless run needs something that ends it: a frame limit, a key script or a demo (the table
// program itself refuses a demo that plays until a key).
TEST(LaunchOptions, AHeadlessRunNeedsAFrameLimitOrAKeyScript) {
    // Neither a table name nor --trace or --capture counts as an end for a headless run.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--headless"},
          {"space", "--headless", "--trace", "t.txt", "--capture", "5"}}) {
        const ParseResult result = parse_launch_options(words);
        const auto* error = std::get_if<UsageError>(&result);
        ASSERT_NE(error, nullptr) << words.size();
        EXPECT_EQ(error->message,
                  "a headless run needs an end: add --frames N (60 frames a second) or a key "
                  "script with --input FILE");
    }
    // A demo counts as an end, with or without --headless or a key script.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--headless", "--frames", "10"},
          {"--demo", "--headless", "--input", "keys.txt"},
          {"--demo", "--headless"},
          {"--demo"}}) {
        EXPECT_TRUE(std::holds_alternative<LaunchOptions>(parse_launch_options(words)));
    }
}

// The help names the program as it was started (./play starts the launcher under its own name)
// and says what each option does.
TEST(LaunchOptions, TheHelpNamesTheProgramAsStarted) {
    const std::string help = usage_text("./play");
    // The name passed to usage_text appears word for word at the start of the first line.
    EXPECT_TRUE(help.starts_with("usage: ./play [TABLE] [options]")) << help;
    EXPECT_EQ(help.find("branto"), std::string::npos) << help;
    EXPECT_NE(help.find("--palette-flippers   show the flippers by switching palette colours"),
              std::string::npos);
    EXPECT_NE(help.find("(default: the current folder)"), std::string::npos);
}

TEST(LaunchOptions, HelpWinsOverEverythingElse) {
    // Help is chosen even though the words before it are a valid table.
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(parse_launch_options({"space", "--help"})));
}

TEST(LaunchOptions, BadInputGivesOneLineError) {
    // These cases mark the edges of the accepted ranges. Players must be 1 to 4, balls 3 or 5,
    // slope 0 to 2 and scale at most 64, which the earlier test accepts. A second table name, a
    // demo with a player count, a missing value and a malformed capture list are all refused. So
    // are --shared-block and --driver.
    const std::vector<std::vector<std::string>> bad = {
        {"nosuchtable"},
        {"haunt", "space"},
        {"--players", "0"},
        {"--players", "5"},
        {"--players", "two"},
        {"--players"},
        {"--demo", "--players", "2"},
        {"--balls", "4"},
        {"--slope", "3"},
        {"--frobnicate"},
        {"--frames", "many"},
        {"--frames", "-1"},
        {"--scale", "0"},
        {"--scale", "65"},
        {"--capture", "10,,20"},
        {"--capture", "10,x"},
        {"--trace"},
        {"--shared-block", "3:9000:0000:4096"},
        {"--driver", "F000:0100"},
    };
    for (const auto& words : bad) {
        const ParseResult result = parse_launch_options(words);
        const auto* error = std::get_if<UsageError>(&result);
        // Prints the first word so a failing case can be identified.
        ASSERT_NE(error, nullptr) << words[0];
        EXPECT_FALSE(error->message.empty());
        // The message must be a single line, with no newline inside.
        EXPECT_EQ(error->message.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace launcher
