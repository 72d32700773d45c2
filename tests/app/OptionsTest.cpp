/*
 * Checks the command-line parser: the values that stand when nothing is given, the value each
 * option stores, and the argument lists it must refuse. The good cases go through Parse, which
 * expects success; the last test calls ParseOptions itself, because it needs the error text.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {
Options Parse(std::vector<std::string> args) {
    Options o;
    std::string error;
    EXPECT_TRUE(ParseOptions(args, o, error)) << error;
    return o;
}
}  // namespace

TEST(OptionsTest, DefaultsAreAWindowAtSixtyFramesPerSecond) {
    Options o = Parse({});
    EXPECT_FALSE(o.headless);
    EXPECT_DOUBLE_EQ(o.dt, 1.0 / 60.0);
    // frames and seconds test false while no value was given; the next test reads the given values
    // through *.
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.seconds);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_TRUE(o.scene.empty());
}

TEST(OptionsTest, ReadsEveryOption) {
    Options o =
        Parse({"--scene",   "Escena1",      "--headless", "--dt",    "0.02",  "--frames",
               "30",        "--seconds",    "2.5",        "--seed",  "9",     "--input",
               "a.input",   "--record",     "b.input",    "--trace", "-",     "--prefs",
               "/tmp/p",    "--watch",      "Bear,Cam",   "--watch", "Fruit", "--screenshot",
               "1.5:a.png", "--screenshot", "0:b.png",    "--bench", "S1",    "--audio",
               "mix.wav"});
    EXPECT_EQ(o.scene, "Escena1");
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(*o.frames, 30);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.input, "a.input");
    EXPECT_EQ(o.record, "b.input");
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.prefs, "/tmp/p");
    // A comma separates names and a repeated --watch appends, so "Bear,Cam" and then "Fruit" give
    // three names in order.
    EXPECT_EQ(o.watch, (std::vector<std::string>{"Bear", "Cam", "Fruit"}));
    ASSERT_EQ(o.screenshots.size(), 2u);
    // The argument splits at the colon: 1.5:a.png is time 1.5 and file a.png.
    EXPECT_DOUBLE_EQ(o.screenshots[0].time, 1.5);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.bench, "S1");
    EXPECT_EQ(o.audio, "mix.wav");
    EXPECT_TRUE(Parse({"--help"}).help);
    // 1e-4 is accepted and 0.00009 is refused below, so the smallest allowed dt lies between them.
    EXPECT_DOUBLE_EQ(Parse({"--dt", "1e-4"}).dt, 1e-4);
}

TEST(OptionsTest, RejectsUnknownOptionsAndBadValues) {
    // Leading blanks are listed because the standard number conversions skip them, and nan because
    // it compares false with every limit.
    const std::vector<std::vector<std::string>> bad = {
        {"--fast"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--seconds", "-2"},
        {"--seconds", "nan"},
        {"--dt", "0"},
        {"--dt", "1e-20"},
        {"--dt", "0.00009"},
        {"--dt", " 0.02"},
        {"--frames", " 5"},
        {"--frames", "\t5"},
        {"--seed", " 1"},
        {"--dt", "abc"},
        {"--seed", "1x"},
        {"--scene", "../x"},
        {"--scene", "a/b"},
        {"--screenshot", "a.png"},
        {"--screenshot", "1:"},
        {"--watch", ","},
        {"headless"},
    };
    for (auto& args : bad) {
        // A one-word case has no args[1], hence the size check.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(args, o, error));
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}
